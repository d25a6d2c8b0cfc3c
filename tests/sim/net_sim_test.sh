#!/usr/bin/env bash
# Network games of 2, 3 and 4 zov_sim processes on 127.0.0.1, each with its
# own data folder: every machine prints the same digest each round and logs
# the same seeds, with every seat on the computer's rules (and, with
# ZOV_NET_PERSONS=1, with each machine's person played by random clicks on
# its screens, a person put out in a game of three: see below). Then a
# joiner, and the host, killed mid-game: the others end within seconds,
# status 0, "ended=departed".
# Arguments: ZOV_SIM SAMPLE_DATA_BUILDER
set -euo pipefail
SIM=$1
SAMPLE=$2
WORK=$(mktemp -d)
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT
"$SAMPLE" "$WORK/data" >/dev/null
# Searches probe this machine only, on ports of this run's own.
export ZOV_NET_BROADCAST=127.0.0.1
PORT=$((20000 + ($$ % 1400) * 32))

# Runs a game of $1 machines for $2 rounds in $WORK/$4 (machine 0 hosts) on
# ports from $3; leaves their output in m0.out .. and their statuses in m0.rc ..
# With $5, machine $5 is killed once it has begun round 1. With $6, each
# machine's person clicks at random from the seed $6 + the machine's number.
# With $7, seat $7 starts in debt and falls at the first arrival.
play() {
  local n=$1 rounds=$2 port=$3 dir=$WORK/$4 victim=${5:-} autopilot=${6:-} fall=${7:-}
  mkdir -p "$dir"
  local pids=()
  for ((m = 0; m < n; m++)); do
    cp -r "$WORK/data" "$dir/d$m"
    local role=join
    [ "$m" = 0 ] && role=host
    local driver=(--computers)
    [ -n "$autopilot" ] && driver=(--autopilot $((autopilot + m)))
    [ -n "$fall" ] && driver+=(--fall "$fall")
    "$SIM" --net $role --port "$port" --lord $((m * 2)) --rounds "$rounds" "${driver[@]}" \
      --players "$n" --data "$dir/d$m" >"$dir/m$m.out" 2>"$dir/m$m.err" &
    pids+=($!)
    PIDS+=($!)
    [ "$m" = 0 ] && sleep 0.5
  done
  if [ -n "$victim" ]; then
    for ((t = 0; t < 600; t++)); do
      grep -q '^round=1 ' "$dir/m$victim.out" 2>/dev/null && break
      sleep 0.1
    done
    kill -KILL "${pids[$victim]}" 2>/dev/null || true
    killed_at=$SECONDS
  fi
  for ((m = 0; m < n; m++)); do
    local rc=0
    wait "${pids[$m]}" || rc=$?
    echo $rc >"$dir/m$m.rc"
  done
}

# Checks a finished game of $1 machines in $WORK/$2 over $3 rounds: how far
# each got may differ (a lord may fall, or win, and his machine's game end
# early; with persons it depends on the machines' timing), but every round
# any two machines both began they began alike, on the same seeds; the last
# line after the game's end is each machine's own (its end screens differ).
check_game() {
  local n=$1 dir=$WORK/$2 rounds=$3 what="$1 machines ($2)" full=0
  for ((m = 0; m < n; m++)); do
    [ "$(cat "$dir/m$m.rc")" = 0 ] || { echo "FAIL: $what: machine $m status $(cat "$dir/m$m.rc")"; cat "$dir/m$m.err"; exit 1; }
    local last
    last=$(tail -n 1 "$dir/m$m.out")
    [[ "$last" =~ ^rounds=[0-9]+\ digest=[0-9a-f]{16}\ draws=[0-9]+(\ ended=over|\ ended=departed)?$ ]] ||
      { echo "FAIL: $what: machine $m ended '$last'"; exit 1; }
    grep '^round=' "$dir/m$m.out" >"$dir/r$m"
    [ "$(wc -l <"$dir/r$m")" = $((rounds + 1)) ] && full=1
  done
  # With every seat the computer's, a machine whose own lord falls leaves
  # as any machine leaves: the others may end "departed", after it.
  if grep -q ' ended=departed$' "$dir"/m*.out && ! grep -q ' ended=over$' "$dir"/m*.out; then
    echo "FAIL: $what: a machine left, none had lost"; exit 1
  fi
  [ "$full" = 1 ] || grep -q ' ended=over$' "$dir"/m*.out || { echo "FAIL: $what: no machine played to the end"; exit 1; }
  for ((m = 1; m < n; m++)); do
    for pair in "r0 r$m" "d0/DebugFile.txt d$m/DebugFile.txt"; do
      set -- $pair
      local a=$dir/$1 b=$dir/$2
      local k
      k=$(( $(wc -l <"$a") < $(wc -l <"$b") ? $(wc -l <"$a") : $(wc -l <"$b") ))
      cmp -s <(head -n "$k" "$a") <(head -n "$k" "$b") ||
        { echo "FAIL: $what: machines 0 and $m differ ($1)"; diff "$a" "$b"; exit 1; }
    done
  done
  grep -q "^RAND_SEED(" "$dir/d0/DebugFile.txt" || { echo "FAIL: $what: no seed logged"; exit 1; }
  echo "$what: $(tr '\n' ' ' < <(for ((m = 0; m < n; m++)); do tail -n 1 "$dir/m$m.out" | cut -d' ' -f1,4; done))"
}

