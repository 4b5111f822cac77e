#!/usr/bin/env bash
# While another window has the focus, the game's window is covered by it and uncovered
# again: the uncovered part shows the game's own picture at once, without any input (the
# title's cards may fly through it, so what counts is that none of the cover is left).
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
ln -s "$build/game/data" data  # the framework pictures
cover_pid=""
trap 'for p in $pid $cover_pid; do kill "$p" 2>/dev/null || true; done; rm -rf "$game"' EXIT

e2e_start out.txt
sleep 1.5
xdotool windowmove --sync "$win" 0 0
xdotool mousemove 1000 700  # the pointer rests outside the window
sleep 0.5
# the part that gets covered: the title screen left of the main menu
region="190x150+10+150"

# another program's window over it, with the focus
convert -size 400x300 xc:magenta cover.png
display -geometry +0+0 cover.png &
cover_pid=$!
cover=""
for _ in $(seq 100); do
  cover=$(xdotool search --name "cover.png" 2>/dev/null | tail -1 || true)
  [ -n "$cover" ] && break
  sleep 0.1
done
[ -n "$cover" ] || { echo "no covering window"; exit 1; }
sleep 0.5
xdotool windowfocus "$cover" 2>/dev/null || true
xdotool windowmove --sync "$cover" 0 0
sleep 0.5
kill "$cover_pid"
cover_pid=""
sleep 0.5
import -window "$win" -crop "$region" +repage after.png
cp after.png "$build/e2e_uncover_redraw.png"
stale=$(convert after.png -fuzz 10% -fill black +opaque magenta -fill white -opaque magenta -format "%[fx:round(mean*w*h)]" info:)
[ "$stale" -lt 200 ] || { echo "the uncovered part is stale: $stale pixels of the cover left"; exit 1; }
e2e_close out.txt
echo "redrawn at once ($stale pixels of the cover left)"
