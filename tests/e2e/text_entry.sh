#!/usr/bin/env bash
# Typing into the font input of the settings dialog on a German keyboard map: letters that
# arrive as text ("xdotool type", as an input method or compose sends them) and AltGr+Q
# ("@") are typed; the option file keeps them after the program closes.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
e2e_link_data pfp.txt  # the pictures and data the start-up reads
cp -r "$build/game/data/halcyn" data/halcyn  # the framework pictures; options go beside them
# a German map on this server; the normal one again at the end
setxkbmap -print > keymap.xkb
trap 'xkbcomp -w 0 keymap.xkb "$DISPLAY" 2>/dev/null || true; if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$game"' EXIT
setxkbmap de

# one run: types into the font input, closes, and answers whether the file kept the text
want="|J$(printf '\xfc')rgen Gr$(printf '\xf6\xdf')e @|"
attempt() {
  rm -f hlcopt.dco hlcgraph.dco  # each run starts from the built-in settings
  HOLDEM_TRACE_COMMANDS=1 e2e_start out.txt
  # the first frames are drawn once command -22 was sent
  for _ in $(seq 300); do
    grep -q "^command -22 0" out.txt && break
    sleep 0.1
  done
  sleep 1
  xdotool windowfocus --sync "$win"
  # the title screen shows the main menu: the access code and Shift + ^ twice (on the
  # server's own map) call the framework's settings dialog, as in the input test
  xkbcomp -w 0 keymap.xkb "$DISPLAY" 2>/dev/null
  xdotool key --delay 80 k l o m p shift+grave shift+grave
  setxkbmap de
  sleep 0.6
  # a press on the font input edits it: the dialog at (50, 50) of the 807 x 607 layer, the
  # input at (160, 95), 120 wide, in it
  xdotool mousemove --window "$win" $(( 270 * 640 / 807 )) $(( 155 * 480 / 607 ))
  sleep 0.3
  xdotool click 1
  sleep 0.3
  xdotool key --delay 80 End BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 150 "Jürgen Größe "
  xdotool type --delay 150 "@"  # which this map has on AltGr+Q
  sleep 0.3
  import -window "$win" "$build/e2e_text_entry.png" 2>/dev/null || true
  e2e_close out.txt
  LC_ALL=C grep -qF "$want" hlcopt.dco
}
# xdotool's typing itself drops a character now and then on a loaded machine (the program
# never sees its key): up to three runs; without text events every run loses all umlauts
ok=""
for _ in 1 2 3; do
  if attempt; then ok=1; break; fi
  echo "typed text not kept:"; LC_ALL=C grep -ao "|J[^|]*|" hlcopt.dco | od -c | head -2 || true
done
[ -n "$ok" ] || exit 1
echo "typed and kept: Jürgen Größe @"
