/*
 * Load only logs its call; Run and Close do nothing.
 */
#include "app/defeat_screen.h"

#include "base/call_log.h"

void CDefeatScreen::Load(CMainDlg*) { NoteCall("CDefeatScreen::Load"); }
void CDefeatScreen::Run() {}
void CDefeatScreen::Close() {}
