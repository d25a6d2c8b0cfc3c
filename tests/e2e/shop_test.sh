#!/usr/bin/env bash
# The shops in the real program (shop_probe): the person enters his own
# weapon shop, where a free warrior comes forward: "聘請" chooses him and
# "離開" hires him. In the shop he takes the shelf's first item and puts it on
# his lord's weapon slot (bought), carries an item of his bag to the shelf
# (sold), and appoints a keeper ("任命", the first row of the list); "確定"
# leaves. Then in his own drill ground he takes the first offer and gives it
# to his lord's row (a service used). The screenshots of each step are kept
# in the test output.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_probe shop_probe
wid=$(game_window)
xdotool mousemove --window "$wid" 790 590

step() { click_step "$wid" shop-failed.png "$@"; }
wait_for() { wait_shown "$wid" "$@"; }

# The meeting (content/sample_shop_screens.cpp): a sheet at (215, 90), 545 x
# 370; the hire panel at (235, 150) with "聘請" (485, 165) and "加入"
# (485, 205), grey until the warrior is chosen; "離開" at (600, 400).
meeting_up() { probe "$wid" && sheet_edge "$(rgb_at 216 275)" && sheet_edge "$(rgb_at 758 275)" && on_paper "$(rgb_at 227 275)"; }
chosen() { probe "$wid" && ! near "$(rgb_at 490 220)" 104 104 104; }
# A shop: the warrior list with the keeper panel and shelf beside it.
shop_up() { probe "$wid" && shop_shown; }

wait_status '^meeting$'
wait_for shop-no-meeting.png meeting_up
window_shot "$wid" shop-meeting.png
step 535 180 "聘請 did not choose the warrior" chosen
window_shot "$wid" shop-meeting-chosen.png
step 650 418 "離開 did not end the meeting" gone meeting_up

# The weapon shop: the lord walks in, the keeper greets him.
wait_status '^goods$'
wait_for shop-no-goods.png shop_up
sleep 3
window_shot "$wid" shop-goods.png
# A click, a second for the shop to take it, and the window's shot NAME with
# the mouse resting at (X, Y) (the carried item shows there).
click_shot() {
  click "$wid" "$1" "$2"
  sleep 1
  xdotool mousemove --window "$wid" "$3" "$4"
  sleep 0.5
  window_shot "$wid" "$5"
}
# The shelf's first row (626 + 6, 267; 156 x 17): the item in hand.
click_shot 700 275 360 128 shop-goods-carried.png
# The lord's weapon slot (row 0 at y 110, the weapon column from x 324): the
# item is his and paid.
click_shot 364 128 790 590 shop-goods-bought.png
# The bag's fifth slot (518, 446, 118 x 28), one of his own, back to the
# shelf: sold for two thirds of its price.
click_shot 577 460 700 300 shop-goods-selling.png
click_shot 700 275 790 590 shop-goods-sold.png
# "任命" (724, 18, 60 x 30): the lord's free warriors over the shop; the
# first row is the keeper.
keep_probe "$wid" before-keeper
step 754 33 "任命 did not open the warrior list" differs "$wid" before-keeper 2000
window_shot "$wid" shop-keeper-list.png
click_shot 300 128 790 590 shop-keeper.png
step 400 581 "確定 did not leave the weapon shop" is_status '^service$'

# The drill ground: a meeting may come first; then the first offer on the
# lord's row.
for _ in $(seq 50); do
  shop_up && break
  meeting_up && click "$wid" 650 418
  sleep 0.2
done
wait_for shop-no-service.png shop_up
sleep 3
window_shot "$wid" shop-service.png
click_shot 700 275 100 128 shop-service-carried.png
click_shot 100 128 790 590 shop-service-used.png
step 400 581 "確定 did not leave the drill ground" is_status '^done'

wait_status '^done hired=yes bought=yes sold=yes keeper=yes served=yes$'
echo "the probe: $(status)"
window_shot "$wid" shop-done.png
close_game "$wid"
echo "shop test passed"
