#!/usr/bin/env bash
# The play screen in the real window, by pointer and by keyboard: petting, cleaning a mess,
# picking the pet up and throwing it, feeding, and changing rooms. Starts from a save with
# a hungry Cat and one mess in the front room; the rewards in the save at the end tell
# what worked.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_in_xvfb "$@"

now="$(date +%s)"
printf 'v=3;game=1;active=0;silver=50;gold=5;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;huntbest=0;s0.game=1;s0.pet=Cat;s0.room=0;s0.hunger=40.00;s0.energy=85.00;s0.toilet=90.00;s0.fun=70.00;s0.health=100.00;s0.level=1;s0.xp=0;s0.messes=0.300@0;s0.name=MOCHI;s0.ts=%s;s1.game=0;s2.game=0' "$now" \
  > "$SAVED/FuzzleSave.txt"

# Places at 1280 x 720: the pet standing in the middle, the mess at 0.3 of the width,
# the FEED button, the right room arrow.
PET="640 595"
MESS="384 610"
FEED_BUTTON="292 686"
RIGHT_ARROW="1216 293"

start_fuzzle
click 640 461    # PLAY: the slots screen
click 275 553 1  # the first card's PLAY

click $PET 1              # a tap pets: +2 silver
click $MESS 0.5           # cleaned: +6 silver, the mess is gone
drag 640 595 900 380      # held and thrown: no petting reward
sleep 1.5
click $FEED_BUTTON 5.5    # to the kitchen, eats: +8 silver
press d                   # kitchen -> bedroom
sleep 0.6
click $RIGHT_ARROW 0.8    # bedroom -> bathroom
press space               # petting by key: +2 silver
sleep 0.8
press f                   # to the kitchen again, eats: +8 silver
sleep 5.5
close_fuzzle

expect_save s0.messes ""
expect_save s0.room 1
expect_save silver 76
expect_save s0.xp 52
echo "play_by_pointer_and_keys: ok"
