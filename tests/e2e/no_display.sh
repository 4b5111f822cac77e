#!/usr/bin/env bash
# Started without any display the program says so in one line on stderr, ends at once
# with a non-zero exit code and writes nothing into its folder.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"

e2e_game_folder
ln -s "$build/game/data" data
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOLDEM_NO_MSGBOX=1 timeout 30 "$build/holdem" \
  > out.txt 2>&1 || rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || { echo "exit code $rc"; cat out.txt; exit 1; }
grep -q "Kein Fenster" out.txt || { echo "no message on stderr:"; cat out.txt; exit 1; }
files=$(find . -path ./data -prune -o -type f -print | grep -v "^./out.txt$" || true)
[ -z "$files" ] || { echo "files written: $files"; exit 1; }
echo "no display: exit $rc, $(grep "Kein Fenster" out.txt)"
