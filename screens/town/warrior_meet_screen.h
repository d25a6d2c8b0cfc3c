// A lordless warrior meets the acting lord ("menu\m40\m40k.menu"): a text
// naming the city and the hire panel. Leaving with the warrior chosen makes
// him the lord's and pays his price.
#pragma once

#include <cstdint>

#include "screens/town/hire_screen.h"

class CGame;
class CMainDlg;
class CWarrior;
struct Place;

inline constexpr Tag kMeetingKey = "m40k"_tag;

class CWarriorMeetScreen : public CMenuScreen {
public:
    virtual ~CWarriorMeetScreen() = default;

    // Nothing without a warrior. The text names the city of the place (the
    // one under the acting piece when none is given).
    void Load(CMainDlg* mainDlg, CWarrior* warrior, int32_t halfPrice, Place* place);
    // The modal meeting until "離開"; then the hire, when chosen.
    void Run(int32_t halfPrice);
    void Draw(const SurfaceInfo& dst);
    void Unload();

    CGame* m_pGame = nullptr;  // set by Load to the main dialog's game unless set before
    CWarrior* m_pWarrior = nullptr;
    CMainDlg* m_pMainDlg = nullptr;
    CHireScreen m_hire;
};
