#!/usr/bin/env bash
# The mouse hunt in the real window: key 7 starts it, clicks at the five holes catch
# mice, Escape ends it; the best score is saved.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_in_xvfb "$@"

now="$(date +%s)"
printf 'v=3;game=1;active=0;silver=50;gold=5;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;huntbest=0;s0.game=1;s0.pet=Spider;s0.room=0;s0.hunger=80.00;s0.energy=95.00;s0.toilet=90.00;s0.fun=60.00;s0.health=100.00;s0.level=1;s0.xp=0;s0.messes=;s0.name=WEBBY;s0.ts=%s;s1.game=0;s2.game=0' "$now" \
  > "$SAVED/FuzzleSave.txt"

# The holes at 1280 x 720 (0.26, 0.47, 0.60, 0.73 and 0.93 of the width), inside the
# mice's hit rectangles above the floor line.
HOLES="332 601 768 934 1190"
HOLE_Y=600

start_fuzzle
click 640 461    # PLAY: the slots screen
click 275 553 1  # the first card's PLAY
press 7
sleep 2.2   # the garden fade and the countdown
end=$((SECONDS + 12))
while [ $SECONDS -lt $end ]; do
  for x in $HOLES; do
    xdotool mousemove --window "$WID" "$x" "$HOLE_Y" click 1
  done
done
press Escape
sleep 0.5
close_fuzzle

best="$(save_value huntbest)"
[ "${best:-0}" -ge 1 ] || { echo "no mouse caught: huntbest '${best}'"; cat "$SAVED/FuzzleSave.txt"; exit 1; }
expect_save s0.room 4
echo "hunt_clicks: ok (best $best)"
