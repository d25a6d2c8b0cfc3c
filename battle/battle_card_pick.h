// A battle-card pick as it travels between machines ("戰卡"): the side, the
// fight frame it was made in and the gold-card slot.
#pragma once

#include <cstdint>

struct BattleCardPick {
    int32_t side = 0;
    uint32_t frame = 0;
    int32_t slot = 0;
};
