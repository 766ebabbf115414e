#!/usr/bin/env bash
# Whether the real window's memory levels off over many rounds of play: title, PLAY, the
# first slot's PLAY, a mouse hunt (key 7, clicks at the holes, Escape), MENU back to the
# title, again and again, in the virtual X server the window tests use. Prints the
# resident size every ten rounds, then the growth per round over the first and the later
# rounds side by side.
# Usage: bench/measure-hunt-memory.sh <bin dir> [rounds (default 120)]
# Take the figures from a build without sanitizers: the address sanitizer's quarantine
# holds freed memory back and grows by itself.
set -euo pipefail
source "$(dirname "$0")/../tests/window/lib.sh"
ROUNDS="${2:-120}"
if [ -z "${FUZZLE_IN_XVFB:-}" ]; then
  FUZZLE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp -noreset" "$0" "$@"
fi

# Places at 1280 x 720: the title's PLAY, the first slot's PLAY, MENU, the five holes.
PLAY_BUTTON="640 461"
SLOT0_PLAY="275 553"
MENU_BUTTON="1148 82"
HOLES="332 601 768 934 1190"
HOLE_Y=600

now="$(date +%s)"
printf 'v=3;game=1;active=0;silver=50;gold=5;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;huntbest=0;s0.game=1;s0.pet=Spider;s0.room=0;s0.hunger=80.00;s0.energy=95.00;s0.toilet=90.00;s0.fun=60.00;s0.health=100.00;s0.level=1;s0.xp=0;s0.messes=;s0.name=WEBBY;s0.ts=%s;s1.game=0;s2.game=0' "$now" \
  > "$SAVED/FuzzleSave.txt"

rss_kb() {
  awk '/^VmRSS:/ {print $2}' "/proc/$FUZZLE_PID/status"
}

start_fuzzle
declare -a RSS
echo "round  resident KB"
for round in $(seq 1 "$ROUNDS"); do
  click $PLAY_BUTTON
  click $SLOT0_PLAY 1
  press 7
  sleep 2.6
  for x in $HOLES; do
    xdotool mousemove --window "$WID" "$x" "$HOLE_Y" click 1
  done
  press Escape
  click $MENU_BUTTON 1
  if [ $((round % 10)) -eq 0 ]; then
    RSS[round]="$(rss_kb)"
    printf '%5d  %d\n' "$round" "${RSS[round]}"
  fi
done
close_fuzzle

if [ "$ROUNDS" -ge 60 ]; then
  # The first rounds fill caches and pools; the later ones show whether anything grows.
  early=$(( (RSS[30] - RSS[10]) * 1024 / 20 ))
  late=$(( (RSS[ROUNDS / 10 * 10] - RSS[30]) * 1024 / (ROUNDS / 10 * 10 - 30) ))
  echo "bytes per round: rounds 10-30 $early, rounds 30-$((ROUNDS / 10 * 10)) $late"
fi
