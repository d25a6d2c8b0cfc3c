#include <gtest/gtest.h>

#include <functional>

#include "game/economy.h"
#include "tests/game/economy_fixture.h"

using namespace economy_test;

TEST(EconomyCurves, LevelsCurvesAndRelations)
{
    const struct {
        int32_t population, populationLevel, cityLevel;
    } levels[] = {{9999, 1, 0}, {10000, 2, 0}, {19999, 2, 0}, {20000, 3, 1}, {200000, 9, 5}, {-5, 1, 0},
                  {220000, 9, 6}, {2000000000, 894, 6}};
    for (const auto& c : levels) {
        EXPECT_EQ(GetPopulationLevel(c.population), c.populationLevel) << c.population;
        EXPECT_EQ(GetCityLevel(c.population), c.cityLevel) << c.population;
    }

    const std::pair<int32_t, int32_t> curve[] = {{0, 10},    {10, 37},   {50, 90}, {100, 101},
                                                 {150, 158}, {200, 377}, {-40, 10}};
    for (auto [x, value] : curve)
        EXPECT_EQ(StockRiseCurve(x), value) << x;
    EXPECT_EQ(StockRiseCurve(INT32_MAX), INT32_MAX);

    EXPECT_EQ(CharmBonus(119), 39);
    EXPECT_EQ(CharmBonus(120), 40);
    EXPECT_EQ(CharmBonus(300), 40);

    EXPECT_EQ(GetOwnerRelation(0, 1), 0);
    EXPECT_EQ(GetOwnerRelation(1, 1), -1);
    EXPECT_EQ(GetOwnerRelation(2, 1), 1);

    EXPECT_EQ(Mul32(65536, 65536), 0);
    EXPECT_EQ(Mul32(16, 100000000, 5), -589934592);
}

TEST_F(SmallBoard, StoreLookupsAndDistrictCounts)
{
    EXPECT_EQ(GetShopCategory(kWine), 2);
    EXPECT_EQ(GetShopBaseValue(kGambling), 40);
    EXPECT_EQ(GetShopPerformance(kWeapons), 12);
    // Kinds without a row (the empty lot, a city) match no category.
    for (Tag kind : {kSubKindEmptyLot, kPlaceCity}) {
        EXPECT_EQ(GetShopCategory(kind), -1);
        EXPECT_EQ(GetShopBaseValue(kind), 0);
        EXPECT_EQ(GetShopPerformance(kind), 0);
    }

    EXPECT_EQ(CountDistrictShops(0, 0, 1), 3);
    EXPECT_EQ(CountDistrictShops(0, 0, 0), 2);
    EXPECT_EQ(CountDistrictBuiltShops(0, 0), 2);
    EXPECT_EQ(CountDistrictCategory(0, 0, kCategoryMilitary), 1);
    EXPECT_EQ(CountDistrictCategory(0, 0, kCategoryPolitical), 0);
    EXPECT_EQ(SumDistrictLevels(0, 0), 3 + 2 + 1 + 1 + 3);
    // A city alone: its own level + 1 and no shops.
    EXPECT_EQ(SumDistrictLevels(10, 10), 1);
    EXPECT_EQ(CountDistrictShops(10, 10, 1), 0);
    // Owned: the city and S1; unowned: S2 and the lot.
    EXPECT_EQ(SumOwnedDistrictLevels(kS1.x, kS1.y), 5);
    EXPECT_EQ(SumOwnedDistrictLevels(kS2.x, kS2.y), 2);
    EXPECT_EQ(CountSameCategory(kS1.x, kS1.y), 2);
    EXPECT_EQ(CountCitiesOfLord(1), 1);
    EXPECT_EQ(CountShopsOfLord(0), 1);
    EXPECT_EQ(CountShopsOfLord(1), 1);  // the venue
}

