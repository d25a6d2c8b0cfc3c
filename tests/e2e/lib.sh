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
GAME2_PID=""

# Ends a game still running, giving it five seconds to end on its own.
end_game_process() {
  if [ -n "$1" ] && kill "$1" 2>/dev/null; then
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  fi
}

cleanup() {
  # The games end before their display goes.
  end_game_process "$GAME_PID"
  end_game_process "$GAME2_PID"
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$WORK/game.log" ] && { echo "--- the game's output:" >&2; cat "$WORK/game.log" >&2; }
  if [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then echo "(the game is no longer running)" >&2; fi
  [ -s "$WORK/game2.log" ] && { echo "--- the second game's output:" >&2; cat "$WORK/game2.log" >&2; }
  if [ -n "$GAME2_PID" ] && ! kill -0 "$GAME2_PID" 2>/dev/null; then echo "(the second game is no longer running)" >&2; fi
  exit 1
}

# Each run takes a display number of its own. Xvfb's own lock file is not
# enough when many runs start and stop at once: a server shutting down removes
# its lock file after its successor took the number, and a third server then
# takes the number too, so that the game and the test's tools may reach
# different servers. A lock of ours is held on the number until our server has
# wholly ended.
DISPLAY_LOCKS=/tmp/zov-e2e-displays
start_xvfb() {
  mkdir -p "$DISPLAY_LOCKS" 2>/dev/null || true
  local n
  for n in $(shuf -i 100-999); do
    exec 6>>"$DISPLAY_LOCKS/$n" || continue
    if ! flock -n 6 || [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
      exec 6>&-
      continue
    fi
    Xvfb ":$n" -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 200); do
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    stop_xvfb
  done
  cat "$WORK/xvfb.log" >&2
  fail "Xvfb did not start"
}

# Ends our server, waits for it to be gone, and gives its number back.
stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
  exec 6>&- || true
}

# Writes the sample data set and starts the game in it (windowed; silent
# unless GAME_AUDIO names an SDL audio driver); or another program given.
start_game() {
  local program=${1:-$ZOV}
  mkdir -p "$WORK/data"
  "$SAMPLE" "$WORK/data" >/dev/null
  # A test may start the game with options of its own (save\sysSet.dat).
  [ -z "${GAME_SETTINGS:-}" ] || cp "$GAME_SETTINGS" "$WORK/data/save/sysSet.dat"
  (cd "$WORK/data" && ZOV_FULLSCREEN=0 SDL_AUDIODRIVER="${GAME_AUDIO:-dummy}" exec "$program") 2>"$WORK/game.log" &
  GAME_PID=$!
}

# A second game on the same display (the network run), as start_game starts
# the first: its own data folder and its own runtime folder, where the
# single-instance lock lives. Its output goes to game2.log.
start_second_game() {
  mkdir -p "$WORK/data2"
  mkdir -m 700 "$WORK/runtime2"
  "$SAMPLE" "$WORK/data2" >/dev/null
  (cd "$WORK/data2" && XDG_RUNTIME_DIR="$WORK/runtime2" ZOV_FULLSCREEN=0 SDL_AUDIODRIVER="${GAME_AUDIO:-dummy}" \
    exec "$ZOV") 2>"$WORK/game2.log" &
  GAME2_PID=$!
}

# Two games on one display each keep their window active, as on two
# machines (tests/e2e/wm_mark.c).
mark_window_manager() { "$(dirname "$WM_CLOSE")/wm_mark" || fail "wm_mark"; }

