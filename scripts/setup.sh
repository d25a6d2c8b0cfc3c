#!/usr/bin/env bash
# Installs the Debian packages that are missing (never upgrading one already
# installed): those that building and running the game needs, and with
# --test also those the tests need.
set -euo pipefail
PACKAGES=(build-essential cmake ninja-build pkg-config libsdl2-dev unifont)
# For the tests only; Clang builds the sanitizer pass and the fuzz targets (libFuzzer).
TEST_PACKAGES=(libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xdotool x11-utils imagemagick
               clang libclang-rt-dev)
[ "${1:-}" = "--test" ] && PACKAGES+=("${TEST_PACKAGES[@]}")
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-upgrade "${missing[@]}"
fi
