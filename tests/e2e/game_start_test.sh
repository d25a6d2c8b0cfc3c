#!/usr/bin/env bash
# The play command starts games on the sample data: "自由" opens the lord and
# stage screen, "確定" starts a free game on the sample map (four lord pieces
# and the treasures), and closing the window ends the game with status 0;
# started again, "劇情" opens the story's lord screen, "確定" types the stage's
# story over the dimmed board. The screenshots are kept in the test output.
source "$(dirname "$0")/lib.sh"

# The story's lord screen: the parchment at (400, 200), the dark red backdrop at (10, 300).
story_lords_up() {
  probe "$1" || return 1
  local r g b
  IFS=, read -r r g b <<<"$(pixel "$WORK/probe.png" 10 300)"
  parchment "$(pixel "$WORK/probe.png" 400 200)" && [ "$r" -gt "$b" ]
}
# The story panel over the board: its parchment at (400, 560).
story_up() { probe "$1" && parchment "$(pixel "$WORK/probe.png" 400 560)"; }

start_xvfb
start_game
wid=$(game_window)
xdotool mousemove --window "$wid" 790 590
wait_for_title "$wid"
window_shot "$wid" start-title.png

# "自由": the lord and stage screen; "確定" starts the game on the sample map.
click_until "$wid" 400 "$(button_y 1)" free_lords_up "$wid" || fail "the free lord screen did not open"
sleep 1
window_shot "$wid" free-lords.png
click_until "$wid" 595 565 gone free_lords_up "$wid" || fail "確定 did not start the free game"
sleep 2
window_shot "$wid" free-game.png
title_up "$wid" && fail "the free game did not start"
close_game "$wid"

start_game
wid=$(game_window)
xdotool mousemove --window "$wid" 790 590
wait_for_title "$wid"

# "劇情": the story's lord screen; "確定" types the story over the dimmed board.
click_until "$wid" 400 "$(button_y 0)" story_lords_up "$wid" || fail "the story lord screen did not open"
sleep 1
window_shot "$wid" story-lords.png
click_until "$wid" 595 565 story_up "$wid" || fail "the story was not shown"
sleep 2
window_shot "$wid" story.png
for _ in $(seq 100); do story_up "$wid" || break; sleep 0.2; done
close_game "$wid"
echo "game start test passed"
