#!/usr/bin/env bash
# The game opens one 800x600 window, refuses a second instance, and ends with
# status 0 when the window is closed.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_game
wid=$(game_window)
[ "$(window_size "$wid")" = "800x600" ] || fail "window is $(window_size "$wid")"
screenshot window.png

# A second instance exits at once without a window.
second_status=0
(cd "$WORK/data" && ZOV_FULLSCREEN=0 SDL_AUDIODRIVER=dummy timeout 10 "$ZOV") || second_status=$?
[ "$second_status" -eq 0 ] || fail "second instance status $second_status"
[ "$(xdotool search --onlyvisible --name '^ZOV' | wc -l)" -eq 1 ] || fail "a second window opened"

close_game "$wid"
echo "window test passed"
