#!/usr/bin/env bash
# A two-seat single game played to its end with the mouse under X, all-in every hand: the
# round table's "Ende" shows the game's result and, for a game the player wins, the
# "Herzlichen Glückwunsch" box with the high-score entry; then the main menu, whose "Ende"
# closes the program with exit 0. A lost game is followed by another one, a few at most.
set -euo pipefail
build=$(cd "$1" && pwd)
shot_prefix=e2e_end
source "$(dirname "$0")/lib/e2e_common.bash"
source "$(dirname "$0")/lib/e2e_clicks.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn help pfp.txt bilder sound music brain.txt
start_at_main_menu

fastest_display

# The message boxes of the game's end stand in the middle: the result's moved right
# (x 160 of the dialog layer), the congratulation's at x 100.
congrats_shown() { navy 90 250 && ! navy 145 120; }
end_box_shown() { navy 131 250 && ! navy 145 120 && ! congrats_shown; }

won=0 games=0
deadline=$((SECONDS + 420))
while [ "$won" -eq 0 ] && [ "$SECONDS" -lt "$deadline" ]; do
  games=$((games + 1))
  # "Neues Spiel", "Einzelspiel": two players (the set-up's first entry), the highest
  # blinds rising every 7 rounds and "No Limit"; the set-up keeps them for the next game
  click 315 155
  click 310 155
  if [ "$games" -eq 1 ]; then
    click 435 270; click 435 270
    click 435 298
    click 435 326; click 435 326
  fi
  shot "setup_$games"
  click 340 403
  hands=0
  while [ "$SECONDS" -lt "$deadline" ]; do
    if ! wait_for "something_to_click || end_box_shown || congrats_shown || baize_shown" 300; then
      echo "the game stands still"; shot failed_play; exit 1
    fi
    sleep 0.3
    if congrats_shown; then
      shot congratulation
      won=1
      click 310 289
      break
    elif end_box_shown; then
      shot "game_over_$games"
      click 357 306
      wait_for "! end_box_shown" 50 || { echo "the result box of the game stays"; shot failed_end; exit 1; }
    elif baize_shown && menu_panel_shown; then
      break  # lost: the main menu without a congratulation
    elif result_box_shown; then
      click "${btn_box[@]}"
      wait_for "! result_box_shown" 50 || { echo "the result box stays"; shot failed_box; exit 1; }
    elif round_table_shown; then
      hands=$((hands + 1))
      shot round
      click "${btn_table[@]}"
      wait_for "! round_table_shown" 50 || { echo "the round table stays"; shot failed_table; exit 1; }
    elif action_dialog_shown; then
      click "${btn_allin[@]}"
      wait_for "! action_dialog_shown" 10 || true
    fi
  done
  echo "game $games: $hands hands, won $won after $SECONDS s"
done
[ "$won" -eq 1 ] || { echo "no game won in $games games"; exit 1; }
wait_title_screen || { echo "no title screen after the game"; shot failed_leave; exit 1; }
wait_menu_panel || { echo "no main menu after the game"; exit 1; }
sleep 0.5
shot main_menu
click 293 375
e2e_finish out.txt
echo "a two-seat game played to its end, its high-score entry congratulated, closed with exit 0"
