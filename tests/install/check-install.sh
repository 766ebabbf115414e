#!/usr/bin/env bash
# cmake --install of a build into an empty temporary prefix gives a game that stands on
# its own: the executable in bin/, its content and project setting in share/fuzzle/, a
# desktop entry and metainfo that pass their validators, the icons of the hicolor theme,
# and an installed game that finds its content there (started without a display, it
# gets as far as the window and names no missing content). With --no-build-paths the
# executable must also hold no path of the source or build tree (a plain Release build:
# debug information and sanitizers record them).
#   check-install.sh <build dir> <source dir> [--no-build-paths]
set -euo pipefail
BUILD="$(cd "${1:?usage: $0 <build dir> <source dir> [--no-build-paths]}" && pwd)"
SOURCE="$(cd "${2:?usage: $0 <build dir> <source dir> [--no-build-paths]}" && pwd)"
CHECK_PATHS="${3:-}"

TMP="$(cd "$(mktemp -d)" && pwd -P)"
trap 'rm -rf "$TMP"' EXIT
PREFIX="$TMP/prefix"
fail() { echo "install: $*"; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" > "$TMP/install.log" || { cat "$TMP/install.log"; fail "cmake --install failed"; }

APP_ID=example.fuzzle.Fuzzle
for f in bin/fuzzle share/fuzzle/Config/DefaultGame.ini share/fuzzle/Content/Art/Items.png \
  share/fuzzle/Content/Art/Menu/Logo.png "share/applications/$APP_ID.desktop" "share/metainfo/$APP_ID.metainfo.xml"; do
  [ -s "$PREFIX/$f" ] || fail "missing $f"
done
[ -x "$PREFIX/bin/fuzzle" ] || fail "bin/fuzzle is not executable"
icons=0
for icon in "$PREFIX"/share/icons/hicolor/*/apps/$APP_ID.png; do
  [ -s "$icon" ] || fail "missing icons"
  size="$(basename "$(dirname "$(dirname "$icon")")")"
  # The PNG header's width and height (big-endian, bytes 16..23) match the folder.
  dims="$(od -An -tu1 -j16 -N8 "$icon" | awk '{printf "%dx%d", $3*256+$4, $7*256+$8}')"
  [ "$dims" = "$size" ] || fail "icon $size is $dims"
  icons=$((icons + 1))
done
[ "$icons" -ge 3 ] || fail "only $icons icon sizes"

desktop-file-validate "$PREFIX/share/applications/$APP_ID.desktop" || fail "desktop entry does not validate"
grep -qx 'Categories=Game;Simulation;' "$PREFIX/share/applications/$APP_ID.desktop" || fail "desktop categories"
appstreamcli validate --no-net "$PREFIX/share/metainfo/$APP_ID.metainfo.xml" > "$TMP/appstream.log" \
  || { cat "$TMP/appstream.log"; fail "metainfo does not validate"; }

if [ "$CHECK_PATHS" = "--no-build-paths" ]; then
  if strings -a "$PREFIX/bin/fuzzle" | grep -F -e "$SOURCE" -e "$BUILD" > "$TMP/paths"; then
    head -n 5 "$TMP/paths"
    fail "the executable holds paths of this machine's trees"
  fi
fi

# The installed game, started without a display: it finds its content (no line names a
# missing folder), reaches the window and stops there, writing nothing.
mkdir "$TMP/home"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$TMP/home" \
  XDG_RUNTIME_DIR="$TMP" timeout 60 "$PREFIX/bin/fuzzle" 2> "$TMP/stderr" || status=$?
[ "$status" -eq 1 ] || { cat "$TMP/stderr"; fail "exit status $status, expected 1 (no display)"; }
grep -q "no display answered" "$TMP/stderr" || { cat "$TMP/stderr"; fail "did not get as far as the window"; }
if grep -q "No content" "$TMP/stderr"; then cat "$TMP/stderr"; fail "the installed game does not find its content"; fi
[ -z "$(ls -A "$TMP/home")" ] || fail "a start without a window wrote into the home folder"
"$PREFIX/bin/fuzzle" --help | grep -qF -- "-ContentDir=DIR" || fail "no --help"
HOME="$TMP/home" "$PREFIX/bin/fuzzle" --help | grep -qF "(default: $PREFIX/share/fuzzle/Content/)" \
  || { "$PREFIX/bin/fuzzle" --help; fail "the installed game's content folder is not the installed one"; }

# Moved away from its data, the same executable says which folder it looked in.
mkdir -p "$TMP/alone/bin"
cp "$PREFIX/bin/fuzzle" "$TMP/alone/bin/"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$TMP/home" XDG_RUNTIME_DIR="$TMP" \
  timeout 60 "$TMP/alone/bin/fuzzle" 2> "$TMP/stderr" || status=$?
grep -qF "No content in $TMP/alone/bin/Content/" "$TMP/stderr" || { cat "$TMP/stderr"; fail "no line names the missing content"; }
echo "install: ok"
