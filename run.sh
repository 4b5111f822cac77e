#!/usr/bin/env bash
# Installs what is missing, builds the game with its data, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target game  # the tests are ./test.sh's
cd build/game
exec ../holdem "$@"
