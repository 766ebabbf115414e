#!/usr/bin/env bash
# fuzzle --help and --version answer without a display (no window is opened): the help
# lists every option the game reads and the default saved folder; the version is the
# project's.
#   help_and_version.sh <bin dir> <version>
set -euo pipefail
BIN="${1:?usage: $0 <bin dir> <version>}"
VERSION="${2:?usage: $0 <bin dir> <version>}"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$TMP/home" SDL_VIDEODRIVER=dummy \
  timeout 30 "$BIN/fuzzle" --help > "$TMP/out" 2> "$TMP/err" || status=$?
[ "$status" -eq 0 ] || { echo "--help: exit status $status"; cat "$TMP/err"; exit 1; }
[ ! -s "$TMP/err" ] || { echo "--help wrote to standard error:"; cat "$TMP/err"; exit 1; }
for want in -SavedDir=DIR -ConfigDir=DIR -ContentDir=DIR -CloudUrl=URL --help --version \
  "(default: $TMP/home/.local/share/Fuzzle/Saved/)"; do
  grep -qF -- "$want" "$TMP/out" || { echo "--help does not name $want:"; cat "$TMP/out"; exit 1; }
done
[ ! -e "$TMP/home" ] || { echo "--help wrote into the home folder"; exit 1; }

out="$(SDL_VIDEODRIVER=dummy timeout 30 "$BIN/fuzzle" --version)"
[ "$out" = "Fuzzle $VERSION" ] || { echo "--version printed '$out', expected 'Fuzzle $VERSION'"; exit 1; }
echo "help_and_version: ok"
