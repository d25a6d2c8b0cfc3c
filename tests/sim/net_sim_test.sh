#!/usr/bin/env bash
# Network games of 2, 3 and 4 zov_sim processes on 127.0.0.1, each with its
# own data folder: every machine prints the same digest each round and logs
# the same seeds. Then a joiner killed mid-game: the others end within
# seconds, status 0, "ended=departed".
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
PORT=$((20000 + ($$ % 2000) * 16))

# Runs a game of $1 machines for $2 rounds in $WORK/$4 (machine 0 hosts) on
# ports from $3; leaves their output in m0.out .. and their statuses in m0.rc ..
# With $5, machine $5 is killed once it has begun round 1.
play() {
  local n=$1 rounds=$2 port=$3 dir=$WORK/$4 victim=${5:-}
  mkdir -p "$dir"
  local pids=()
  for ((m = 0; m < n; m++)); do
    cp -r "$WORK/data" "$dir/d$m"
    local role=join
    [ "$m" = 0 ] && role=host
    "$SIM" --net $role --port "$port" --lord $((m * 2)) --rounds "$rounds" --computers \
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

for n in 2 3 4; do
  play "$n" 3 $((PORT + 4 * (n - 2))) "g$n"
  dir=$WORK/g$n
  for ((m = 0; m < n; m++)); do
    [ "$(cat "$dir/m$m.rc")" = 0 ] || { echo "FAIL: $n machines: machine $m status $(cat "$dir/m$m.rc")"; cat "$dir/m$m.err"; exit 1; }
    [ "$(wc -l <"$dir/m$m.out")" = 5 ] || { echo "FAIL: $n machines: machine $m printed:"; cat "$dir/m$m.out"; exit 1; }
    cmp -s "$dir/m0.out" "$dir/m$m.out" || { echo "FAIL: $n machines: machines 0 and $m differ"; diff "$dir/m0.out" "$dir/m$m.out"; exit 1; }
    cmp -s "$dir/d0/DebugFile.txt" "$dir/d$m/DebugFile.txt" ||
      { echo "FAIL: $n machines: the seeds of machines 0 and $m differ"; exit 1; }
  done
  grep -q "^RAND_SEED(" "$dir/d0/DebugFile.txt" || { echo "FAIL: no seed logged"; exit 1; }
  echo "$n machines: $(tail -n 1 "$dir/m0.out")"
done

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
