#!/usr/bin/env bash
# Builds the game alone (with its art), in Release, into the build folder given:
#   build-game.sh <build dir>
# What scripts/run.sh starts, and what scripts/test.sh checks in a fresh folder.
set -euo pipefail
BUILD="${1:?usage: $0 <build dir>}"
cd "$(dirname "$0")/.."

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFUZZLE_BUILD_TESTS=OFF -DFUZZLE_BUILD_BENCH=OFF
cmake --build "$BUILD" --target fuzzle
