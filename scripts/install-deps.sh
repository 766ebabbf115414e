#!/usr/bin/env bash
# Installs the Debian packages a task needs, when any is missing:
#   install-deps.sh run    building and running the game (scripts/run.sh)
#   install-deps.sh test   that, and the test and fuzz toolchain (scripts/test.sh)
# A fresh machine has empty package lists, so apt-get update runs first. Works from any
# folder; running it again installs nothing.
set -euo pipefail

RUN_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libcairo2-dev
  libspng-dev libturbojpeg0-dev
  libcurl4-openssl-dev libsodium-dev nlohmann-json3-dev ca-certificates
)
# clang and its runtime for the fuzzers; GoogleTest, Google Benchmark and pixman (the
# benchmark's peer); the loopback cloud server's HTTP library; a virtual X server,
# xdotool, xprop and the X headers of the window tests' helper; locales and curl for
# tests; the validators of the installed desktop entry and metainfo; strings.
TEST_PACKAGES=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  libcpp-httplib-dev
  xvfb xauth xdotool x11-utils libx11-dev
  locales curl
  desktop-file-utils appstream binutils
)

case "${1:-}" in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  test) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
