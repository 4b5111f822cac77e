#!/usr/bin/env bash
# Headless self-play for every seat count and limit: no consistency message, no change
# of the chip total. $1 is the build directory.
set -u
tool="$1/tools/selfplay"
hands=${SELFPLAY_HANDS:-600}
status=0
for seats in 2 3 4 5 6 7 8; do
  for limit in split pot no; do
    if ! out=$("$tool" --hands "$hands" --seats "$seats" --limit "$limit" --seed "$seats" 2>&1); then
      echo "FAILED seats=$seats limit=$limit: $out"
      status=1
    else
      echo "seats=$seats limit=$limit: $out"
    fi
  done
done
exit $status
