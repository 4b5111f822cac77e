#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first in the normal build, then
# once more with AddressSanitizer and UndefinedBehaviorSanitizer, and the lobby's request
# tests with ThreadSanitizer. Ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
jobs=${HOLDEM_JOBS:-$(nproc)}  # parallel build and test jobs

run_ctest() {
  local dir=$1
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1024x768x24" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  else
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  fi
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHOLDEM_SANITIZE=ON > /dev/null
cmake --build build-asan -j "$jobs"
# the lobby's worker threads: only their sources and tests
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DHOLDEM_TSAN=ON > /dev/null
cmake --build build-tsan -j "$jobs"

run_ctest build
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_ctest build-asan
TSAN_OPTIONS=halt_on_error=1 run_ctest build-tsan
