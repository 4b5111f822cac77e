#!/usr/bin/env bash
# The developer tools under X: in a running game the access code turns the debug mode on
# (its "#" key then writes a test save), typing "FPS" switches the developer-panel option
# on, so the info and case-base panels show over the table and their lines change while the
# hand runs; the info panel's "Save" writes the acting seat's autosave under save/. Leaving
# the game and "Ende" close the program at once (no network game, no lobby: no question).
set -euo pipefail
build=$(cd "$1" && pwd)
shot_prefix=e2e_devtools
source "$(dirname "$0")/lib/e2e_common.bash"
source "$(dirname "$0")/lib/e2e_clicks.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn help pfp.txt bilder sound music brain.txt

crop() { import -window "$win" -crop "$3x$4+$1+$2" "$5" 2>/dev/null; }
differ() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{print int($1)}'; }

start_at_main_menu
fastest_display

# "Neues Spiel", "Einzelspiel", "Spiel starten"
click 315 155
click 310 155
click 340 403
wait_gone_menu_panel || { echo "the game did not start"; exit 1; }
sleep 1
shot table
crop 8 8 180 80 before.png
crop 4 420 110 50 cluster_before.png

# the access code, then "#": the debug mode's test save and its message
for k in k l o m p; do xdotool key "$k"; sleep 0.15; done
xdotool key backslash
sleep 1
shot test_save
ls save/autosave*.pok > /dev/null 2>&1 || { echo "the debug mode is not on: no test save"; ls -la . save 2>&1; exit 1; }
click 298 288
rm -f save/*

# "FPS": the developer panels over the table
for k in f p s; do xdotool key "$k"; sleep 0.15; done
sleep 1
shot panels
crop 8 8 180 80 info1.png
[ "$(differ before.png info1.png)" -gt 300 ] || { echo "no info panel over the table"; exit 1; }
crop 4 420 110 50 cluster.png
[ "$(differ cluster_before.png cluster.png)" -gt 300 ] || { echo "no case-base panel over the table"; exit 1; }
# the info panel's frame rate moves with the hand
sleep 2
crop 8 8 180 80 info2.png
shot panels_later
[ "$(differ info1.png info2.png)" -gt 0 ] || { echo "the info panel's lines did not change"; exit 1; }

# the info panel's "Save": the acting seat's automatic save under save/
click 352 62
sleep 1
shot panel_save
ls save/autosave*.pok > /dev/null 2>&1 || { echo "the panel's Save wrote nothing"; ls -la . save 2>&1; exit 1; }
click 298 288

# "FPS" again: the option off, the panels gone
for k in f p s; do xdotool key "$k"; sleep 0.15; done
sleep 1
crop 8 8 180 80 after.png
[ "$(differ info2.png after.png)" -gt 300 ] || { echo "the info panel stays"; shot failed_hide; exit 1; }

# the game menu's "Spiel beenden", then "Ende": closing asks nothing
click 577 11
wait_menu_panel || { echo "no game menu"; shot failed_menu; exit 1; }
click 320 155
wait_title_screen || { echo "no title screen after the game"; exit 1; }
wait_menu_panel || { echo "no main menu after the game"; exit 1; }
sleep 0.5
click 293 375
e2e_finish out.txt
echo "debug mode, developer panels over a running hand and their test save; closed at once"
