#!/usr/bin/env bash
# On a screen smaller than 1280 x 720 (a portrait phone's 390 x 844) the window opens at
# the screen's usable size, so nothing hangs off its edges; its icon is the game's.
set -euo pipefail
export FUZZLE_XVFB_SCREEN=390x844
source "$(dirname "$0")/lib.sh"
run_in_xvfb "$@"

start_fuzzle
geometry="$(xdotool getwindowgeometry "$WID" | sed -n 's/^ *Geometry: //p')"
[ "$geometry" = "390x844" ] || { echo "window geometry $geometry, expected 390x844"; exit 1; }
if command -v xprop > /dev/null; then
  xprop -id "$WID" _NET_WM_ICON > "$SAVED/icon"
  grep -q "Icon (128 x 128)" "$SAVED/icon" || { echo "no 128 x 128 window icon"; head -c 300 "$SAVED/icon"; exit 1; }
fi
close_fuzzle
echo "window_fits_the_screen: ok"
