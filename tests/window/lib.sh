# Shared by the window tests. A test script calls `run_in_xvfb "$@"` first: it re-runs
# itself inside a fresh virtual X server. Then it drives the real game binary with
# xdotool and reads the save file it leaves.

BIN="${1:?usage: $0 <bin dir>}"
# The X and GL client libraries keep allocations until exit; only the game's own leaks matter here.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# -noreset: by default the X server resets when its last client leaves, and drops a
# client that connects meanwhile: a game started right after another one closed would
# find no display.
# Without xvfb-run or xdotool the test cannot run here: it says so and reports itself
# skipped (status 77, the SKIP_RETURN_CODE of the window tests). FUZZLE_XVFB_SCREEN picks
# another screen size.
run_in_xvfb() {
  local tool
  for tool in xvfb-run xdotool; do
    if ! command -v "$tool" > /dev/null; then
      echo "SKIPPED: $tool is not installed (scripts/test.sh installs it)"
      exit 77
    fi
  done
  if [ -z "${FUZZLE_IN_XVFB:-}" ]; then
    FUZZLE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 ${FUZZLE_XVFB_SCREEN:-1600x1000}x24 -nolisten tcp -noreset" "$0" "$@"
  fi
}

SAVED="$(mktemp -d)"
trap 'kill "${FUZZLE_PID:-}" 2>/dev/null || true; rm -rf "$SAVED"' EXIT
# The game keeps its data-protection key in the user's config folder: never the real one.
export XDG_CONFIG_HOME="$SAVED/config"

# Starts the game on the saved folder (with any further options given) and waits for
# its window.
start_fuzzle() {
  "$BIN/fuzzle" -SavedDir="$SAVED/" "$@" &
  FUZZLE_PID=$!
  WID=""
  for _ in $(seq 300); do
    WID="$(xdotool search --name '^Fuzzle$' 2>/dev/null | head -n 1 || true)"
    [ -n "$WID" ] && break
    kill -0 "$FUZZLE_PID" 2>/dev/null || { echo "the game ended before its window showed"; return 1; }
    sleep 0.1
  done
  [ -n "$WID" ] || { echo "no game window after 30 s"; return 1; }
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  sleep 1
}

# Clicks at a point of the window (window points = canvas units at 1280 x 720).
click() {
  xdotool mousemove --window "$WID" "$1" "$2" click 1
  sleep "${3:-0.3}"
}

# Presses keys (X key names), with a pause after.
press() {
  xdotool key "$@"
  sleep 0.3
}

# Drags from one point to another in small steps, holding the left button.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 steps=12 i
  xdotool mousemove --window "$WID" "$x0" "$y0" mousedown 1
  sleep 0.35
  for i in $(seq 1 $steps); do
    xdotool mousemove --window "$WID" $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
    sleep 0.02
  done
  xdotool mouseup 1
  sleep 0.3
}

# Closes the window as a window manager would and waits for a clean exit.
close_fuzzle() {
  "$BIN/fuzzle-xclose" Fuzzle 10
  wait_exit
}

wait_exit() {
  local status=0
  wait "$FUZZLE_PID" || status=$?
  FUZZLE_PID=""
  [ "$status" -eq 0 ] || { echo "the game exited with status $status"; return 1; }
}

# The value of one item of the save text ("" when absent).
save_value() {
  tr ';' '\n' < "$SAVED/FuzzleSave.txt" | sed -n "s/^$1=//p" | head -n 1
}

# Fails with a message unless the item has the expected value.
expect_save() {
  local got
  got="$(save_value "$1")"
  [ "$got" = "$2" ] || { echo "save item $1: expected '$2', got '$got'"; cat "$SAVED/FuzzleSave.txt"; echo; return 1; }
}

# From the title of a game without pets: PLAY, the Dog (the third kind card at
# 1280 x 720), the name typed, ADOPT!.
adopt_dog() {
  click 640 461
  click 465 184
  xdotool type --delay 120 "$1"
  sleep 0.3
  click 640 393 1
}
