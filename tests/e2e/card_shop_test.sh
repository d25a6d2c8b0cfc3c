#!/usr/bin/env bash
# The card shop in the real program: a person enters a card shop holding one
# stratagem card of his own. He takes the shelf's first card and puts it into
# the second slot of his hand (paid), takes up his own card and puts it on
# the shelf (sold for two thirds of its price), and leaves by "確定". The
# screenshots of the shop, the purchase and the sale are kept in the test
# output.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_probe card_probe
wid=$(game_window)

wait_for() { wait_shown "$wid" "$@"; }
step() { click_step "$wid" card-failed.png "$@"; }

# The shelf (content/sample_cards.cpp) is a paper sheet at (8, 8), 388 high:
# its brown left edge and its paper top.
shelf_up() {
  probe "$wid" && near "$(rgb_at 9 202)" 148 97 41 && near "$(rgb_at 18 13)" 231 214 165
}
# A stratagem card's picture has a light blue frame; the shelf's first slot
# stands at (16, 38), the hand's stratagem slots at (17 + 62 s, 404).
card_at() { probe "$wid" && near "$(rgb_at "$1" "$2")" 200 220 255; }
shelf_card() { card_at 17 58; }
hand_card() { card_at $((18 + 62 * $1)) 424; }

wait_status '^shop$'
wait_for card-no-shop.png shelf_up
# The greeting stays a moment.
sleep 3
window_shot "$wid" card-shop.png
shelf_card || { window_shot "$wid" card-no-shelf-card.png; fail "no stratagem card on the shelf's first slot"; }
hand_card 0 || { window_shot "$wid" card-no-own-card.png; fail "no own card in the hand's first slot"; }

step 44 76 "the shelf's first card was not taken" gone shelf_card
step 108 443 "the card did not go into the hand's second slot" hand_card 1
window_shot "$wid" card-bought.png
step 46 443 "the own card was not taken up" gone hand_card 0
step 250 76 "the own card was not put on the shelf" shelf_card
window_shot "$wid" card-sold.png
step 400 580 "確定 did not leave the shop" is_status '^done'

wait_status '^done bought=yes sold=yes$'
echo "the probe: $(status)"
close_game "$wid"
echo "card shop test passed"
