#!/usr/bin/env bash
# Speech in a real game under X with SDL's disk audio driver: the debug mode, "Sprachausgabe"
# "Ein" and comments "Oft" in the display settings, then a game of three. The program folder
# has no music, so the sound container gives up on music and effects and the audio output
# holds speech alone: it must stay silent on the title screen and hold speech once the
# computer players act; the screenshots of the table show their remarks in speech bubbles.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
shot_prefix=e2e_speech
source "$(dirname "$0")/lib/e2e_clicks.bash"
e2e_need_display

e2e_game_folder
e2e_link_data halcyn help pfp.txt bilder sound brain.txt
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$game/out.raw"
start_at_main_menu
xdotool type --delay 120 klomp  # the debug mode (small letters: capitals add Shift presses); frequent remarks

# "Einstellungen", "Anzeige": fastest animations, comments "Oft" and
# "Sprachausgabe" "Ein" (the right arrows stop at the last entry)
click 300 217
click 300 186
for _ in 1 2 3 4 5; do click 518 126; done
for _ in 1 2 3; do click 249 243; done
for _ in 1 2; do click 518 210; done
shot settings
click 290 403
click 300 360
wait_menu_panel || { echo "no main menu after the settings"; exit 1; }

# raw output: 16-bit stereo at 44.1 kHz; the peak of its samples from byte $1 on
peak_from() {
  python3 - "$game/out.raw" "$1" <<'PY'
import sys, array
a = array.array('h')
with open(sys.argv[1], 'rb') as f:
    f.seek(int(sys.argv[2]))
    data = f.read()
a.frombytes(data[:len(data) // 2 * 2])
print(max((abs(x) for x in a), default=0))
PY
}
size() { stat -c %s "$game/out.raw" 2>/dev/null || echo 0; }
for _ in $(seq 100); do [ "$(size)" -ge 176400 ] && break; sleep 0.1; done
quiet=$(peak_from 0)
[ "$quiet" -lt 64 ] || { echo "the title screen is not silent ($quiet)"; exit 1; }

# "Neues Spiel", "Einzelspiel", three players, "Spiel starten"
start=$(size)
click 315 155
click 310 155
click 435 153
click 340 403
wait_gone_menu_panel || { echo "the game did not start"; shot failed_start; exit 1; }
dealt=$(size)
# seat 1 folds whenever its turn comes and goes on after each hand's result, so the
# computer players play the hands out and remark on them
for i in $(seq 20); do
  shot "table_$i"
  click 190 455
  shot "table_${i}b"
  click 290 447
done
loud=$(peak_from "$dealt")
echo "peak on the title screen $quiet, in the game $loud"
[ "$loud" -gt 1000 ] || { echo "no speech in the game"; cat out.txt; exit 1; }
e2e_close out.txt
echo "speech while the computer players act; screenshots in $build/${shot_prefix}_table_*.png"
