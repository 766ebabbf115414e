#!/usr/bin/env bash
# Measures the real window in a virtual X server (the screen the window tests use):
# start-up against a bare SDL2 window that makes the same renderer choice (the steps of
# both starts side by side), peak memory and frame times of a session.
# Usage: bench/measure-window.sh <bin dir> [--rounds N] [--session SECONDS]
# Take the figures from a Release build, on a machine otherwise at rest if possible.
set -euo pipefail
BIN="${1:?usage: $0 <bin dir> [--rounds N] [--session SECONDS]}"
shift
exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp -noreset" "$BIN/fuzzle-window-measure" "$@" "$BIN"
