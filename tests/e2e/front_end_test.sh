#!/usr/bin/env bash
# The play command reaches the title screen after the intro: the title picture
# with its six buttons where the screen file puts them; "選項" opens the system
# menu and its "確定" closes it; a click on "結束" ends the program with status 0.
source "$(dirname "$0")/lib.sh"

# The sample title's buttons: 200 x 40 at x 300, y 250 + 50 i, in the order
# "劇情", "自由", "多人", "選項", "進度", "結束" (content/sample_front_end.h).
# Colours of the sample pictures: a button's brown face, the parchment around it.
brown() { local r g b; IFS=, read -r r g b <<<"$1"; [ "$r" -ge 90 ] && [ "$r" -le 170 ] && [ "$g" -ge 40 ] && [ "$g" -le 110 ] && [ "$b" -le 50 ]; }
# The system menu's panel: its dark lacquer edge at (152, 300), parchment inside.
menu_up() {
  import -window "$1" "$WORK/probe.png" 2>/dev/null || return 1
  local edge inside r g b
  edge=$(pixel "$WORK/probe.png" 152 300)
  inside=$(pixel "$WORK/probe.png" 170 300)
  IFS=, read -r r g b <<<"$edge"
  [ "$r" -le 90 ] && [ "$g" -le 50 ] && parchment "$inside"
}

start_xvfb
start_game
wid=$(game_window)
xdotool mousemove --window "$wid" 790 590
wait_for_title "$wid"
sleep 0.3
window_shot "$wid" title.png
for i in 0 1 2 3 4 5; do
  y=$(button_y $i)
  brown "$(pixel "$OUT/title.png" 310 "$y")" || fail "no button $i at 310,$y: $(pixel "$OUT/title.png" 310 "$y")"
  parchment "$(pixel "$OUT/title.png" 290 "$y")" || fail "no scroll beside button $i: $(pixel "$OUT/title.png" 290 "$y")"
done

# "選項": the system menu slides in over the title.
click_until "$wid" 400 "$(button_y 3)" menu_up "$wid" || fail "the system menu did not open"
sleep 0.5
window_shot "$wid" system-menu.png

# Its "確定" closes it; the title comes back, and "結束" ends the program.
click_until "$wid" 456 483 gone menu_up "$wid" || fail "the system menu did not close"
wait_for_title "$wid"
click_until "$wid" 400 "$(button_y 5)" game_ended || fail "結束 did not end the game"
wait_game_exit
echo "front-end test passed"
