#!/usr/bin/env bash
# Started in an empty folder, the program opens no game window: a message box
# (its text drawn from Unifont, Chinese included) and standard error say which folder it ran in, which file it could not find
# and how to get the sample data; once the box is closed it ends with a
# non-zero status.
source "$(dirname "$0")/lib.sh"
start_xvfb
mkdir "$WORK/empty"
(cd "$WORK/empty" && ZOV_FULLSCREEN=0 SDL_AUDIODRIVER=dummy exec "$ZOV") 2>"$WORK/game.log" &
GAME_PID=$!
# The box's title is a UTF-8 name, which xdotool's search does not read.
box=""
for _ in $(seq 600); do
  box=$(xwininfo -root -tree | awk '/"ZOV"/ {print $1; exit}')
  [ -n "$box" ] && break
  game_ended && fail "the program ended without a message box"
  sleep 0.1
done
[ -n "$box" ] || fail "no message box"
[ "$(window_size "$box")" != "800x600" ] || fail "a game window opened"
# The box is drawn once it is shown: its light paper in a corner.
for _ in $(seq 100); do
  probe "$box" && near "$(rgb_at 4 4)" 240 238 232 && break
  sleep 0.1
done
window_shot "$box" missing-data.png
for text in "$WORK/empty" 'sound\effect.csc' 'bash scripts/play.sh' '找不到檔案'; do
  grep -qF "$text" "$WORK/game.log" || fail "the message lacks: $text"
done
"$WM_CLOSE" "$box"
for _ in $(seq 100); do game_ended && break; sleep 0.1; done
game_ended || fail "the program did not end once the box was closed"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[ "$status" -ne 0 ] || fail "the program ended with status 0"
echo "missing-data test passed (status $status)"
