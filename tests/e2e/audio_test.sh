#!/usr/bin/env bash
# The intro's effects and the title music reach SDL's audio output: the game
# runs on SDL's disk audio driver, which writes the mixed output to a file.
source "$(dirname "$0")/lib.sh"
start_xvfb
export SDL_DISKAUDIOFILE="$WORK/audio.raw"
GAME_AUDIO=disk start_game
wid=$(game_window)
sleep 4
close_game "$wid"
[ -s "$SDL_DISKAUDIOFILE" ] || fail "no audio output"
# Signed 16-bit samples: count those louder than a faint hiss.
loud=$(od -An -v -t d2 -w2 "$SDL_DISKAUDIOFILE" | awk '$1 > 1000 || $1 < -1000 {n++} END {print n + 0}')
echo "loud samples: $loud"
[ "$loud" -gt 1000 ] || fail "the output is silent ($loud loud samples)"
echo "audio test passed"
