#!/usr/bin/env bash
# Builds everything and runs every test: a normal build with GCC, then the same
# tests built by Clang with AddressSanitizer and UndefinedBehaviorSanitizer,
# and in that tree each fuzz target for a short while over its seeds. The
# person's fifteen-turn game under Xvfb plays in real time for minutes: it
# runs beside the rest and is reported at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
JOBS=$(nproc)
PERSON_GAME='^e2e\.person_game_test$'

build_tree() {  # build-dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOV_TESTS=ON -DZOV_WERROR=ON "$@"
  cmake --build "$dir" -j "$JOBS"
}
run_tests() {  # build-dir, extra ctest args...
  local dir=$1; shift
  (cd "$dir" && ctest --output-on-failure -j "$JOBS" --timeout 300 "$@")
}

build_tree build
(cd build && ctest --output-on-failure --timeout 1200 -R "$PERSON_GAME" >person_game.log 2>&1
 echo $? >person_game.status) &
person_game=$!
run_tests build -E "$PERSON_GAME"
if [ "${ZOV_SKIP_SANITIZE:-0}" != "1" ]; then
  build_tree build-clang -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
             -DZOV_SANITIZE=ON -DZOV_FUZZ=ON -DZOV_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-clang
  # Fuzz smoke: a loader that starts crashing on its own seeds or near them
  # fails here. The corpus is thrown away; scripts/fuzz.sh runs longer.
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  bash scripts/fuzz.sh -n -b build-clang -t "${ZOV_FUZZ_SECONDS:-15}" -c "$corpus"
fi
wait "$person_game" || true
echo "--- the person's fifteen-turn game under Xvfb ---"
cat build/person_game.log
[ "$(cat build/person_game.status 2>/dev/null)" = 0 ]
