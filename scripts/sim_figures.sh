#!/usr/bin/env bash
# The sample set's balance in figures: plays SEEDS free games among computers
# (2 to 4 lords by seed, with the stage's goals, 120 rounds) and as many endless
# games of 60 rounds through `zov_sim --stats --hide-battles`, at most 8 at a
# time, keeps each game's lines in OUT and prints a summary.
# Usage: bash scripts/sim_figures.sh [-n SEEDS] [-o OUT] [-b BUILD]
set -euo pipefail
seeds=200
out=build/test-output/sim-figures
build=build
while getopts "n:o:b:" opt; do
  case $opt in
    n) seeds=$OPTARG ;;
    o) out=$OPTARG ;;
    b) build=$OPTARG ;;
    *) echo "usage: $0 [-n SEEDS] [-o OUT] [-b BUILD]" >&2; exit 2 ;;
  esac
done
sim=$(realpath "$build/zov_sim")
mkdir -p "$out"
out=$(realpath "$out")
data="$out/data"
rm -rf "$data"
"$build/zov_sample_data" "$data" >/dev/null

for s in $(seq 1 "$seeds"); do
  p=$((s % 3 + 2))
  echo "$sim --seed $s --players $p --rounds 120 --data $data --stats --hide-battles >$out/free_$s.txt"
  echo "$sim --seed $s --players $p --rounds 60 --data $data --stats --endless --hide-battles >$out/endless_$s.txt"
done | xargs -P 8 -I{} bash -c "{}"

median() { sort -n | awk '{v[NR] = $1} END {print NR ? v[int((NR + 1) / 2)] : "-"}'; }

for kind in free endless; do
  stats=$(cat "$out/${kind}"_*.txt | grep '^stats ')
  echo "== $kind: $(wc -l <<<"$stats") games"
  echo "rounds: median $(sed 's/.* rounds=\([0-9]*\).*/\1/' <<<"$stats" | median)," \
       "more than 10 in $(sed 's/.* rounds=\([0-9]*\).*/\1/' <<<"$stats" | awk '$1 > 10' | wc -l);" \
       "ends: $(sed 's/.* end=\([a-z]*\).*/\1/' <<<"$stats" | sort | uniq -c | awk '{printf "%s %s ", $2, $1}')"
  for r in 10 30 60; do
    # One line per lord in the game at round r: his soldiers then and at the start.
    lords=$(awk -v r="r$r" '{
      for (i = 1; i <= NF; ++i) { split($i, kv, "="); f[kv[1]] = kv[2] }
      if (f[r] == "-") next
      n = split(f["r0"], start, ","); split(f[r], now, ",")
      for (k = 1; k <= n; ++k) if (now[k] != "x") { split(start[k], a, "/"); split(now[k], b, "/"); print b[2], a[2], b[3], b[1] }
    }' <<<"$stats")
    [ -n "$lords" ] || continue
    echo "round $r: lords in the game $(wc -l <<<"$lords"), soldiers median $(cut -d' ' -f1 <<<"$lords" | median)," \
         "keeping half their start or more $(awk '2 * $1 >= $2' <<<"$lords" | wc -l)," \
         "food median $(cut -d' ' -f3 <<<"$lords" | median), silver median $(cut -d' ' -f4 <<<"$lords" | median)"
  done
  awk '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); f[kv[1]] = kv[2] }
         split(f["city_battles"], c, "/"); split(f["tolls"], t, "/")
         for (k = 1; k <= 4; ++k) { cb[k] += c[k]; tl[k] += t[k] } }
       END { printf "city battles: attacker %d, defender %d, draw %d, given up %d; tolls %d, %.1f %% of the purses, %d over the purse\n",
             cb[1], cb[2], cb[3], cb[4], tl[1], tl[3] ? 100 * tl[2] / tl[3] : 0, tl[4] }' <<<"$stats"
done
