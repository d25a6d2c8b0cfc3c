#!/usr/bin/env bash
# The battle screens in the real program: a person's walk ends on a computer
# lord's city twice. The first time he pays the toll ("繳過路費"); the second
# time he attacks ("攻城"): the owner intercepts, the person arranges both of
# his slots on the army battle screen (a warrior from the list and the
# formation "長蛇" for each, a quarter of the troops for the second), the
# battle is fought to its end (the taunts dismissed with a click, as a person
# does) and the result box shows. Then he meets a computer lord on the road:
# on the duel screen he picks his warrior and the order "強攻", and the duel
# is fought. The screenshots of the toll box, the arrangement, the
# battlefield, the result box and the duel are kept in the test output.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_probe battle_probe
wid=$(game_window)

# Waits up to a minute for a predicate; the shot NAME kept when it fails.
wait_for() { wait_shown "$wid" "$@"; }

# The screens (content/sample_battle_screens.cpp, sample_game_screens.cpp,
# sample_warrior_screens.cpp); each predicate probes the window first.
# The city's box "m191" (170, 120, 460 x 300): its brown frame and parchment.
toll_box_up() { probe "$wid" && near "$(rgb_at 171 300)" 123 72 24 && near "$(rgb_at 180 130)" 222 202 156; }
# A person's side of a battle screen: his panels (blue, on the right) over
# the brown backdrop; the army screen's second panel starts at y 310.
battle_screen_up() { probe "$wid" && near "$(rgb_at 420 "$1")" 164 181 205 && near "$(rgb_at 5 300)" 90 64 41; }
army_up() { battle_screen_up 60 && near "$(rgb_at 420 320)" 164 181 205; }
duel_up() { battle_screen_up 80 && ! near "$(rgb_at 420 330)" 164 181 205; }
# A pick menu of seven buttons: the enabled button's brown at (x, y).
menu_up() { probe "$wid" && near "$(rgb_at "$1" "$2")" 148 88 32; }
# The icon of a panel's order or formation: its colour at (x, y).
icon_is() { probe "$wid" && near "$(rgb_at "$1" "$2")" "$3" "$4" "$5"; }
# The toll's result box "m1b0" (220, 220, 360 x 150) over the board.
result_box_up() { near "$(rgb_at 221 300)" 148 97 41 && near "$(rgb_at 400 250)" 230 206 156; }

# Clicks until the predicate after the message holds; a failure keeps a shot.
step() { click_step "$wid" battle-failed.png "$@"; }

# Lets a fight run to its end: each taunt is dismissed with a click, as a
# person does; a battlefield shot is kept a few seconds into the fight. Ends
# when the command after the shot's name succeeds on a fresh probe.
fight_until() {
  local shot=$1 seen=0 start=$SECONDS
  shift
  while [ $((SECONDS - start)) -lt 150 ]; do
    game_ended && fail "the probe ended during the fight"
    probe "$wid" || continue
    "$@" && return 0
    if fight_up; then
      if balloon_at 600 || balloon_at 205; then
        dismiss_taunt "$wid"
      elif [ $((seen += 1)) -le 12 ]; then
        cp "$WORK/probe.png" "$OUT/$shot"
      fi
    fi
    sleep 0.1
  done
  window_shot "$wid" "no-end-$shot"
  fail "the fight did not end: $*"
}

# The first visit: the toll is paid.
wait_status '^toll 1$'
wait_for battle-no-toll-box.png toll_box_up
window_shot "$wid" battle-toll.png
step 495 386 "繳過路費 did not pay" gone is_status '^toll 1$'

# The second visit: the attack.
wait_status '^toll 2$'
wait_for battle-no-toll-box-2.png toll_box_up
step 355 386 "攻城 did not attack" gone toll_box_up
# The owner answers (the computer waits four seconds), then the army screen.
wait_for battle-no-army-screen.png army_up
sleep 0.5
window_shot "$wid" battle-army-prepared.png

# Each of the person's slots (410, 52 and 410, 310): "武將" picks a listed
# warrior (rows 2 and 4), "陣" opens the formations, "長蛇" is the third.
arrange_slot() {  # top of the panel, list row y
  local top=$1 row=$2
  step 467 $((top + 26)) "武將 did not open the warrior list" list_up
  step 300 "$row" "the row did not pick" list_gone
  wait_for battle-no-pick.png army_up
  step 484 $((top + 66)) "陣 did not open the formations" menu_up 590 $((top + 74))
  step 554 $((top + 84)) "長蛇 was not taken" icon_is 471 $((top + 53)) 41 101 148
}
arrange_slot 52 168
arrange_slot 310 248
# The second slot's troops: its bar (456, 516, 200 x 24) dragged from the
# right end to a quarter; the green of the troops then ends there.
troops_cut() { probe "$wid" && near "$(rgb_at 470 528)" 57 170 57 && ! near "$(rgb_at 560 528)" 57 170 57; }
for _ in 1 2 3; do
  xdotool mousemove --window "$wid" 650 528 sleep 0.5 mousedown 1 sleep 0.5 \
    mousemove --window "$wid" 506 528 sleep 0.5 mouseup 1 sleep 0.3
  xdotool mousemove --window "$wid" 790 590
  sleep 0.3
  troops_cut && break
done
troops_cut || { window_shot "$wid" battle-failed.png; fail "the troops bar did not move"; }
window_shot "$wid" battle-arrangement.png

step 400 581 "確定 did not start the battle" gone army_up
fight_until battle-field.png result_box_up
cp "$WORK/probe.png" "$OUT/battle-result.png"
# A key ends the box's wait, as a person's would.
xdotool keydown shift sleep 0.2 keyup shift

# The meeting on the road: a duel.
wait_status '^duel$'
wait_for battle-no-duel-screen.png duel_up
step 467 96 "武將 did not open the warrior list" list_up
step 300 168 "the row did not pick" list_gone
wait_for battle-no-duelist.png duel_up
step 440 136 "令 did not open the orders" menu_up 530 164
step 500 174 "強攻 was not taken" icon_is 427 123 150 65 40
window_shot "$wid" battle-duel-choice.png
step 400 581 "確定 did not start the duel" gone duel_up
fight_until battle-duel.png is_status '^done'

wait_status '^done paid=yes attack=(won|lost|draw) duel=(left|right|draw)$'
echo "the probe: $(status)"
window_shot "$wid" battle-done.png
close_game "$wid"
echo "battle screens test passed"