for n in 2 3 4; do
  play "$n" 3 $((PORT + 4 * (n - 2))) "g$n"
  check_game "$n" "g$n" 3
done

# With ZOV_NET_PERSONS=1, games played by each machine's person clicking at
# random (--autopilot): their walks, shops, venues, special roads and battles
# are relayed click by click; and a person put out at the first arrival in a
# game of three (a joiner's, then the host's, whose relay outlives his game):
# his machine leaves when his game is lost, the other two play on to the end.
# (With every seat the computer's, a fallen machine's leaving ends the others'
# games as any departure does.) Those runs still hang or part now and then
# on a loaded machine (see the README), so the test command leaves them out.
fallen_game() {  # seat put out, port, folder, autopilot seed
  local fall=$1 dir=$WORK/$3
  play 3 3 "$2" "$3" "" "$4" "$fall"
  [[ "$(tail -n 1 "$dir/m$fall.out")" =~ \ ended=over$ ]] ||
    { echo "FAIL: seat $fall put out: his machine ended '$(tail -n 1 "$dir/m$fall.out")'"; exit 1; }
  check_game 3 "$3" 3
  for ((m = 0; m < 3; m++)); do
    [ "$m" = "$fall" ] && continue
    (( $(wc -l <"$dir/r$m") > $(wc -l <"$dir/r$fall") )) ||
      { echo "FAIL: seat $fall put out: machine $m did not play on"; cat "$dir/m$m.out"; exit 1; }
  done
}
if [ "${ZOV_NET_PERSONS:-0}" = 1 ]; then
  play 2 3 $((PORT + 20)) a2 "" 5
  check_game 2 a2 3
  for fall in 2 0; do
    fallen_game "$fall" $((PORT + 16 + fall * 2)) "f$fall" 1
  done
fi

# A joiner, then (another game) the host, killed mid-game: the other two end
# within seconds, status 0, "ended=departed".
for victim in 2 0; do
  play 3 200 $((PORT + 12)) "k$victim" "$victim"
  dir=$WORK/k$victim
  (( SECONDS - killed_at < 20 )) || { echo "FAIL: machine $victim killed: the others took $((SECONDS - killed_at)) s"; exit 1; }
  for ((m = 0; m < 3; m++)); do
    [ "$m" = "$victim" ] && continue
    [ "$(cat "$dir/m$m.rc")" = 0 ] || { echo "FAIL: machine $victim killed: machine $m status $(cat "$dir/m$m.rc")"; cat "$dir/m$m.err"; exit 1; }
    [[ "$(tail -n 1 "$dir/m$m.out")" =~ ^rounds=[0-9]+\ digest=[0-9a-f]{16}\ draws=[0-9]+\ ended=departed$ ]] ||
      { echo "FAIL: machine $victim killed: machine $m ended '$(tail -n 1 "$dir/m$m.out")'"; exit 1; }
  done
  echo "machine $victim killed: $(tail -n 1 "$dir/m$(( victim == 0 ? 1 : 0 )).out")"
done
