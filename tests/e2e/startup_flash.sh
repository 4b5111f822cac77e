#!/usr/bin/env bash
# Shot as fast as the server allows: while the settings dialog, called over the title
# screen, fades in on its "Schrift" page, nothing of its hidden "Border" page shows through (its
# "Windowstyle" and "Highlight" choosers lie where the "Schrift" page is empty).
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
ln -s "$build/game/data" data  # the framework pictures
# the title's cards fly through the checked part of the page: here their pictures are the
# baize's colour, so that they hardly show behind the fading dialog
mkdir -p pictures/data
for f in "$build/game/data/"*; do [ "$(basename "$f")" = bilder ] || ln -s "$f" pictures/data/; done
mkdir -p pictures/data/bilder
for f in "$build/game/data/bilder/"*; do ln -s "$f" pictures/data/bilder/; done
for d in 1 2 3; do
  rm pictures/data/bilder/$d
  mkdir pictures/data/bilder/$d
  for f in "$build/game/data/bilder/$d/"*; do ln -s "$f" pictures/data/bilder/$d/; done
  for f in kb0 kb1 kbp qj h0 h1 h2 hr0 hr1 hr2 s0; do
    size=$(identify -format "%wx%h" "$build/game/data/bilder/$d/$f.jpg")
    rm pictures/data/bilder/$d/$f.jpg
    convert -size "$size" xc:'#006633' pictures/data/bilder/$d/$f.jpg
  done
done
rm data
ln -s pictures/data data
# the two choosers of the hidden page: dialog (50, 50), choosers at (120, 246) and
# (120, 276), 150 wide with their arrows, in the 640 x 480 window; their left part, clear of
# the main menu behind the dialog (from x 222)
region="90x45+125+232"
spread() { convert "$1" -crop "$region" +repage -colorspace gray -format "%[fx:standard_deviation]" info:; }

# One start: the settings dialog called over the title screen, shot while it fades in;
# sets `worst` and `worst_shot` to the busiest picture of the region.
attempt() {
  rm -f shot*.png settled.png
  HOLDEM_TRACE_COMMANDS=1 e2e_start out.txt
  for _ in $(seq 300); do
    grep -q "^command -22 0" out.txt && break
    sleep 0.01
  done
  sleep 0.5
  xdotool windowfocus --sync "$win"
  # the access code and Shift + ^ twice call the settings dialog over the main menu: shots
  # while it fades in
  xdotool key --delay 80 k l o m p shift+grave shift+grave
  for i in $(seq -w 1 12); do import -window "$win" "shot$i.png" 2>/dev/null || true; done
  sleep 1
  import -window "$win" settled.png
  e2e_close out.txt
  worst=-1
  worst_shot=""
  for f in shot*.png settled.png; do
    [ -s "$f" ] || continue
    s=$(spread "$f")
    if awk -v s="$s" -v w="$worst" 'BEGIN { exit !(s > w) }'; then worst=$s; worst_shot=$f; fi
  done
  [ -n "$worst_shot" ] || { echo "no picture taken"; exit 1; }
  cp "$worst_shot" "$build/e2e_startup_flash.png"
  echo "busiest shot $worst_shot: spread $worst in the empty part of the page"
}

# The title's cards fly behind the fading dialog now and then; the hidden page would show
# in every start, a card only in some: one clean start of three is enough.
for _ in 1 2 3; do
  attempt
  awk -v w="$worst" 'BEGIN { exit !(w < 0.02) }' && exit 0
done
echo "the hidden page shows through"
exit 1
