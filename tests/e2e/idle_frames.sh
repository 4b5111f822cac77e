#!/usr/bin/env bash
# A focused window with nothing moving draws no more frames than the screen shows (this
# server reports no refresh rate: 60 Hz): the frame rate the settings dialog shows, saved
# with it at shut-down, stays near 60. Prints the program's CPU use while it idles.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn pfp.txt  # the pictures and data the start-up reads
e2e_start out.txt
sleep 1
xdotool windowfocus --sync "$win"
xdotool mousemove --window "$win" 5 470  # resting, over nothing that moves
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks)
s0=$(date +%s%N)
sleep 3
t1=$(ticks)
s1=$(date +%s%N)
cpu=$(( (t1 - t0) * 100000000000 / $(getconf CLK_TCK) / (s1 - s0) ))
e2e_close out.txt
# the frame rate label follows "OpenGL-Ausgabe" among the settings dialog's elements
fps=$(LC_ALL=C tr '>' '\n' < hlcopt.dco | LC_ALL=C grep -a -A1 "|OpenGL-Ausgabe|" | tail -1 | cut -d'|' -f5)
echo "idle: ${fps} frames per second, ${cpu} % CPU"
awk -v f="$fps" 'BEGIN { exit !(f > 0 && f <= 66) }' || { echo "frame rate ${fps} is not the screen's"; exit 1; }
