/*
 * Checks the rules for a warrior's growth, fighting strength, price, pay and posts, and the
 * fatigue curve and holdings counts they draw on. Most tests fill a few fields of a fresh
 * CWarrior, call a method and compare the result with a number worked out by hand, where the point
 * at which a fraction is cut matters. Levels, hire prices and counts also read global tables,
 * which each test fills before the call and does not restore. A post is recorded twice, as the
 * warrior's pointer to the place and as his id in one of its seats, so the post tests set both
 * sides.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/board.h"
#include "game/data_tables.h"
#include "game/economy.h"
#include "game/lord_codes.h"
#include "game/player.h"
#include "game/warrior.h"

namespace {

// Builds an item that counts as worn. Wear over maximum wear is the share of the value that a
// weapon or bow gives.
CItemRecord Equipment(Tag attribute, int32_t value, int32_t wear, int32_t maxWear)
{
    CItemRecord item;
    item.m_present = 1;
    item.m_attribute = attribute;
    item.m_value = value;
    item.m_wear = wear;
    item.m_maxWear = maxWear;
    return item;
}

// The owner code is the lord's index plus one, and 0 means no owner: code 3 belongs to lord 2.
Place MakePlace(Tag kind, int32_t ownerCode)
{
    Place place{};
    place.kind = kind;
    // A shop gets a trade as its sub-kind so that it does not pass for an empty lot.
    place.subKind = kind == kPlaceShop ? "武器"_tag : kind;
    place.ownerCode = ownerCode;
    // -1 marks an empty seat; the zero left by Place{} would be a warrior's id.
    place.keeper = place.officer1 = place.officer2 = -1;
    return place;
}

}  // namespace

TEST(Warrior, ExperienceRollsOverOncePerCall)
{
    struct Case {
        int32_t counter, amount, expectCounter, expectIncrement;
    };
    // A total of 100 or more gives up 100 for one increment, and a negative total borrows 100 for
    // one. This happens once a call: 0 + 250 leaves 150 with an increment of 1, and 10 - 210 =
    // -200 becomes -100 with -1.
    const Case cases[] = {
        {0, 150, 50, 1}, {0, -1, 99, -1}, {50, 49, 99, 0}, {50, 50, 0, 1},
        {0, 250, 150, 1}, {10, -10, 0, 0}, {0, 0, 0, 0},  {10, -210, -100, -1},
    };
    for (const Case& c : cases) {
        CWarrior w;
        w.m_exp[kMartial] = c.counter;
        w.AddMartialExp(c.amount);
        EXPECT_EQ(w.m_exp[kMartial], c.expectCounter) << c.counter << " + " << c.amount;
        EXPECT_EQ(w.m_inc[kMartial], c.expectIncrement) << c.counter << " + " << c.amount;
    }
    CWarrior w;
    w.AddMartialExp(150);
    // Adding 0 to a counter already within 0 to 99 changes nothing.
    w.AddMartialExp(0);
    EXPECT_EQ(w.m_exp[kMartial], 50);
    EXPECT_EQ(w.m_inc[kMartial], 1);
}

TEST(Warrior, EachExperienceKeyFeedsItsOwnAttribute)
{
    for (int32_t k = 0; k < kAttributeCount; ++k) {
        CWarrior w;
        w.AddByKey(kExpKeys[k], 120);
        // All attributes are looked at, so a key that also fed a neighbour would fail here. The
        // 120 points become one increment and 20 left over.
        for (int32_t j = 0; j < kAttributeCount; ++j) {
            EXPECT_EQ(w.m_inc[j], j == k ? 1 : 0);
            EXPECT_EQ(w.m_exp[j], j == k ? 20 : 0);
        }
    }
    CWarrior w;
    // 0 - 1 borrows 100, which leaves 99 and takes one increment away.
    w.AddSpiritExp(-1);
    EXPECT_EQ(w.m_inc[kSpirit], -1);
    EXPECT_EQ(w.m_exp[kSpirit], 99);
}

TEST(Warrior, LevelRisesOnlyWhenExperienceExceedsTheNeed)
{
    // Entry n is what a warrior of level n must exceed to reach level n + 1.
    g_levelTable[0].m_nExpNeeded = 100;
    g_levelTable[1].m_nExpNeeded = 100;
    g_levelTable[2].m_nExpNeeded = -1;
    g_levelTable[3].m_nExpNeeded = 999;

    CWarrior w;
    // Exactly 100 is not enough; the next point makes 101, and paying 100 leaves 1.
    w.AddTotalExp(100);
    EXPECT_EQ(w.m_nLevel, 0);
    EXPECT_EQ(w.m_nTotalExp, 100);
    w.AddTotalExp(1);
    EXPECT_EQ(w.m_nLevel, 1);
    EXPECT_EQ(w.m_nTotalExp, 1);
    // At most one level a call; the surplus stays.
    w.AddByKey(kKeyTotalExp, 350);
    // 1 + 350 = 351, less the 100 needed at level 1, leaves 251.
    EXPECT_EQ(w.m_nLevel, 2);
    EXPECT_EQ(w.m_nTotalExp, 251);
    // -1 and 999 mark levels that cannot be left.
    w.AddTotalExp(1000);
    EXPECT_EQ(w.m_nLevel, 2);
    // The 1000 points are not stored either: at such a level the total stands still.
    EXPECT_EQ(w.m_nTotalExp, 251);
    w.m_nLevel = 3;
    w.AddTotalExp(1000);
    EXPECT_EQ(w.m_nLevel, 3);

    // Levels outside 0..8 (from a file) are brought back and start again.
    for (int32_t level : {9, 250, -1, -70000}) {
        CWarrior out;
        out.m_nLevel = level;
        out.m_nTotalExp = 40;
        out.AddTotalExp(5);
        // Levels above the range become kMaxLevel and negative ones 0. Both the 40 points held and
        // the 5 added are lost.
        EXPECT_EQ(out.m_nLevel, level > 0 ? kMaxLevel : 0);
        EXPECT_EQ(out.m_nTotalExp, 0);
    }
}

TEST(Warrior, AddByKeyKeepsLifeAndFatigueInBounds)
{
    CWarrior w;
    w.m_nLife = 100;
    w.AddByKey(kKeyLife, 500);
    EXPECT_EQ(w.m_nLife, 200);
    w.m_nFatigue = 10;
    w.AddByKey(kKeyFatigue, -30);
    EXPECT_EQ(w.m_nFatigue, 0);
    w.AddByKey(kKeyFatigue, 500);
    EXPECT_EQ(w.m_nFatigue, 100);
    w.AddByKey(kKeyLife, -250);
    EXPECT_EQ(w.m_nLife, -50);  // no lower bound on life

    // Base attributes and records do not change; the clamps apply whatever the Tag.
    CWarrior v;
    v.m_base[kMartial] = 40;
    // Life and fatigue start outside their bounds, so the next two calls show that even a key
    // which adds nothing pulls them back to 200 and 0.
    v.m_nLife = 260;
    v.m_nFatigue = -5;
    v.AddByKey("武藝"_tag, 5);
    v.AddByKey("單勝"_tag, 5);
    EXPECT_EQ(v.m_base[kMartial], 40);
    EXPECT_EQ(v.m_record[0], 0);
    EXPECT_EQ(v.m_nLife, 200);
    EXPECT_EQ(v.m_nFatigue, 0);
    // Increments have no bound.
    v.AddByKey("魅增"_tag, -300);
    EXPECT_EQ(v.m_inc[kCharm], -300);
}

TEST(Warrior, FieldsByKeyAreTyped)
{
    CWarrior w;
    w.m_strName = "趙甲"_b5;
    w.m_base[kCommerce] = 55;
    w.m_inc[kCommerce] = 5;
    w.m_nTitle = 2;
    w.m_record[4] = 3;

    // A field comes back as text or as a number, with the other pointer null, and converts to
    // false when the key finds nothing.
    WarriorField name = w.GetFieldByKey(kKeyName);
    ASSERT_TRUE(name.text);
    EXPECT_EQ(name.number, nullptr);
    EXPECT_EQ(*name.text, std::string("趙甲"_b5));

    struct Case {
        Tag key;
        int32_t* field;
    };
    const Case direct[] = {{"商業"_tag, &w.m_base[kCommerce]}, {"商增"_tag, &w.m_inc[kCommerce]},
                           {"商經"_tag, &w.m_exp[kCommerce]}, {"總經"_tag, &w.m_nTotalExp},
                           {"生命"_tag, &w.m_nLife},         {"疲勞"_tag, &w.m_nFatigue},
                           {"作敗"_tag, &w.m_record[4]}};
    for (const Case& c : direct) {
        WarriorField f = w.GetFieldByKey(c.key);
        // Compares addresses, not values: the result points at the warrior's own field.
        EXPECT_EQ(f.number, c.field) << TagToString(c.key);
        EXPECT_EQ(f.text, nullptr);
    }

    // No field holds this value; it is worked out as base 55 plus increment 5, with no equipment
    // worn. The salary below is worked out as well, so only the values are compared.
    WarriorField effective = w.GetFieldByKey("商目"_tag);
    ASSERT_TRUE(effective.number);
    EXPECT_EQ(*effective.number, 60);
    WarriorField salary = w.GetFieldByKey(kKeySalary);
    ASSERT_TRUE(salary.number);
    EXPECT_EQ(*salary.number, 30);  // (no post 0 + title 2 + 1) x 10

    EXPECT_FALSE(w.GetFieldByKey("主銀"_tag));
    EXPECT_FALSE(w.GetFieldByKey(0));
}

TEST(Warrior, EquipmentBonusScalesWeaponAndBowByWear)
{
    CWarrior w;
    w.m_base[kMartial] = 50;
    w.m_inc[kMartial] = 3;
    w.m_equip[kEquipWeapon] = Equipment("武增"_tag, 10, 55, 100);   // 5.5 -> 5
    w.m_equip[kEquipBow] = Equipment("武增"_tag, 9, 1, 2);          // 4.5 -> 4
    w.m_equip[kEquipArmour] = Equipment("武增"_tag, 7, 0, 0);       // whole
    // Each item is cut to a whole number before adding: 5 + 4 + 7 = 16, whereas cutting only the
    // sum of 5.5, 4.5 and 7 would give 17.
    EXPECT_EQ(w.GetEquipmentBonus("武增"_tag), 16);
    EXPECT_EQ(w.GetMartial(), 16 + 3 + 50);
    // Only items made for the attribute asked about are counted.
    EXPECT_EQ(w.GetEquipmentBonus("防增"_tag), 0);

    // No maximum wear: nothing from weapon and bow, armour whole.
    w.m_equip[kEquipWeapon].m_maxWear = 0;
    w.m_equip[kEquipBow].m_maxWear = -3;
    EXPECT_EQ(w.GetEquipmentBonus("武增"_tag), 7);
    // A slot not worn gives nothing.
    w.m_equip[kEquipArmour].m_present = 0;
    EXPECT_EQ(w.GetEquipmentBonus("武增"_tag), 0);
    // A negative bonus truncates toward zero.
    w.m_equip[kEquipWeapon] = Equipment("防增"_tag, -7, 1, 2);
    // -7 x 1 / 2 = -3.5 becomes -3. Base and increment are 0, so the defence is the bonus alone.
    EXPECT_EQ(w.GetDefense(), -3);
}

TEST(Warrior, BattleAndDuelScores)
{
    CWarrior w;
    w.m_nId = 20;
    w.m_nOwner = 3;
    w.m_nTitle = 2;
    w.m_base[kLeadership] = 75;
    w.m_base[kMartial] = 81;
    w.m_base[kSpirit] = 93;
    w.m_nLife = 150;
    w.m_nFatigue = 50;  // condition 81
    // 6 + 75*30/100 (22) + 81*30/100 (24) + 81*10/100 (8) + 150
    EXPECT_EQ(w.GetBattleScore(), 210);
    // 81*35/100 (28) + 81*35/100 (28) + 93*30/100 (27) + 450
    EXPECT_EQ(w.GetDuelScore(), 533);

    // Owner and id are now the same, which marks a lord and takes 100 off both scores.
    w.m_nOwner = 20;  // a lord
    EXPECT_EQ(w.GetBattleScore(), 110);
    EXPECT_EQ(w.GetDuelScore(), 433);
}

TEST(Warrior, HirePriceCountsHoldingsAndStrangers)
{
    // The first three places carry code 1, that of the hirer, whose lord has id 0. The city with
    // code 2 must not count.
    g_places = {MakePlace(kPlaceCity, 1), MakePlace(kPlaceShop, 1), MakePlace(kPlaceSpecialField, 1),
                MakePlace(kPlaceCity, 2)};
    g_warriors[0].m_nId = 0;
    CPlayer hirer;
    hirer.m_pLord = &g_warriors[0];

    CWarrior w;
    std::fill(std::begin(w.m_base), std::end(w.m_base), 60);
    w.m_base[kSpirit] = 999;  // spirit does not count
    w.m_formations[0] = 1;
    w.m_formations[5] = 2;
    w.m_nLevel = 1;
    w.m_originLord = "火星"_tag;  // in no row: a stranger
    // worth 120; (120 + 2 x (2 + 1) + 22) = 148; holdings 2 x 1 + 2 = 4 -> 52
    EXPECT_EQ(w.GetHirePrice(&hirer, 0), 148 * 52 * 4 / 10);
    // A second argument of 1 halves the finished price: 1539.
    EXPECT_EQ(w.GetHirePrice(&hirer, 1), 148 * 52 * 4 / 10 / 2);
    // Coming from another lord costs the same as coming from none. Only the hirer's own code, set
    // further down, removes the factor of 4 and brings the price to 769.
    w.m_originLord = kLordCodes[1];
    EXPECT_EQ(w.GetHirePrice(&hirer, 0), 148 * 52 * 4 / 10);
    w.m_originLord = kLordCodes[0];
    EXPECT_EQ(w.GetHirePrice(&hirer, 0), 148 * 52 / 10);

    // A player without a lord holds nothing and finds everyone a stranger.
    CPlayer lordless;
    // Without holdings the factor is the bare 50, giving 2960; a null player is priced the same
    // way.
    EXPECT_EQ(w.GetHirePrice(&lordless, 0), 148 * 50 * 4 / 10);
    EXPECT_EQ(w.GetHirePrice(nullptr, 0), 148 * 50 * 4 / 10);
}

TEST(Warrior, LeavingACityPostPassesTheGovernorship)
{
    struct Case {
        int32_t officer1, officer2;
        int32_t expectKeeper, expectOfficer1, expectOfficer2, expectOwner;
    };
    // Officer 1 moves up to keeper if there is one, otherwise officer 2, and the seat he leaves
    // becomes empty. In the first case officer 2 stays where he is. With nobody to follow, the
    // city loses its owner as well.
    const Case cases[] = {
        {31, 32, 31, -1, 32, 3},
        {-1, 32, 32, -1, -1, 3},
        {-1, -1, -1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        g_places = {MakePlace(kPlaceCity, 3)};
        Place& city = g_places[0];
        city.keeper = 30;
        city.officer1 = c.officer1;
        city.officer2 = c.officer2;
        CWarrior w;
        w.m_nId = 30;
        w.m_nOwner = 2;
        w.m_pPost = &city;
        w.m_record[2] = 4;
        // The argument becomes the warrior's new owner, whoever owned him or the city before.
        w.LeavePost(5);
        EXPECT_EQ(city.keeper, c.expectKeeper);
        EXPECT_EQ(city.officer1, c.expectOfficer1);
        EXPECT_EQ(city.officer2, c.expectOfficer2);
        EXPECT_EQ(city.ownerCode, c.expectOwner);
        EXPECT_EQ(w.m_pPost, nullptr);
        EXPECT_EQ(w.m_nOwner, 5);
        EXPECT_EQ(w.m_record[2], 0);
    }
}

TEST(Warrior, LeavingOtherPostsAndRelease)
{
    g_places = {MakePlace(kPlaceCity, 3), MakePlace(kPlaceShop, 3)};
    Place& city = g_places[0];
    Place& shop = g_places[1];
    city.keeper = 40;
    city.officer1 = 41;
    city.officer2 = 42;
    shop.keeper = 43;

    CWarrior officer;
    officer.m_nId = 42;
    officer.m_pPost = &city;
    EXPECT_EQ(officer.GetPostKind(), 2);
    officer.LeavePost(1);
    // An officer's leaving empties his own seat only; nobody moves up.
    EXPECT_EQ(city.keeper, 40);
    EXPECT_EQ(city.officer1, 41);
    EXPECT_EQ(city.officer2, -1);

    CWarrior keeper;
    keeper.m_nId = 43;
    keeper.m_nLife = 20;
    keeper.m_nOwner = 2;
    keeper.m_pPost = &shop;
    EXPECT_EQ(keeper.GetPostKind(), 1);
    // (Post kind 1 + title 0 + 1) x 10.
    EXPECT_EQ(keeper.GetSalary(), 20);
    // Release empties the seat like LeavePost, then leaves the warrior with no owner and full
    // life. The shop keeps its owner even without a keeper, unlike a city left with no officials.
    keeper.Release();
    EXPECT_EQ(shop.keeper, -1);
    EXPECT_EQ(shop.ownerCode, 3);
    EXPECT_EQ(keeper.m_nOwner, -1);
    EXPECT_EQ(keeper.m_nLife, 200);
    EXPECT_EQ(keeper.GetPostKind(), 0);

    // A post whose place kind is 0 counts as none.
    Place empty{};
    keeper.m_pPost = &empty;
    EXPECT_EQ(keeper.GetPostKind(), 0);
}

TEST(Warrior, ResetForStageKeepsIdentity)
{
    CWarrior w;
    w.m_strName = "甲"_b5;
    w.m_base[kCharm] = 70;
    w.m_formations[3] = 1;
    w.m_nOwner = 4;
    w.m_originLord = kLordCodes[4];
    w.m_nLife = 10;
    // Everything the reset should clear gets a non-zero value first, or the checks would pass
    // without it.
    w.m_nTitle = w.m_nLevel = 3;
    w.m_equip[kEquipBow].m_present = 1;
    w.m_inc[kCharm] = w.m_exp[kCharm] = w.m_nTotalExp = w.m_nFatigue = w.m_record[5] = 9;
    Place post{};
    w.m_pPost = &post;
    w.ResetForStage();
    EXPECT_EQ(w.m_nLife, 200);
    // All seven values were positive, so any one of them left uncleared would show in the sum.
    EXPECT_EQ(w.m_nTitle + w.m_nLevel + w.m_inc[kCharm] + w.m_exp[kCharm] + w.m_nTotalExp + w.m_nFatigue +
                  w.m_record[5],
              0);
    EXPECT_EQ(w.m_equip[kEquipBow].m_present, 0);
    EXPECT_EQ(w.m_pPost, nullptr);
    EXPECT_EQ(w.m_base[kCharm], 70);
    EXPECT_EQ(w.m_formations[3], 1);
    EXPECT_EQ(w.m_nOwner, 4);
    EXPECT_EQ(w.m_originLord, kLordCodes[4]);
}

TEST(Economy, FatigueFactorCurve)
{
    // 65, 120 and 165 land a hair below a whole number: 0.2f is slightly
    // above 0.2 and the product is not rounded back to single precision.
    const int32_t fatigue[] = {0, 10, 20, 50, 65, 100, 120, 150, 165, 180, 200, -5, 201, 100000};
    const int32_t factor[] = {100, 96, 92, 81, 74, 59, 49, 33, 24, 15, 0, 100, 0, 0};
    for (size_t i = 0; i < std::size(fatigue); ++i)
        EXPECT_EQ(FatigueFactor(fatigue[i]), factor[i]) << fatigue[i];
    CWarrior w;
    w.m_nFatigue = 20;
    // The condition factor is the curve read at the warrior's own fatigue; at 50 it gives the 81
    // used in the score test.
    EXPECT_EQ(w.GetConditionFactor(), 92);
}

TEST(Economy, CountsOfALordsCitiesAndShops)
{
    Place lot = MakePlace(kPlaceShop, 2);
    // An empty lot has the kind of a shop, and only its sub-kind tells them apart.
    lot.subKind = kSubKindEmptyLot;
    g_places = {MakePlace(kPlaceCity, 2), MakePlace(kPlaceCity, 2), MakePlace(kPlaceCity, 3),
                MakePlace(kPlaceShop, 2), lot, MakePlace(kPlaceSpecialField, 2),
                MakePlace(kPlaceFieldRoad, 2)};
    // Lord 1 owns the places with code 2. His shop count takes in the shop and the special field,
    // but neither the empty lot nor the field road.
    EXPECT_EQ(CountCitiesOfLord(1), 2);
    EXPECT_EQ(CountShopsOfLord(1), 2);
    EXPECT_EQ(CountCitiesOfLord(2), 1);
    EXPECT_EQ(CountShopsOfLord(2), 0);
}
