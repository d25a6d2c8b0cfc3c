#!/usr/bin/env bash
# The card album in the real program: in a free game the person opens the
# strip's system menu ("系統") and its "卡片": the album shows his lord's
# warriors, recorded when the game began; its "計謀" tab turns to the
# stratagem cards; a right click closes it and the menu's "確定" returns to
# the turn. The screenshots are kept in the test output.
source "$(dirname "$0")/lib.sh"

SYSTEM_X=765; STRIP_Y=11                  # the strip's "系統"
ALBUM_X=222; ALBUM_Y=433                  # the system menu's "卡片"
MENU_OK_X=456; MENU_OK_Y=483              # the system menu's "確定"
TAB_X=77; STRATAGEM_TAB_Y=148             # the album's tabs, "計謀" the third

start_xvfb
start_game
wid=$(game_window)
xdotool mousemove --window "$wid" 790 590
wait_for_title "$wid"
start_free_game "$wid"

rest() { xdotool mousemove --window "$wid" 505 530; }
press() {
  xdotool mousemove --window "$wid" "$1" "$2" sleep 0.5 mousedown "${3:-1}" sleep 0.3 mouseup "${3:-1}" sleep 0.3
  rest
}
press_until() {
  local x=$1 y=$2 button=$3 name=$4 what=$5
  shift 5
  for _ in 1 2 3; do
    press "$x" "$y" "$button"
    for _ in $(seq 50); do "$@" && return 0; sleep 0.2; done
  done
  window_shot "$wid" "$name"
  fail "$what"
}
# The strip's buttons lie in the board's top scrolling edge: the view is
# first scrolled as far up as it goes.
xdotool mousemove --window "$wid" 400 2
sleep 3
rest
sleep 0.5

# The album (content/sample_cards.cpp): its brown frame at x 8..11 and, in
# its first cell at (150, 24), a warrior card's light foot.
album_up() { probe "$wid" && near "$(rgb_at 9 300)" 148 97 41 && near "$(rgb_at 95 48)" 131 76 32; }
warrior_card() { probe "$wid" && near "$(rgb_at 210 170)" 236 220 170; }
stratagem_card() { probe "$wid" && ! near "$(rgb_at 210 170)" 236 220 170 && album_up; }

keep_probe "$wid" board
press_until "$SYSTEM_X" "$STRIP_Y" 1 album-failed.png "系統 did not open the system menu" differs "$wid" board 100000
sleep 0.5
keep_probe "$wid" menu
press_until "$ALBUM_X" "$ALBUM_Y" 1 album-failed.png "卡片 did not open the album" album_up
sleep 0.5
window_shot "$wid" album-warriors.png
warrior_card || fail "no warrior card on the album's first page: $(rgb_at 210 170)"
press_until "$TAB_X" "$STRATAGEM_TAB_Y" 1 album-failed.png "計謀 did not turn to the stratagem cards" stratagem_card
window_shot "$wid" album-stratagems.png
press_until 400 300 3 album-failed.png "a right click did not close the album" same_as "$wid" menu 20000
press_until "$MENU_OK_X" "$MENU_OK_Y" 1 album-failed.png "確定 did not close the system menu" panel_up "$wid"
close_game "$wid"
echo "album test passed"
