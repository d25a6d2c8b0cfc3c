#!/usr/bin/env bash
# zov_sim: one seed gives one digest on two runs, another seed another; --stats
# adds a line of figures and changes nothing of the game; a bad argument gets
# the usage message and status 2.
# Arguments: ZOV_SIM SAMPLE_DATA_BUILDER
set -euo pipefail
SIM=$1
SAMPLE=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$SAMPLE" "$WORK/data" >/dev/null

first=$("$SIM" --seed 7 --players 4 --rounds 3 --data "$WORK/data" --endless)
second=$("$SIM" --seed 7 --players 4 --rounds 3 --data "$WORK/data" --endless)
other=$("$SIM" --seed 8 --players 3 --rounds 3 --data "$WORK/data" --endless)
echo "$first"
[[ "$first" =~ ^rounds=3\ digest=[0-9a-f]{16}\ draws=[0-9]+$ ]] || { echo "FAIL: output '$first'"; exit 1; }
[ "$first" = "$second" ] || { echo "FAIL: two runs differ: '$first' / '$second'"; exit 1; }
[ "$first" != "$other" ] || { echo "FAIL: another seed gave the same game"; exit 1; }

# --stats: the same game, and a line with every seated lord's figures at the
# start and at round 10 (none taken at 30 and 60), city battles and tolls.
stats=$("$SIM" --seed 8 --players 3 --rounds 10 --data "$WORK/data" --endless --hide-battles --stats)
plain=$("$SIM" --seed 8 --players 3 --rounds 10 --data "$WORK/data" --endless --hide-battles)
echo "$stats"
[ "$(head -n 1 <<<"$stats")" = "$plain" ] || { echo "FAIL: --stats changed the game: '$stats' / '$plain'"; exit 1; }
lord='(-?[0-9]+/){4}[0-9]+|x'
[[ "$(tail -n 1 <<<"$stats")" =~ ^stats\ rounds=10\ end=rounds\ r0=($lord),($lord),($lord)\ r10=($lord),($lord),($lord)\ r30=-\ r60=-\ city_battles=([0-9]+/){3}[0-9]+\ tolls=([0-9]+/){3}[0-9]+$ ]] ||
  { echo "FAIL: stats line '$stats'"; exit 1; }

# With the stage's goals the game ends early, the same way on two runs: a lord
# alone has beaten all the others at the first check.
over=$("$SIM" --seed 7 --players 1 --rounds 40 --data "$WORK/data")
again=$("$SIM" --seed 7 --players 1 --rounds 40 --data "$WORK/data")
[[ "$over" =~ ended=over$ ]] || { echo "FAIL: the game did not end: '$over'"; exit 1; }
[ "$over" = "$again" ] || { echo "FAIL: two ended runs differ: '$over' / '$again'"; exit 1; }

# A story chapter; a saved game loaded and saved again gives the same bytes
# (the saved game sets the seed and the players).
story=$("$SIM" --seed 7 --players 4 --rounds 3 --story 1 --data "$WORK/data" --save "$WORK/a.dat")
[[ "$story" =~ ^rounds=3\ digest= ]] || { echo "FAIL: story output '$story'"; exit 1; }
"$SIM" --load "$WORK/a.dat" --rounds 0 --save "$WORK/b.dat" --data "$WORK/data" >/dev/null
cmp "$WORK/a.dat" "$WORK/b.dat" || { echo "FAIL: the loaded game saved again differs"; exit 1; }
head -c 1000 "$WORK/a.dat" >"$WORK/cut.dat"
status=0
"$SIM" --seed 7 --players 4 --rounds 1 --data "$WORK/data" --load "$WORK/cut.dat" >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: a cut save gave status $status"; exit 1; }
# The three-player story save's turn order [0, 1, 2, 3] with one byte changed
# to [0, 1, 3, 3] is refused with its reason (it once hung the run). The
# third order entry follows the mark, the two texts and 37 header bytes.
cp "$WORK/a.dat" "$WORK/order.dat"
name=$(od -An -tu4 -j12 -N4 "$WORK/a.dat" | tr -d ' ')
printf '\003' | dd of="$WORK/order.dat" bs=1 seek=$((16 + name + 4 + 1 + 28 + 8)) conv=notrunc status=none
status=0
timeout 120 "$SIM" --seed 7 --players 4 --rounds 1 --data "$WORK/data" --load "$WORK/order.dat" >/dev/null 2>"$WORK/err" || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: a save with turn order [0, 1, 3, 3] gave status $status"; exit 1; }
grep -q "turn order place 2 names player 3" "$WORK/err" || { echo "FAIL: no reason: $(cat "$WORK/err")"; exit 1; }

for args in "" "--seed 1 --players 2 --rounds 1 --story 8" "--seed 1 --players 5 --rounds 1" "--seed -1 --players 2 --rounds 1" "--seed 1 --players 2" \
            "--seed 1 --players 2 --rounds x" "--seed 1 --players 2 --rounds 1 --bogus 3" "--seed" "--players 2 --rounds 1" \
            "--load $WORK/a.dat --save $WORK/c.dat"; do
  status=0
  # shellcheck disable=SC2086
  "$SIM" $args >/dev/null 2>"$WORK/err" || status=$?
  [ "$status" -eq 2 ] || { echo "FAIL: '$args' gave status $status"; exit 1; }
  grep -q "usage: zov_sim" "$WORK/err" || { echo "FAIL: '$args' printed no usage"; exit 1; }
done
echo "zov_sim test passed"
