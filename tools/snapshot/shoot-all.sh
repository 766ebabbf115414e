#!/usr/bin/env bash
# Writes PNGs of every screen at the canvas sizes we look at: the play screen by day and
# by night in each room and the garden, every menu screen and both dialogs, and a hunt in
# progress. Usage: shoot-all.sh <bin dir> <out dir> [size ...] (sizes override the lists).
set -euo pipefail
BIN="${1:?usage: $0 <bin dir> <out dir> [WxH ...]}"
OUT="${2:?usage: $0 <bin dir> <out dir> [WxH ...]}"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"

play_sizes=(1280x720 1920x1080 720x1280 390x844)
menu_sizes=(1280x720 2560x1440 720x1280 390x844)
hunt_sizes=(1280x720 720x1280)
if [ $# -gt 0 ]; then
  play_sizes=("$@"); menu_sizes=("$@"); hunt_sizes=("$@")
fi

# One pet (or two) seeded into a private saved folder for each run.
seed() {
  local dir="$1" silver="$2" second="$3"
  mkdir -p "$dir"
  printf 'v=3;game=1;active=0;silver=%s;gold=7;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;huntbest=4;s0.game=1;s0.pet=Cat;s0.room=0;s0.hunger=70.00;s0.energy=90.00;s0.toilet=75.00;s0.fun=65.00;s0.health=100.00;s0.level=4;s0.xp=20;s0.messes=0.300@0,0.700@4;s0.name=MOCHI;s0.ts=1704067200;%ss2.game=0' \
    "$silver" "$second" > "$dir/FuzzleSave.txt"
}
DRAGON='s1.game=1;s1.pet=Dragon;s1.room=2;s1.hunger=80.00;s1.energy=70.00;s1.toilet=80.00;s1.fun=80.00;s1.health=90.00;s1.level=8;s1.xp=10;s1.messes=;s1.name=EMBER;s1.ts=1704067200;'
EMPTY_SLOT='s1.game=0;'

run() {
  local script="$1" size="$2" silver="$3" second="$4"
  local saved
  saved="$(mktemp -d)"
  seed "$saved" "$silver" "$second"
  "$BIN/fuzzle-snapshot" --size "$size" --clock 1704067200 -SavedDir="$saved/" \
    --out "$OUT/$size" "$here/scripts/$script.txt"
  rm -rf "$saved"
}

for size in "${play_sizes[@]}"; do run play "$size" 50 "$EMPTY_SLOT"; done
for size in "${menu_sizes[@]}"; do run menus "$size" 300 "$DRAGON"; done
for size in "${hunt_sizes[@]}"; do run hunt "$size" 50 "$EMPTY_SLOT"; done
