#!/usr/bin/env bash
# The board view in the play command's program: a free game on the sample data
# shows the head-up display with the stage name and the date, and the four
# players' panels with their portraits; Tab shows the small map at the top
# right with its markers, and a click on it moves the camera; the mouse
# resting on a city opens its overview panel; "plok vane" typed in the chat
# shows the data view. The screenshots are kept in the test output.
source "$(dirname "$0")/lib.sh"

# The number of pixels of a colour (within 6%) in a rectangle WxH+X+Y of the last probe.
count_colour() {
  convert "$WORK/probe.png" -crop "$2" +repage -fuzz 6% -fill black +opaque "$1" -fill white -opaque "$1" \
    -format "%[fx:int(mean*w*h+0.5)]" info: 2>/dev/null
}
# Holds a key long enough for the game's real-time key poll to see it.
hold_key() { xdotool keydown "$1" sleep 0.4 keyup "$1"; }
region_sum() { convert "$WORK/probe.png" -crop "$1" +repage -format "%[fx:mean]" info:; }

start_xvfb
start_game
wid=$(game_window)
xdotool mousemove --window "$wid" 400 300
wait_for_title "$wid"
start_free_game "$wid"
xdotool mousemove --window "$wid" 400 300
sleep 0.5
window_shot "$wid" board-start.png
probe "$wid"
# The head-up display's strip along the top, its gold edge, and the white text of the stage name and date.
[ "$(count_colour "#ECC460" 800x2+0+22)" -gt 1000 ] || fail "no head-up display strip"
[ "$(count_colour "#FFECB4" 200x18+0+4)" -gt 20 ] || fail "no stage name"
[ "$(count_colour "#FFECB4" 120x18+220+4)" -gt 20 ] || fail "no date"
# Four panels, each with its portrait's gold frame on the left: plain for the
# player whose turn it is, darkened for the others.
[ "$(count_colour "#ECC460" 44x52+4+28)" -gt 40 ] || fail "no portrait in panel 0"
for seat in 1 2 3; do
  [ "$(count_colour "#7D6833" "44x52+$((4 + 200 * seat))+28")" -gt 40 ] || fail "no darkened portrait in panel $seat"
done

# Tab: the small map at the top right, with its city markers.
before=$(region_sum 180x90+610+40)
# A busy machine may take a few frames to draw it: look for up to 5 s.
hold_key Tab
after=$before
for _ in 1 2 3 4 5 6 7 8 9 10; do
  sleep 0.5
  probe "$wid"
  after=$(region_sum 180x90+610+40)
  [ "$before" = "$after" ] || break
done
window_shot "$wid" board-small-map.png
probe "$wid"
[ "$before" != "$after" ] || fail "Tab did not show the small map"
# A click on the small map moves the camera: the board below changes.
board_before=$(region_sum 300x200+100+200)
xdotool mousemove --window "$wid" 620 110 sleep 0.4 mousedown 1 sleep 0.4 mouseup 1 sleep 0.4
xdotool mousemove --window "$wid" 400 300
sleep 1
window_shot "$wid" board-small-map-click.png
probe "$wid"
[ "$(region_sum 300x200+100+200)" != "$board_before" ] || fail "a click on the small map did not move the camera"
hold_key Tab
sleep 0.5

# The mouse resting on a city: the overview panel (parchment) opens beside it.
found=""
for y in 120 200 280 360 440; do
  for x in 100 200 300 400 500 600 700; do
    xdotool mousemove --window "$wid" "$x" "$y"
    sleep 1
    probe "$wid"
    if [ "$(count_colour "#EAD6A6" 800x440+0+24)" -gt 8000 ]; then found="$x,$y"; break 2; fi
  done
done
[ -n "$found" ] || fail "no overview panel opened over the board"
window_shot "$wid" board-overview.png

# "plok vane" in the chat: the data view's version line in white at (0, 40).
xdotool mousemove --window "$wid" 400 300
probe "$wid"
white_before=$(count_colour "#FFFFFF" 140x16+0+40)
xdotool key --window "$wid" Return
sleep 0.5
xdotool type --window "$wid" --delay 60 "plok vane"
sleep 0.3
xdotool key --window "$wid" Return
ok=""
for _ in $(seq 25); do
  probe "$wid"
  [ "$(count_colour "#FFFFFF" 140x16+0+40)" -gt $((white_before + 60)) ] && { ok=1; break; }
  sleep 0.2
done
window_shot "$wid" board-data-view.png
[ -n "$ok" ] || fail "the data view did not show"
close_game "$wid"
echo "board view test passed"
