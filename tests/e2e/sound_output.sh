#!/usr/bin/env bash
# The real program's sound through SDL's disk audio driver: the output file holds the title
# music, and after a mouse press on a button of the main menu the "down" click, with
# nothing else before the press.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn help sound music pfp.txt bilder  # the pictures and data the start-up reads
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$game/out.raw"
e2e_start out.txt
e2e_wait_clear_colour 320 462 50 || { echo "title screen not seen: $px"; exit 1; }
xdotool windowfocus --sync "$win"

frames() { echo $(( $(stat -c %s out.raw 2>/dev/null || echo 0) / 4 )); }
# two seconds of music first, counted from the title screen: the start-up's silence before it
# lasts as long as the pictures take to load (at most 20 s of waiting)
shown=$(frames)
for _ in $(seq 200); do [ "$(frames)" -ge $(( shown + 88200 )) ] && break; sleep 0.1; done
[ "$(frames)" -ge $(( shown + 88200 )) ] || { echo "the audio output does not grow"; cat out.txt; exit 1; }
xdotool mousemove --window "$win" 297 312   # "Tutorial" of the main menu
sleep 0.5
press=$(frames)
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
start=$(frames)
for _ in $(seq 100); do [ "$(frames)" -ge $(( start + 44100 )) ] && break; sleep 0.1; done
e2e_close out.txt
"$build/tests/audio_probe" out.raw data/music/22.mp3 data/sound/down.wav "$press"
