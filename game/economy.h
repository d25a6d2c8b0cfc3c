// The economy formulas: prices, tolls, incomes, yields and growth, computed in
// 32-bit integers (products before divisions, truncation toward zero) so that
// every machine of a network game gets the same figures.
#pragma once

#include <cstdint>

// A warrior's condition 0..100 from his fatigue (100 rested, 0 at fatigue 200).
int32_t FatigueFactor(int32_t fatigue);

// Cities owned by a lord.
int32_t CountCitiesOfLord(int32_t lordId);
// Built shops and special fields owned by a lord.
int32_t CountShopsOfLord(int32_t lordId);

// The district and shop figures the route finder scores with.
int32_t SumDistrictLevels(int32_t cx, int32_t cy);
int32_t GetShopPrice(int32_t x, int32_t y);
int32_t GetShopToll(int32_t x, int32_t y);
