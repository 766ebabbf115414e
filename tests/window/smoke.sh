#!/usr/bin/env bash
# The real game in a virtual X server: it starts with a fresh saved folder, draws for
# about two seconds, gets a window close, exits with status 0 and has written its save.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_in_xvfb "$@"

start_fuzzle
sleep 1
close_fuzzle

test -s "$SAVED/FuzzleSave.txt"
expect_save v 3
echo "smoke: ok"
