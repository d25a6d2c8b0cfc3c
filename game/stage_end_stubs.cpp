// The stage-end checks and the next stage stand in until they are built: no
// stage is won or lost.
#include "base/call_log.h"
#include "game/game.h"

bool CGame::CheckStageWon()
{
    NoteCall("CheckStageWon");
    return false;
}
bool CGame::CheckGameLost()
{
    NoteCall("CheckGameLost");
    return false;
}
void CGame::AdvanceToNextStage() { NoteCall("AdvanceToNextStage"); }
