#!/usr/bin/env bash
# scripts/demo --mariadb with a connection text: once the program has logged
# in, the password is in no argument of the demo's processes, the script's own included.
# The demo runs in a copy of the project's scripts whose build steps are the
# test build's programs, on a fresh database of the test server.
# Usage: demo_password_hidden.sh <source folder> <build folder> <work folder>
set -euo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
work=$(realpath -m "$3")
[ -n "${VX_TEST_MARIADB:-}" ] || { echo "VX_TEST_MARIADB is not set; skipped"; exit 77; }
fail() { echo "$*" >&2; exit 1; }
field() { tr ';' '\n' <<< "$VX_TEST_MARIADB" | sed -n "s/^$1=//p" | head -n 1; }
server=$(field SERVER)
port=$(field PORT)
user=$(field UID)
password=$(field PWD)
[ -n "$password" ] || fail "the test server's connection names no password"
database="vxdemo_hidden_$$"
sql() { MYSQL_PWD=$password mariadb --no-defaults -h "$server" -P "$port" -u "$user" -N -e "$1"; }

rm -rf "$work"
mkdir -p "$work/root/scripts" "$work/root/build/app" "$work/root/build/tools" "$work/root/build/odbc" "$work/bin"
program=""
cleanup() {
  if [ -n "$program" ]; then
    # The program, or the script still waiting for it.
    pkill -P "$program" 2>/dev/null || true
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  fi
  sql "DROP DATABASE IF EXISTS $database" || true
  rm -rf "$work"
}
trap cleanup EXIT
root=$work/root
cp "$source_dir/scripts/demo" "$source_dir/scripts/odbc-source" "$source_dir/scripts/mariadb" "$root/scripts/"
# Nothing to install or build: the test build's programs are the demo's.
printf '#!/usr/bin/env bash\nexit 0\n' > "$root/scripts/setup"
printf '#!/usr/bin/env bash\nexit 0\n' > "$work/bin/cmake"
chmod +x "$work/bin/cmake"
ln -s "$build/app/vxchart" "$root/build/app/vxchart"
ln -s "$build/tools/vxdemo" "$root/build/tools/vxdemo"
cp "$build/odbc/odbcinst.ini" "$root/build/odbc/"
sql "CREATE DATABASE $database CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin"

connection="SERVER=$server;PORT=$port;UID=$user;PWD=$password;DATABASE=$database"
# A runtime folder of its own: another copy of the program running on this
# machine would have it ask whether to start a second.
mkdir -m 700 "$work/runtime"
PATH="$work/bin:$PATH" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" bash "$root/scripts/demo" --mariadb "$connection" \
  > "$work/demo.log" 2>&1 &
program=$!

# The program has logged in when a connection to the demo database is open
# after the demo builder has ended.
logged_in=""
for _ in $(seq 1 240); do
  kill -0 "$program" 2>/dev/null || { cat "$work/demo.log" >&2; fail "the demo ended before the program logged in"; }
  if grep -q "log files written to" "$work/demo.log" &&
     [ "$(sql "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '$database'")" -gt 0 ]; then
    logged_in=1
    break
  fi
  sleep 0.5
done
[ -n "$logged_in" ] || { cat "$work/demo.log" >&2; fail "the program did not log in to $database"; }

# The demo's processes: the script and all it started. Other tests running
# beside this one may hold the test server's password in their arguments.
demo_processes() {
  local tree=" $program " grew=1 stat line pid ppid
  while [ -n "$grew" ]; do
    grew=""
    for stat in /proc/[0-9]*/stat; do
      # The parent is the second field after the command's closing parenthesis.
      line=$(cat "$stat" 2>/dev/null) || continue
      read -r _ ppid _ <<< "${line##*) }"
      pid=${stat#/proc/}
      pid=${pid%/stat}
      if [[ "$tree" == *" $ppid "* && "$tree" != *" $pid "* ]]; then
        tree+="$pid "
        grew=1
      fi
    done
  done
  echo "$tree"
}
shown=""
for pid in $(demo_processes); do
  # A process may end while it is read.
  words=$({ tr '\0' '\n' < "/proc/$pid/cmdline"; } 2>/dev/null || true)
  if grep -qF -- "$password" <<< "$words"; then
    shown+=" $pid ($(head -n 2 <<< "$words" | tr '\n' ' '))"
  fi
done
kill -0 "$program" 2>/dev/null || fail "the program ended before its arguments were read"
[ -z "$shown" ] || fail "the password is in the arguments of$shown"
grep -qF -- "$password" "$work/demo.log" && fail "the demo's output shows the password"
echo "the password is in no process's arguments once the program has logged in"
