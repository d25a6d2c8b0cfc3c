// The road services, the stock market's daily move, the bank's interest and
// the lottery's drawing stand in until they are built: they do nothing and
// draw no number.
#include "base/call_log.h"
#include "game/game.h"

void CGame::OnFieldRoadPlace() { NoteCall("OnFieldRoadPlace"); }
void CStockMarket::UpdateDaily() { NoteCall("CStockMarket::UpdateDaily"); }
void CBankScreen::ApplyInterest() { NoteCall("CBankScreen::ApplyInterest"); }
void CLottery::RunDrawing() { NoteCall("CLottery::RunDrawing"); }
