#!/usr/bin/env bash
# In the game's window the mouse cursor is the sample set's animated cursor:
# the arrow is drawn at the mouse, its glint moves, and it leaves nothing
# behind when the mouse moves on. It is watched over the title screen's sky,
# which stands still.
source "$(dirname "$0")/lib.sh"

bright() { local r g b; IFS=, read -r r g b <<<"$1"; [ "$r" -gt 200 ] && [ "$g" -gt 150 ]; }
shot() { window_shot "$wid" "$1"; }
# The sky as it is without the cursor over it.
sky() { pixel "$OUT/cursor-away.png" "$1" "$2"; }

start_xvfb
start_game
wid=$(game_window)
wait_for_title "$wid"
xdotool mousemove --window "$wid" 790 590
sleep 0.3
shot cursor-away.png

xdotool mousemove --window "$wid" 150 200
sleep 0.5
# The arrow's fill lies below and right of its tip; one glint row among them.
distinct=""
for i in $(seq 10); do
  shot "cursor$i.png"
  for y in 203 206 209 212; do
    p=$(pixel "$OUT/cursor$i.png" 152 $y)
    bright "$p" || fail "no arrow fill at 152,$y (shot $i: $p)"
    distinct="$distinct $p"
  done
  [ "$(pixel "$OUT/cursor$i.png" 170 200)" = "$(sky 170 200)" ] || fail "cursor wider than the arrow"
  sleep 0.13
done
[ "$(tr ' ' '\n' <<<"$distinct" | sort -u | grep -c .)" -ge 2 ] || fail "the arrow does not animate"

xdotool mousemove --window "$wid" 600 200
sleep 0.3
shot cursor-moved.png
bright "$(pixel "$OUT/cursor-moved.png" 602 205)" || fail "no arrow at the new place"
[ "$(pixel "$OUT/cursor-moved.png" 152 205)" = "$(sky 152 205)" ] || fail "the arrow stayed behind"

close_game "$wid"
echo "cursor test passed"
