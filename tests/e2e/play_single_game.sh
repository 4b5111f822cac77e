#!/usr/bin/env bash
# A single game played with the mouse under X: the display settings set the fastest
# animations and the shortest display time, then the title screen's "Neues Spiel",
# "Einzelspiel", "3 Spieler" and "Spiel starten" deal a game; the game menu's
# "Spiel beenden" brings back the main menu and its "Ende" closes the program with exit 0.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
source "$(dirname "$0")/lib/e2e_clicks.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn help pfp.txt bilder sound music brain.txt
e2e_start out.txt
wait_menu_panel || { echo "no main menu"; cat out.txt; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$win" 2>/dev/null || true

# "Einstellungen", "Anzeige": five presses on the right arrows of "Animationen" and
# "Anzeigedauer" give "Blitzschnell" and "Minimal"; "Zurück" applies them
click 300 217
click 300 186
for _ in 1 2 3 4 5; do click 518 126; click 518 154; done
shot anzeige
click 290 403
click 300 360
wait_menu_panel || { echo "no main menu after the settings"; exit 1; }
wait_title_screen 10 || { echo "the settings hid the title screen"; exit 1; }

# "Neues Spiel", "Einzelspiel": the single-game set-up; its player count to 3, then start
click 315 155
click 310 155
shot setup_before
click 435 153
shot setup
click 340 403
# the game runs: the menu panel is gone and the game-menu button shows in the corner
wait_gone_menu_panel || { echo "the game did not start"; shot failed_start; exit 1; }
sleep 2
shot table

# the game menu, "Spiel beenden": the main menu comes back
click 577 11
wait_menu_panel || { echo "no game menu"; exit 1; }
shot game_menu
click 320 155
wait_title_screen || { echo "no title screen after the game"; shot failed_leave; exit 1; }
sleep 0.5
shot main_menu_again
click 293 375
e2e_finish out.txt
echo "a single game started and left with the mouse, closed with exit 0"
