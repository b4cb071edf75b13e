#!/usr/bin/env bash
# The private test server starts on a machine whose own name does not resolve
# and whose hosts file is bare: the script is run in namespaces of its own with
# an empty hosts file and a host name that nothing knows.
# Usage: mariadb_without_name_lookups.sh <scripts/mariadb> <work folder>
set -euo pipefail
script=$(realpath "$1")
work=$(realpath -m "$2")
rm -rf "$work"
mkdir -p "$work"
: > "$work/hosts"

# Namespaces need privileges that not every machine gives: then there is nothing to try here.
if ! unshare -mu true 2>/dev/null; then
  echo "cannot make mount and host name namespaces here; skipped"
  exit 77
fi

unshare -mu bash -s "$script" "$work" <<'INNER'
set -euo pipefail
script=$1
work=$2
mount --bind "$work/hosts" /etc/hosts
hostname vx-nowhere-unresolvable
if getent hosts localhost > /dev/null || getent hosts "$(hostname)" > /dev/null; then
  echo "names still resolve; the test would prove nothing" >&2
  exit 1
fi
trap 'bash "$script" stop "$work/server" || true' EXIT
conn=$(bash "$script" start "$work/server" | tail -n 1)
case "$conn" in
  DRIVER=MariaDB\;SERVER=127.0.0.1\;PORT=*\;UID=vxtest\;PWD=*) ;;
  *) echo "no connection text: $conn" >&2; exit 1 ;;
esac
port=$(echo "$conn" | sed -n 's/.*PORT=\([0-9]*\).*/\1/p')
pw=$(echo "$conn" | sed -n 's/.*PWD=\([^;]*\).*/\1/p')
# The test user answers over the loopback port.
out=$(mariadb --no-defaults -h 127.0.0.1 -P "$port" -u vxtest -p"$pw" -N -e "SELECT 'answered'")
[ "$out" = answered ] || { echo "the test user got no answer: $out" >&2; exit 1; }
echo "the server started and answered"
INNER
