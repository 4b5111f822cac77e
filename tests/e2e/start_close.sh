#!/usr/bin/env bash
# Starts the real program under X in a fresh program folder: the commands come in start-up
# order (-1 once, then -22), the title screen draws, and closing through the window system
# exits 0 without errors.txt, having written the dialog states and the high-score file.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn help pfp.txt bilder  # the pictures and data the start-up reads
HOLDEM_TRACE_COMMANDS=1 e2e_start out.txt

# the title screen's background shows below the framework's settings dialog
e2e_wait_clear_colour 320 462 50 || { echo "title screen not seen: $px"; exit 1; }
import -window "$win" "$build/e2e_start_close.png" 2>/dev/null || true
title=$(xdotool getwindowname "$win")
[ "$title" = "Morvandeck 3D" ] || { echo "window title is '$title'"; exit 1; }

e2e_close out.txt
got=$(grep "^command" out.txt | tr '\n' ' ')
want="command -7 -7 command -4 -4 command -1 -1 command -22 0 command -5 -5 "
[ "$got" = "$want" ] || { echo "commands: $got"; echo "wanted:   $want"; exit 1; }
[ -s data/settings/hs.dat ] || { echo "no high-score file"; exit 1; }
[ "$(stat -c %s data/settings/hs.dat)" -eq 25440 ] || { echo "hs.dat is not one record"; exit 1; }
[ -e data/settings/indexes.txt ] || { echo "no dialog-state index"; exit 1; }
echo "started in order, closed with exit 0, settings written"
