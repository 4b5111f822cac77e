#!/usr/bin/env bash
# Starts the real program under X, resizes its window to 1366 x 768 the way a user would,
# and sees it snap to the 16:9 shape (1365 x 768) and still draw; then closes it.
set -euo pipefail
build=$(cd "$1" && pwd)
# a screen of its own, wide enough for the 16:9 window
if [ -z "${HOLDEM_WIDE_SCREEN:-}" ]; then
  HOLDEM_WIDE_SCREEN=1 exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$build"
fi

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
sleep 0.5

size() { xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p'; }
xdotool windowmove "$win" 0 0
xdotool windowsize "$win" 1366 768
got=""
for _ in $(seq 50); do
  sleep 0.1
  got=$(size)
  [ "$got" = "1365x768" ] && break
done
[ "$got" = "1365x768" ] || { echo "window is $got, not snapped to 1365x768"; cat out.txt; exit 1; }

# the frame loop still draws the whole widened window
ok=""
for _ in $(seq 30); do
  sleep 0.1
  px=$(import -window "$win" -crop 1x1+1300+700 txt:- 2>/dev/null | tail -1 || true)
  if echo "$px" | grep -q "srgb(0,102,51)"; then ok=1; break; fi
done
[ -n "$ok" ] || { echo "no frame at the right edge: $px"; exit 1; }
import -window "$win" "$build/e2e_display_resize.png" 2>/dev/null || true

"$build/tests/wm_close" "$win"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "did not close"; exit 1; fi
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || { echo "exit code $rc"; cat out.txt; exit 1; }
[ ! -e errors.txt ] || { echo "errors.txt written:"; cat errors.txt; exit 1; }
echo "snapped to 1365x768 and closed with exit 0"
