#!/usr/bin/env bash
# An unhandled range error in the frame loop reaches the exception hook: its message is
# appended to errors.txt (after CR LF, so the file begins with an empty line), the plain
# box goes to stderr with HOLDEM_NO_MSGBOX, and the program closes by itself with exit code 1.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
ln -s "$build/game/data" data  # the framework pictures
printf '\r\nolder message' > errors.txt

# a start in the moment the X server resets itself finds no display: tried again
for _ in 1 2 3; do
  rc=0
  HOLDEM_NO_MSGBOX=1 HOLDEM_TEST_FAULT=5 timeout 60 "$build/holdem" > out.txt 2>&1 || rc=$?
  grep -q "no display" out.txt || break
  sleep 0.5
done
[ "$rc" -eq 1 ] || { echo "exit code $rc"; cat out.txt; exit 1; }

msg="Range check error: index 9 outside 1..8"
expected=$(printf '\r\nolder message\r\n%s' "$msg" | od -An -tx1)
actual=$(od -An -tx1 < errors.txt)
[ "$expected" = "$actual" ] || { echo "errors.txt is:"; od -c errors.txt; exit 1; }
grep -q "$msg" out.txt || { echo "no message box text on stderr:"; cat out.txt; exit 1; }
echo "logged and closed"
