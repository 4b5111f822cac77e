#!/usr/bin/env bash
# The help dialog, the high-score list and the load list with the mouse under X: "Hilfe"
# shows the first topic page and a contents line its chapter; the "Suche" page finds "Pot",
# lists the hits and shows the best one; "Highscore" shows the entry of a finished game
# (written into the high-score file beforehand); a running game saved by the developers'
# test save is listed by "Spiel laden" and loads back into a running game.
set -euo pipefail
build=$(cd "$1" && pwd)
shot_prefix=e2e_help
source "$(dirname "$0")/lib/e2e_common.bash"
source "$(dirname "$0")/lib/e2e_clicks.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn help pfp.txt bilder sound music brain.txt
# the high-score file after a won game: list 3 ("Profi"), place 1
python3 - <<'EOF'
import struct
data = bytearray(25440)
at = (0 * 3 + 2) * 20 * 212
def short(s):
    b = s.encode("cp1252")
    return bytes([len(b)]) + b + bytes(100 - len(b))
data[at:at + 8] = struct.pack("<B3xi", 1, 5000)
data[at + 8:at + 109] = short("Anna")
data[at + 109:at + 210] = short("Gewonnen")
open("data/settings/hs.dat", "wb").write(data)
EOF

# the pixels of a window area differing between two crops
crop() { import -window "$win" -crop "$3x$4+$1+$2" "$5" 2>/dev/null; }
differ() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{print int($1)}'; }

start_at_main_menu

# "Hilfe": the contents and the first topic page; a contents line shows its chapter
click 290 280
sleep 0.5
shot contents
crop 262 125 290 160 first.png
click 140 225
sleep 0.5
shot chapter
crop 262 125 290 160 chapter.png
[ "$(differ first.png chapter.png)" -gt 200 ] || { echo "the contents line showed no other chapter"; exit 1; }

# "Suche": type "Pot", "Suchen": the hit list fills and the best hit is shown
click 175 99
crop 82 152 160 130 nohits.png
click 130 133
xdotool key End BackSpace BackSpace
sleep 0.3
xdotool type --delay 150 Pot
sleep 0.5
click 211 134
sleep 0.5
shot search
crop 82 152 160 130 hits.png
[ "$(differ nohits.png hits.png)" -gt 200 ] || { echo "no hits listed"; exit 1; }
click 300 418

# "Highscore": place 1 of the list shown holds the finished game's entry, place 2 is free
wait_menu_panel || { echo "no main menu after the help"; exit 1; }
click 308 249
sleep 0.5
shot highscore
crop 170 145 200 14 place1.png
crop 170 164 200 14 place2.png
[ "$(differ place1.png place2.png)" -gt 50 ] || { echo "the high-score entry is not shown"; exit 1; }
click 290 403

# a game, saved by the debug mode's test save (the access code, then the "#" key)
wait_menu_panel || { echo "no main menu after the high scores"; exit 1; }
click 315 155
click 310 155
click 340 403
wait_gone_menu_panel || { echo "the game did not start"; exit 1; }
sleep 1
for k in k l o m p; do xdotool key "$k"; sleep 0.15; done
xdotool key backslash
sleep 1
shot saved
ls save/autosave*.pok > /dev/null 2>&1 || { echo "no game saved"; ls -la . save 2>&1; exit 1; }
click 298 288

# "Spiel beenden", then "Spiel laden": the saved game is listed and loads back
click 577 11
wait_menu_panel || { echo "no game menu"; exit 1; }
click 320 155
wait_title_screen || { echo "no title screen after the game"; exit 1; }
click 312 186
sleep 0.5
shot load_list
crop 240 128 170 14 line1.png
crop 240 260 170 14 empty.png
[ "$(differ line1.png empty.png)" -gt 30 ] || { echo "the saved game is not listed"; exit 1; }
click 280 135
click 288 320
wait_gone_menu_panel || { echo "the saved game did not load"; shot failed_load; exit 1; }
sleep 1
shot loaded

click 577 11
wait_menu_panel || { echo "no game menu after loading"; exit 1; }
click 320 155
wait_title_screen || { echo "no title screen after the loaded game"; exit 1; }
sleep 0.5
click 293 375
e2e_finish out.txt
echo "help contents and search, the high-score entry and a saved game loaded back with the mouse"
