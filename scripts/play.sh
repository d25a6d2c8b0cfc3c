#!/usr/bin/env bash
# Builds the game, writes the sample data set and starts the game on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target zov zov_sample_data Pelmix
DATA=build/sample-data
./build/zov_sample_data "$DATA"
cd "$DATA"
# An 800x600 window by default; ZOV_FULLSCREEN=1 takes the whole screen.
ZOV_FULLSCREEN="${ZOV_FULLSCREEN:-0}" exec ../zov "$@"
