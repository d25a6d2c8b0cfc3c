/*
 * Turns the places of the board, the warriors and the store table into prices, tolls, yields and
 * training gains. A shop formula resolves its cell to a place and its home city, looks the place's
 * kind up in g_storeTable, then combines the city's population level, scans of the district and
 * the keeper's attributes. Those inputs are read anew on each call, so a figure follows the board
 * as it stands, and the store table has to be loaded first. Only UpdatePlaceValues and
 * TrainAttribute change game state; the rest just compute.
 */
#include "game/economy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/board.h"
#include "game/data_tables.h"
#include "game/game.h"
#include "game/warrior.h"

namespace {

// The first matching row wins. Rows that the file did not fill keep kind 0, so looking up 0 can
// land on one of them.
const StoreRecord* FindStoreRow(Tag kind)
{
    for (const StoreRecord& row : g_storeTable)
        if (row.m_buildingKind == kind)
            return &row;
    return nullptr;
}

// The place at a cell and its home city; `home` is null when either is missing.
struct Site {
    Place* place = nullptr;
    Place* home = nullptr;
    // FindSite sets home only after it has found place, so testing home covers both pointers.
    explicit operator bool() const { return home != nullptr; }
};

Site FindSite(int32_t x, int32_t y)
{
    Site site;
    site.place = g_board.FindPlace(x, y);
    if (site.place)
        site.home = g_board.FindPlace(site.place->homeX, site.place->homeY);
    return site;
}

// The keeper (a shop's) or governor (a city's) of a place, or null.
const CWarrior* KeeperOf(const Place& place)
{
    // Keeper -1 means nobody; the upper bound keeps a stray id from indexing past g_warriors.
    return place.keeper >= 0 && place.keeper < kWarriorCount ? &g_warriors[place.keeper] : nullptr;
}

// Compares stored home cells, so cx, cy must be the exact home cell; another cell covered by the
// same city does not match.
bool InDistrict(const Place& place, int32_t cx, int32_t cy)
{
    return place.homeX == cx && place.homeY == cy;
}

template <class Predicate>
int32_t CountDistrict(int32_t cx, int32_t cy, Predicate keep)
{
    return int32_t(std::count_if(g_places.begin(), g_places.end(),
                                 [&](const Place& p) { return InDistrict(p, cx, cy) && keep(p); }));
}

// Sum of level + 1 over the district's places that pass.
template <class Predicate>
int32_t SumDistrictLevelsWhere(int32_t cx, int32_t cy, Predicate keep)
{
    int32_t sum = 0;
    // The + 1 makes a place of level 0 still count.
    for (const Place& p : g_places)
        if (InDistrict(p, cx, cy) && keep(p))
            sum += p.level + 1;
    return sum;
}

// Owner codes are lord id + 1 and 0 is unowned, so lordId -1 would count the unowned places.
template <class Predicate>
int32_t CountOwnedBy(int32_t lordId, Predicate keep)
{
    return int32_t(std::count_if(g_places.begin(), g_places.end(),
                                 [&](const Place& p) { return p.ownerCode == lordId + 1 && keep(p); }));
}

// Only the part of the attribute above 80 counts, so passing 0 for a missing governor equals
// passing 80. Level 50, attribute 90 and 2 places give (50 + 20 + 10) / 10 = 8. The cap of 9 is
// the only bound: a negative level can give a negative value.
int32_t AttributeValue(int32_t level, int32_t attribute, int32_t categoryCount)
{
    return std::min((level + Mul32(2, std::max(attribute - 80, 0)) + Mul32(5, categoryCount)) / 10, 9);
}

}  // namespace

// --- levels and curves ----------------------------------------------------------------------

int32_t GetPopulationLevel(int32_t population)
{
    int32_t level = 1;
    // The threshold moves by the current gap before the gap widens. Population 40000 passes 10000,
    // 20000 and 35000 and stops at 55000: level 4. The 64-bit threshold can step past the largest
    // int32_t population without overflow.
    for (int64_t threshold = 10000, gap = 10000; population >= threshold; threshold += gap, gap += 5000)
        ++level;
    return level;
}

int32_t GetCityLevel(int32_t population)
{
    int32_t level = 0;
    // The sixth threshold is 220000, above kPopulationCap, so a city at the cap reaches level 5.
    for (int64_t threshold = 20000, gap = 20000; population >= threshold && level < 6; threshold += gap, gap += 10000)
        ++level;
    return level;
}

