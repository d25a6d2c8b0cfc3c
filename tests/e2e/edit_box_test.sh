#!/usr/bin/env bash
# Text typed into a text-entry box with xdotool comes back from the box as
# Big5 bytes; the box hides and takes no typing while its widget is disabled.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_probe edit_box_probe
wid=$(game_window)
xdotool windowfocus --sync "$wid"

expect_status() {
  for _ in $(seq 100); do
    [ "$(status)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "box is '$(status)', expected '$1'"
}
# The colour of a pixel of the window, as ImageMagick names it.
pixel() {
  import -window "$wid" "$WORK/shot.png"
  convert "$WORK/shot.png" -format "%[pixel:p{$1,$2}]" info:
}

# Types a text and waits for the box to hold what it should. xdotool types a
# character that the keymap lacks through a keycode it binds for a moment; a
# busy client may read the keymap after it is unbound and lose the character,
# which leaves the box as it was: the text is then typed again.
type_until() {  # text, expected status, status before it
  for _ in 1 2 3 4 5; do
    xdotool type --delay 50 "$1"
    for _ in $(seq 30); do
      [ "$(status)" = "$2" ] && return 0
      sleep 0.1
    done
    [ "$(status)" = "$3" ] || break  # not lost: something else is wrong
  done
  fail "box is '$(status)', expected '$2'"
}

expect_status " shown=1 enabled=1"
# 中 A4 A4, 文 A4 E5, blank, a b c
type_until "中" "a4a4 shown=1 enabled=1" " shown=1 enabled=1"
type_until "文" "a4a4a4e5 shown=1 enabled=1" "a4a4 shown=1 enabled=1"
type_until " abc" "a4a4a4e520616263 shown=1 enabled=1" "a4a4a4e5 shown=1 enabled=1"
yellow=$(pixel 540 298)
screenshot edit_box_typed.png

xdotool key F2
expect_status "a4a4a4e520616263 shown=0 enabled=0"
xdotool type --delay 50 "x"
xdotool key BackSpace
sleep 0.5
expect_status "a4a4a4e520616263 shown=0 enabled=0"
[ "$(pixel 540 298)" != "$yellow" ] || fail "the hidden box is still drawn"

xdotool key F3
expect_status "a4a4a4e520616263 shown=1 enabled=1"
xdotool key BackSpace
expect_status "a4a4a4e5206162 shown=1 enabled=1"
[ "$(pixel 540 298)" = "$yellow" ] || fail "the box is not drawn again"

close_game "$wid"
echo "edit box test passed"
