#!/usr/bin/env bash
# In the game's window the mouse cursor is the sample set's animated cursor:
# the arrow is drawn at the mouse, its glint moves, and it leaves nothing
# behind when the mouse moves on.
source "$(dirname "$0")/lib.sh"

# The colour of a pixel of a window screenshot, as "r,g,b" (8 bits each).
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'; }
bright() { local r g b; IFS=, read -r r g b <<<"$1"; [ "$r" -gt 200 ] && [ "$g" -gt 150 ]; }
black() { [ "$1" = "0,0,0" ]; }
shot() { import -window "$wid" "$OUT/$1" || fail "screenshot $1"; }

start_xvfb
start_game
wid=$(game_window)

xdotool mousemove --window "$wid" 400 300
sleep 0.5
# The arrow's fill lies below and right of its tip; one glint row among them.
distinct=""
for i in $(seq 10); do
  shot "cursor$i.png"
  for y in 303 306 309 312; do
    p=$(pixel "$OUT/cursor$i.png" 402 $y)
    bright "$p" || fail "no arrow fill at 402,$y (shot $i: $p)"
    distinct="$distinct $p"
  done
  black "$(pixel "$OUT/cursor$i.png" 420 300)" || fail "cursor wider than the arrow"
  sleep 0.13
done
[ "$(tr ' ' '\n' <<<"$distinct" | sort -u | grep -c .)" -ge 2 ] || fail "the arrow does not animate"

xdotool mousemove --window "$wid" 200 200
sleep 0.3
shot cursor-moved.png
bright "$(pixel "$OUT/cursor-moved.png" 202 205)" || fail "no arrow at the new place"
black "$(pixel "$OUT/cursor-moved.png" 402 305)" || fail "the arrow stayed behind"

close_game "$wid"
echo "cursor test passed"
