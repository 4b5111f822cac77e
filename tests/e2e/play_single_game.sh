#!/usr/bin/env bash
# A single game played with the mouse under X: the display settings set the fastest
# animations and the shortest display time, then the title screen's "Neues Spiel",
# "Einzelspiel", "3 Spieler" and "Spiel starten" deal a game; three hands are played with
# a raise, a check or call and a fold, the game menu's "Spiel beenden" brings back the
# main menu and its "Ende" closes the program with exit 0.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
source "$(dirname "$0")/lib/e2e_clicks.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn help pfp.txt bilder sound music brain.txt
start_at_main_menu

fastest_display anzeige
wait_title_screen 10 || { echo "the settings hid the title screen"; exit 1; }

# "Neues Spiel", "Einzelspiel": the single-game set-up; 3 players and "No Limit" (whose
# raise has arrows), then start
click 315 155
click 310 155
click 435 153
click 435 326
click 435 326
shot setup
click 340 403
wait_for action_dialog_shown 300 || { echo "no action dialog"; shot failed_start; cat out.txt; exit 1; }
sleep 0.5
shot table

# Plays until three hands are over with a raise set by an arrow, a check or call and a
# fold among the choices; "Weiter" in the result box and the round table between hands.
acted() { wait_for "! action_dialog_shown" 10; }
hands=0 raised=0 called=0 folded=0
deadline=$((SECONDS + 200))
while [ "$SECONDS" -lt "$deadline" ]; do
  if ! wait_for something_to_click 300; then echo "the game stands still"; shot failed_play; exit 1; fi
  sleep 0.3  # the dialog fades in
  if result_box_shown; then
    click "${btn_box[@]}"
    wait_for "! result_box_shown" 50 || { echo "the result box stays"; shot failed_box; exit 1; }
  elif round_table_shown; then
    hands=$((hands + 1))
    shot "round_$hands"
    click "${btn_table[@]}"
    wait_for "! round_table_shown" 50 || { echo "the round table stays"; shot failed_table; exit 1; }
    if [ "$hands" -ge 3 ] && [ $((raised * called * folded)) -eq 1 ]; then break; fi
  elif action_dialog_shown; then
    if [ "$raised" -eq 0 ]; then
      click "${arrow_up_big[@]}"
      shot raise_set
      click "${btn_raise[@]}"
      if acted; then raised=1; fi
    elif [ "$called" -eq 0 ]; then
      click "${btn_call[@]}"
      if acted; then called=1; else click "${btn_fold[@]}"; acted || true; fi
    elif [ "$folded" -eq 0 ]; then
      click "${btn_fold[@]}"
      if acted; then folded=1; fi
    else
      click "${btn_call[@]}"
      # a seat that cannot cover the call folds
      acted || { click "${btn_fold[@]}"; acted || true; }
    fi
  fi
done
echo "hands $hands raised $raised called $called folded $folded after $SECONDS s"
[ "$hands" -ge 3 ] && [ $((raised * called * folded)) -eq 1 ] || { echo "not played through"; shot failed_play; exit 1; }

# the game menu over the next hand, "Spiel beenden": the title screen comes back
wait_for action_dialog_shown 300 || true
click 577 11
wait_menu_panel || { echo "no game menu"; shot failed_menu; exit 1; }
shot game_menu
click 320 155
wait_title_screen || { echo "no title screen after the game"; shot failed_leave; exit 1; }
wait_menu_panel || { echo "no main menu after the game"; exit 1; }
sleep 0.5
shot main_menu_again
click 293 375
e2e_finish out.txt
echo "three hands played with the mouse, the game left and the program closed with exit 0"
