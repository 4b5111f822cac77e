#!/usr/bin/env bash
# The settings dialog, its "GLInfo" box and the graphics dialog on a 16:9 window: drawn
# whole inside their frames, nothing beyond the dialog on the right, the buttons where they
# are drawn; the same after switching back to 4:3 and again after a restart in 16:9.
set -euo pipefail
build=$(cd "$1" && pwd)
if [ -z "${HOLDEM_WIDE_SCREEN:-}" ]; then
  HOLDEM_WIDE_SCREEN=1 exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$build"
fi
source "$(dirname "$0")/lib/e2e_common.bash"

e2e_game_folder
e2e_link_data halcyn pfp.txt  # the pictures and data the start-up reads
# the build's pictures but a plain title background, so that the scene behind the dialogs
# is one colour at both edges
mkdir -p data/bilder
for f in "$build/game/data/bilder/"*; do [ "$(basename "$f")" = back.bmp ] || ln -s "$f" data/bilder/; done
convert -size 64x64 xc:'#006633' -type TrueColor BMP3:data/bilder/back.bmp

size() { xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p'; }
resize() {
  xdotool windowmove "$win" 0 0
  xdotool windowsize "$win" "$1" "$2"
  local got=""
  for _ in $(seq 300); do
    sleep 0.1
    got=$(size)
    [ "$got" = "$3" ] && break
  done
  [ "$got" = "$3" ] || { echo "window is $got, not $3"; cat out*.txt; exit 1; }
  sleep 0.5
}
# the pixels of column $2 of picture $1 between rows 150 and 649
column() { convert "$1" -crop "1x500+$2+150" +repage txt:- | tail -n +2 | sed 's/^[^:]*://'; }
# nothing of the dialog is drawn right of its frame: the column near the right edge of the
# window looks like the one near its left edge (both only the scene behind the dialogs).
# The title's cards fly through the columns now and then: one of a few shots is enough.
# Sets `picture` to the last shot.
nothing_beyond() {
  local w=${2%x*}
  for _ in $(seq 8); do
    picture=$(shot "$1")
    [ "$(column "$picture" 60)" = "$(column "$picture" $(( w - 60 )))" ] && return 0
    sleep 0.3
  done
  echo "$3: drawn beyond the dialog"
  exit 1
}
# clicks the point (x, y) of the 807 x 607 dialog layer of a 1365 x 768 window
click() {
  xdotool mousemove --window "$win" $(( $1 * 1365 / 807 )) $(( $2 * 768 / 607 ))
  sleep 0.3
  xdotool click 1
  sleep 0.6
}
shot() { import -window "$win" "$build/e2e_wide_$1.png"; echo "$build/e2e_wide_$1.png"; }
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]; }

e2e_start out1.txt
sleep 1
xdotool windowfocus --sync "$win"
resize 1366 768 1365x768
nothing_beyond 1_settings 1365x768 "settings dialog"
settings=$picture
# 16:9: the settings dialog is 525 wide at x 135; "GLInfo" at (405, 310), 105 x 36 in it
click 592 378
nothing_beyond 2_glinfo 1365x768 "GLInfo box"
differs "$settings" "$picture" || { echo "GLInfo did not open its box"; exit 1; }
# its "OK": the error dialog is 450 wide at x 173, the button at (180, 140), 90 x 32 in it
click 398 356
# "Grafikoptionen" at (405, 265)
click 592 333
nothing_beyond 3_graphics 1365x768 "graphics dialog"
differs "$settings" "$picture" || { echo "Grafikoptionen did not open the graphics dialog"; exit 1; }
# its "Zurück" (the graphics dialog is 480 wide at x 158), then back to 4:3 and to 16:9
# again: the settings dialog as before
click 400 500
resize 1024 768 1024x768
nothing_beyond 4_back_43 1024x768 "settings dialog at 4:3"
resize 1366 768 1365x768
nothing_beyond 5_16x9_again 1365x768 "settings dialog after switching back"
e2e_close out1.txt

# a restart in 16:9
e2e_start out2.txt
sleep 1.5
[ "$(size)" = 1365x768 ] || resize 1366 768 1365x768
nothing_beyond 6_restarted 1365x768 "settings dialog after a restart"
e2e_close out2.txt
echo "dialogs whole on 16:9, after switching back and after a restart"
