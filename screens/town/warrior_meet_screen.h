// A lordless warrior meets the current lord, who may hire him. Stands in
// until the town screens are built: no meeting.
#pragma once

#include <cstdint>

class CMainDlg;
class CWarrior;
struct Place;

class CWarriorMeetScreen {
public:
    virtual ~CWarriorMeetScreen() = default;

    // Nothing without a warrior.
    void Load(CMainDlg* mainDlg, CWarrior* warrior, int32_t mode, Place* place);
    void Run(int32_t mode);
    void Unload();

    CWarrior* m_pWarrior = nullptr;
};
