#!/usr/bin/env bash
# Saved games and records in the play command's program: a game saved by the
# whole-game driver is listed by "進度" and, chosen and confirmed, loads onto
# the board; closing the window then ends the program with status 0. The
# screenshots are kept in the test output.
source "$(dirname "$0")/lib.sh"

SIM="$(dirname "$ZOV")/zov_sim"
# The save screen's panel (content/sample_stage_end.cpp) spans (120, 80) to
# (680, 500); its rows start at (140, 146), 30 pixels apart,
# red when chosen; "確定" is at (580, 440).
ROW0_X=380; ROW0_Y=159; OK_X=620; OK_Y=455

# The board: the dark brown strip along its top, about (65, 28, 16), over a
# black title; the save screen gone.
strip() { local r g b; IFS=, read -r r g b <<<"$1"; [ "$r" -ge 40 ] && [ "$r" -le 95 ] && [ "$g" -ge 12 ] && [ "$g" -le 45 ] && [ "$b" -le 35 ]; }
board_up() { ! saves_up "$1" && strip "$(rgb_at 100 10)" && strip "$(rgb_at 400 10)"; }

run_game() {
  (cd "$WORK/data" && ZOV_FULLSCREEN=0 SDL_AUDIODRIVER=dummy exec "$ZOV") 2>"$WORK/game.log" &
  GAME_PID=$!
}

start_xvfb
mkdir -p "$WORK/data"
"$SAMPLE" "$WORK/data" >/dev/null
"$SIM" --seed 3 --players 4 --rounds 2 --endless --data "$WORK/data" --save "$WORK/data/save/save00.dat" >/dev/null ||
  fail "the driver did not save a game"

# "進度": slot 1 holds the driver's game; choose it and confirm.
run_game
wid=$(game_window)
xdotool mousemove --window "$wid" 790 590
wait_for_title "$wid"
click_until "$wid" 400 "$(button_y 4)" saves_up "$wid" ||
  { window_shot "$wid" saves-not-listed.png; fail "進度 did not open the saved games"; }
window_shot "$wid" saves-list.png
click_until "$wid" "$ROW0_X" "$ROW0_Y" row0_chosen "$wid" ||
  { window_shot "$wid" saves-row-not-chosen.png; fail "the saved game's row was not chosen"; }
window_shot "$wid" saves-row-chosen.png
# The load may take a while on a busy machine: a minute for the board.
click "$wid" "$OK_X" "$OK_Y"
loaded=""
for _ in $(seq 300); do
  if board_up "$wid"; then loaded=1; break; fi
  sleep 0.2
done
[ -n "$loaded" ] || { window_shot "$wid" saves-not-loaded.png; fail "the saved game did not load"; }
sleep 2
window_shot "$wid" saves-loaded.png
game_ended && fail "the program ended after the load"
close_game "$wid"

echo "saves test passed"