# Waits for the window of the program with process id PID and prints its id.
window_of() {
  local pid=$1 wid=""
  for _ in $(seq 600); do
    wid=$(xdotool search --all --onlyvisible --pid "$pid" --name '^ZOV' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game $pid ended before its window showed"
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window of the game $pid"
  echo "$wid"
}

# A probe program (tests/e2e/*_probe.cpp, built beside the game) started as
# the game is. It writes where it stands to its file "probe.txt".
start_probe() {
  local program
  program="$(dirname "$ZOV")/$1"
  [ -x "$program" ] || fail "no $1 beside $ZOV"
  start_game "$program"
}

status() { cat "$WORK/data/probe.txt" 2>/dev/null || true; }
is_status() { [[ "$(status)" =~ $1 ]]; }
# Waits up to a minute for the probe's status to match a pattern.
wait_status() {
  for _ in $(seq 300); do
    is_status "$1" && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the probe ended"
    sleep 0.2
  done
  fail "the probe says '$(status)', expected '$1'"
}

# Waits for the game's window and prints its id.
game_window() {
  local wid=""
  for _ in $(seq 600); do
    wid=$(xdotool search --onlyvisible --name '^ZOV' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    [ -z "$GAME_PID" ] || kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window showed"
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

# A click as a player makes it: the mouse rests on the widget, the button
# stays down, and the mouse stays on the widget a moment after the release.
# The game reads the buttons and the cursor once a frame: a cursor moved away
# within a frame of the release would be seen off the widget with the button
# up, and the click would be lost. Each wait is long enough for a slow
# sanitizer build.
click() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.5 mousedown 1 sleep 0.3 mouseup 1 sleep 0.3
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

gone() { ! "$@"; }

# The warrior list (content/sample_warrior_screens.cpp) flies in over the
# screen: its frame's gold left border at x 20..22. The window is the argument
# or the test's "$wid".
list_up() { probe "${1:-$wid}" && near "$(rgb_at 21 200)" 196 160 92 && near "$(rgb_at 21 400)" 196 160 92; }
list_gone() { probe "${1:-$wid}" && ! near "$(rgb_at 21 200)" 196 160 92; }

# A fight on the last probe: the brown of its bottom panel under the field
# (green, whatever its shade), not the brown backdrop of the battle screens.
fight_up() {
  local r g b
  IFS=, read -r r g b <<<"$(rgb_at 10 380)"
  [ "$g" -gt $((r + 30)) ] && near "$(rgb_at 5 445)" 82 56 32 && near "$(rgb_at 795 445)" 82 56 32 &&
    near "$(rgb_at 250 470)" 82 52 24
}
# A taunt's balloon, left (x 205) or right (x 600), on the last probe.
balloon_at() { near "$(rgb_at "$1" 140)" 255 254 246; }
# A taunt waits for the left button alone, wherever the mouse is.
dismiss_taunt() { xdotool mousemove --window "$1" 400 140 mousedown 1 sleep 0.15 mouseup 1; }

# A screenshot of the window to probe, and the colour "r,g,b" of one of its pixels.
probe() { import -window "$1" "$WORK/probe.png" 2>/dev/null; }
rgb_at() { pixel "$WORK/probe.png" "$1" "$2"; }
# The colours "r,g,b" of several points "x1 y1 x2 y2 ..." of the last probe,
# space-separated, in one reading of the picture.
rgbs_at() {
  local format=""
  while [ $# -ge 2 ]; do
    format+="%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)] "
    shift 2
  done
  convert "$WORK/probe.png" -format "$format" info:
}

# Whether a colour "r,g,b" is near (r, g, b): each channel within 14.
near() {
  local r g b
  IFS=, read -r r g b <<<"$1"
  [ $((r - $2)) -le 14 ] && [ $(($2 - r)) -le 14 ] && [ $((g - $3)) -le 14 ] && [ $(($3 - g)) -le 14 ] &&
    [ $((b - $4)) -le 14 ] && [ $(($4 - b)) -le 14 ]
}

# The centre line y of the title's button i (0..5, top to bottom).
button_y() { echo $((250 + 50 * $1 + 20)); }

parchment() { local r g b; IFS=, read -r r g b <<<"$1"; [ "$r" -ge 220 ] && [ "$g" -ge 200 ] && [ "$b" -ge 150 ]; }

# The free lord screen: the stage panel's parchment at (600, 70), the dark
# blue backdrop at (10, 300).
free_lords_up() {
  probe "$1" || return 1
  local r g b
  IFS=, read -r r g b <<<"$(rgb_at 10 300)"
  parchment "$(rgb_at 600 70)" && [ "$b" -gt "$r" ] && [ "$b" -gt 30 ]
}

# The choice panel (content/sample_turn.cpp): its first die is ivory while
# the local player chooses.
panel_up() {
  probe "$1" || return 1
  local r g b
  IFS=, read -r r g b <<<"$(rgb_at 22 506)"
  [ "$r" -ge 215 ] && [ "$g" -ge 210 ] && [ "$b" -ge 185 ]
}

# From the title: "自由", then "確定" on the lord and stage screen; returns
# when player 0's choice panel shows.
start_free_game() {
  click_until "$1" 400 "$(button_y 1)" free_lords_up "$1" ||
    { window_shot "$1" no-free-lords.png; fail "the free lord screen did not open"; }
  sleep 1
  click_until "$1" 595 565 gone free_lords_up "$1" || fail "確定 did not start the free game"
  for _ in $(seq 150); do
    panel_up "$1" && return 0
    sleep 0.2
  done
  window_shot "$1" no-panel.png
  fail "the choice panel did not show"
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

# Waits up to a minute for a predicate on the window WID; the window's shot
# NAME kept when it does not come.
wait_shown() {
  local wid=$1 name=$2
  shift 2
  for _ in $(seq 300); do
    "$@" && return 0
    game_ended && fail "the probe ended"
    sleep 0.2
  done
  window_shot "$wid" "$name"
  fail "waited in vain for: $*"
}

# Clicks (X, Y) on the window WID until the predicate after the message
# holds; a failure keeps the window's shot NAME and reports the message.
click_step() {
  local wid=$1 name=$2 x=$3 y=$4 what=$5
  shift 5
  click_until "$wid" "$x" "$y" "$@" && return 0
  window_shot "$wid" "$name"
  fail "$what"
}

# The save screen (content/sample_stage_end.cpp): its panel spans (120, 80)
# to (680, 500), its rows start at (140, 146), 30 pixels apart, red when
# chosen; "確定" is at (580, 440). The panel's tan near its lower left
# corner, about (213, 177, 131):
saves_up() {
  probe "$1" || return 1
  local r g b
  IFS=, read -r r g b <<<"$(rgb_at 130 400)"
  [ "$r" -ge 190 ] && [ "$g" -ge 150 ] && [ "$g" -lt "$r" ] && [ "$b" -ge 100 ] && [ "$b" -lt "$g" ]
}
# Row 0 turns from tan (g about 189) to red (about 213, 113, 82).
row0_chosen() {
  probe "$1" || return 1
  local r g b
  IFS=, read -r r g b <<<"$(rgb_at 150 160)"
  [ "$r" -ge 170 ] && [ "$g" -le 145 ] && [ "$b" -le 110 ]
}

# --- a person's turns (the person game's run) ---------------------------------

# The number of pixels of the window that differ from the picture BASE (kept
# in the work folder by keep_probe) on a new probe; the board beneath stays
# nearly still between frames (a few hundred pixels of idle animation).
keep_probe() { probe "$1" && cp "$WORK/probe.png" "$WORK/$2.png"; }
# (compare's status tells whether the pictures differ, not whether it failed.)
changed_from() {
  probe "$1" || return 1
  local n
  n=$(compare -metric AE -fuzz 10% "$WORK/$2.png" "$WORK/probe.png" null: 2>&1 || true)
  [[ "$n" =~ ^[0-9] ]] && echo "${n%% *}"
}
differs() { local n; n=$(changed_from "$1" "$2") && [ "${n%.*}" -gt "$3" ]; }
same_as() { local n; n=$(changed_from "$1" "$2") && [ "${n%.*}" -le "$3" ]; }

# The centre "x y" of the first of the walk's arrows (pure right magenta, down
# cyan, left green, up blue) on the last probe; fails when none shows.
arrow_centre() {
  local colour box w h x y
  for colour in "#ff00ff" "#00ffff" "#00ff00" "#0000ff"; do
    box=$(convert "$WORK/probe.png" -fuzz 6% -fill black +opaque "$colour" -fill white -opaque "$colour" \
      -format "%@" info: 2>/dev/null | grep -E '^[1-9][0-9]*x[0-9]+\+' || true)
    [ -n "$box" ] || continue
    IFS='x+' read -r w h x y <<<"$box"
    echo "$((x + w / 2)) $((y + h / 2))"
    return 0
  done
  return 1
}

# The sample's sheets a person leaves on his turns, "x y width height exit-x
# exit-y" (content/sample_places.cpp, sample_road_screens.cpp,
# sample_game_screens.cpp, sample_battle_screens.cpp): the trading screen,
# the tickets, the appointment, the licences, the bank and recruiting, the
# yes/no box of a computer's attack on his city ("棄城" gives it up) and of a
# stratagem played on him ("否"), another lord's city ("繳過路費"), a keeper's
# demand ("繳錢"), the visit menus and the lot and city panels ("離開"), and
# a free warrior's meeting (content/sample_shop_screens.cpp, "離開").
SHEET_EXITS=(
  "40 20 720 560 660 548"
  "120 100 560 400 400 458"
  "180 90 440 420 510 458"
  "60 120 400 360 360 458"
  "200 180 400 240 400 378"
  "210 340 400 220 500 520"
  "200 200 400 220 490 328"
  "170 120 460 300 495 386"
  "280 120 500 340 660 418"
  "460 180 300 280 660 418"
  "460 300 300 150 660 418"
  "215 90 545 370 650 418"
)
on_paper() { local r g b; IFS=, read -r r g b <<<"$1"; [ "$r" -ge 190 ] && [ "$g" -ge 160 ] && [ "$b" -ge 105 ] && [ $((r - b)) -ge 60 ] && [ "$b" -le 172 ]; }
# A sheet's frame: the paper's brown edge, or the darker one of the battle sheets.
sheet_edge() { near "$1" 148 97 41 || near "$1" 123 73 33; }
# The sheet of the last probe, as its row of SHEET_EXITS; fails when none shows.
# A sheet shows when both side edges at half its height are its frame and
# the paper lies within.
sheet_shown() {
  local row x y w h left right inside
  for row in "${SHEET_EXITS[@]}"; do
    read -r x y w h _ <<<"$row"
    read -r left right inside <<<"$(rgbs_at $((x + 1)) $((y + h / 2)) $((x + w - 2)) $((y + h / 2)) $((x + 12)) $((y + h / 2)))"
    if sheet_edge "$left" && sheet_edge "$right" && on_paper "$inside"; then
      echo "$row"
      return 0
    fi
  done
  return 1
}

# A goods or service shop the person entered (content/sample_shop_screens.cpp):
# the warrior list's panel (its gold border at x 20..22) with the keeper panel
# and the shelf, paper, beside it from x 626; "確定" (340, 566, 120 x 30) leaves.
shop_shown() {
  local border1 border2 keeper shelf
  read -r border1 border2 keeper shelf <<<"$(rgbs_at 21 200 21 400 631 150 631 350)"
  near "$border1" 196 160 92 && near "$border2" 196 160 92 && on_paper "$keeper" && on_paper "$shelf"
}

# A duel the person is drawn into (content/sample_battle_screens.cpp): the
# brown backdrop; his panel is the parchment one on the left (x 10) or the
# blue one on the right (x 410), about (139, 157, 189) half way down. Prints
# that x.
duel_panel_x() {
  near "$(rgb_at 5 300)" 90 64 41 || return 1
  if near "$(rgb_at 200 200)" 213 185 131; then echo 10
  elif near "$(rgb_at 600 200)" 139 157 189; then echo 410
  else return 1
  fi
}
# "武將" picks the list's first warrior, "確定" starts the duel. A duel
# among computers flashes its screen for a frame: only a screen still up
# half a second later is the person's, and one gone meanwhile is left be.
duel_screen_shown() { probe "$1" && duel_panel_x >/dev/null; }
duel_step() {
  local wid=$1 x=$2 y=$3 what=$4
  shift 4
  click_until "$wid" "$x" "$y" "$@" && return 0
  duel_screen_shown "$wid" || return 1
  window_shot "$wid" duel-failed.png
  fail "$what"
}
pick_duellist() {
  local wid=$1 x=$2
  pick_warrior "$wid" "$x" || return 0
  duel_step "$wid" 400 581 "確定 did not start the duel" gone duel_screen_shown "$wid" || true
  echo duel
}
# "武將" and the first row of the list whose warrior may fight; fails when the
# duel screen went meanwhile.
pick_warrior() {
  local wid=$1 x=$2
  sleep 0.5
  duel_screen_shown "$wid" || return 1
  duel_step "$wid" $((x + 57)) 96 "武將 did not open the warrior list" list_up "$wid" || return 1
  # The first row whose warrior may fight picks him (the list's rows from y
  # 110, 40 apart; a warrior who may not is not picked).
  local row
  for row in 128 168 208; do
    click_until "$wid" 300 "$row" list_gone "$wid" && break
  done
  list_gone "$wid" || { window_shot "$wid" duel-failed.png; fail "no row of the list picked"; }
  wait_shown "$wid" duel-failed.png duel_screen_shown "$wid"
}

# One look at the window between the person's choices: a shop or a sheet to
# leave, a walk's fork, a fight's taunt, a duel to arrange, or nothing to do. The
# caller's probe is the one looked at; a sheet is kept as the shot
# "PREFIX-X-Y.png" (its way out) before it is left, once for each prefix and
# way out. Prints what it did.
# Looks at the last probe: a venue's information panel at the right (not
# reaching y 420), or at the left beside a hire panel.
venue_shown() {
  local v
  read -r -a v <<<"$(rgbs_at 548 300 782 300 750 420 20 300 246 300 440 100)"
  { on_paper "${v[0]}" && on_paper "${v[1]}" && ! on_paper "${v[2]}"; } ||
    { on_paper "${v[3]}" && on_paper "${v[4]}" && on_paper "${v[5]}"; }
}
settle_screen() {
  local wid=$1 prefix=$2 at x row
  if shop_shown; then
    [ -e "$OUT/$prefix-shop.png" ] || cp "$WORK/probe.png" "$OUT/$prefix-shop.png"
    click "$wid" 400 581
    echo shop
  # The warrior list alone, a chooser waiting for a row (a special road's
  # event that has the person pick a warrior of his or another lord): the
  # first row picks.
  elif near "$(rgb_at 21 200)" 196 160 92 && near "$(rgb_at 21 400)" 196 160 92; then
    [ -e "$OUT/$prefix-chooser.png" ] || cp "$WORK/probe.png" "$OUT/$prefix-chooser.png"
    click_until "$wid" 300 128 list_gone "$wid" || true
    echo chooser
  # A special road's event asking yes or no (content/sample_special_roads.cpp):
  # its sheet 170..630 x 130..390, the picture framed at (190, 150), "否" at
  # (520, 335) 90 x 34; "否00" turns the offer down. (The toll box has the
  # same sheet: told by the picture's frame.)
  elif sheet_edge "$(rgb_at 191 200)" && on_paper "$(rgb_at 175 300)" && ! on_paper "$(rgb_at 524 340)"; then
    [ -e "$OUT/$prefix-event.png" ] || cp "$WORK/probe.png" "$OUT/$prefix-event.png"
    click "$wid" 565 352
    echo event
  # Sheets first: the trading screen's charts are drawn in the arrows' colours.
  elif row=$(sheet_shown); then
    read -r _ _ _ _ x at <<<"$row"
    [ -e "$OUT/$prefix-$x-$at.png" ] || cp "$WORK/probe.png" "$OUT/$prefix-$x-$at.png"
    click "$wid" "$x" "$at"
    echo "sheet $row"
  # A venue (content/sample_venues.cpp): the information panel's paper down to
  # y 300 at the right (at the left in the talent house, beside a hire panel);
  # "離開" leaves (a computer's dice house or race, where every player bets,
  # ends by itself after its throws).
  elif venue_shown; then
    [ -e "$OUT/$prefix-venue.png" ] || cp "$WORK/probe.png" "$OUT/$prefix-venue.png"
    click "$wid" 650 418
    echo venue
  elif at=$(arrow_centre); then
    # shellcheck disable=SC2086
    click "$wid" $at
    echo fork
  elif fight_up; then
    if balloon_at 600 || balloon_at 205; then dismiss_taunt "$wid"; fi
  elif x=$(duel_panel_x); then
    [ -e "$OUT/$prefix-duel.png" ] || cp "$WORK/probe.png" "$OUT/$prefix-duel.png"
    pick_duellist "$wid" "$x"
  fi
}
