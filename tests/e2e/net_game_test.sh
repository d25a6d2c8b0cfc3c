#!/usr/bin/env bash
# A network game between two games on one display, on 127.0.0.1 with ports
# of this run's own: the host presses "多人", "TCP/IP" and "建立"; the joiner
# "多人", "TCP/IP", the found session's row and "加入"; each takes a lord in
# the lobby and the host presses "確定". The host's person walks by his
# first die, the joiner's window following, until the joiner's turn comes.
# Closing the joiner's window ends his game with status 0; the host shows
# the notice naming him, then the title. Both windows' screenshots are kept
# at every step
# (net-NN-STEP-host.png, net-NN-STEP-join.png).
source "$(dirname "$0")/lib.sh"
# The steps' number varies from run to run: no shot of an earlier run stays.
rm -f "$OUT"/net-*.png

DIE_X=44; DIE_Y=534            # the first die of the choice panel
ROW0_X=400; ROW0_Y=293         # the connection screen's first session row
# On the board the mouse rests on the window watched, off its scrolling
# edges: a window the mouse has left takes it for resting where it left,
# beyond an edge, and scrolls its view (on one display, one of the two does).
rest_on() { xdotool mousemove --window "$1" 505 530; }

# Both windows side by side.
XVFB_SCREEN=1640x620x24 start_xvfb
mark_window_manager
# Searches ask this machine only, on four ports of this display's own.
export ZOV_NET_BROADCAST=127.0.0.1
export ZOV_NET_PORT=$((10000 + 4 * ${DISPLAY#:}))

start_game
host=$(window_of "$GAME_PID")
xdotool windowmove "$host" 0 0
start_second_game
join=$(window_of "$GAME2_PID")
xdotool windowmove "$join" 830 0

step=0
# Both windows' screenshots for the step NAME.
shots() {
  step=$((step + 1))
  local n
  n=$(printf '%02d' "$step")
  window_shot "$host" "net-$n-$1-host.png"
  window_shot "$join" "net-$n-$1-join.png"
}
joiner_ended() { ! kill -0 "$GAME2_PID" 2>/dev/null; }

# The connection screen: the name box's field, white, at its right end.
connect_up() { probe "$1" && near "$(rgb_at 540 104)" 250 246 232; }
# Its first row turned on: the row's gold (its blue about 100), not the parchment's.
row0_on() { probe "$1" && local r g b && IFS=, read -r r g b <<<"$(rgb_at 400 282)" && [ "$r" -ge 230 ] && [ "$b" -le 130 ]; }
# The protocol screen: the title's blue-green backdrop beside its buttons.
protocol_up() { probe "$1" && ! near "$(rgb_at 540 104)" 250 246 232 && local r g b &&
  IFS=, read -r r g b <<<"$(rgb_at 150 300)" && [ "$g" -gt "$r" ] && [ "$b" -gt "$r" ]; }

xdotool mousemove 1635 615
wait_for_title "$host"
wait_for_title "$join"
shots title

# The host: "多人", "TCP/IP", "建立": the lobby.
click_step "$host" net-failed.png 400 "$(button_y 2)" "多人 did not open the protocol screen" protocol_up "$host"
sleep 0.5
shots host-protocol
click_step "$host" net-failed.png 400 264 "TCP/IP did not open the connection screen" connect_up "$host"
sleep 0.5
shots host-connect
click_step "$host" net-failed.png 270 540 "建立 did not open the lobby" free_lords_up "$host"
sleep 0.5
shots host-lobby

# The joiner: "多人", "TCP/IP"; the search finds the host's session (searched
# again with "搜尋" until it shows); its row and "加入": the lobby.
click_step "$join" net-failed.png 400 "$(button_y 2)" "多人 did not open the protocol screen" protocol_up "$join"
click_step "$join" net-failed.png 400 264 "TCP/IP did not open the connection screen" connect_up "$join"
sleep 0.5
shots join-connect
for _ in 1 2 3 4 5; do
  click_until "$join" "$ROW0_X" "$ROW0_Y" row0_on "$join" && break
  click "$join" 625 154
done
row0_on "$join" || { shots no-session; fail "the joiner found no session"; }
shots join-row
click_step "$join" net-failed.png 400 540 "加入 did not open the lobby" free_lords_up "$join"
sleep 1
shots join-lobby

# Lords: the host's first, the joiner's second; each seat shows on both.
keep_probe "$join" lobby
click_step "$host" net-failed.png 70 195 "the host's lord was not taken" differs "$join" lobby 500
sleep 0.5
shots host-lord
keep_probe "$host" lobby
click_step "$join" net-failed.png 188 195 "the joiner's lord was not taken" differs "$host" lobby 500
sleep 0.5
shots join-lord

# The host's "確定" starts the game on both.
click_step "$host" net-failed.png 595 565 "確定 did not start the game" gone free_lords_up "$host"
rest_on "$host"
for _ in $(seq 300); do
  panel_up "$host" && break
  sleep 0.2
done
shots game
panel_up "$host" || fail "the host's choice panel did not show"

# A duel between the two persons (the host's walk meets the joiner's lord or
# city): each picks his warrior on his own panel, the joiner confirms, and
# the host's "確定" starts the duel on both.
duel_both() {
  local hx jx
  wait_shown "$join" duel-failed.png duel_screen_shown "$join"
  jx=$(duel_panel_x)
  probe "$host" && hx=$(duel_panel_x) || return 1
  pick_warrior "$host" "$hx" || return 1
  pick_warrior "$join" "$jx" || return 1
  shots duel
  click "$join" 400 581
  click_step "$host" duel-failed.png 400 581 "確定 did not start the duel" gone duel_screen_shown "$host"
  echo duel
}

# The host's person walks by his first die, taking the first way at a fork
# and leaving whatever sheet his walk puts before him, until the joiner's
# turn comes. The joiner's window follows: it changes after each of the
# host's clicks. A fight's taunts wait for a click on both machines.
keep_probe "$join" clicked
click_step "$host" net-failed.png "$DIE_X" "$DIE_Y" "the die did not start the walk" gone panel_up "$host"
rest_on "$join"
shots walk
seen=0 last=$SECONDS deadline=$((SECONDS + 180))
while ! panel_up "$join"; do
  [ "$SECONDS" -lt "$deadline" ] || { shots stuck; fail "the joiner's turn did not come"; }
  if fight_up && { balloon_at 600 || balloon_at 205; }; then dismiss_taunt "$join"; fi
  differs "$join" clicked 5000 && seen=1
  probe "$host"
  if duel_panel_x >/dev/null; then
    did=$(duel_both) || true
  else
    did=$(settle_screen "$host" net-host) || true
  fi
  if [ -n "$did" ]; then
    echo "host: $did"
    rest_on "$join"
    keep_probe "$join" clicked
    shots "host-${did%% *}"
  elif [ $((SECONDS - last)) -ge 5 ]; then
    shots walking
    last=$SECONDS
  else
    sleep 0.2
  fi
done
shots join-turn
[ "$seen" -eq 1 ] || fail "the joiner's window did not follow the walk"

# Closing the joiner's window: his game ends with status 0; the host shows
# the notice, then the title.
keep_probe "$host" before-close
"$WM_CLOSE" "$join"
for _ in $(seq 100); do joiner_ended && break; sleep 0.1; done
joiner_ended || fail "the joiner's game did not end"
status=0
wait "$GAME2_PID" || status=$?
GAME2_PID=""
[ "$status" -eq 0 ] || fail "the joiner's game ended with status $status"
for _ in $(seq 150); do
  differs "$host" before-close 20000 && break
  sleep 0.1
done
window_shot "$host" "net-$(printf '%02d' $((step + 1)))-notice-host.png"
step=$((step + 1))
title_up "$host" && fail "the title came without the notice"
differs "$host" before-close 20000 || fail "the host showed no notice"
wait_for_title "$host"
window_shot "$host" "net-$(printf '%02d' $((step + 1)))-title-host.png"
close_game "$host"
echo "network game test passed"
