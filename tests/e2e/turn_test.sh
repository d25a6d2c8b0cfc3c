#!/usr/bin/env bash
# A player's turn in the play command's program: a free game on the sample
# data shows the choice panel with its dice and gold cards; hovering a die
# raises it and previews it large (the board marks the squares it reaches);
# a click on the first gold card "位02" starts the walk, whose first cell is a
# fork: only the arrows of the ways forward show; a click on the down arrow
# walks the piece (a road service's screen, a place's visit panel, a shop or
# a meeting there is left by its way out, a toll is paid, a city attacked is
# given up, a duel with a computer on his square is fought); the computers
# play their turns and the panel returns without that card; closing the
# window ends the game with status 0. The screenshots are kept in the test
# output.
source "$(dirname "$0")/lib.sh"

# The panel's slots (content/sample_turn.cpp): dice at x 16 and 82, gold cards
# from x 164 in steps of 66, all at y 494; a face is 56 x 76.
DIE_X=16; CARD_X=164; SLOT_Y=494
ivory() { local r g b; IFS=, read -r r g b <<<"$1"; [ "$r" -ge 215 ] && [ "$g" -ge 210 ] && [ "$b" -ge 185 ]; }
gold() { local r g b; IFS=, read -r r g b <<<"$1"; [ "$r" -ge 180 ] && [ "$g" -ge 120 ] && [ "$b" -le 110 ]; }
first_card_gold() { probe "$1" && gold "$(rgb_at $((CARD_X + 6)) $((SLOT_Y + 12)))"; }
# The bounding box "WxH+X+Y" of a colour on the last probe; empty when absent.
colour_box() {
  convert "$WORK/probe.png" -fuzz 6% -fill black +opaque "$1" -fill white -opaque "$1" -format "%@" info: 2>/dev/null |
    grep -E "^[1-9][0-9]*x[0-9]+\\+" || true
}
# The walk's arrows: right magenta, down cyan, left green, up blue.
RIGHT="#ff00ff"; DOWN="#00ffff"; LEFT="#00ff00"; UP="#0000ff"
arrows_up() { probe "$1" && [ -n "$(colour_box "$DOWN")" ]; }
arrows_gone() { probe "$1" && [ -z "$(colour_box "$DOWN")" ]; }
box_centre() { local w h x y; IFS='x+' read -r w h x y <<<"$1"; echo "$((x + w / 2)) $((y + h / 2))"; }

# The options: the computers' battles among themselves are not shown (they run
# for minutes in the sanitizer build); volumes, speeds and voice as by default.
GAME_SETTINGS="$WORK/sysSet.dat"
printf '\x88\x13\0\0\x88\x13\0\0\x01\0\0\0\x01\0\0\0\x01\0\0\0\0\0\0\0' >"$GAME_SETTINGS"

start_xvfb
start_game
wid=$(game_window)
xdotool mousemove --window "$wid" 790 590
wait_for_title "$wid"

# "自由", then "確定" on the lord and stage screen: the free game starts with
# player 0's turn; the panel shows his dice and his two gold cards.
start_free_game "$wid"
# The panel's cards may show a frame after its dice.
wait_shown "$wid" turn-panel.png first_card_gold "$wid"
window_shot "$wid" turn-panel.png
before=$(rgb_at 680 320)

# Hovering the first die raises it and previews it large at "大位" (664, 300);
# the board marks the squares it reaches.
# A loaded machine may take a while to draw it: the test waits for it.
die_raised() { probe "$wid" && ivory "$(rgb_at $((DIE_X + 6)) $((SLOT_Y - 2)))"; }
die_previewed() { die_raised && [ "$(rgb_at 680 320)" != "$before" ]; }
xdotool mousemove --window "$wid" $((DIE_X + 28)) $((SLOT_Y + 40))
wait_shown "$wid" turn-hover-die.png die_previewed
window_shot "$wid" turn-hover-die.png

# The first gold card: the walk starts at a fork (right or down); the arrows
# of those ways show, the others not.
click_until "$wid" $((CARD_X + 28)) $((SLOT_Y + 40)) arrows_up "$wid" || fail "the fork's arrows did not show"
right_up() { probe "$wid" && [ -n "$(colour_box "$RIGHT")" ]; }
wait_shown "$wid" turn-fork.png right_up
window_shot "$wid" turn-fork.png
[ -z "$(colour_box "$LEFT")" ] || fail "the arrow back is shown"
[ -z "$(colour_box "$UP")" ] || fail "an arrow off the road is shown"
read -r ax ay <<<"$(box_centre "$(colour_box "$DOWN")")"

# Down: the arrows go and the piece walks.
click_until "$wid" "$ax" "$ay" arrows_gone "$wid" || fail "the down arrow did not take the walk on"
sleep 1
window_shot "$wid" turn-walked.png

# Where the walk ends a road service's screen, a place's visit panel, a shop
# or a free warrior's meeting may wait for the person (the gold card's steps
# are drawn at random), and the computers' turns may ask him a question or
# draw him into a duel: lib.sh's settle_screen leaves each by its way out
# ("離開", "確定"; a toll paid, an attacked city given up) and fights the duel.
# Then the computers play (their battles among themselves unseen), and the
# panel is back for player 0, without the card.
deadline=$((SECONDS + 220))
while [ "$SECONDS" -lt "$deadline" ]; do
  panel_up "$wid" && break
  did=$(settle_screen "$wid" turn)
  if [ -n "$did" ]; then echo "$did"; else sleep 0.2; fi
done
panel_up "$wid" || { window_shot "$wid" turn-no-panel.png; fail "the panel did not come back after the computers' turns"; }
# The panel's cards are drawn anew a frame or more after its dice.
card_gone() { panel_up "$wid" && ! gold "$(rgb_at $((CARD_X + 6)) $((SLOT_Y + 12)))"; }
wait_shown "$wid" turn-next.png card_gone
window_shot "$wid" turn-next.png
close_game "$wid"
echo "turn test passed"
