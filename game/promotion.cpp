/*
 * Decides from a warrior's level, title and the fame on offer whether he may rise one title, and
 * leaves the raise and the payment to the caller.
 */
#include "game/promotion.h"

#include "game/warrior.h"

PromotionCheck CheckPromotion(const CWarrior& warrior, int32_t fame, const CTitleEntry (&titles)[kTitleRows],
                              int32_t* cost)
{
    if (cost)
        *cost = 0;
    const int32_t t = warrior.m_nTitle;
    const bool canRise = warrior.m_nLevel > t && t < kTopTitle && t + 1 >= 0 && t + 1 < kTitleRows;
    if (!canRise)
        return PromotionCheck::kAtLimit;
    // A warrior with title 3 needs level 4 or higher and pays the cost in row 4.
    const int32_t price = titles[t + 1].m_nFameCost;
    if (fame < price)
        return PromotionCheck::kLacksFame;
    if (cost)
        *cost = price;
    return PromotionCheck::kPromote;
}

int32_t TitleTroops(int32_t title, const CTitleEntry (&titles)[kTitleRows])
{
    return title >= 0 && title < kTitleRows ? titles[title].m_nTroops : 0;
}
