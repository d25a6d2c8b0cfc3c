#!/usr/bin/env bash
# Whole games keep their recorded digests: seeds 1..20, four computers, 100
# endless rounds, with the computers' battles shown and hidden. A change of
# speed or of drawing must leave every game as it was; a change of a rule or
# of the sample data records the new digests (and says why in its commit):
#   bash tests/sim/digests_test.sh ZOV_SIM SAMPLE_DATA_BUILDER [--record]
set -euo pipefail
SIM=$1
SAMPLE=$2
RECORDED="$(dirname "$0")/digests.txt"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$SAMPLE" "$WORK/data" >/dev/null

export SIM WORK
play() {  # seed mode
  local hide=""
  [ "$2" = hidden ] && hide=--hide-battles
  echo "$1 $2 $("$SIM" --seed "$1" --players 4 --rounds 100 --endless --data "$WORK/data" $hide)"
}
export -f play
for seed in $(seq 1 20); do printf '%s shown\n%s hidden\n' "$seed" "$seed"; done |
  xargs -P "${ZOV_SIM_JOBS:-8}" -L 1 bash -c 'play "$0" "$1"' | sort -k1,1n -k2,2r >"$WORK/played.txt"

if [ "${3:-}" = "--record" ]; then
  cp "$WORK/played.txt" "$RECORDED"
  echo "recorded $(wc -l <"$RECORDED") games in $RECORDED"
  exit 0
fi
if ! diff -u "$RECORDED" "$WORK/played.txt"; then
  echo "FAIL: games differ from their recorded digests (above: - recorded, + played)"
  exit 1
fi
echo "digests test passed: $(wc -l <"$RECORDED") games as recorded"
