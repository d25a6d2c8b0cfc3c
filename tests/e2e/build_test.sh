#!/usr/bin/env bash
# Buying and building in the real program: a person's walk ends on an empty
# lot nobody owns. On the lot's panel he chooses "購買", confirms "買下" on
# the price panel, then chooses "興建" and builds a "武器" shop (he holds its
# licence). Then his walk ends on his own city: "進入" opens its affairs, and
# "任城主" appoints a governor from the warrior list before "確定" closes
# them. The screenshots of the lot, the purchase, the build, the affairs and
# the appointment are kept in the test output.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_probe build_probe
wid=$(game_window)

# Waits up to a minute for a predicate; the shot NAME kept when it fails.
wait_for() { wait_shown "$wid" "$@"; }

# Clicks until the predicate after the message holds; a failure keeps a shot.
step() { click_step "$wid" build-failed.png "$@"; }

# The panels (content/sample_places.cpp) are paper sheets: a brown edge and
# the paper's light top. A sheet at (x, y) of height h is up when its left
# edge and its top show.
sheet_up() {
  local x=$1 y=$2 h=$3
  probe "$wid" && near "$(rgb_at $((x + 1)) $((y + h / 2)))" 148 97 41 &&
    near "$(rgb_at $((x + 10)) $((y + 5)))" 231 214 165
}
lot_up() { sheet_up 460 300 150; }     # "m194", and "m197" for the city
buy_up() { sheet_up 40 20 260; }     # "m195"
kinds_up() { sheet_up 20 130 300; }   # "m196"
affairs_up() { sheet_up 20 20 520; }   # "m15a"

# The lot: "購買", then "買下" on the price panel.
wait_status '^lot$'
wait_for build-no-lot.png lot_up
window_shot "$wid" build-lot.png
step 530 366 "購買 did not open the price panel" buy_up
window_shot "$wid" build-purchase.png
step 370 226 "買下 did not buy the lot" gone buy_up
# "興建" (enabled once the lot is his), then the kind "武器", its price and
# picture shown while the mouse rests on it (third row of "m196").
wait_for build-no-choice.png lot_up
step 650 366 "興建 did not open the kinds" kinds_up
xdotool mousemove --window "$wid" 85 254
sleep 1
window_shot "$wid" build-kind.png
# "武器" builds the shop, which opens at once: its exit screen's "確定" leaves.
click "$wid" 85 254
sleep 2
window_shot "$wid" build-shop.png
step 400 580 "武器 was not built, or its shop did not close" is_status '^city$'

# The city: "進入", then "任城主" picks the first warrior of the list.
wait_for build-no-city.png lot_up
window_shot "$wid" build-city.png
step 530 416 "進入 did not open the affairs" affairs_up
window_shot "$wid" build-affairs.png
step 465 394 "任城主 did not open the warrior list" list_up
window_shot "$wid" build-governor-list.png
step 300 168 "the row did not pick" list_gone
wait_for build-no-affairs.png affairs_up
sleep 0.5
window_shot "$wid" build-governor.png
step 670 496 "確定 did not close the affairs" is_status '^done'

wait_status '^done bought=yes built=yes governor=yes$'
echo "the probe: $(status)"
window_shot "$wid" build-done.png
close_game "$wid"
echo "build test passed"
