// Steps the turn's phases share: the checks of a received choice and walk,
// the bound on steps, and the frame loop of a walking piece.
#pragma once

#include <cstdint>

class CGame;
class CPlayer;
struct NetCell;

// Steps taken from a die or a card, saved values included: 0..12 (a walk
// path holds the start and at most 12 cells).
int32_t ClampSteps(int32_t steps);
// A hand slot another machine may choose: 0..6, a gold-card slot (2..6) only
// for a card the player holds.
bool IsPlayableSlot(const CPlayer& player, int32_t slot);
// A walk another machine may send: 1..13 cells, each on the board.
bool IsBoardPath(int32_t count, const NetCell* cells);
// Frames of the current piece walking its waypoints, the camera following,
// until it arrives, the game ends or the window closes. A computer's walk
// also serves the board view and lets this machine's player take his game
// back from the computer with Escape.
void RunWalkingFrames(CGame& game, bool computerWalk);
