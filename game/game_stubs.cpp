// Operations whose rules are filled in later (the arrival on a square, and
// what a game start asks of the lottery, the bank and the stock market);
// until then they do the least that keeps a started game on the screen.
#include "game/game.h"

void CLottery::Load(CMainDlg*) {}
void CLottery::Unload() {}
void CBankScreen::Load(CMainDlg*) {}
void CBankScreen::Unload() {}
void CStockMarket::Open(CMainDlg*) {}
void CStockMarket::UpdateDaily() {}

void CGame::OnArrive() {}
