// The handlers of shops and of unowned, own and other lords' places stand in
// until the places are built: they do nothing.
#include "base/call_log.h"
#include "game/game.h"

void CGame::OnShopPlace() { NoteCall("OnShopPlace"); }
void CGame::OnUnownedPlace() { NoteCall("OnUnownedPlace"); }
void CGame::OnOwnPlace() { NoteCall("OnOwnPlace"); }
void CGame::OnOthersPlace() { NoteCall("OnOthersPlace"); }
