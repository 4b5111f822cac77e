#!/usr/bin/env bash
# The tutorial with the mouse under X: main menu, "Tutorial", "I. Einführung" shows the
# welcome box and then the panel's first text; "Weiter" moves on while the table deals the
# scripted cards; "Zurück" brings back the text before; the close button brings back the
# main menu; "III. Kombinationen" starts from its shipped snapshot and shows the first
# combination with open cards; the program ends with exit code 0 and no errors.txt.
set -euo pipefail
build=$(cd "$1" && pwd)
shot_prefix=e2e_tutorial
source "$(dirname "$0")/lib/e2e_common.bash"
source "$(dirname "$0")/lib/e2e_clicks.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn help pfp.txt bilder sound music brain.txt

# the mean grey (0..1) of a window area, and the pixels two crops differ in
mean() { import -window "$win" -crop "$3x$4+$1+$2" -colorspace gray -format "%[fx:mean]" info: 2>/dev/null; }
crop() { import -window "$win" -crop "$3x$4+$1+$2" "$5" 2>/dev/null; }
differ() { compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 | awk '{print int($1)}'; }
# the panel's "Weiter" caption: white on the navy panel
weiter_shown() { awk -v m="$(mean 330 444 50 16)" 'BEGIN { exit !(m > 0.12) }'; }
wait_weiter() { wait_for weiter_shown "${1:-300}"; }
text_crop() { crop 85 383 460 50 "$1"; }
table_crop() { crop 100 60 440 300 "$1"; }
weiter() { click 354 452; }
# waits until the panel's text is no longer that of the crop $1, then for its buttons, and
# keeps the new text in $2 (a slow machine may still show the old buttons after a click)
text_changed_from() { text_crop now.png; [ "$(differ "$1" now.png)" -gt 200 ]; }
next_text() {
  wait_for "text_changed_from $1" 300 || return 1
  wait_weiter || return 1
  text_crop "$2"
}

start_at_main_menu

# "Tutorial", "I. Einführung": the welcome box, then the first text with its buttons
click 300 311
sleep 0.5
shot chapters
click 305 155
wait_for "navy 500 300" 300 || { echo "no welcome box"; shot failed_welcome; cat out.txt; exit 1; }
sleep 0.5
shot welcome
click 299 314
wait_weiter || { echo "no first text"; shot failed_first; cat out.txt; exit 1; }
shot first_text
text_crop text1.png
table_crop table1.png

# "Weiter" three times: a new text each time, and the scripted cards are dealt
prev=text1.png
for i in 2 3 4; do
  weiter
  next_text "$prev" "text$i.png" || { echo "Weiter $i showed no new text"; shot failed_weiter; exit 1; }
  prev="text$i.png"
done
shot dealt
table_crop table4.png
[ "$(differ table1.png table4.png)" -gt 2000 ] || { echo "no cards were dealt"; exit 1; }

# one more text, then "Zurück": the text before is back
weiter
next_text text4.png text5.png || { echo "the fourth Weiter showed no new text"; shot failed_weiter; exit 1; }
click 276 452
next_text text5.png back.png || { echo "Zurück showed no other text"; shot failed_back; exit 1; }
shot back
[ "$(differ text4.png back.png)" -lt 100 ] || { echo "Zurück did not bring back the text before"; exit 1; }

# the close button: the main menu
click 549 381
wait_menu_panel || { echo "no main menu after closing the tutorial"; shot failed_close; exit 1; }
shot closed

# "III. Kombinationen" from its snapshot: its first text, then the first combination
click 300 311
sleep 0.5
click 322 218
wait_weiter || { echo "chapter III did not start"; shot failed_chapter3; cat out.txt; exit 1; }
sleep 0.5
shot chapter3
text_crop text_c3.png
weiter
next_text text_c3.png text_c3b.png || { echo "no text of the first combination"; shot failed_combination; exit 1; }
shot combination

click 549 381
wait_menu_panel || { echo "no main menu after chapter III"; exit 1; }
sleep 0.5
click 293 375
e2e_finish out.txt
echo "the tutorial's first chapter, its Weiter and Zurück, the close button and chapter III with the mouse"
