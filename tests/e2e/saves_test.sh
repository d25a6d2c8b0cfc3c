#!/usr/bin/env bash
# Saved games and records in the play command's program: a game saved by the
# whole-game driver is listed by "進度" and, chosen and confirmed, loads onto
# the board; closing the window then ends the program with status 0. The
# screenshots are kept in the test output.
source "$(dirname "$0")/lib.sh"

SIM="$(dirname "$ZOV")/zov_sim"
button_y() { echo $((250 + 50 * $1 + 20)); }
probe() { import -window "$1" "$WORK/probe.png" 2>/dev/null; }
# The save screen's panel (content/sample_stage_end.cpp): rows from (140, 146)
# 30 pixels apart, "確定" at (580, 440).
ROW0_X=380; ROW0_Y=159; OK_X=620; OK_Y=455

run_game() {
  (cd "$WORK/data" && ZOV_FULLSCREEN=0 SDL_AUDIODRIVER=dummy exec "$ZOV") 2>"$WORK/game.log" &
  GAME_PID=$!
}

start_xvfb
mkdir -p "$WORK/data"
"$SAMPLE" "$WORK/data" >/dev/null
"$SIM" --seed 3 --players 4 --rounds 2 --data "$WORK/data" --save "$WORK/data/save/save00.dat" >/dev/null ||
  fail "the driver did not save a game"

# "進度": slot 1 holds the driver's game; choose it and confirm.
run_game
wid=$(game_window)
xdotool mousemove --window "$wid" 790 590
wait_for_title "$wid"
click "$wid" 400 "$(button_y 4)"
sleep 2
window_shot "$wid" saves-list.png
probe "$wid"
listed=$(pixel "$WORK/probe.png" 200 120)
click "$wid" "$ROW0_X" "$ROW0_Y"
sleep 0.5
window_shot "$wid" saves-row-chosen.png
click "$wid" "$OK_X" "$OK_Y"
loaded=""
for _ in $(seq 300); do
  probe "$wid"
  now=$(pixel "$WORK/probe.png" 200 120)
  if [ "$now" != "$listed" ] && title_gone "$wid"; then loaded=1; break; fi
  sleep 0.2
done
[ -n "$loaded" ] || { window_shot "$wid" saves-not-loaded.png; fail "the saved game did not load"; }
sleep 2
window_shot "$wid" saves-loaded.png
game_ended && fail "the program ended after the load"
close_game "$wid"

echo "saves test passed"
