#!/usr/bin/env bash
# A first start under X with "/1": the benchmark's commands come before the window's (Xvfb
# has only its desktop mode, so no switch is measured). The next start without a parameter
# is an ordinary one. "/9" also shows the result box: the counts and the memory in MB.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_need_display

e2e_game_folder
ln -s "$build/game/data" data  # the framework pictures

# runs the program with the given parameters for at least $1 seconds, then closes it
start() {
  local secs=$1 out=$2
  shift 2
  HOLDEM_TRACE_COMMANDS=1 e2e_start "$out" "$@"
  # the first frames are drawn once command -22 was sent
  for _ in $(seq 300); do
    grep -q "^command -22 0" "$out" && break
    sleep 0.1
  done
  sleep "$secs"
  e2e_close "$out"
}

# long enough for the acceleration watchdog (2000 ms) to turn the marker into "second"
start 3.5 first.txt /1
want="command -17 -17
command -17 -17
command -18 -18
command -7 -7
command -4 -4
command -1 -1
command -22 0"
got=$(grep "^command" first.txt | grep -v "^command -5 " | head -7)
[ "$got" = "$want" ] || { echo "first start commands:"; echo "$got"; echo "wanted:"; echo "$want"; exit 1; }
if grep -q "VideoMemory" first.txt; then echo "/1 showed the result box"; exit 1; fi
# the option files are written at shut-down once the framework's dialogs exist: the
# graphics dialog's file, and the marker the watchdog turned into "second"
if [ -e hlcopt.dco ]; then
  [ -s hlcgraph.dco ] || { echo "no graphics dialog file"; exit 1; }
  grep -aq "Grafik/Sound" hlcgraph.dco || { echo "hlcgraph.dco is not the graphics dialog"; exit 1; }
  grep -aq "second" hlcopt.dco || { echo "marker not turned into second"; exit 1; }
else
  echo "option files not written yet: their checks skipped"
fi

start 0.3 second.txt
if grep -qE "^command -1[578] " second.txt; then echo "second start ran the benchmark"; cat second.txt; exit 1; fi
if grep -q "VideoMemory" second.txt; then echo "second start showed the result box"; exit 1; fi

start 0.3 nine.txt /9
grep -q "^command -18 -18" nine.txt || { echo "/9 ran no benchmark"; cat nine.txt; exit 1; }
grep -q "^\[holdem\] 640x480x16:0" nine.txt || { echo "no result box"; cat nine.txt; exit 1; }
grep -q "800x600x32(shadowHIGH):0" nine.txt || { echo "result box without D"; cat nine.txt; exit 1; }
grep -qE "VideoMemory:[0-9]+MB$" nine.txt || { echo "memory not shown once in MB"; cat nine.txt; exit 1; }
echo "first start benchmarked, second start ordinary, /9 showed its box"
