#!/usr/bin/env bash
# Starts the real program under X, waits for frames, checks the window's pixels for the
# shell's clear colour, closes it through the window system: exit 0 and no errors.txt.
set -euo pipefail
build=$(cd "$1" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$build"; fi

game=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$game"' EXIT
cd "$game"
ln -s "$build/game/data" data  # the framework pictures
HOLDEM_NO_MSGBOX=1 "$build/holdem" > out.txt 2>&1 &
pid=$!

win=""
for _ in $(seq 100); do
  win=$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no window"; cat out.txt; exit 1; }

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

"$build/tests/wm_close" "$win"
rc=0
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "did not close"; exit 1; fi
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || { echo "exit code $rc"; cat out.txt; exit 1; }
[ ! -e errors.txt ] || { echo "errors.txt written:"; cat errors.txt; exit 1; }
echo "closed with exit 0"
