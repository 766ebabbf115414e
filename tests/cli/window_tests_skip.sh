#!/usr/bin/env bash
# A window test on a machine without xvfb-run or xdotool reports itself skipped (exit
# status 77, which CTest counts as skipped) instead of failing.
#   window_tests_skip.sh <window test script> <bin dir>
set -euo pipefail
SCRIPT="${1:?usage: $0 <window test script> <bin dir>}"
BIN="${2:?usage: $0 <window test script> <bin dir>}"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# A PATH with every program of /usr/bin but the one left out.
for missing in xvfb-run xdotool; do
  rm -rf "$TMP/bin"
  mkdir "$TMP/bin"
  for program in /usr/bin/*; do
    [ "$(basename "$program")" = "$missing" ] || ln -s "$program" "$TMP/bin/"
  done
  status=0
  env -u FUZZLE_IN_XVFB PATH="$TMP/bin" "$SCRIPT" "$BIN" > "$TMP/out" 2>&1 || status=$?
  [ "$status" -eq 77 ] || { echo "without $missing: exit status $status, expected 77"; cat "$TMP/out"; exit 1; }
  grep -q "SKIPPED.*$missing" "$TMP/out" || { echo "without $missing: no word why"; cat "$TMP/out"; exit 1; }
done
echo "window_tests_skip: ok"
