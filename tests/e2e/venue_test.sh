#!/usr/bin/env bash
# The venues in the real program: a person stands on a dice house, puts two
# chips on "三點" with the left button and takes one back with the right,
# presses "開始" and sees the die and his win or loss; then at the pig race
# he buys a ticket on "二號" and starts the race; at the ranch he drags the
# slider to buy food and confirms; at the talent house he chooses the first
# warrior and confirms. The screenshots of each venue are kept in the test
# output. (Layouts: content/sample_venues.cpp.)
source "$(dirname "$0")/lib.sh"
start_xvfb
start_probe venue_probe
wid=$(game_window)

# A right click, held as a player holds it (see click in lib.sh).
rclick() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.5 mousedown 3 sleep 0.3 mouseup 3 sleep 0.3
  xdotool mousemove --window "$1" 790 590
}
# The venue's screen is up once its opening transition has played.
settle() { sleep 2; }

# The dice house: "三點" twice, once back; "開始" throws the die.
wait_status '^dice$'
settle
click "$wid" 233 278
click "$wid" 233 278
rclick "$wid" 233 278
window_shot "$wid" venue-dice-bet.png
click "$wid" 490 418
sleep 1.5
window_shot "$wid" venue-dice-thrown.png

# The race: a ticket on "二號", then "開始"; the race runs and shows its places.
wait_status '^race$'
settle
click "$wid" 212 322
window_shot "$wid" venue-race-bet.png
click "$wid" 490 418
sleep 4
window_shot "$wid" venue-race-running.png

# The ranch: the slider dragged right buys food; "確定" applies it.
wait_status '^ranch$'
settle
sleep 1  # the lord's walk in
xdotool mousemove --window "$wid" 310 459 sleep 0.3 mousedown 1 sleep 0.3 mousemove --window "$wid" 500 459 \
  sleep 0.3 mousemove --window "$wid" 520 459 sleep 0.3 mouseup 1 sleep 0.3
window_shot "$wid" venue-ranch.png
click_step "$wid" venue-ranch-failed.png 400 581 "確定 did not close the ranch" is_status '^talent$'

# The talent house: "聘請" of the first slot, then "確定".
settle
sleep 1  # the walk in
click "$wid" 730 40
window_shot "$wid" venue-talent.png
click_step "$wid" venue-talent-failed.png 400 581 "確定 did not close the talent house" is_status '^done'

wait_status '^done dice=yes race=yes ranch=yes talent=yes$'
echo "the probe: $(status)"
close_game "$wid"
echo "venue test passed"
