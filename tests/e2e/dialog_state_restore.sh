#!/usr/bin/env bash
# Runs the program twice under X. The first run writes the framework's option files at
# shut-down; between the runs a chooser and a check box of the graphics dialog are changed
# in hlcgraph.dco; the second run must restore them (and so write them back unchanged).
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn pfp.txt bilder  # the pictures and data the start-up reads

run_once() {
  e2e_start out.txt
  sleep 1
  import -window "$win" "$build/e2e_dialog_state_restore.png" 2>/dev/null || true
  e2e_close out.txt
}

# field n (0-based after the id) of the element whose caption or first line matches
state_of() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
text = open(sys.argv[1], encoding='latin-1').read()
key, field = sys.argv[2], int(sys.argv[3])
for el in text.split('>|')[1:]:
    t = el.split('|')
    if t[3] == key or (len(t) > 9 and t[9].startswith(key)):
        print(t[field]); break
PY
}

set_state() {
  python3 - "$1" "$2" "$3" "$4" <<'PY'
import sys
path, key, field, value = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
parts = open(path, encoding='latin-1').read().split('>|')
for i, el in enumerate(parts[1:], 1):
    t = el.split('|')
    if t[3] == key or (len(t) > 9 and t[9].startswith(key)):
        t[field] = value
        parts[i] = '|'.join(t)
        break
open(path, 'w', encoding='latin-1').write('>|'.join(parts))
PY
}

# tokens after ">|": 0 id, 1 enabled, 2 visible, 3 caption, 4 checked, 5 active,
# 6 SelIndex, 7 TopIndex, 8 count, 9 the first line
run_once
for f in hlcopt.dco hlcgraph.dco data/settings/indexes.txt; do
  [ -s "$f" ] || { echo "$f not written"; exit 1; }
done
[ "$(state_of hlcgraph.dco Fenster 4)" = 1 ] || { echo "Fenster not checked at first"; exit 1; }
geometry_first=$(state_of hlcgraph.dco "Sehr niedrig<" 7)
[ "$geometry_first" = 3 ] || { echo "geometry chooser at $geometry_first"; exit 1; }

set_state hlcgraph.dco Fenster 4 0
set_state hlcgraph.dco "Sehr niedrig<" 7 5
run_once
fenster=$(state_of hlcgraph.dco Fenster 4)
geometry=$(state_of hlcgraph.dco "Sehr niedrig<" 7)
[ "$fenster" = 0 ] || { echo "check box not restored: $fenster"; exit 1; }
[ "$geometry" = 5 ] || { echo "chooser not restored: $geometry"; exit 1; }
echo "restored: Fenster $fenster, geometry detail $geometry"
