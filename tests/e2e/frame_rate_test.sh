#!/usr/bin/env bash
# The title screen presents at most about 60 frames a second (the program logs
# its presents each second when ZOV_FRAME_LOG=1).
source "$(dirname "$0")/lib.sh"
export ZOV_FRAME_LOG=1
start_xvfb
start_game
wid=$(game_window)
xdotool mousemove --window "$wid" 790 590
wait_for_title "$wid"
from=$(wc -l <"$WORK/game.log")
sleep 4
rates=$(tail -n +"$((from + 1))" "$WORK/game.log" |
        sed -n 's/^zov: \([0-9]*\) frames presented in \([0-9]*\) ms$/\1 \2/p')
[ "$(wc -l <<<"$rates")" -ge 2 ] || fail "no frame counts logged on the title"
while read -r frames ms; do
  echo "title: $frames frames in $ms ms"
  [ $((frames * 1000)) -le $((66 * ms)) ] || fail "$frames frames in $ms ms: faster than about 60 a second"
done <<<"$rates"
close_game "$wid"
echo "frame-rate test passed"
