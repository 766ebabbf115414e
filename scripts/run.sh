#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game in a window.
# Extra arguments go to the game (e.g. -SavedDir=/tmp/fuzzle).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFUZZLE_BUILD_TESTS=OFF -DFUZZLE_BUILD_BENCH=OFF
cmake --build build/release --target fuzzle
exec build/release/bin/fuzzle "$@"
