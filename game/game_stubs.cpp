// Operations whose rules are filled in later (what a game start asks of the
// board overview and the small map); until then they do the least that keeps
// a started game on the screen.
#include "game/game.h"

void CBoardOverviewScreen::Open(CMainDlg*) {}
void CBoardOverviewScreen::Close() {}
void CSmallMap::Load(CMainDlg*) {}
void CSmallMap::Unload() {}