// Every formula on the small board. Hand-computed: city A has the values
// military 6, political 5, commercial 4, tourism 2 with attributes 0; S1's
// keeper has leadership 60, politics 50, commerce 70, charm 90.
TEST_F(SmallBoard, FormulaTable)
{
    const struct {
        const char* what;
        std::function<int32_t()> formula;
        int32_t expected;
    } cases[] = {
        {"military", [] { return GetMilitaryValue(0, 0); }, 6},
        {"political", [] { return GetPoliticalValue(0, 0, 0); }, 5},
        {"political, politics 100", [] { return GetPoliticalValue(0, 0, 100); }, 9},
        {"commercial", [] { return GetCommercialValue(0, 0, 70); }, 4},
        {"tourism, charm 90", [] { return GetTourismValue(0, 0, 90); }, 4},
        {"category value of S2", [] { return GetCategoryValue(4, 0, 0, 0, 0); }, 4},
        {"category value of the lot", [] { return GetCategoryValue(5, 0, 0, 0, 0); }, -1},
        {"keeper bonus of S1", [] { return GetKeeperBonus(3, 0, 60, 50, 70, 90); }, 30},
        {"keeper bonus, negative", [] { return GetKeeperBonus(3, 0, -7, 0, 0, 0); }, -3},
        {"keeperless bonus", [] { return GetKeeperBonus(4, 0, 60, 50, 70, 90); }, 0},
        {"turnover S1", [] { return GetShopTurnover(3, 0); }, 4320 / 7},
        {"turnover S2, no keeper", [] { return GetShopTurnover(4, 0); }, 420},
        {"turnover of the venue", [] { return GetShopTurnover(6, 0); }, 420},
        {"income S1", [] { return GetShopIncome(3, 0); }, 308},
        {"toll S1", [] { return GetShopToll(3, 0); }, 1584},
        {"toll S2, no keeper", [] { return GetShopToll(4, 0); }, 646},
        {"toll of the venue", [] { return GetShopToll(6, 0); }, 1584},
        {"city toll", [] { return GetCityToll(0, 0, 0, 0, 0); }, 450},
        {"treasury yield", [] { return GetCityTreasuryYield(0, 0); }, 60},
        {"food yield", [] { return GetCityFoodYield(0, 0); }, 68},
        {"soldier yield", [] { return GetCitySoldierYield(0, 0); }, 11},
        {"population growth", [] { return GetCityPopulationGrowth(0, 0, 0, 0, 0); }, 694},
        {"land price, own city", [] { return GetLandPrice(4, 0, 1); }, 400},
        {"land price, another's city", [] { return GetLandPrice(4, 0, 2); }, 500},
        {"shop price S1", [] { return GetShopPrice(3, 0); }, 8280},
        {"shop price of the lot", [] { return GetShopPrice(5, 0); }, 0},
        {"upgrade S1", [] { return GetUpgradePrice(3, 0); }, 2760},
        {"rebuild S1 to wine", [] { return GetRebuildPrice(3, 0, kWine); }, 1380},
        {"rebuild S1 to tea, a refund", [] { return GetRebuildPrice(3, 0, kTeaHouse); }, -1380},
        // No home city, or no place at all.
        {"road: turnover", [] { return GetShopTurnover(8, 8); }, 0},
        {"road: toll", [] { return GetShopToll(8, 8); }, 0},
        {"road: category value", [] { return GetCategoryValue(8, 8, 0, 0, 0); }, 0},
        {"road: land price", [] { return GetLandPrice(8, 8, 1); }, 0},
        {"road: shop price", [] { return GetShopPrice(8, 8); }, -1},
        {"road: price of a kind", [] { return GetShopPriceOfKind(8, 8, kWine); }, 0},
        {"nowhere: shop price", [] { return GetShopPrice(15, 15); }, -1},
        {"nowhere: toll", [] { return GetShopToll(15, 15); }, 0},
        {"nowhere: city toll", [] { return GetCityToll(15, 15, 0, 0, 0); }, 0},
        {"nowhere: growth", [] { return GetCityPopulationGrowth(15, 15, 0, 0, 0); }, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.formula(), c.expected) << c.what;
}

TEST_F(SmallBoard, PurchasePricesForTheCurrentLord)
{
    EXPECT_EQ(game->GetPurchasePrice(kS2.x, kS2.y), 400 + 4140);            // unowned: land and shop
    EXPECT_EQ(game->GetPurchasePrice(kS1.x, kS1.y), 2 * (400 + 8280) + 1584);  // owned: twice, plus the toll
    EXPECT_EQ(game->GetLandPriceFor(kS2.x, kS2.y), 400);
    EXPECT_EQ(game->GetLandPriceFor(kS1.x, kS1.y), 800);
    // An empty lot costs its shop price alone, whoever owns it.
    EXPECT_EQ(game->GetPurchasePrice(kLot.x, kLot.y), 0);
    At(kLot).ownerCode = 2;
    EXPECT_EQ(game->GetPurchasePrice(kLot.x, kLot.y), 0);
    EXPECT_EQ(game->GetPurchasePrice(kRoad.x, kRoad.y), 0);
    // Player 1's lord pays the other lord's city price.
    game->m_nCurrentPlayer = 1;
    EXPECT_EQ(game->GetLandPriceFor(kS2.x, kS2.y), 500);
}

TEST_F(SmallBoard, ProductsWrapAndDivisorsStayPositive)
{
    At(kCityA).landPrice = 100000000;
    EXPECT_EQ(GetLandPrice(kS2.x, kS2.y, 1), -294967296);

    // Levels made negative by a file would bring the growth divisor to 0.
    Place& b = At(kCityB);
    b.militaryLevel = -5000;
    EXPECT_EQ(GetMilitaryValue(kCityB.x, kCityB.y), -500);
    EXPECT_EQ(GetCityPopulationGrowth(kCityB.x, kCityB.y, 0, 0, 0), (9999 + 15000) * 2 + 200);
}

TEST_F(SmallBoard, TrainingGrowsTheRoomLeft)
{
    CWarrior& w = g_warriors[30];
    w.m_base[kPolitics] = 40;
    // Room (5 x 40) / 4 - 40 + 5 = 15; at fatigue 0: 1 + (110 x 16 x 16 x 8) / 25000 = 10.
    EXPECT_EQ(TrainAttributeGain("政經"_tag, 30), 15);
    EXPECT_EQ(TrainAttribute("政經"_tag, 8, 30), 10);
    EXPECT_EQ(w.m_exp[kPolitics], 10);
    // Trained down: 1 + (-225280 / 25000) = -8.
    EXPECT_EQ(TrainAttribute("政經"_tag, -8, 30), -8);
    EXPECT_EQ(w.m_exp[kPolitics], 2);
    w.m_inc[kPolitics] = 60;  // far above the base: no room
    EXPECT_EQ(TrainAttributeGain("政經"_tag, 30), 0);
    EXPECT_EQ(TrainAttributeGain("總經"_tag, 30), 0);
    EXPECT_EQ(TrainAttribute("政經"_tag, 8, 500), 0);
}

TEST_F(SmallBoard, PlaceValuesCapPopulationsAndStoreTurnovers)
{
    At(kCityB).population = 250000;
    game->UpdatePlaceValues();
    EXPECT_EQ(At(kCityB).population, kPopulationCap);
    EXPECT_EQ(At(kCityA).population, 20000);
    EXPECT_EQ(At(kS1).turnover, 4320 / 7);
    EXPECT_EQ(At(kVenue).turnover, 420);
    EXPECT_EQ(At(kRoad).turnover, 0);
}
