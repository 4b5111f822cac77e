#!/usr/bin/env bash
# The table viewer at 1024 x 768, driven by the mouse: the pointer moved onto seat 3's
# label anchor makes the seat's money label fade in, and moved away fades it out again.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn bilder
xdotool mousemove 900 500  # the pointer away from every seat before the window opens
e2e_start_program "$build/tools/tableview" out.txt
xdotool windowmove --sync "$win" 0 0
geometry=""
for _ in $(seq 100); do  # the start-up sets the size
  sleep 0.1
  geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
  [ "$geometry" = 1024x768 ] && break
done
[ "$geometry" = 1024x768 ] || { echo "window is $geometry"; exit 1; }
sleep 1.5  # the settings dialog faded out
xdotool windowfocus --sync "$win"

# seat 3's label anchor of eight seats on a poker table: grid (18, 9) of 0..64 x 0..45,
# that is (18 x 1.25 x 1024 / 80, 9 x 1.33 x 768 / 60); the label shows below it
region="180x60+200+170"
# the pointer moves there and rests, trembling by a pixel (a window that the window system
# has not given the focus draws its frames on events only)
at() { xdotool mousemove --window "$win" "$1" "$2"; }
tremble() {
  xdotool mousemove --window "$win" $(( $1 + RANDOM % 2 )) "$2"
  sleep 0.2
}
shot() { import -window "$win" -crop "$region" +repage "$1"; }
differ() { compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 || true; }
# waits up to 10 s with the pointer at ($1, $2) until the region differs from away.png by
# more than $3 pixels (more) or by fewer than $3 (less, $4); `changed` is the last count
wait_region() {
  local i
  for i in $(seq 50); do
    tremble "$1" "$2"
    shot now.png
    changed=$(differ away.png now.png)
    if [ "$4" = more ] && [ "$changed" -gt "$3" ]; then return 0; fi
    if [ "$4" = less ] && [ "$changed" -lt "$3" ]; then return 0; fi
  done
  return 1
}

at 900 500
sleep 1
shot away.png
at 288 153
wait_region 288 153 300 more || { echo "no label faded in: $changed pixels changed"; cat out.txt; exit 1; }
sleep 0.5
import -window "$win" "$build/e2e_tableview_label.png"
shown=$changed
at 900 500
wait_region 900 500 60 less || { echo "the label did not fade out: $changed pixels still differ"; exit 1; }
import -window "$win" "$build/e2e_tableview.png"
e2e_close out.txt
echo "seat 3's label faded in ($shown pixels) and out ($changed left)"
