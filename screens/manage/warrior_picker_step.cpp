// The input step of the battle pickers.
#include "screens/manage/warrior_info_screen.h"

CWarrior* CWarriorInfoScreen::RunForPicker()
{
    m_bDismissMode = 0;
    return RunWithMode(nullptr, 0);
}
