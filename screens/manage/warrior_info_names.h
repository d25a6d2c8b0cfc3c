// Names of the warrior information screen's widgets, labels and pictures,
// shared by its list, input and drawing files.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "game/warrior.h"

namespace warrior_info {

inline constexpr int32_t kRowsShown = 6;
inline constexpr int32_t kPageCount = 4;
inline constexpr int32_t kLordTabs = 4;
inline constexpr int32_t kBasicHeaders = 5;
inline constexpr int32_t kOtherHeaders = 10;

inline constexpr Tag kScrollBar = "捲軸"_tag;
inline constexpr Tag kTotalExp = "總經"_tag;
inline constexpr Tag kPortraitFrame = "p001"_tag;
inline constexpr Tag kPageTabs[kPageCount] = {"基本"_tag, "屬性"_tag, "經驗"_tag, "陣型"_tag};
inline constexpr Tag kTabStrips[kLordTabs] = {"ta00"_tag, "tb00"_tag, "tc00"_tag, "td00"_tag};
// Row labels of pages 0..3, and the titles of pages 1..3 (the tab names).
inline constexpr Tag kRowLabels[kPageCount] = {"基00"_tag, "屬00"_tag, "經00"_tag, "陣00"_tag};

constexpr Tag LordTab(int32_t i) { return NumberedTag("主00"_tag, i); }
constexpr Tag RowWidget(int32_t k) { return NumberedTag("框00"_tag, k); }
constexpr Tag RowLabel(int32_t page, int32_t k) { return NumberedTag(kRowLabels[page], k); }
// Row k's slots: 3k weapon, 3k + 1 armour, 3k + 2 bow.
constexpr Tag SlotWidget(int32_t slot) { return NumberedTag("板00"_tag, slot); }
constexpr Tag Column(int32_t i) { return NumberedTag("項00"_tag, i); }

inline CWarrior* WarriorById(int32_t id) { return id >= 0 && id < kWarriorCount ? &g_warriors[id] : nullptr; }

}  // namespace warrior_info
