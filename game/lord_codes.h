// The eight lord codes: each lord's two-character name as the data files
// spell it (warrior table, stage files, player records), indexed by lord id.
// The sample data set is written from this same table.
#pragma once

#include <cstdint>

#include "base/tag.h"

inline constexpr int32_t kLordCount = 8;

inline constexpr Tag kLordCodes[kLordCount] = {
    "嚴烈"_tag, "蕭雲"_tag, "韓瑞"_tag, "唐霸"_tag, "龐武"_tag, "岳明"_tag, "霍青"_tag, "蘇靖"_tag,
};

// The lord id whose code this is (searched from id 0 up), or -1.
constexpr int32_t LordIdFromCode(Tag code)
{
    for (int32_t id = 0; id < kLordCount; ++id)
        if (kLordCodes[id] == code)
            return id;
    return -1;
}

// The code of a lord id, or 0 outside 0..7.
constexpr Tag LordCodeOf(int32_t lordId)
{
    return lordId >= 0 && lordId < kLordCount ? kLordCodes[lordId] : 0;
}
