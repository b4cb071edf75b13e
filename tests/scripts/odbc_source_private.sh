#!/usr/bin/env bash
# The demo's data source file holds a server's password: scripts/odbc-source,
# which scripts/demo writes it with, leaves it readable by its owner only,
# whatever the umask and whatever mode an older run left, and replaces a
# source of the same name without touching the others.
# Usage: odbc_source_private.sh <scripts/odbc-source> <work folder>
set -euo pipefail
script=$(realpath "$1")
work=$(realpath -m "$2")
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
umask 022
ini="$work/odbc.ini"
fail() { echo "$*" >&2; exit 1; }
mode() { stat -c %a "$1"; }
server_source() {
  printf 'Driver=MariaDB\nUSER=vxtest\nPASSWORD=%s\n' "$1" | bash "$script" "$ini" VXDEMO_MARIADB
}

# A new file.
bash "$script" "$ini" VXDEMO <<'INI'
Driver=SQLite3
Database=/data/vxdemo.db
INI
[ "$(mode "$ini")" = 600 ] || fail "a new file is $(mode "$ini")"

# An older file left open to everyone, and a left-over new file of a broken run.
chmod 644 "$ini"
: > "$ini.new"
chmod 666 "$ini.new"
server_source vx0a1b2c
[ "$(mode "$ini")" = 600 ] || fail "a rewritten file is $(mode "$ini")"
[ ! -e "$ini.new" ] || fail "the new file was left behind"

# Written again, the source of that name is replaced and the other kept.
server_source vx9f8e7d
[ "$(mode "$ini")" = 600 ] || fail "a file written again is $(mode "$ini")"
expected='[VXDEMO]
Driver=SQLite3
Database=/data/vxdemo.db

[VXDEMO_MARIADB]
Driver=MariaDB
USER=vxtest
PASSWORD=vx9f8e7d'
[ "$(cat "$ini")" = "$expected" ] || { echo "the file holds:"; cat "$ini"; fail "not the sources written"; }

# The demo writes its data sources through the script and makes an existing file private.
demo=$(dirname "$script")/demo
grep -q 'scripts/odbc-source' "$demo" || fail "scripts/demo writes its data sources some other way"
! grep -q '> *"\$ini' "$demo" || fail "scripts/demo writes the ini file itself"
echo "the data source file stays readable by its owner only"
