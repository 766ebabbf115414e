#!/usr/bin/env bash
# Without a display to show it on, the game says so and ends at once, instead of
# running on unseen in one of SDL's window-less drivers.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$SAVED" \
  timeout 60 "$BIN/fuzzle" -SavedDir="$SAVED/" 2> "$SAVED/stderr" || status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; cat "$SAVED/stderr"; exit 1; }
grep -q "Cannot open the window: no display answered" "$SAVED/stderr" \
  || { echo "no message"; cat "$SAVED/stderr"; exit 1; }
echo "no_display: ok"
