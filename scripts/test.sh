#!/usr/bin/env bash
# Builds everything and runs every test: a normal build with GCC, then the same
# tests built by Clang with AddressSanitizer and UndefinedBehaviorSanitizer,
# and in that tree each fuzz target for a short while over its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
JOBS=$(nproc)

run_suite() {  # build-dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOV_TESTS=ON -DZOV_WERROR=ON "$@"
  cmake --build "$dir" -j "$JOBS"
  (cd "$dir" && ctest --output-on-failure -j "$JOBS" --timeout 300)
}

run_suite build
if [ "${ZOV_SKIP_SANITIZE:-0}" != "1" ]; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build-clang -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
              -DZOV_SANITIZE=ON -DZOV_FUZZ=ON -DZOV_BENCH=OFF
  # Fuzz smoke: a loader that starts crashing on its own seeds or near them
  # fails here. The corpus is thrown away; scripts/fuzz.sh runs longer.
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  bash scripts/fuzz.sh -n -b build-clang -t "${ZOV_FUZZ_SECONDS:-15}" -c "$corpus"
fi
