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

# the framework's settings dialog stays open over the middle with the stand-in shell, so
# look below it
e2e_wait_clear_colour 320 462 50 || { echo "clear colour not seen: $px"; exit 1; }
import -window "$win" "$build/e2e_start_close.png" 2>/dev/null || true

e2e_close out.txt
echo "closed with exit 0"
