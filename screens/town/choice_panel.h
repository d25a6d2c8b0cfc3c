// The panel of the choice phase: dice, move cards, stratagems and locks.
// Only its screen object stands here so far (the game sets the state of the
// stratagem button "計謀" through it); the panel is filled in later.
#pragma once

#include "engine/menu_screen.h"

inline constexpr Tag kStratagemButton = "計謀"_tag;

class CChoicePanel {
public:
    virtual ~CChoicePanel() = default;

    CMenuScreen m_screen;  // "menu\m110.menu"
};
