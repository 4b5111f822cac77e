#!/usr/bin/env bash
# A second copy started in a program folder that is in use says so on stderr, ends with a
# non-zero exit code without a window and leaves the folder's files as they were; a copy in
# another folder runs beside the first one.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
ln -s "$build/game/data" data  # the framework pictures
other=$(mktemp -d)
other_pid=""
trap 'for p in $pid $other_pid; do kill "$p" 2>/dev/null || true; done; rm -rf "$game" "$other"' EXIT

e2e_start out1.txt
first_pid=$pid
first_win=$win
sleep 1
# the folder's files but the logs of the two copies
listing() { find . -path ./data -prune -o -type f ! -name 'out*.txt' -printf '%p %s %T@\n' | sort; }
before=$(listing)
rc=0
HOLDEM_NO_MSGBOX=1 timeout 30 "$build/holdem" > out2.txt 2>&1 || rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || { echo "second copy: exit code $rc"; cat out2.txt; exit 1; }
grep -q "in diesem Ordner schon" out2.txt || { echo "second copy said:"; cat out2.txt; exit 1; }
after=$(listing)
[ "$before" = "$after" ] || { echo "second copy touched the folder:"; diff <(echo "$before") <(echo "$after"); exit 1; }

# a copy in a folder of its own starts beside the first one
(cd "$other" && ln -s "$build/game/data" data && HOLDEM_NO_MSGBOX=1 exec "$build/holdem" > out.txt 2>&1) &
other_pid=$!
win=""
for _ in $(seq 300); do
  win=$(xdotool search --pid "$other_pid" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no window of the copy in another folder"; cat "$other/out.txt"; exit 1; }
sleep 0.5
pid=$other_pid
e2e_close "$other/out.txt"
other_pid=""

pid=$first_pid
win=$first_win
e2e_close out1.txt
echo "second copy refused, a copy in another folder ran"
