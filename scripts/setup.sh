#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, when missing.
set -euo pipefail
PACKAGES=(build-essential cmake ninja-build pkg-config libsdl2-dev libgtest-dev libgmock-dev
          googletest libbenchmark-dev xvfb xdotool x11-utils unifont imagemagick)
# For the tests only: Clang builds the sanitizer pass and the fuzz targets (libFuzzer).
TEST_PACKAGES=(clang libclang-rt-dev)
PACKAGES+=("${TEST_PACKAGES[@]}")
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
