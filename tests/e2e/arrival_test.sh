#!/usr/bin/env bash
# What happens where a walk ends, in a window of the real backend: a computer
# lord takes a silver treasure and its notice shows over the board; then a
# ruined lord falls, and after his death the notice names him. The
# screenshots are kept in the test output.
source "$(dirname "$0")/lib.sh"

PROBE="$(dirname "$ZOV")/arrival_probe"
[ -x "$PROBE" ] || fail "no arrival_probe beside $ZOV"
# Pixels of a colour (within a few percent) on a screenshot.
count_colour() { convert "$1" -fuzz 8% -fill white -opaque "$2" -fill black +opaque white -format "%[fx:int(mean*w*h)]" info:; }
wait_line() { for _ in $(seq 600); do grep -qx "$1" "$WORK/probe.out" && return 0; sleep 0.1; done; fail "the probe never said $1"; }

start_xvfb
mkdir -p "$WORK/data"
"$SAMPLE" "$WORK/data" >/dev/null
(cd "$WORK/data" && ZOV_FULLSCREEN=0 SDL_AUDIODRIVER=dummy exec "$PROBE") >"$WORK/probe.out" 2>"$WORK/game.log" &
GAME_PID=$!
wid=$(game_window)

# The treasure's notice: the paper sheet of "menu\m1b0.menu" at (220, 220).
wait_line treasure
sleep 2
window_shot "$wid" arrival-treasure.png
paper=$(count_colour "$OUT/arrival-treasure.png" "rgb(234,214,166)")
[ "$paper" -gt 2000 ] || fail "no treasure notice on the screen ($paper paper pixels)"

# The fall: five seconds of death, then the notice in "menu\txtMenu.menu".
wait_line fall
sleep 7
window_shot "$wid" arrival-fallen.png
text=$(count_colour "$OUT/arrival-fallen.png" "rgb(255,200,160)")
[ "$text" -gt 50 ] || fail "no notice of the fallen lord ($text text pixels)"

for _ in $(seq 200); do game_ended && break; sleep 0.1; done
game_ended || fail "the probe did not end"
wait "$GAME_PID" || fail "the probe failed"
GAME_PID=""
grep -qx done "$WORK/probe.out" || fail "the probe stopped early"
