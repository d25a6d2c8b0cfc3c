#!/usr/bin/env bash
# Runs the fuzz targets (fuzz/<name>_fuzz.cpp) for a given time, all at once
# (up to a number in parallel), each over its seeds and its grown corpus.
#
#   bash scripts/fuzz.sh [options] [target...]     targets: image_set, map, ... (default all)
#     -t SECONDS   time per target (default 600)
#     -j N         targets run at once (default: the number of cores, at most 8)
#     -c DIR       where corpora, crash inputs and logs are kept
#                  (default $ZOV_FUZZ_DIR, else ~/.cache/zov-fuzz; keep it outside the repository)
#     -b DIR       build tree (default build-clang: Clang, sanitizers, libFuzzer)
#     -n           do not configure or build
#
# Exits non-zero when a target finds a crash, a leak, a hang or a sanitizer
# report; the input that did it is kept as DIR/crashes/<target>-... and runs
# again with: build-clang/fuzz_<target> <that file>.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
parallel=$(( $(nproc) < 8 ? $(nproc) : 8 ))
dir=${ZOV_FUZZ_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zov-fuzz}
build=build-clang
do_build=1
while getopts "t:j:c:b:n" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    c) dir=$OPTARG ;;
    b) build=$OPTARG ;;
    n) do_build=0 ;;
    *) sed -n '2,16p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if [ "$do_build" = 1 ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DZOV_SANITIZE=ON -DZOV_FUZZ=ON -DZOV_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$parallel" --target $(cd fuzz && ls *_fuzz.cpp | sed 's/^/fuzz_/; s/_fuzz\.cpp$//')
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*_fuzz.cpp; do
    name=$(basename "$src" _fuzz.cpp)
    targets+=("$name")
  done
fi

mkdir -p "$dir/crashes" "$dir/logs"
dir=$(cd "$dir" && pwd)

run_one() {  # name
  local name=$1 bin="$build/fuzz_$1" corpus="$dir/corpus/$1" log="$dir/logs/$1.log"
  mkdir -p "$corpus"
  "$bin" --write-seeds "$corpus" || return 1
  # A unit slower than 120 s counts as a hang (the save target's first unit
  # writes the whole sample data set: over 30 s under the sanitizers with
  # eight targets at once); leaks are reported.
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$bin" -max_total_time="$seconds" -timeout=120 -rss_limit_mb=4096 -print_final_stats=1 \
           -artifact_prefix="$dir/crashes/$name-" "$corpus" >"$log" 2>&1
}

summary() {  # name status
  local name=$1 status=$2 log="$dir/logs/$1.log" runs cov ft corp
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  corp=$(grep -o 'corp: [0-9]*/[0-9a-zA-Z]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  printf '%-12s %-6s runs %-10s cov %-6s ft %-7s corpus %s\n' "$name" "$status" "${runs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}"
}

for name in "${targets[@]}"; do
  if [ ! -x "$build/fuzz_$name" ]; then
    echo "no fuzz target $name in $build" >&2
    exit 2
  fi
done
echo "fuzzing ${#targets[@]} targets for ${seconds}s each, $parallel at once; logs in $dir/logs"
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
    wait -n || true
  done
  rm -f "$dir/logs/$name.status"
  ( if run_one "$name"; then echo ok; else echo FAILED; fi >"$dir/logs/$name.status" ) &
done
wait

failed=0
for name in "${targets[@]}"; do
  st=$(cat "$dir/logs/$name.status" 2>/dev/null || echo FAILED)
  summary "$name" "$st"
  [ "$st" = ok ] || failed=1
done
if [ "$failed" = 1 ]; then
  for name in "${targets[@]}"; do
    if [ "$(cat "$dir/logs/$name.status" 2>/dev/null)" != ok ]; then
      echo "---- $name: $dir/logs/$name.log"
      grep -E -A30 '==ERROR|runtime error|ERROR: libFuzzer' "$dir/logs/$name.log" | head -50 || tail -20 "$dir/logs/$name.log"
      for input in "$dir/crashes/$name-"*; do
        [ -e "$input" ] && echo "again: $build/fuzz_$name $input"
      done
    fi
  done
  exit 1
fi
