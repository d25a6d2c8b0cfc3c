#!/usr/bin/env bash
# Fifteen turns of a free game as a person, in the real window through the
# game's own loop (person_game_probe: a fixed seed, the computers' battles
# among themselves unseen). On his first turn he opens the strip's score
# screen ("總覽") and victory conditions ("勝利"), closing each with the right
# button, shows and hides the small map with Tab, and from the system menu
# ("系統") saves the game in slot 1 ("儲存", a row, "確定"). Every turn he
# walks by his first die, takes the first way at a fork, leaves whatever
# sheet his walk or a computer's turn puts before him by its way out (a toll
# paid, an attacked city given up) and fights a duel he is drawn into. On
# the fifteenth he opens the score screen and the small map again. Nothing
# waits a fixed time for the game: each step waits for the screen it needs.
# The screenshots are kept in the test output.
source "$(dirname "$0")/lib.sh"

TURNS=${PERSON_TURNS:-15}
DIE_X=44; DIE_Y=534           # the first die of the choice panel
SCORE_X=533; VICTORY_X=649; SYSTEM_X=765; STRIP_Y=11
SAVE_X=222; MENU_OK_X=456; MENU_Y=483     # the system menu's "儲存" and "確定"
ROW0_X=380; ROW0_Y=159; SAVE_OK_X=620; SAVE_OK_Y=455

start_xvfb
start_probe person_game_probe
wid=$(game_window)
xdotool mousemove --window "$wid" 505 530
wait_status '^playing$'

# Waits for the person's choice panel, settling what comes before it.
# Fails when the game ends or nothing changes for five minutes.
wait_for_turn() {
  local deadline=$((SECONDS + 300)) did
  while [ "$SECONDS" -lt "$deadline" ]; do
    panel_up "$wid" && return 0
    is_status '^ended$' && { window_shot "$wid" person-game-ended.png; fail "the game ended before turn $turn"; }
    game_ended && fail "the probe ended"
    did=$(settle_screen "$wid" "person-turn-$turn")
    if [ -n "$did" ]; then
      echo "turn $turn: $did"
      deadline=$((SECONDS + 300))
    else
      sleep 0.2
    fi
  done
  window_shot "$wid" person-stuck.png
  fail "turn $turn did not come"
}

# The mouse at rest on the choice panel's wood, off the board's scrolling
# edges; a click that leaves it there.
REST_X=505; REST_Y=530
rest() { xdotool mousemove --window "$wid" "$REST_X" "$REST_Y"; }
press() {
  xdotool mousemove --window "$wid" "$1" "$2" sleep 0.5 mousedown "${3:-1}" sleep 0.3 mouseup "${3:-1}" sleep 0.3
  rest
}
# Presses (X, Y) until the predicate after the message holds.
press_until() {
  local x=$1 y=$2 name=$3 what=$4
  shift 4
  for _ in 1 2 3; do
    press "$x" "$y"
    for _ in $(seq 50); do "$@" && return 0; sleep 0.2; done
  done
  window_shot "$wid" "$name"
  fail "$what"
}
# The strip's buttons lie in the board's top scrolling edge: the view is
# first scrolled as far up as it goes, so that pressing them moves it no more.
scroll_to_top() {
  xdotool mousemove --window "$wid" 400 2
  keep_probe "$wid" view
  for _ in $(seq 100); do
    sleep 0.4
    same_as "$wid" view 300 && break
    keep_probe "$wid" view
  done
  rest
  sleep 0.4
  keep_probe "$wid" board
}

# A screen of the strip over the board: the button at STRIP_Y opens it (the
# picture changes by more than a screenful of text), the right button closes
# it (the picture changes back).
open_strip_screen() {
  local x=$1 shot=$2
  scroll_to_top
  press_until "$x" "$STRIP_Y" "$shot-failed.png" "the strip's button at $x opened nothing" differs "$wid" board 10000
  sleep 0.5
  window_shot "$wid" "$shot"
  keep_probe "$wid" open
  for _ in 1 2 3; do
    press 400 300 3
    for _ in $(seq 25); do differs "$wid" open 10000 && return 0; sleep 0.2; done
  done
  window_shot "$wid" "$shot-not-closed.png"
  fail "the right button did not close the screen of $shot"
}

# Tab shows the small map over the board and hides it again. The game reads
# the key's state once a frame: the key is held as a player holds it, typed
# into the focused window (a key sent to a window by name would take the
# focus from it after, and the game waits while its window is inactive).
press_tab() {
  xdotool windowfocus --sync "$wid"
  xdotool keydown Tab sleep 0.2 keyup Tab
}
toggle_small_map() {
  local shot=$1
  scroll_to_top
  for _ in 1 2 3; do
    press_tab
    for _ in $(seq 25); do differs "$wid" board 3000 && break 2; sleep 0.2; done
  done
  differs "$wid" board 3000 || { window_shot "$wid" "$shot-failed.png"; fail "Tab did not show the small map"; }
  sleep 0.5
  window_shot "$wid" "$shot"
  for _ in 1 2 3; do
    press_tab
    for _ in $(seq 25); do same_as "$wid" board 2000 && return 0; sleep 0.2; done
  done
  window_shot "$wid" "$shot-not-hidden.png"
  fail "Tab did not hide the small map"
}

# "系統", "儲存", row 1, "確定": the game is written to save\save00.dat; the
# system menu's "確定" returns to the turn.
save_game() {
  scroll_to_top
  press_until "$SYSTEM_X" "$STRIP_Y" person-menu-failed.png "系統 did not open the system menu" \
    differs "$wid" board 100000
  sleep 0.5
  window_shot "$wid" person-system-menu.png
  keep_probe "$wid" menu
  press_until "$SAVE_X" "$MENU_Y" person-save-failed.png "儲存 did not open the save screen" saves_up "$wid"
  sleep 0.5
  window_shot "$wid" person-save.png
  press_until "$ROW0_X" "$ROW0_Y" person-save-failed.png "the row was not chosen" row0_chosen "$wid"
  window_shot "$wid" person-save-row.png
  press_until "$SAVE_OK_X" "$SAVE_OK_Y" person-save-failed.png "確定 did not close the save screen" gone saves_up "$wid"
  [ -s "$WORK/data/save/save00.dat" ] || fail "no save in slot 1"
  wait_shown "$wid" person-menu-failed.png same_as "$wid" menu 20000
  press_until "$MENU_OK_X" "$MENU_Y" person-menu-failed.png "確定 did not close the system menu" \
    differs "$wid" menu 50000
  wait_shown "$wid" person-menu-failed.png panel_up "$wid"
}

turn=1
wait_for_turn
sleep 0.5
window_shot "$wid" person-turn-1.png
open_strip_screen "$SCORE_X" person-score.png
open_strip_screen "$VICTORY_X" person-victory.png
toggle_small_map person-small-map.png
save_game

for turn in $(seq 1 "$TURNS"); do
  wait_for_turn
  if [ "$turn" -eq "$TURNS" ]; then
    sleep 0.5
    window_shot "$wid" "person-turn-$turn.png"
    open_strip_screen "$SCORE_X" "person-score-$turn.png"
    toggle_small_map "person-small-map-$turn.png"
  fi
  press_until "$DIE_X" "$DIE_Y" person-die-failed.png "the die of turn $turn was not taken" gone panel_up "$wid"
  echo "turn $turn: walking"
done
turn=$((TURNS + 1))
wait_for_turn
window_shot "$wid" person-last.png
[ -s "$WORK/data/save/save98.Dat" ] || fail "no automatic save"
close_game "$wid"
echo "person game test passed"
