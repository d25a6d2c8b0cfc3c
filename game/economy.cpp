#include "game/economy.h"

#include <algorithm>
#include <cmath>

#include "game/board.h"

int32_t FatigueFactor(int32_t fatigue)
{
    int32_t f = std::clamp(fatigue, 0, 200);
    // 0.2 and 49 are single-precision constants, 25 and 75 double, and the
    // whole expression is evaluated in double: 0.2f is a hair above 0.2, so
    // fatigue 65, 120, 165 and 200 fall just below a whole number (200 gives a
    // tiny negative). Rounding the product to float would lose that.
    double inner = double(49.0f) - double(0.2f) * double(f);
    double condition = 25.0 * std::sqrt(inner) - 75.0;
    return int32_t(condition);
}

int32_t CountCitiesOfLord(int32_t lordId)
{
    int32_t ownerCode = lordId + 1;
    return int32_t(std::count_if(g_places.begin(), g_places.end(), [&](const Place& p) {
        return p.kind == kPlaceCity && p.ownerCode == ownerCode;
    }));
}

int32_t CountShopsOfLord(int32_t lordId)
{
    int32_t ownerCode = lordId + 1;
    return int32_t(std::count_if(g_places.begin(), g_places.end(), [&](const Place& p) {
        if (p.ownerCode != ownerCode)
            return false;
        return (p.kind == kPlaceShop && p.subKind != kSubKindEmptyLot) || p.kind == kPlaceSpecialField;
    }));
}
