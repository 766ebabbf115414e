#!/usr/bin/env bash
# The real game in a virtual X server: it starts with a fresh saved folder, draws for
# about two seconds, gets a window close, exits with status 0 and has written its save.
set -euo pipefail
BIN="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"

SAVED="$(mktemp -d)"
trap 'rm -rf "$SAVED"' EXIT
# The X and GL client libraries keep allocations until exit; only the game's own leaks matter here.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

in_xvfb bash -c '
  "$1/fuzzle" -SavedDir="$2/" &
  pid=$!
  sleep 2
  "$1/fuzzle-xclose" Fuzzle 10
  wait "$pid"
' _ "$BIN" "$SAVED"

test -s "$SAVED/FuzzleSave.txt"
grep -q "^v=3;" "$SAVED/FuzzleSave.txt"
echo "smoke: ok"
