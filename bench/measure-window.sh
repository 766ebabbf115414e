#!/usr/bin/env bash
# Measures the real window in a virtual X server (the screen the window tests use):
# start-up against a bare SDL2 window that makes the same renderer choice (the steps of
# both starts side by side), peak memory and frame times of a session (the screen holds a
# 3840 x 2160 window: --size 3840x2160).
# Usage: bench/measure-window.sh <bin dir> [--rounds N] [--session SECONDS] [--size WxH]
# Take the figures from a Release build, on a machine otherwise at rest if possible.
set -euo pipefail
BIN="${1:?usage: $0 <bin dir> [--rounds N] [--session SECONDS] [--size WxH]}"
shift
exec xvfb-run -a -s "-screen 0 3840x2160x24 -nolisten tcp -noreset" "$BIN/fuzzle-window-measure" "$@" "$BIN"
