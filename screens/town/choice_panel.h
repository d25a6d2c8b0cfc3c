// The panel of the choice phase: dice, move cards, stratagems and locks.
// Only its screen object (the game sets the state of the stratagem button
// "計謀" through it) and its load steps stand here so far; the panel is
// filled in later.
#pragma once

#include "engine/menu_screen.h"

class CMainDlg;

inline constexpr Tag kStratagemButton = "計謀"_tag;

class CChoicePanel {
public:
    virtual ~CChoicePanel() = default;

    // Loads "menu\m110.menu" and refreshes the hand.
    void Load(CMainDlg* mainDlg);
    void Unload();

    CMenuScreen m_screen;  // "menu\m110.menu"
};
