#!/usr/bin/env bash
# Headless self-play with card flights for every seat count and limit: every card move
# flies through the table's queue at 60 frames per second; no consistency message, no
# change of the chip total, the 52 cards whole whenever no card moves. $1 is the build
# directory.
set -u
tool="$1/tools/selfplay"
default=300
# fewer hands in the sanitizer build
grep -q '^HOLDEM_SANITIZE:BOOL=ON' "$1/CMakeCache.txt" 2>/dev/null && default=100
hands=${SELFPLAY_FLIGHT_HANDS:-$default}
status=0
for seats in 2 3 4 5 6 7 8; do
  for limit in split pot no; do
    if ! out=$("$tool" --flights --hands "$hands" --seats "$seats" --limit "$limit" --seed "$((seats + 40))" 2>&1); then
      echo "FAILED seats=$seats limit=$limit: $out"
      status=1
    else
      echo "seats=$seats limit=$limit: $out" | tr '\n' ' '
      echo
    fi
  done
done
exit $status
