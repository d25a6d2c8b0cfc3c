#!/usr/bin/env bash
# The holdings screen in the real program: in a free game the person clicks
# his lord's name in his panel ("主名"); the screen shows his warriors and
# totals; "城池" turns to the rankings of his cities, whose "價值" and "商店"
# pages follow; "武將" comes back to the warriors; "卡片", "許可", "解聘"
# and "道具" change the list along the foot; "離開" returns to the turn.
# The screenshots are kept in the test output.
source "$(dirname "$0")/lib.sh"

NAME_X=68; NAME_Y=37                      # the person's panel: his lord's name
LEAVE_X=650; LEAVE_Y=418                  # the holdings screen's "離開"

start_xvfb
start_game
wid=$(game_window)
xdotool mousemove --window "$wid" 790 590
wait_for_title "$wid"
start_free_game "$wid"

rest() { xdotool mousemove --window "$wid" 505 530; }
# A press, then the window differs from the shot kept as $3 by more than $4
# pixels; else the shot $5 and a failure saying $6.
press_until_changed() {
  local x=$1 y=$2 kept=$3 pixels=$4 name=$5 what=$6
  for _ in 1 2 3; do
    xdotool mousemove --window "$wid" "$x" "$y" sleep 0.5 mousedown 1 sleep 0.3 mouseup 1 sleep 0.3
    rest
    for _ in $(seq 25); do differs "$wid" "$kept" "$pixels" && return 0; sleep 0.2; done
  done
  window_shot "$wid" "$name"
  fail "$what"
}
# The holdings screen (content/sample_warrior_screens.cpp): the figure's
# panel at the right, its frame at x 630, beside the list's at x 21.
holdings_up() { probe "$wid" && near "$(rgb_at 21 200)" 196 160 92 && near "$(rgb_at 630 100)" 196 160 92; }

keep_probe "$wid" board
press_until_changed "$NAME_X" "$NAME_Y" board 100000 holdings-failed.png "主名 did not open the holdings screen"
for _ in $(seq 25); do holdings_up && break; sleep 0.2; done
holdings_up || { window_shot "$wid" holdings-failed.png; fail "no holdings screen: $(rgb_at 21 200) $(rgb_at 630 100)"; }
sleep 0.5
window_shot "$wid" holdings-warriors.png

# Each step: its button, the shot, a few hundred pixels at least changed.
steps=(
  "670 24 holdings-cities.png 城池"
  "148 61 holdings-values.png 價值"
  "228 61 holdings-shops.png 商店"
  "750 24 holdings-warriors-again.png 武將"
  "750 178 holdings-cards.png 卡片"
  "672 211 holdings-licences.png 許可"
  "750 211 holdings-dismissal.png 解聘"
  "672 178 holdings-bag.png 道具"
)
for step in "${steps[@]}"; do
  read -r x y shot label <<<"$step"
  keep_probe "$wid" before
  press_until_changed "$x" "$y" before 300 holdings-failed.png "$label did not change the holdings screen"
  sleep 0.5
  window_shot "$wid" "$shot"
  holdings_up || fail "$label left the holdings screen"
done

for _ in 1 2 3; do
  click "$wid" "$LEAVE_X" "$LEAVE_Y"
  for _ in $(seq 25); do panel_up "$wid" && break 2; sleep 0.2; done
done
panel_up "$wid" || { window_shot "$wid" holdings-failed.png; fail "離開 did not return to the turn"; }
close_game "$wid"
echo "holdings test passed"
