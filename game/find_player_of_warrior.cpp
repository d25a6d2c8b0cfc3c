// The player a warrior serves: the one whose lord is the warrior's owner.
#include "game/game.h"

CPlayer* CGame::FindPlayerOfWarrior(int32_t warriorId)
{
    if (warriorId < 0 || warriorId >= kWarriorCount)
        return nullptr;
    CPlayer* player = nullptr;
    FindPlayerByLord(g_warriors[warriorId].m_nOwner, &player);
    return player;
}
