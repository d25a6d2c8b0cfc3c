#include "screens/town/special_road_screen.h"

#include "base/call_log.h"

void CSpecialRoadScreen::Load(CMainDlg*) { NoteCall("CSpecialRoadScreen::Load"); }
Tag CSpecialRoadScreen::Run()
{
    NoteCall("CSpecialRoadScreen::Run");
    return 0;
}
void CSpecialRoadScreen::Unload() { NoteCall("CSpecialRoadScreen::Unload"); }
