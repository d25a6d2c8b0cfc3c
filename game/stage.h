// Stage list rows, victory conditions and treasures lying on the board.
#pragma once

#include <cstdint>
#include <string>

#include "base/tag.h"

// One row of the stage list (index chapter x 4 + stage).
struct CStageEntry {
    int32_t m_nFirst = 0;  // no rule reads it
    std::string m_strName;
    int32_t m_nThird = 0;  // no rule reads it
    int32_t m_lordSlots[4] = {-1, -1, -1, -1};  // lord id of player i; -1 = empty
    std::string m_strStageFile;  // under "data\stage\"
    std::string m_strMapFile;    // under "data\map\"
    int32_t m_nStartYear = 0;
    int32_t m_nStartMonth = 0;
    int32_t m_nStartThird = 0;
    int32_t m_nDeadlineYear = 0;
    int32_t m_nDeadlineMonth = 0;
    int32_t m_nDeadlineThird = 0;
};

// A victory condition: kind -1 unused, 0 silver, 1 lord rating, 2 defeat a
// lord, 3 cities, 4 never tested, 5 warriors, 7 named cities.
struct VictoryCondition {
    int32_t m_nKind = -1;
    int32_t m_nValue = 0;
};

// A treasure lying on the board.
// Treasure kinds (TreasureSpot::m_kind), in the order of the stage files' records.
inline constexpr Tag kTreasureSilver = "銀兩"_tag;
inline constexpr Tag kTreasureFood = "糧草"_tag;
inline constexpr Tag kTreasureFame = "名望"_tag;
inline constexpr Tag kTreasureCard = "卡片"_tag;
inline constexpr Tag kTreasureChest = "寶箱"_tag;
inline constexpr Tag kTreasureKinds[5] = {kTreasureSilver, kTreasureFood, kTreasureFame, kTreasureCard, kTreasureChest};

struct TreasureSpot {
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    Tag m_kind = 0;  // "銀兩", "糧草", "名望", "卡片" or "寶箱"
};
