#!/usr/bin/env bash
# The road services in the real program: a person's bank visit, where the
# deposit bar dragged to its right end puts all his silver in the bank and
# "離開" leaves, then the trading screen, where "買00" orders a share of the
# first stock and "離開" pays for it. The screenshots are kept in the test output.
source "$(dirname "$0")/lib.sh"
PROBE="$(dirname "$ZOV")/road_probe"
[ -x "$PROBE" ] || fail "no road_probe beside $ZOV"
start_xvfb
mkdir -p "$WORK/data"
"$SAMPLE" "$WORK/data" >/dev/null
(cd "$WORK/data" && ZOV_FULLSCREEN=0 SDL_AUDIODRIVER=dummy exec "$PROBE") 2>"$WORK/game.log" &
GAME_PID=$!
wid=$(game_window)

status() { cat "$WORK/data/probe.txt" 2>/dev/null || true; }
wait_status() {  # a pattern the status must match
  for _ in $(seq 150); do
    [[ "$(status)" =~ $1 ]] && return 0
    sleep 0.2
  done
  fail "the probe says '$(status)', expected '$1'"
}

is_status() { [[ "$(status)" =~ $1 ]]; }
# A drag or click the busy program missed leaves the visit unfinished: the
# probe then opens the screen again.
for visit in 1 2 3; do
  wait_status "^(bank $visit|trading 1)$"
  is_status '^trading' && break
  sleep 1
  window_shot "$wid" road-bank.png
  # The bar "捲軸" runs from (270, 300) for 260 pixels: pressed on it, dragged past its right end.
  xdotool mousemove --window "$wid" 300 310 sleep 0.5 mousedown 1 sleep 0.5 \
    mousemove --window "$wid" 580 310 sleep 0.5 mouseup 1
  sleep 0.5
  window_shot "$wid" road-bank-dragged.png
  click_until "$wid" 400 378 gone is_status "^bank $visit\$" || fail "離開 did not leave the bank"
done
for visit in 1 2 3; do
  wait_status "^(trading $visit|done)"
  is_status '^done' && break
  sleep 1
  click "$wid" 605 82
  sleep 0.5
  window_shot "$wid" road-trading.png
  click_until "$wid" 660 548 gone is_status "^trading $visit\$" || fail "離開 did not leave the trading screen"
done
wait_status '^done deposit=700 silver=0 shares=1$'
window_shot "$wid" road-done.png
close_game "$wid"
echo "road services test passed"
