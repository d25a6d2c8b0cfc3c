#!/usr/bin/env bash
# A stratagem card played in the real program: in a free game on the sample
# data, "計謀" shows the person's hand over the board; its third card,
# "股市重挫" (card 1, playable anywhere), is played: the hand goes, the
# card's message shows over the board, and the turn's panel comes back for
# the die or a gold card. The screenshots are kept in the test output.
source "$(dirname "$0")/lib.sh"

start_xvfb
start_game
wid=$(game_window)
xdotool mousemove --window "$wid" 790 590
wait_for_title "$wid"
start_free_game "$wid"
sleep 0.5

# The hand (content/sample_cards.cpp): a paper panel from (10, 400) to
# (790, 565), the card's description at its right.
hand_up() { probe "$wid" && on_paper "$(rgb_at 760 540)" && on_paper "$(rgb_at 395 550)"; }
hand_gone() { probe "$wid" && ! on_paper "$(rgb_at 760 540)"; }

# "計謀" (530, 498, 72 x 36).
click_until "$wid" 566 516 hand_up || { window_shot "$wid" stratagem-failed.png; fail "計謀 did not show the hand"; }
sleep 0.5
window_shot "$wid" stratagem-hand.png

# The third card "位02" (141, 404, 58 x 78): the hand goes and the message
# shows while the effect waits.
click_until "$wid" 170 443 hand_gone || { window_shot "$wid" stratagem-failed.png; fail "the card was not played"; }
sleep 0.5
window_shot "$wid" stratagem-message.png
for _ in $(seq 150); do panel_up "$wid" && break; sleep 0.2; done
panel_up "$wid" || { window_shot "$wid" stratagem-failed.png; fail "the panel did not come back after the card"; }
window_shot "$wid" stratagem-back.png
close_game "$wid"
echo "stratagem test passed"
