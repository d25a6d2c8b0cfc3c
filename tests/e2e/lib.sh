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

fail() { echo "FAIL: $*" >&2; exit 1; }

start_xvfb() {
  mkfifo "$WORK/displayfd"
  exec 5<>"$WORK/displayfd"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local n=""
  for _ in $(seq 100); do
    read -t 0.1 -u 5 n && break || true
  done
  [ -n "$n" ] || fail "Xvfb did not start"
  export DISPLAY=":$n"
}

# Writes the sample data set and starts the game in it (windowed, silent).
start_game() {
  mkdir -p "$WORK/data"
  "$SAMPLE" "$WORK/data" >/dev/null
  (cd "$WORK/data" && ZOV_FULLSCREEN=0 SDL_AUDIODRIVER=dummy exec "$ZOV") &
  GAME_PID=$!
}

# Waits for the game's window and prints its id.
game_window() {
  local wid=""
  for _ in $(seq 200); do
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
