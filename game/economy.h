// The economy formulas: prices, tolls, incomes, yields and growth, computed in
// 32-bit integers (products before divisions, truncation toward zero) so that
// every machine of a network game gets the same figures.
//
// Most are functions of a board cell: P is the place covering the cell and C
// its home city, the place at P's home cell. A cell with no place, or a place
// whose home cell holds none, gives 0 (GetShopPrice gives -1). City formulas
// take the city's own cell.
#pragma once

#include <cstdint>

#include "base/tag.h"

// a x b x ... as 32-bit values: the product wraps the same way on every
// machine and under every compiler flag.
constexpr int32_t Mul32(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) * uint32_t(b));
}
template <class... Rest>
constexpr int32_t Mul32(int32_t a, int32_t b, Rest... rest)
{
    return Mul32(Mul32(a, b), int32_t(rest)...);
}

// Cities grow to this population at most.
inline constexpr int32_t kPopulationCap = 200000;

// --- levels and curves ---------------------------------------------------------------
// 1 below 10000, one more at each of 10000, 20000, 35000, 55000, ... (the gap grows by 5000).
int32_t GetPopulationLevel(int32_t population);
// 0 below 20000, one more at each of 20000, 40000, 70000, 110000, ... (the gap grows by 10000), at most 6.
int32_t GetCityLevel(int32_t population);
// A warrior's condition 0..100 from his fatigue (100 rested, 0 at fatigue 200).
int32_t FatigueFactor(int32_t fatigue);
// Damping of the stock market's rises.
int32_t StockRiseCurve(int32_t x);
// charm / 3, at most 40.
int32_t CharmBonus(int32_t charm);
// 0 for an unowned place, -1 when the asker owns it, else 1 (codes are lord id + 1).
int32_t GetOwnerRelation(int32_t ownerCode, int32_t askerCode);

// --- the store table; a kind not in it: category -1, base value 0, performance 0 ---
int32_t GetShopCategory(Tag kind);
int32_t GetShopBaseValue(Tag kind);
int32_t GetShopPerformance(Tag kind);

// --- counts and sums ---------------------------------------------------------------------
// The district of a city: every place whose home cell is the city's cell, the city included.
int32_t CountDistrictShops(int32_t cx, int32_t cy, int32_t withEmptyLots);
int32_t CountDistrictBuiltShops(int32_t cx, int32_t cy);
int32_t CountDistrictCategory(int32_t cx, int32_t cy, int32_t category);
int32_t SumDistrictLevels(int32_t cx, int32_t cy);
// Sum of level + 1 over the places of P's district owned as P is (P included).
int32_t SumOwnedDistrictLevels(int32_t x, int32_t y);
// 1 + the places of P's district whose kind has P's category (P included).
int32_t CountSameCategory(int32_t x, int32_t y);
// Cities owned by a lord.
int32_t CountCitiesOfLord(int32_t lordId);
// Built shops and special fields owned by a lord.
int32_t CountShopsOfLord(int32_t lordId);

// --- city values 0..9 ----------------------------------------------------------------------
int32_t GetMilitaryValue(int32_t cx, int32_t cy);
int32_t GetPoliticalValue(int32_t cx, int32_t cy, int32_t politics);
int32_t GetCommercialValue(int32_t cx, int32_t cy, int32_t commerce);
int32_t GetTourismValue(int32_t cx, int32_t cy, int32_t charm);
// The value of C matching P's category; -1 for a kind of no category.
int32_t GetCategoryValue(int32_t x, int32_t y, int32_t politics, int32_t commerce, int32_t charm);

// --- shop figures (a shop or special field) --------------------------------------------
int32_t GetKeeperBonus(int32_t x, int32_t y, int32_t leadership, int32_t politics, int32_t commerce, int32_t charm);
int32_t GetShopTurnover(int32_t x, int32_t y);
// What the place pays each round, to its owner and to its home city.
int32_t GetShopIncome(int32_t x, int32_t y);
int32_t ComputeShopToll(int32_t x, int32_t y, int32_t politics, int32_t commerce, int32_t charm);
int32_t GetShopToll(int32_t x, int32_t y);

// --- city figures (callers pass the governor's effective attributes, or 0) ----------
int32_t GetCityToll(int32_t cx, int32_t cy, int32_t politics, int32_t commerce, int32_t charm);
int32_t GetCityTreasuryYield(int32_t cx, int32_t cy);
int32_t GetCityFoodYield(int32_t cx, int32_t cy);
int32_t GetCitySoldierYield(int32_t cx, int32_t cy);
int32_t GetCityPopulationGrowth(int32_t cx, int32_t cy, int32_t politics, int32_t commerce, int32_t charm);

// --- prices ---------------------------------------------------------------------------------
int32_t GetLandPrice(int32_t x, int32_t y, int32_t askerCode);
int32_t GetShopPrice(int32_t x, int32_t y);
int32_t GetShopPriceOfKind(int32_t x, int32_t y, Tag kind);
int32_t GetUpgradePrice(int32_t x, int32_t y);
// Negative when the new kind is cheap enough: the rebuild refunds the difference.
int32_t GetRebuildPrice(int32_t x, int32_t y, Tag kind);

// --- training --------------------------------------------------------------------------------
// The room to grow of the attribute an experience key (武經..鬥經) names; 0 for any other key.
int32_t TrainAttributeGain(Tag expKey, int32_t warriorId);
// Trains the attribute by an amount (negative trains it down); returns the experience given.
int32_t TrainAttribute(Tag expKey, int32_t amount, int32_t warriorId);
