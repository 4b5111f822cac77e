#!/usr/bin/env bash
# Starts the real program under X, resizes its window to 1366 x 768 the way a user would,
# and sees it snap to the 16:9 shape (1365 x 768) and still draw; then closes it.
set -euo pipefail
build=$(cd "$1" && pwd)
# a screen of its own, wide enough for the 16:9 window
if [ -z "${HOLDEM_WIDE_SCREEN:-}" ]; then
  HOLDEM_WIDE_SCREEN=1 exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$build"
fi
source "$(dirname "$0")/lib/e2e_common.bash"

e2e_game_folder
ln -s "$build/game/data" data  # the framework pictures
e2e_start out.txt
sleep 0.5

size() { xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p'; }
xdotool windowmove "$win" 0 0
xdotool windowsize "$win" 1366 768
got=""
for _ in $(seq 300); do
  sleep 0.1
  got=$(size)
  [ "$got" = "1365x768" ] && break
done
[ "$got" = "1365x768" ] || { echo "window is $got, not snapped to 1365x768"; cat out.txt; exit 1; }

# the frame loop still draws the whole widened window
e2e_wait_clear_colour 1300 700 200 || { echo "no frame at the right edge: $px"; exit 1; }
import -window "$win" "$build/e2e_display_resize.png" 2>/dev/null || true

e2e_close out.txt
echo "snapped to 1365x768 and closed with exit 0"
