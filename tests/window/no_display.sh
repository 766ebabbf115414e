#!/usr/bin/env bash
# Without a display to show it on, the game says so and ends at once, instead of
# running on unseen in one of SDL's window-less drivers; and a first start nobody saw
# leaves nothing behind: no save, no saved folder, nothing in the home folder.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

mkdir "$SAVED/home"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$SAVED/home" \
  XDG_RUNTIME_DIR="$SAVED" timeout 60 "$BIN/fuzzle" -SavedDir="$SAVED/saved/" 2> "$SAVED/stderr" || status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; cat "$SAVED/stderr"; exit 1; }
grep -q "Cannot open the window: no display answered" "$SAVED/stderr" \
  || { echo "no message"; cat "$SAVED/stderr"; exit 1; }
[ ! -e "$SAVED/saved" ] || { echo "the saved folder was made:"; ls -la "$SAVED/saved"; exit 1; }
[ -z "$(ls -A "$SAVED/home")" ] || { echo "the home folder was written:"; find "$SAVED/home"; exit 1; }
echo "no_display: ok"
