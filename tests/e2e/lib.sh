# Shared steps of the whole-program runs under Xvfb. Sourced by the tests.
# Arguments of every test: ZOV SAMPLE_DATA_BUILDER OUTPUT_DIR WM_CLOSE
set -euo pipefail
ZOV=$1
SAMPLE=$2
OUT=$3
WM_CLOSE=$4
mkdir -p "$OUT"
WORK=$(mktemp -d)
# The single-instance lock lives in the runtime folder: a private one keeps
# this run apart from any other game on the machine.
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# In the sanitizer build, leak checking of the whole program would report the
# system libraries SDL loads (D-Bus, X11 modules unloaded at exit, which no
# suppression can name); the unit tests check our own code for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
XVFB_PID=""
GAME_PID=""

cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$WORK/game.log" ] && { echo "--- the game's output:" >&2; cat "$WORK/game.log" >&2; }
  if [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then echo "(the game is no longer running)" >&2; fi
  exit 1
}

start_xvfb() {
  # Several runs at once may race for one display number: a server that lost
  # the race exits, and another is started.
  local n="" attempt
  for attempt in 1 2 3 4 5; do
    rm -f "$WORK/displayfd"
    mkfifo "$WORK/displayfd"
    exec 5<>"$WORK/displayfd"
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    n=""
    for _ in $(seq 100); do
      if read -t 0.1 -u 5 n && [[ "$n" =~ ^[0-9]+$ ]]; then break; fi
      n=""
      kill -0 "$XVFB_PID" 2>/dev/null || break
    done
    exec 5<&-
    [ -n "$n" ] && break
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    sleep 0.$((RANDOM % 9 + 1))
  done
  [ -n "$n" ] || { cat "$WORK/xvfb.log" >&2; fail "Xvfb did not start"; }
  export DISPLAY=":$n"
}

# Writes the sample data set and starts the game in it (windowed; silent
# unless GAME_AUDIO names an SDL audio driver).
start_game() {
  mkdir -p "$WORK/data"
  "$SAMPLE" "$WORK/data" >/dev/null
  (cd "$WORK/data" && ZOV_FULLSCREEN=0 SDL_AUDIODRIVER="${GAME_AUDIO:-dummy}" exec "$ZOV") 2>"$WORK/game.log" &
  GAME_PID=$!
}

# Waits for the game's window and prints its id.
game_window() {
  local wid=""
  for _ in $(seq 600); do
    wid=$(xdotool search --onlyvisible --name '^ZOV' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no game window"
  echo "$wid"
}

window_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }

screenshot() { import -window root "$OUT/$1" || fail "screenshot $1"; }

# Closes the window as the window manager would and checks the exit status.
close_game() {
  "$WM_CLOSE" "$1"
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}

# The colour of a pixel of a screenshot, as "r,g,b" (8 bits each).
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'; }

# A screenshot of the game's window alone, kept in the test output.
window_shot() { import -window "$1" "$OUT/$2" || fail "screenshot $2"; }

# A click as a player makes it: the mouse rests on the widget, then the button
# stays down, each long enough for the game's frame loop (which reads the
# buttons once a frame) to see it, even in a slow sanitizer build. The title's
# buttons open the next screen while the button may still be down, and a
# button held half a second there lost the free lord screen: those clicks are
# made with CLICK_HOLD=0.15.
click() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.5 mousedown 1 sleep "${CLICK_HOLD:-0.5}" mouseup 1
  xdotool mousemove --window "$1" 790 590
}

# Clicks until the command after the point succeeds: up to three clicks, each
# given ten seconds (a loaded machine may be slow to show the result).
click_until() {
  local wid=$1 x=$2 y=$3
  shift 3
  for _ in 1 2 3; do
    click "$wid" "$x" "$y"
    for _ in $(seq 50); do
      "$@" && return 0
      sleep 0.2
    done
  done
  return 1
}

game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

# Whether the title screen's menu is up: it alone draws the version mark
# "V102" in yellow at (40, 20).
title_up() {
  import -window "$1" "$WORK/probe.png" 2>/dev/null || return 1
  local yellow
  yellow=$(convert "$WORK/probe.png" -crop 40x16+40+20 +repage -depth 8 txt:- | grep -ciE '#F[0-9A-F]F[0-9A-F]0[0-9A-F] ' || true)
  [ "$yellow" -gt 10 ]
}

title_gone() { ! title_up "$1"; }

# Waits up to two minutes for the title's menu (after the intro and the entrance).
wait_for_title() {
  for _ in $(seq 240); do
    title_up "$1" && return 0
    sleep 0.5
  done
  fail "the title screen did not come up"
}

# Waits up to a minute for the game to end on its own and checks the exit status.
wait_game_exit() {
  for _ in $(seq 600); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end"
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
