#include "screens/town/talk_screen.h"

#include "base/call_log.h"

void CTalkScreen::Show(CMainDlg*, int32_t, Tag) { NoteCall("CTalkScreen::Show"); }
