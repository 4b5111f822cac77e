#!/usr/bin/env bash
# Runs the benchmarks briefly in an empty folder and fails when they leave anything there.
set -euo pipefail
bench=$1
dir=$(mktemp -d /tmp/hlcbenchXXXXXX)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$bench" --benchmark_filter=Paint --benchmark_min_time=0.01 > /dev/null
left=$(ls -A "$dir")
if [ -n "$left" ]; then
  echo "the benchmarks wrote into their working folder: $left"
  exit 1
fi
