#!/usr/bin/env bash
# Installs what building and running the game needs (when missing), builds the game in
# Release and starts it in a window. Extra arguments go to the game (e.g.
# -SavedDir=/tmp/fuzzle; --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
scripts/build-game.sh build/release
exec build/release/bin/fuzzle "$@"
