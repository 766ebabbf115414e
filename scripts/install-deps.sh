#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# A fresh machine has empty package lists, so apt-get update runs first.
set -euo pipefail

PACKAGES=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
  libsdl2-dev libcairo2-dev
  libspng-dev libturbojpeg0-dev
  libcurl4-openssl-dev libsodium-dev nlohmann-json3-dev libcpp-httplib-dev ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  xvfb xauth xdotool libx11-dev locales curl
)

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
