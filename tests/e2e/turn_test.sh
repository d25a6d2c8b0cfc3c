#!/usr/bin/env bash
# A player's turn in the play command's program: a free game on the sample
# data shows the choice panel with its dice and gold cards; hovering a die
# raises it and previews it large (the board marks the squares it reaches);
# a click on the first gold card "位02" starts the walk, whose first cell is a
# fork: only the arrows of the ways forward show; a click on the down arrow
# walks the piece (a road service's screen or a place's visit panel there is
# left by its way out, a toll is paid, a city attacked is given up, a duel
# with a computer on his square is fought); the
# computers play their turns and the panel returns
# without that card; closing the window ends the game with status 0. The
# screenshots are kept in the test output.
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

# Where the walk ends a road service's screen or a place's visit panel may
# wait for the person (the gold card's steps are drawn at random): each is
# left by its "離開" ("繳錢" on a keeper's demand), and another lord's city
# asks its toll, which is paid ("繳過路費"). The sample screens' sheets:
# trading x 40..760, tickets 120..680 (and the licences 60..460 beside their
# pictures 480..760), the toll box 170..630, appointment 180..620, bank and
# recruiting 200..600, each
# told by two parchment points at y 300 that the smaller sheets do not cover;
# every visit panel reaches from x 460 or beyond to 760 at y 420, with its way
# out at the same spot (content/sample_places.h).
# The paper shades from (234, 214, 166) at its top to (206, 178, 124) at its foot.
paper() { local r g b; IFS=, read -r r g b <<<"$1"; [ "$r" -ge 200 ] && [ "$g" -ge 172 ] && [ "$b" -ge 118 ] && [ $((r - b)) -ge 60 ] && [ "$b" -le 172 ]; }
# Looks at the last probe (the loop's panel_up takes it): two points at y 300
# for each road service's sheet, then the visit panels' point.
leave_screen() {
  local p at=""
  read -r -a p <<<"$(rgbs_at 50 300 750 300 130 300 670 300 190 300 610 300 210 300 590 300 750 420 230 520 590 520 175 300 625 300)"
  if paper "${p[0]}" && paper "${p[1]}"; then at="660 548"
  # A computer attacks the person's city: "棄城" on the box at 210..610 x 340..560.
  elif paper "${p[9]}" && paper "${p[10]}"; then at="500 522"
  elif paper "${p[2]}" && paper "${p[3]}"; then at="400 458"
  # A special road's event asking yes or no (content/sample_special_roads.cpp):
  # its sheet 170..630 x 130..390, the picture framed at (190, 150), "否" at
  # (520, 335) 90 x 34; "否00" turns the offer down.
  elif sheet_edge "$(rgb_at 191 200)" && paper "${p[11]}" && ! paper "$(rgb_at 524 340)"; then at="565 352"
  elif paper "${p[11]}" && paper "${p[12]}"; then at="495 386"
  elif paper "${p[4]}" && paper "${p[5]}"; then at="510 458"
  elif paper "${p[6]}" && paper "${p[7]}"; then at="400 378"
  elif paper "${p[8]}"; then at="650 416"
  # A shop the walk opened: the warrior list (dark) over the room, the shelf
  # list (paper) at the bottom left; "確定" below it leaves.
  elif paper "${p[9]}" && ! paper "${p[0]}" && ! paper "${p[10]}"; then at="400 580"
  fi
  [ -z "$at" ] && return 0
  window_shot "$1" turn-visit.png
  # shellcheck disable=SC2086
  click "$1" $at
}

# A computer's turn may ask the person a question in the yes/no box
# (content/sample_game_screens.cpp, at (210, 340) .. (610, 560) over a darkened
# board): a city of his attacked ("棄城" at (500, 520) gives it up without a
# battle) or a stratagem played on him ("否" at (500, 468) lets it be).
question_up() { paper "$(rgb_at 230 360)" && paper "$(rgb_at 590 540)" && ! paper "$(rgb_at 180 300)"; }
question_gone() { probe "$1" && ! question_up; }
answer_question() {
  probe "$1" && question_up || return 0
  window_shot "$1" turn-question.png
  # "棄城" answers the attack; a box it leaves up asks the other question.
  click_until "$1" 500 520 question_gone "$1" || click "$1" 500 468
}

# A computer's walk may end on the person's square: the two lords duel
# (content/sample_battle_screens.cpp: the brown backdrop; the person's panel is
# the parchment one on the left at x 10, or the blue one on the right at x 410).
# "武將" picks the list's first warrior, "確定" starts the duel, and each
# taunt of the fight is dismissed as a person does.
duel_side() {
  near "$(rgb_at 5 300)" 90 64 41 || return 1
  if near "$(rgb_at 200 200)" 213 185 131; then echo 10
  elif near "$(rgb_at 600 200)" 164 181 205; then echo 410
  else return 1
  fi
}
duel_screen_up() { probe "$wid" && duel_side >/dev/null; }
step() { click_step "$wid" turn-duel-failed.png "$@"; }
fight_duel() {
  local x
  x=$(duel_side) || return 0
  window_shot "$wid" turn-duel.png
  step $((x + 57)) 96 "武將 did not open the warrior list" list_up
  step 300 168 "the row did not pick" list_gone
  wait_shown "$wid" turn-duel-failed.png duel_screen_up
  step 400 581 "確定 did not start the duel" gone duel_screen_up
}

# The computers play (their battles among themselves unseen); then the panel
# is back for player 0, without the card.
deadline=$((SECONDS + 220))
while [ "$SECONDS" -lt "$deadline" ]; do
  panel_up "$wid" && break
  if fight_up; then
    if balloon_at 600 || balloon_at 205; then dismiss_taunt "$wid"; fi
  else
    fight_duel
    leave_screen "$wid"
    answer_question "$wid"
  fi
  sleep 0.2
done
panel_up "$wid" || { window_shot "$wid" turn-no-panel.png; fail "the panel did not come back after the computers' turns"; }
# The panel's cards are drawn anew a frame or more after its dice.
card_gone() { panel_up "$wid" && ! gold "$(rgb_at $((CARD_X + 6)) $((SLOT_Y + 12)))"; }
wait_shown "$wid" turn-next.png card_gone
window_shot "$wid" turn-next.png
close_game "$wid"
echo "turn test passed"
