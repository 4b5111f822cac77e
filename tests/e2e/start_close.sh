#!/usr/bin/env bash
# Starts the real program under X, waits for frames, checks the window's pixels for the
# shell's clear colour, closes it through the window system: exit 0 and no errors.txt.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
ln -s "$build/game/data" data  # the framework pictures
e2e_start out.txt

# the shell clears to (0, 0.4, 0.2): (0, 102, 51) in 8 bits; the framework's settings
# dialog stays open over the middle with the stand-in shell, so look below it
ok=""
for _ in $(seq 50); do
  sleep 0.1
  px=$(import -window "$win" -crop 1x1+320+462 txt:- 2>/dev/null | tail -1 || true)
  if echo "$px" | grep -q "srgb(0,102,51)"; then ok=1; break; fi
done
[ -n "$ok" ] || { echo "clear colour not seen: $px"; exit 1; }
import -window "$win" "$build/e2e_start_close.png" 2>/dev/null || true

e2e_close out.txt
echo "closed with exit 0"
