#!/usr/bin/env bash
# The table viewer on the title screen: the cards fly, so two screenshots half a second
# apart differ inside the band they fly through.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn bilder
xdotool mousemove 1010 740
e2e_start_program "$build/tools/tableview" out.txt --title
xdotool windowmove --sync "$win" 0 0
sleep 3
xdotool windowfocus --sync "$win"  # a window without the focus draws only on events

band="700x600+160+100"
import -window "$win" -crop "$band" +repage first.png
cp first.png "$build/e2e_tableview_title.png"
sleep 0.5
import -window "$win" -crop "$band" +repage second.png
moved=$(compare -metric AE -fuzz 8% first.png second.png null: 2>&1 || true)
[ "$moved" -gt 2000 ] || { echo "the cards stand still: $moved pixels changed"; cat out.txt; exit 1; }
e2e_close out.txt
echo "the title cards fly ($moved pixels changed in half a second)"
