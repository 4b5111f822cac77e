#!/usr/bin/env bash
# Headless self-play of the computer players on the build's pre-flop table and case base:
# 2, 5 and 8 seats under each limit and each computer level; no consistency message (so
# no computer input was refused), no change of the chip total, and neither data file
# written. $1 is the build directory.
set -u
tool="$1/tools/selfplay"
data="$1/game/data"
default=60
# fewer hands in the sanitizer build
grep -q '^HOLDEM_SANITIZE:BOOL=ON' "$1/CMakeCache.txt" 2>/dev/null && default=15
hands=${SELFPLAY_AI_HANDS:-$default}
before=$(md5sum "$data/pfp.txt" "$data/brain.txt")
status=0
level=1
for seats in 2 5 8; do
  for limit in split pot no; do
    if ! out=$("$tool" --ai --level "$level" --hands "$hands" --seats "$seats" --limit "$limit" --seed "$((seats + 70))" 2>&1); then
      echo "FAILED seats=$seats limit=$limit level=$level: $out"
      status=1
    else
      echo "seats=$seats limit=$limit level=$level: $out"
    fi
    level=$((level % 3 + 1))
  done
done
if [ "$(md5sum "$data/pfp.txt" "$data/brain.txt")" != "$before" ]; then
  echo "FAILED: the self-play wrote a data file"
  status=1
fi
# a folder without the data is refused before any hand
empty=$(mktemp -d)
if "$tool" --ai --folder "$empty" --hands 1 >/dev/null 2>&1; then
  echo "FAILED: played without data/pfp.txt and data/brain.txt"
  status=1
fi
rmdir "$empty"
exit $status
