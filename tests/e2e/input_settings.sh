#!/usr/bin/env bash
# Works the framework's settings dialogs with real mouse and key events under X: opens the
# settings dialog through the debug mode, from it the graphics dialog, clicks its
# "Vollbild" check box, goes back, clicks the font input, types a name with an umlaut and
# closes the window. The option files keep both, and the next start restores them (it
# saves them again as it found them).
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
e2e_link_data pfp.txt bilder  # the pictures and data the start-up reads
cp -r "$build/game/data/halcyn" data/halcyn  # the framework pictures; options go beside them

start() {
  e2e_start "out$1.txt"
  sleep 1.5  # the start-up and a few frames
  xdotool windowfocus --sync "$win"
}

# A click at a point of the 807 x 607 dialog layer of the 640 x 480 window: the pointer
# rests there for a few frames first, so that the frame loop's poll sees the element.
click() {
  local x=$(( $1 * 640 / 807 )) y=$(( $2 * 480 / 607 ))
  xdotool mousemove --window "$win" "$x" "$y"
  sleep 0.3
  xdotool click 1
  sleep 0.3
}

options() { LC_ALL=C cat hlcopt.dco hlcgraph.dco 2>/dev/null || true; }
check() {
  LC_ALL=C grep -q "|Vollbild|1|" hlcgraph.dco || { echo "$1: the check box is not kept"; options; exit 1; }
  LC_ALL=C grep -q "|J$(printf '\xfc')rgen|" hlcopt.dco || { echo "$1: the name is not kept"; options; exit 1; }
}

start 1
# the title screen shows the main menu: the access code turns the debug mode on, whose
# Shift + ^ switches the framework's settings dialog (still flagged visible under the
# menu from the framework's start, so the first press hides it and the second calls it)
xdotool key --delay 80 k l o m p shift+grave shift+grave
sleep 0.5
import -window "$win" "$build/e2e_input_1_settings.png" 2>/dev/null || true
click 660 333   # settings dialog (50, 50): "Grafikoptionen" at (540, 265), 140 x 36
click 140 293   # graphics dialog (80, 50): "Vollbild" at (40, 230)
click 220 322   # the first line of its mode list at (80, 260), enabled by the check box
import -window "$win" "$build/e2e_input_2_graphics.png" 2>/dev/null || true
click 372 500   # its "Zurück": a menu entry at (270, 430), taking the mouse over its text
# the font input at (160, 95) of the settings dialog (50, 50): a click edits it
click 240 157
xdotool key --delay 80 End BackSpace BackSpace BackSpace BackSpace BackSpace
# "Jürgen": the ü from its key on a German map, for this one word
setxkbmap -print > keymap.xkb
setxkbmap de
xdotool key --delay 80 shift+j udiaeresis r g e n
xkbcomp -w 0 keymap.xkb "$DISPLAY" 2>/dev/null || true
sleep 0.3
import -window "$win" "$build/e2e_input_3_typed.png" 2>/dev/null || true
xdotool key --delay 80 Escape  # ends the editing
sleep 0.3
e2e_close out*.txt
check "after the first run"

start 2
import -window "$win" "$build/e2e_input_4_restored.png" 2>/dev/null || true
e2e_close out*.txt
check "after the restart"
echo "check box and name kept across a restart"
