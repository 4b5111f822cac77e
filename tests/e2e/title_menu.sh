#!/usr/bin/env bash
# The title screen under X: after the start-up the main menu stands in the middle of the
# screen with the title picture over its buttons, and Esc closes the program with exit 0.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn help pfp.txt bilder  # the pictures and data the start-up reads
e2e_start out.txt

# The 640 x 480 window shows the 807 x 607 dialog layer: the main menu's panel
# (280, 75, 260 x 450) covers the window's (222..428, 59..415).
panel=""
for _ in $(seq 100); do
  sleep 0.1
  panel=$(import -window "$win" -crop "1x1+238+380" txt:- 2>/dev/null | tail -1 || true)
  if python3 - "$panel" <<'PY'
import re, sys
m = re.search(r"\((\d+),(\d+),(\d+)", sys.argv[1])
sys.exit(0 if m and int(m.group(3)) > 60 and int(m.group(3)) > int(m.group(2)) + 30 else 1)
PY
  then break; fi
  panel=""
done
[ -n "$panel" ] || { echo "no main menu panel seen"; cat out.txt; exit 1; }
sleep 0.5  # the buttons fade in
import -window "$win" "$build/e2e_title_menu.png" 2>/dev/null
# the title picture's gold above the buttons, and button captions in white below it
python3 - "$build/e2e_title_menu.png" <<'PY' || exit 1
import subprocess, sys
def region(x, y, w, h):
    out = subprocess.run(["convert", sys.argv[1], "-crop", f"{w}x{h}+{x}+{y}", "txt:-"],
                         capture_output=True, text=True).stdout.splitlines()[1:]
    px = []
    for line in out:
        rgb = line.split("(")[1].split(")")[0].split(",")[:3]
        px.append(tuple(int(float(v)) for v in rgb))
    return px
gold = sum(1 for r, g, b in region(232, 70, 190, 45) if r > 150 and g > 100 and b < 110)
white = sum(1 for r, g, b in region(280, 120, 110, 240) if min(r, g, b) > 200)
print("gold", gold, "white", white)
if gold < 60: print("no title picture"); sys.exit(1)
if white < 150: print("no button captions"); sys.exit(1)
PY

xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --window "$win" Escape
e2e_finish out.txt
echo "main menu on the title screen, closed by Esc with exit 0"
