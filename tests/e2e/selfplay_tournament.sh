#!/usr/bin/env bash
# Headless tournaments of the computer players on the build's data, the other tables
# simulated from its data/sim.txt: each plays until the real table's game is over, with
# no consistency message, no chip lost at the real table, the players left never rising
# and every seat's rank within them; the tool writes no data file. $1 is the build directory.
set -u
tool="$1/tools/selfplay"
data="$1/game/data"
[ -s "$data/sim.txt" ] || { echo "FAILED: $data/sim.txt is missing"; exit 1; }
before=$(md5sum "$data/sim.txt" "$data/brain.txt")
status=0
for run in "1 1 no" "1 2 split" "2 3 pot" "3 4 no"; do
  read -r size seed limit <<<"$run"
  if ! out=$("$tool" --ai --tournament "$size" --limit "$limit" --seed "$seed" --hands 3000 2>&1); then
    echo "FAILED size=$size seed=$seed limit=$limit: $out"
    status=1
  elif ! grep -q "^tournament: over after" <<<"$out"; then
    echo "FAILED size=$size seed=$seed limit=$limit: no end reported: $out"
    status=1
  else
    echo "size=$size seed=$seed limit=$limit: $out"
  fi
done
if [ "$(md5sum "$data/sim.txt" "$data/brain.txt")" != "$before" ]; then
  echo "FAILED: a tournament wrote a data file"
  status=1
fi
exit $status
