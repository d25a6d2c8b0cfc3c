// The twelve shop kinds in their fixed order: licence i of a player is the
// licence for kind i, and the computer's draws index this table.
#pragma once

#include <cstdint>

#include "base/tag.h"

inline constexpr int32_t kShopKindCount = 12;
inline constexpr Tag kShopKinds[kShopKindCount] = {
    "武器"_tag, "雜貨"_tag, "工匠"_tag, "卡片"_tag, "鐵匠"_tag, "藥鋪"_tag,
    "軍機"_tag, "學堂"_tag, "校場"_tag, "回春"_tag, "酒店"_tag, "客棧"_tag,
};

// The index of a shop kind, or -1 for any other Tag.
constexpr int32_t ShopKindIndex(Tag kind)
{
    for (int32_t i = 0; i < kShopKindCount; ++i)
        if (kShopKinds[i] == kind)
            return i;
    return -1;
}
