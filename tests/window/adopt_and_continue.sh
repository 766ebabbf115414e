#!/usr/bin/env bash
# A whole game in the real window, from a fresh saved folder: PLAY, pick the Dog, type a
# name, ADOPT!, feed with the F key, MENU back to the title, EXIT. The save then holds
# that pet in slot 0, and a second start continues it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_in_xvfb "$@"

# Places at 1280 x 720: the title's buttons and MENU.
PLAY_BUTTON="640 461"
EXIT_BUTTON="640 593"
MENU_BUTTON="1148 82"
SLOT0_PLAY="275 553"

start_fuzzle
adopt_dog pixel
press f
sleep 4
click $MENU_BUTTON 1
click $EXIT_BUTTON
wait_exit

expect_save active 0
expect_save s0.game 1
expect_save s0.pet Dog
expect_save s0.name PIXEL
expect_save s1.game 0
hunger_after_first_run="$(save_value s0.hunger)"
silver_after_first_run="$(save_value silver)"
# Fed: 78 + 36, capped at 100, less a little decay; and 8 silver earned.
awk -v h="$hunger_after_first_run" 'BEGIN { exit !(h > 95) }' || { echo "not fed: hunger $hunger_after_first_run"; exit 1; }
[ "$silver_after_first_run" -ge 58 ] || { echo "no feeding reward: silver $silver_after_first_run"; exit 1; }

# Second run: the title's PLAY now leads to the slots screen, whose first card plays the pet.
start_fuzzle
click $PLAY_BUTTON
click $SLOT0_PLAY 1
close_fuzzle

expect_save s0.pet Dog
expect_save s0.name PIXEL
expect_save s1.game 0
[ "$(save_value silver)" -ge "$silver_after_first_run" ] || { echo "silver lost on the second run"; exit 1; }
echo "adopt_and_continue: ok"
