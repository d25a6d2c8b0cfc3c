// Least forms of the stratagem effects and the arrival on a square, whose
// rules are filled in with the economy and the square events.
#include "game/game.h"


CPlayer* CGame::ChooseTarget(int32_t)
{
    return nullptr;
}

bool CGame::HasCounterCard(const CPlayer*) const
{
    return false;
}

void CGame::ApplyStratagem(int32_t, CPlayer*, int32_t) {}

void CGame::CenterViewOnPlayer(const CPlayer*) {}
