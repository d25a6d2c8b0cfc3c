#!/usr/bin/env bash
# A special road's event and the theatre in the real program: a person's walk
# ends on a fate road. The event (its picture and reward) asks a question:
# "是00" draws a second fortune, which asks none; then the lord speaks his
# line in a balloon. Then he enters the theatre: "登台看戲", the first of his
# people in the warrior list, the result, and "確定" leaves. The screenshots
# are kept in the test output.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_probe road_event_probe
wid=$(game_window)

wait_for() { wait_shown "$wid" "$@"; }
step() { click_step "$wid" road-event-failed.png "$@"; }

# The event sheet (content/sample_special_roads.cpp): paper at (170, 130),
# 460 x 260, its brown edge and its light top; "是" at (420, 335), 90 x 34.
event_up() {
  probe "$wid" && near "$(rgb_at 171 260)" 148 97 41 && near "$(rgb_at 180 135)" 231 214 165
}
yes_shown() { event_up && ! on_paper "$(rgb_at 424 340)"; }
# The second fortune asks nothing: paper where "是" stood.
second_up() { event_up && on_paper "$(rgb_at 424 340)"; }
# The theatre's stage: its boards at (420, 285).
stage_up() { probe "$wid" && near "$(rgb_at 420 285)" 150 100 50; }

wait_status '^event$'
wait_for road-event-no-sheet.png yes_shown
sleep 0.5
window_shot "$wid" road-event.png
step 465 352 "是00 did not open the second fortune" second_up
window_shot "$wid" road-event-second.png

wait_status '^talk$'
sleep 1
window_shot "$wid" road-event-talk.png

wait_status '^theatre$'
wait_for road-event-no-stage.png stage_up
sleep 2
window_shot "$wid" road-event-theatre.png
step 630 357 "登台看戲 did not open the warrior list" list_up
window_shot "$wid" road-event-chooser.png
step 300 168 "the row did not pick" list_gone
sleep 1
window_shot "$wid" road-event-result.png
step 400 580 "確定 did not leave the theatre" is_status '^done'

wait_status '^done yes=yes second=yes shows=1$'
echo "the probe: $(status)"
window_shot "$wid" road-event-done.png
close_game "$wid"
echo "road event test passed"
