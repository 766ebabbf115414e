#!/usr/bin/env bash
# An option the game does not know (the mistyped -SaveDir=) ends the start with status 2
# and a message naming it, before anything is read or written: the game would otherwise
# run (here on SDL's window-less dummy driver) and save into the default folder.
set -euo pipefail
BIN="${1:?usage: $0 <bin dir>}"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
mkdir "$TMP/home"

for option in "-SaveDir=$TMP/saves" "-savedir$TMP" "--SavedDirectory=$TMP/saves" "SavedDir"; do
  status=0
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$TMP/home" SDL_VIDEODRIVER=dummy \
    timeout 30 "$BIN/fuzzle" "$option" 2> "$TMP/err" || status=$?
  [ "$status" -eq 2 ] || { echo "$option: exit status $status, expected 2"; cat "$TMP/err"; exit 1; }
  grep -qF -- "unknown option $option" "$TMP/err" || { echo "$option: no message naming it:"; cat "$TMP/err"; exit 1; }
  [ "$(wc -l < "$TMP/err")" -eq 1 ] || { echo "$option: more than one line:"; cat "$TMP/err"; exit 1; }
  [ -z "$(ls -A "$TMP/home")" ] && [ ! -e "$TMP/saves" ] || { echo "$option: something was written"; exit 1; }
done
echo "unknown_option: ok"
