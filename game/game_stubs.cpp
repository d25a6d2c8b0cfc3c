// Operations whose rules are filled in later (what a game start asks of the
// lottery, the bank, the stock market, the board overview and the small map);
// until then they do the least that keeps a started game on the screen.
#include "game/game.h"

void CLottery::Load(CMainDlg*) {}
void CLottery::Unload() {}
void CBankScreen::Load(CMainDlg*) {}
void CBankScreen::Unload() {}
void CStockMarket::Open(CMainDlg*) {}
void CBoardOverviewScreen::Open(CMainDlg*) {}
void CBoardOverviewScreen::Close() {}
void CSmallMap::Load(CMainDlg*) {}
void CSmallMap::Unload() {}

