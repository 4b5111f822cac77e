#!/usr/bin/env bash
# The `game` target (what run.sh builds) makes the program and its data but compiles no
# test or benchmark; the default build compiles them too. Of the developer tools only
# selfplay is built, which plays the outcome statistics data/sim.txt.
set -euo pipefail
build=$(cd "$1" && pwd)
commands() {
  if [ -f "$build/build.ninja" ]; then ninja -C "$build" -t commands "$1"
  else make -C "$build" -nB "$1" 2>/dev/null; fi
}
extra='-c [^ ]*/(tests|bench)/'
game=$(commands game)
grep -q "app/main/holdem_main.cpp" <<< "$game" || { echo "game does not build the program"; exit 1; }
grep -q "make_framework_pics" <<< "$game" || { echo "game does not make the data"; exit 1; }
# here-strings, not pipes: grep -q ends early and would fail the pipe
if grep -qE -e "$extra" <<< "$game"; then
  echo "game builds more than the program:"; echo "$game" | grep -E -e "$extra" | head; exit 1
fi
all=$(commands all)
grep -qE -e "$extra" <<< "$all" || { echo "the default build has no tests: the check sees nothing"; exit 1; }
grep -q "tools/selfplay\.cpp" <<< "$game" || { echo "game does not build the tool of data/sim.txt"; exit 1; }
echo "game: $(echo "$game" | grep -cE -e " -c ") compile units, none of tests/ or bench/"
