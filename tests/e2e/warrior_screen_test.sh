#!/usr/bin/env bash
# The warrior chooser in the play command's program: in a free game on the
# sample data, "計謀" shows the hand and its first card, "學習鶴翼" (card 22),
# is played; its warrior is chosen on the warrior list: it flies in with names and
# equipment; a hovered row shows the portrait; the "陣型" tab and a column
# heading change the rows; a row click picks the warrior, the list flies out
# and the board and the choice panel return. The screenshots are kept in the
# test output.
source "$(dirname "$0")/lib.sh"

# The warrior list's portrait frame: its gold border at x 496..498.
portrait_up() { probe "$1" && near "$(rgb_at 497 400)" 232 188 72; }
region() { convert "$WORK/probe.png" -crop "$1" +repage -depth 8 rgb:- | md5sum; }

start_xvfb
start_game
wid=$(game_window)
xdotool mousemove --window "$wid" 790 590
wait_for_title "$wid"

start_free_game "$wid"
sleep 0.5

# "計謀" (530, 498, 72 x 36) shows the hand; its first card "位00" (17, 404,
# 58 x 78) is played, and it chooses its warrior on the list.
click "$wid" 566 516
sleep 2
window_shot "$wid" warriors-hand.png
click_until "$wid" 46 443 list_up "$wid" || { window_shot "$wid" warriors-no-list.png; fail "the warrior list did not fly in"; }
sleep 0.5
window_shot "$wid" warriors-list.png

# The second row (the lord is the first): his portrait and total experience.
xdotool mousemove --window "$wid" 300 165
for _ in $(seq 25); do portrait_up "$wid" && break; sleep 0.2; done
portrait_up "$wid" || { window_shot "$wid" warriors-no-portrait.png; fail "no portrait for the hovered row"; }
window_shot "$wid" warriors-hover.png
rows_before=$(region 552x236+40+84)

# The "陣型" tab (270, 48, 76 x 26): other headings and rows.
click "$wid" 308 61
sleep 1
probe "$wid"
rows_formations=$(region 552x236+40+84)
[ "$rows_formations" != "$rows_before" ] || fail "the formation page did not show"
window_shot "$wid" warriors-formations.png

# The salary heading "項08" (392, 84): the rows sorted, highest first.
click "$wid" 412 94
sleep 1
window_shot "$wid" warriors-sorted.png
list_up "$wid" || fail "the list closed on a heading click"

# A row picks the warrior: the list flies out and the panel is back.
click_until "$wid" 300 128 list_gone "$wid" || { window_shot "$wid" warriors-stuck.png; fail "the row click did not pick"; }
for _ in $(seq 100); do panel_up "$wid" && break; sleep 0.2; done
panel_up "$wid" || { window_shot "$wid" warriors-no-panel-after.png; fail "the panel did not return"; }
sleep 0.5
window_shot "$wid" warriors-back.png
close_game "$wid"
echo "warrior screen test passed"