int32_t FatigueFactor(int32_t fatigue)
{
    // The clamp keeps the square root's argument positive: it runs from 49 down to about 9.
    int32_t f = std::clamp(fatigue, 0, 200);
    // 0.2 and 49 are single-precision constants, 25 and 75 double, and the
    // whole expression is evaluated in double: 0.2f is a hair above 0.2, so
    // fatigue 65, 120, 165 and 200 fall just below a whole number (200 gives a
    // tiny negative). Rounding the product to float would lose that.
    double inner = double(49.0f) - double(0.2f) * double(f);
    // Fatigue 0 gives 25 x 7 - 75 = 100. Fatigue 120 lands just under 50 and truncates to 49; the
    // tiny negative at 200 truncates to 0.
    double condition = 25.0 * std::sqrt(inner) - 75.0;
    return int32_t(condition);
}

int32_t StockRiseCurve(int32_t x)
{
    // A negative x counts as 0 and gives 10. For x = 100 the terms are 154.17 - 370 + 307.08 + 10,
    // which truncates to 101.
    const double v = std::max(x, 0);
    const double curve = 0.0001541666 * v * v * v - 0.037 * v * v + 3.0708 * v + 10;
    // Far beyond any stock's move the cubic leaves the integers; it stays at the top.
    if (curve >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(curve);
}

int32_t CharmBonus(int32_t charm)
{
    return std::min(charm / 3, 40);
}

int32_t GetOwnerRelation(int32_t ownerCode, int32_t askerCode)
{
    // Tested first so that an unowned place gives 0 even to an asker whose code is 0.
    if (ownerCode == 0)
        return 0;
    return ownerCode == askerCode ? -1 : 1;
}

// --- the store table ------------------------------------------------------------------------

int32_t GetShopCategory(Tag kind)
{
    const StoreRecord* row = FindStoreRow(kind);
    // A missing kind needs -1 here, because 0 is kCategoryMilitary.
    return row ? row->m_nCategory : -1;
}

int32_t GetShopBaseValue(Tag kind)
{
    const StoreRecord* row = FindStoreRow(kind);
    // Base 0 makes the shop price 0, but the toll still keeps its level + 2 factor.
    return row ? row->m_nBaseValue : 0;
}

int32_t GetShopPerformance(Tag kind)
{
    const StoreRecord* row = FindStoreRow(kind);
    return row ? row->m_nPerformance : 0;
}

// --- counts and sums --------------------------------------------------------------------------

int32_t CountDistrictShops(int32_t cx, int32_t cy, int32_t withEmptyLots)
{
    // Special fields are not counted here, unlike in CountShopsOfLord.
    return CountDistrict(cx, cy, [&](const Place& p) {
        return p.kind == kPlaceShop && (withEmptyLots != 0 || p.subKind != kSubKindEmptyLot);
    });
}

int32_t CountDistrictBuiltShops(int32_t cx, int32_t cy)
{
    return CountDistrictShops(cx, cy, 0);
}

int32_t CountDistrictCategory(int32_t cx, int32_t cy, int32_t category)
{
    // Goes by subKind alone, whatever the place's kind. Category -1 would count the places whose
    // subKind is not in the table.
    return CountDistrict(cx, cy, [&](const Place& p) { return GetShopCategory(p.subKind) == category; });
}

int32_t SumDistrictLevels(int32_t cx, int32_t cy)
{
    return SumDistrictLevelsWhere(cx, cy, [](const Place&) { return true; });
}

int32_t SumOwnedDistrictLevels(int32_t x, int32_t y)
{
    const Place* place = g_board.FindPlace(x, y);
    if (!place)
        return 0;
    // When P is unowned, this sums the district's unowned places, which share owner code 0.
    return SumDistrictLevelsWhere(place->homeX, place->homeY,
                                  [&](const Place& p) { return p.ownerCode == place->ownerCode; });
}

int32_t CountSameCategory(int32_t x, int32_t y)
{
    const Place* place = g_board.FindPlace(x, y);
    if (!place)
        return 0;
    const int32_t category = GetShopCategory(place->subKind);
    // The scan meets P too, so a shop alone in its category gives 2.
    return 1 + CountDistrict(place->homeX, place->homeY,
                             [&](const Place& p) { return GetShopCategory(p.subKind) == category; });
}

int32_t CountCitiesOfLord(int32_t lordId)
{
    return CountOwnedBy(lordId, [](const Place& p) { return p.kind == kPlaceCity; });
}

int32_t CountShopsOfLord(int32_t lordId)
{
    return CountOwnedBy(lordId, [](const Place& p) {
        return (p.kind == kPlaceShop && p.subKind != kSubKindEmptyLot) || p.kind == kPlaceSpecialField;
    });
}

// --- city values ----------------------------------------------------------------------------------

int32_t GetMilitaryValue(int32_t cx, int32_t cy)
{
    const Place* city = g_board.FindPlace(cx, cy);
    if (!city)
        return 0;
    const int32_t n = CountDistrictCategory(cx, cy, kCategoryMilitary);
    // The two divisions truncate separately, and soldiers add at most 5, reached at 150. Level 40,
    // 2 military places and 100 soldiers give 50 / 10 + 3 = 8.
    return std::min((city->militaryLevel + Mul32(5, n)) / 10 + std::min(city->soldiers / 30, 5), 9);
}

int32_t GetPoliticalValue(int32_t cx, int32_t cy, int32_t politics)
{
    const Place* city = g_board.FindPlace(cx, cy);
    if (!city)
        return 0;
    return AttributeValue(city->politicsLevel, politics, CountDistrictCategory(cx, cy, kCategoryPolitical));
}

int32_t GetCommercialValue(int32_t cx, int32_t cy, int32_t commerce)
{
    const Place* city = g_board.FindPlace(cx, cy);
    if (!city)
        return 0;
    return AttributeValue(city->commerceLevel, commerce, CountDistrictCategory(cx, cy, kCategoryCommercial));
}

int32_t GetTourismValue(int32_t cx, int32_t cy, int32_t charm)
{
    const Place* city = g_board.FindPlace(cx, cy);
    if (!city)
        return 0;
    return AttributeValue(city->tourismLevel, charm, CountDistrictCategory(cx, cy, kCategoryTourism));
}

int32_t GetCategoryValue(int32_t x, int32_t y, int32_t politics, int32_t commerce, int32_t charm)
{
    const Site site = FindSite(x, y);
    if (!site)
        return 0;
    // The city formulas match districts by exact cell, so they get the home cell and not x, y.
    const int32_t cx = site.place->homeX, cy = site.place->homeY;
    switch (GetShopCategory(site.place->subKind)) {
    case kCategoryMilitary: return GetMilitaryValue(cx, cy);
    case kCategoryPolitical: return GetPoliticalValue(cx, cy, politics);
    case kCategoryCommercial: return GetCommercialValue(cx, cy, commerce);
    case kCategoryTourism: return GetTourismValue(cx, cy, charm);
    default: return -1;
    }
}

// --- shop figures -----------------------------------------------------------------------------

int32_t GetKeeperBonus(int32_t x, int32_t y, int32_t leadership, int32_t politics, int32_t commerce, int32_t charm)
{
    const Place* place = g_board.FindPlace(x, y);
    if (!place || place->keeper == -1)
        return 0;
    // The bonus is half the attribute that matches the shop's category; the caller supplies the
    // keeper's attributes.
    switch (GetShopCategory(place->subKind)) {
    case kCategoryMilitary: return leadership / 2;
    case kCategoryPolitical: return politics / 2;
    case kCategoryCommercial: return commerce / 2;
    case kCategoryTourism: return charm / 2;
    default: return -1;
    }
}

int32_t GetShopTurnover(int32_t x, int32_t y)
{
    const Site site = FindSite(x, y);
    if (!site)
        return 0;
    const Place& place = *site.place;
    const CWarrior* keeper = KeeperOf(place);
    // Without a valid keeper the attributes are 0, and the turnover rests on the city and the
    // shop's level.
    const int32_t leadership = keeper ? keeper->GetLeadership() : 0;
    const int32_t politics = keeper ? keeper->GetPolitics() : 0;
    const int32_t commerce = keeper ? keeper->GetCommerce() : 0;
    const int32_t charm = keeper ? keeper->GetCharm() : 0;
    const int32_t category = GetCategoryValue(x, y, politics, commerce, charm);
    const int32_t bonus = GetKeeperBonus(x, y, leadership, politics, commerce, charm);
    const int32_t L = GetPopulationLevel(site.home->population);
    const int32_t base = Mul32(3, bonus) + Mul32(10, L + Mul32(2, place.level + category) + 10);
    // Shops of one category dilute each other; as P counts itself, the divisor is at least 7.
    // Bonus 30, L 4, level 1 and category value 5 give a base of 90 + 10 x 26 = 350; performance
    // 20 with a count of 2 then gives 7000 / 7 = 1000.
    return Mul32(base, GetShopPerformance(place.subKind)) / (CountSameCategory(x, y) + 5);
}

int32_t GetShopIncome(int32_t x, int32_t y)
{
    return GetShopTurnover(x, y) / 2;
}

int32_t ComputeShopToll(int32_t x, int32_t y, int32_t politics, int32_t commerce, int32_t charm)
{
    const Site site = FindSite(x, y);
    if (!site)
        return 0;
    const Place& place = *site.place;
    const int32_t L = GetPopulationLevel(site.home->population);
    const int32_t worth = SumOwnedDistrictLevels(x, y) + GetCategoryValue(x, y, politics, commerce, charm) + L + 10;
    // Dividing last keeps the precision. Worth 20, level 1, base value 5 and land price 10 give 20
    // x 8 x 10 / 5 = 320.
    return Mul32(worth, place.level + GetShopBaseValue(place.subKind) + 2, site.home->landPrice) / 5;
}

int32_t GetShopToll(int32_t x, int32_t y)
{
    const Place* place = g_board.FindPlace(x, y);
    const CWarrior* keeper = place ? KeeperOf(*place) : nullptr;
    // A missing place also comes this way, and ComputeShopToll returns 0 for it.
    if (!keeper)
        return ComputeShopToll(x, y, 0, 0, 0);
    return ComputeShopToll(x, y, keeper->GetPolitics(), keeper->GetCommerce(), keeper->GetCharm());
}

// --- city figures ---------------------------------------------------------------------------------

int32_t GetCityToll(int32_t cx, int32_t cy, int32_t politics, int32_t commerce, int32_t charm)
{
    const Place* city = g_board.FindPlace(cx, cy);
    if (!city)
        return 0;
    const int32_t values = GetPoliticalValue(cx, cy, politics) + GetCommercialValue(cx, cy, commerce) +
                           GetTourismValue(cx, cy, charm) + GetMilitaryValue(cx, cy);
    // Unlike a shop's toll, this sums the levels of the whole district, whoever owns the places.
    const int32_t worth = values + SumDistrictLevels(cx, cy) + GetPopulationLevel(city->population);
    return Mul32(worth, city->level + 1, city->landPrice) / 2;
}

int32_t GetCityTreasuryYield(int32_t cx, int32_t cy)
{
    const Place* city = g_board.FindPlace(cx, cy);
    // The added constants give even an empty city of finance level 0 a yield: 40000 x 20 / 50000 =
    // 16.
    return city ? Mul32(city->population + 40000, city->financeLevel + 20) / 50000 : 0;
}

int32_t GetCityFoodYield(int32_t cx, int32_t cy)
{
    const Place* city = g_board.FindPlace(cx, cy);
    return city ? Mul32(city->population + 150000, city->farmingLevel + 5) / 50000 : 0;
}

int32_t GetCitySoldierYield(int32_t cx, int32_t cy)
{
    const Place* city = g_board.FindPlace(cx, cy);
    // Population level 4 and military level 29 give 14 x 30 / 30 = 14.
    return city ? Mul32(GetPopulationLevel(city->population) + 10, city->militaryLevel + 1) / 30 : 0;
}

int32_t GetCityPopulationGrowth(int32_t cx, int32_t cy, int32_t politics, int32_t commerce, int32_t charm)
{
    const Place* city = g_board.FindPlace(cx, cy);
    if (!city)
        return 0;
    // Politics helps twice, in the factor and in the divisor, while a higher military value slows
    // growth.
    const int32_t pol = GetPoliticalValue(cx, cy, politics);
    const int32_t com = GetCommercialValue(cx, cy, commerce);
    const int32_t tour = GetTourismValue(cx, cy, charm);
    const int32_t mil = GetMilitaryValue(cx, cy);
    // Above 400 for the levels a game makes; levels or soldiers made negative
    // by a file could bring it to 0 or below, which counts as 1.
    const int32_t divisor = std::max(500 - pol - com - tour + mil - CharmBonus(charm), 1);
    // Population 35000, values 8, 5, 5 and military 2, with charm 90, give 50000 x 10 / 454 + 200
    // = 1301. The cap is not applied here but in UpdatePlaceValues.
    return Mul32(city->population + 15000, pol + 2) / divisor + 200;
}

// --- prices -----------------------------------------------------------------------------------------

int32_t GetLandPrice(int32_t x, int32_t y, int32_t askerCode)
{
    const Site site = FindSite(x, y);
    if (!site)
        return 0;
    const Place& city = *site.home;
    const int32_t n = CountDistrictBuiltShops(site.place->homeX, site.place->homeY);
    // The relation is to the city's owner, not the place's. With 3 built shops, L 4 and land price
    // 20, an asker who owns the city gets 950 and a rival 1150.
    const int32_t r = GetOwnerRelation(city.ownerCode, askerCode);
    const int32_t L = GetPopulationLevel(city.population);
    return Mul32(n + Mul32(2, r + L) + 10, city.landPrice, 5) / 2;
}

int32_t GetShopPrice(int32_t x, int32_t y)
{
    const Site site = FindSite(x, y);
    if (!site)
        return -1;
    // The place's own level plays no part. Base value 10 at population level 4 costs 10 x 24 x 12
    // = 2880.
    return Mul32(GetShopBaseValue(site.place->subKind), GetPopulationLevel(site.home->population) + 20, 12);
}

int32_t GetShopPriceOfKind(int32_t x, int32_t y, Tag kind)
{
    const Site site = FindSite(x, y);
    if (!site)
        return 0;
    return Mul32(GetShopBaseValue(kind), GetPopulationLevel(site.home->population) + 20, 12);
}

int32_t GetUpgradePrice(int32_t x, int32_t y)
{
    // On a cell without a site, -1 / 3 truncates to 0, so the error value of GetShopPrice does not
    // come through.
    return GetShopPrice(x, y) / 3;
}

int32_t GetRebuildPrice(int32_t x, int32_t y, Tag kind)
{
    // A third of the present kind's price is credited. Going from base value 10 to 2 at population
    // level 4 gives 576 - 960 = -384.
    return GetShopPriceOfKind(x, y, kind) - GetShopPrice(x, y) / 3;
}

int32_t CGame::GetPurchasePrice(int32_t x, int32_t y)
{
    const Site site = FindSite(x, y);
    if (!site)
        return 0;
    const int32_t a = GetLandPrice(x, y, LordCode(GetCurrentPlayer()));
    const int32_t b = GetShopPrice(x, y);
    const int32_t c = GetShopToll(x, y);
    // Tested before ownership, so an empty lot costs the shop price alone even when a lord owns
    // it.
    if (site.place->subKind == kSubKindEmptyLot)
        return b;
    if (site.place->ownerCode == 0)
        return a + b;
    // Land 1150, shop 2880 and toll 320 cost 4030 unowned and 8060 + 320 = 8380 owned.
    return Mul32(2, a + b) + c;
}

int32_t CGame::GetLandPriceFor(int32_t x, int32_t y)
{
    const Site site = FindSite(x, y);
    if (!site)
        return 0;
    const int32_t a = GetLandPrice(x, y, LordCode(GetCurrentPlayer()));
    // The doubling depends on the place's own owner, while the relation inside a depends on the
    // city's.
    return site.place->ownerCode == 0 ? a : Mul32(2, a);
}

void CGame::UpdatePlaceValues()
{
    for (Place& place : g_places) {
        // Each turnover scans all places for its district, so the cost of this pass grows with the
        // square of their number.
        if (place.kind == kPlaceCity)
            place.population = std::min(place.population, kPopulationCap);
        else if (place.kind == kPlaceShop || place.kind == kPlaceSpecialField)
            place.turnover = GetShopTurnover(place.x, place.y);
    }
}

// --- training -----------------------------------------------------------------------------------

int32_t TrainAttributeGain(Tag expKey, int32_t warriorId)
{
    const Tag* key = std::find(std::begin(kExpKeys), std::end(kExpKeys), expKey);
    if (key == std::end(kExpKeys) || warriorId < 0 || warriorId >= kWarriorCount)
        return 0;
    // The key's position serves as the attribute index, so kExpKeys must keep the order of m_base
    // and GetAttribute.
    const int32_t attribute = int32_t(key - std::begin(kExpKeys));
    const CWarrior& warrior = g_warriors[warriorId];
    // The ceiling is 125 percent of the base plus 5: base 80 and current 90 leave 100 - 90 + 5 =
    // 15.
    return std::max(Mul32(5, warrior.m_base[attribute]) / 4 - warrior.GetAttribute(attribute) + 5, 0);
}

int32_t TrainAttribute(Tag expKey, int32_t amount, int32_t warriorId)
{
    if (warriorId < 0 || warriorId >= kWarriorCount)
        return 0;
    CWarrior& warrior = g_warriors[warriorId];
    const int32_t room = TrainAttributeGain(expKey, warriorId);
    // Room counts squared, so training slows sharply near the ceiling, and the + 1 keeps it from
    // stopping there. Fatigue 0, room 15 and amount 10 give 1 + 110 x 16 x 16 x 10 / 25000 = 12;
    // amount -10 gives 1 - 11 = -10.
    const int32_t gain = 1 + Mul32(FatigueFactor(warrior.m_nFatigue) + 10, room + 1, room + 1, amount) / 25000;
    warrior.AddByKey(expKey, gain);
    return gain;
}
