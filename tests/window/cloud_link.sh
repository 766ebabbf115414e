#!/usr/bin/env bash
# The cloud save in the real window, against the loopback test service: LINK CLOUD
# ACCOUNT in the settings by pointer, the code approved by a stand-in browser (an
# xdg-open first on PATH that approves it through the service's control), a pet adopted
# and fed, EXIT. The service then holds that game. A newer game is put into the cloud,
# and a second start, signed in from the stored sign-in, merges it into the save file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_in_xvfb "$@"

# Places at 1280 x 720: the title's buttons, the settings' first cloud button and MENU.
OPTIONS_BUTTON="640 549"
EXIT_BUTTON="640 593"
CLOUD_BUTTON="640 457"
MENU_BUTTON="1148 82"

WORK="$(mktemp -d)"
trap 'kill "${FUZZLE_PID:-}" "${SERVER_PID:-}" 2>/dev/null || true; rm -rf "$SAVED" "$WORK"' EXIT
mkdir -p "$WORK/config" "$WORK/bin"

"$BIN/fuzzle-cloudserver" --time-limit 170 > "$WORK/server.out" &
SERVER_PID=$!
URL=""
for _ in $(seq 100); do
  URL="$(head -n 1 "$WORK/server.out" 2>/dev/null || true)"
  [ -n "$URL" ] && break
  sleep 0.1
done
[ -n "$URL" ] || { echo "the test service did not start"; exit 1; }

# The stand-in browser: whatever page the game opens, its code is approved.
cat > "$WORK/bin/xdg-open" <<EOF
#!/bin/sh
code="\${1##*code=}"
curl -s -X POST "$URL/__test/approve" -H 'Content-Type: application/json' \\
  -d "{\\"code\\": \\"\$code\\", \\"account\\": \\"window\\", \\"displayName\\": \\"Window Tester\\"}" \\
  > "$WORK/approved"
EOF
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"
GAME_OPTIONS=(-CloudUrl="$URL" -ConfigDir="$WORK/config/")

# Waits up to 20 s for a command to succeed.
wait_for() {
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

cloud_save() {
  curl -s "$URL/__test/get-save?account=window"
}

# First run: link from the title's settings, then play.
start_fuzzle "${GAME_OPTIONS[@]}"
click $OPTIONS_BUTTON
click $CLOUD_BUTTON 1
wait_for test -s "$SAVED/CloudAuth.txt" || { echo "not signed in: no CloudAuth.txt"; exit 1; }
grep -q '"ok": true' "$WORK/approved" || { echo "the stand-in browser did not approve"; cat "$WORK/approved"; exit 1; }
grep -q '^sealedtoken=.' "$SAVED/CloudAuth.txt" || { echo "no sealed token"; cat "$SAVED/CloudAuth.txt"; exit 1; }
grep -q '^name=Window Tester$' "$SAVED/CloudAuth.txt" || { echo "no name"; cat "$SAVED/CloudAuth.txt"; exit 1; }
press Escape
adopt_dog pixel
press f
sleep 5
click $MENU_BUTTON 1
click $EXIT_BUTTON
wait_exit

expect_save s0.name PIXEL
cloud_save | grep -q 's0.name=PIXEL' || { echo "the cloud does not hold the game"; cloud_save; exit 1; }

# A newer game in the cloud: another name, other coins, a pet timestamp an hour ahead.
future=$(( $(date +%s) + 3600 ))
newer="$(sed -e 's/s0\.name=PIXEL/s0.name=CLOUDY/' -e 's/;silver=[0-9]*;/;silver=4321;/' \
  -e "s/s0\\.ts=[0-9]*/s0.ts=$future/" "$SAVED/FuzzleSave.txt")"
curl -s -X POST "$URL/__test/set-save" -H 'Content-Type: application/json' \
  -d "{\"account\": \"window\", \"saveData\": \"$newer\"}" | grep -q '"ok": true' \
  || { echo "could not set the cloud save"; exit 1; }

# Second run: signed in from the stored sign-in, the start-up fetch brings the newer game.
start_fuzzle "${GAME_OPTIONS[@]}"
wait_for grep -q 's0.name=CLOUDY' "$SAVED/FuzzleSave.txt" || { echo "the cloud save was not merged"; cat "$SAVED/FuzzleSave.txt"; exit 1; }
close_fuzzle

expect_save s0.name CLOUDY
expect_save silver 4321
expect_save s0.ts "$future"
test -s "$SAVED/CloudAuth.txt" || { echo "signed out by the second run"; exit 1; }
echo "cloud_link: ok"
