// The rule for raising a warrior one title, shared by the appointment screen
// and the computer's promotions on an appointment road.
#pragma once

#include <cstdint>

#include "game/data_tables.h"

class CWarrior;

// Titles run 0..8; a warrior at 8 rises no further.
inline constexpr int32_t kTopTitle = 8;

enum class PromotionCheck {
    kPromote,      // level above title, title below 8, fame covers title + 1
    kLacksFame,    // could rise but the fame does not cover the cost
    kAtLimit,      // title not below the level, or already 8 (or off the table)
};

// Whether a warrior may rise one title for `fame`, and what it costs (the
// fame cost of the next title, 0 when it may not rise). A title read from a
// file that leaves the ten-row table counts as at its limit.
PromotionCheck CheckPromotion(const CWarrior& warrior, int32_t fame, const CTitleEntry (&titles)[kTitleRows],
                              int32_t* cost = nullptr);
// The soldiers a title leads; 0 off the table.
int32_t TitleTroops(int32_t title, const CTitleEntry (&titles)[kTitleRows]);
