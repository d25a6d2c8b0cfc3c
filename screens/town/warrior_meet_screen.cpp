#include "screens/town/warrior_meet_screen.h"

#include "base/call_log.h"

void CWarriorMeetScreen::Load(CMainDlg*, CWarrior* warrior, int32_t, Place*)
{
    m_pWarrior = warrior;
    NoteCall("CWarriorMeetScreen::Load");
}
void CWarriorMeetScreen::Run(int32_t) {}
void CWarriorMeetScreen::Unload() {}
