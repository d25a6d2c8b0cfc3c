#include "game/economy.h"

#include <algorithm>
#include <cmath>

#include "game/board.h"

int32_t FatigueFactor(int32_t fatigue)
{
    int32_t f = std::clamp(fatigue, 0, 200);
    // 0.2 and 49 are single precision, the square root, 25 and 75 double:
    // the exact mix decides where the curve truncates (a tiny negative at 200).
    float inner = 49.0f - 0.2f * float(f);
    double condition = 25.0 * std::sqrt(double(inner)) - 75.0;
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
