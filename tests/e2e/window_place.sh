#!/usr/bin/env bash
# The start window under X: /2 opens it at the forced 1024 x 768; a window moved with its
# own move handle is saved there at closing and opens there at the next start.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
ln -s "$build/game/data" data  # the framework pictures

# "WxH+X+Y" of the window as the X server has it
geometry() { xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
  /Width:/{w=$NF} /Height:/{h=$NF} END{print w "x" h "+" x "+" y}'; }
# waits up to 30 s for the window to have geometry $1
wait_geometry() {
  got=""
  for _ in $(seq 300); do
    got=$(geometry)
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

screen=$(xdpyinfo | awk '/dimensions:/{print $2}')
[ "$screen" = "1024x768" ] || { echo "needs a 1024x768 screen, not $screen"; exit 1; }

e2e_start out1.txt /2
wait_geometry "1024x768+0+0" || { echo "/2 window is $got, not 1024x768+0+0"; cat out1.txt; exit 1; }
e2e_close out1.txt
rm -f hlcopt.dco hlcgraph.dco  # the forced size is kept in them; the next part starts afresh

# the first start has no place of its own yet: the settings' 0, 0
e2e_start out2.txt
wait_geometry "640x480+0+0" || { echo "first window is $got, not 640x480+0+0"; cat out2.txt; exit 1; }
# the handle answers once the start-up has loaded the pictures and the frames run
e2e_wait_clear_colour 320 462 300 || { echo "title screen not seen: $px"; cat out2.txt; exit 1; }
sleep 1
# drag the move handle (top right of the 807 x 607 dialog layer: 741, 3, 22 x 22) by 150, 100
hx=$(( (741 + 11) * 640 / 807 )) hy=$(( (3 + 11) * 480 / 607 ))
xdotool mousemove "$hx" "$hy"
sleep 0.5
xdotool mousedown 1
sleep 0.3
for step in $(seq 10); do
  xdotool mousemove "$((hx + 15 * step))" "$((hy + 10 * step))"
  sleep 0.1
done
sleep 0.5
xdotool mouseup 1
wait_geometry "640x480+150+100" || { echo "the handle moved the window to $got, not 640x480+150+100"; cat out2.txt; exit 1; }
moved=$got
e2e_close out2.txt
grep -q . hlcopt.dco || { echo "no settings saved"; exit 1; }

e2e_start out3.txt
wait_geometry "$moved" || { echo "reopened at $got, not where it was closed ($moved)"; cat out3.txt; exit 1; }
sleep 1
import -window root "$build/e2e_window_place.png" 2>/dev/null || true
e2e_close out3.txt
echo "/2 gave 1024x768; the moved window ($moved) opened there again"
