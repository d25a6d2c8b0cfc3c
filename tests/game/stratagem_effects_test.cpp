#include <gtest/gtest.h>

#include <functional>

#include "net/net_session.h"
#include "tests/game/economy_fixture.h"
#include "tests/game/random_fixture.h"
#include "tests/support/album_file.h"
#include "tests/support/temp_dir.h"

using namespace economy_test;

namespace {

// Player 0 (a computer, lord 0) plays on player 1 (lord 1). Lord 0 has the
// warrior 20 posted at S1 and the martial warrior 21; lord 1 has warrior 60.
// Row 9 of the fame table: fame -1, rating points +2.
class StratagemEffects : public SmallBoard {
protected:
    void SetUp() override
    {
        SmallBoard::SetUp();
        game->m_famous[9][1] = -1;
        game->m_famous[9][2] = 2;
        g_warriors[20].m_pPost = &At(kS1);
        g_warriors[20].m_base[kMartial] = 60;
        g_warriors[20].m_strName = "w20";
        g_warriors[21].m_nOwner = 0;
        g_warriors[21].m_base[kMartial] = 90;
        g_warriors[21].m_strName = "w21";
        g_warriors[0].m_base[kMartial] = 50;
        g_warriors[0].m_strName = "lord0";
        g_warriors[60].m_nOwner = 1;
        g_warriors[60].m_strName = "w60";
        for (CPlayer& p : game->m_players) {
            p.m_nSilver = 9;
            p.m_nSoldiers = 1000;
        }
        Place& b = At(kCityB);
        b.treasury = 1000;
        b.food = 1000;
        victim = &game->m_players[1];
        StandOn(0, kS1);
    }

    // A fresh game object on a fresh board.
    void Restart()
    {
        game = std::make_unique<CGame>();
        SetUp();
    }

    CPlayer* victim = nullptr;
    CPlayer& actor() { return game->m_players[0]; }
};

}  // namespace

TEST_F(StratagemEffects, EveryCardNumber)
{
    CItemRecord sword;
    sword.m_name = "sword";
    const struct {
        int32_t number;
        CellPos square;
        std::function<void()> check;
    } cases[] = {
        {0, kS1, [] {}},
        {1, kS1, [] {}},
        {2, kS1, [&] { EXPECT_EQ(game->m_bank.m_nRate, 3); }},
        {3, kS1, [&] { EXPECT_EQ(game->m_bank.m_nRate, 1); }},
        {4, kS1, [&] { EXPECT_EQ(game->m_lottery.m_bFavour[0], 1); }},
        {5, kCityB, [&] {
             EXPECT_EQ(At(kCityB).population, 9999 * 80 / 100);
             EXPECT_EQ(game->m_nCardEffectValue, 9999 * 20 / 100);
         }},
        {6, kCityB, [&] {
             EXPECT_EQ(At(kCityB).treasury, 700);
             EXPECT_EQ(game->m_nCardEffectValue, 300);
         }},
        {7, kCityB, [&] {
             EXPECT_EQ(At(kCityB).food, 600);
             EXPECT_EQ(game->m_nCardEffectValue, 400);
         }},
        // City A would grow by 9 x 3169 but stops at the cap: the value is the real increase.
        {8, kCityA, [&] {
             EXPECT_EQ(At(kCityA).population, 200000);
             EXPECT_EQ(game->m_nCardEffectValue, 200000 - 195000);
         }},
        {9, kCityA, [&] {
             EXPECT_EQ(At(kCityA).treasury, 9 * ((195000 + 40000) * 50 / 50000));
             EXPECT_EQ(game->m_nCardEffectValue, 9 * 235);
         }},
        {10, kCityA, [&] { EXPECT_EQ(game->m_nCardEffectValue, 9 * ((195000 + 150000) * 20 / 50000)); }},
        {11, kS1, [&] { EXPECT_EQ(At(kS1).level, 2); }},
        {12, kCityA, [&] { EXPECT_EQ(At(kCityA).level, 1); }},
        {13, kS1, [&] {
             EXPECT_FALSE(victim->m_bag[3].m_present);
             EXPECT_TRUE(actor().m_bag[0].m_present);
             EXPECT_EQ(game->m_stageTexts[0], "sword");
         }},
        {14, kS1, [&] {
             EXPECT_EQ(victim->m_nSilver, 8);
             EXPECT_EQ(actor().m_nSilver, 10);
             EXPECT_EQ(game->m_nCardEffectValue, 1);
         }},
        {15, kS1, [&] {
             EXPECT_EQ(victim->m_nSoldiers, 900);
             EXPECT_EQ(game->m_nCardEffectValue, 100);
         }},
        {16, kS1, [&] {
             EXPECT_EQ(g_warriors[60].m_nOwner, 0);
             EXPECT_EQ(game->m_stageTexts[0], "w60");
         }},
        {17, kS1, [&] { EXPECT_EQ(game->m_bCardEffects[0], 1); }},
        {18, kS1, [&] {
             EXPECT_EQ(game->m_phase, kPhaseChange);
             EXPECT_EQ(game->m_bSkipMove, 1);
         }},
        {19, kS1, [&] { EXPECT_EQ(game->m_bCardEffects[1], 1); }},
        {20, kS1, [&] { EXPECT_EQ(game->m_bCardEffects[2], 1); }},
        // The posted warrior leaves S1 and stays with the lord.
        {21, kS1, [&] {
             EXPECT_EQ(At(kS1).keeper, -1);
             EXPECT_EQ(g_warriors[20].m_nOwner, 0);
             EXPECT_EQ(g_warriors[20].GetPostKind(), 0);
             EXPECT_EQ(game->m_stageTexts[0], "w20");
         }},
        // Formation 2 (index 1) to the best martial warrior; formation 7 (index 6).
        {22, kS1, [&] {
             EXPECT_EQ(g_warriors[21].m_formations[1], 1);
             EXPECT_EQ(game->m_stageTexts[0], "w21");
         }},
        {27, kS1, [&] { EXPECT_EQ(g_warriors[21].m_formations[6], 1); }},
        {28, kS1, [] {}},
        {29, kS1, [&] { EXPECT_EQ(game->m_stageTexts[0], "lord0"); }},
    };
    for (const auto& c : cases) {
        Restart();
        At(kCityA).population = 195000;
        At(kCityA).treasury = 0;
        victim->m_bag[3] = sword;
        victim->m_bag[3].m_present = 1;
        StandOn(0, c.square);
        game->ApplyStratagem(c.number, victim, 0);
        SCOPED_TRACE(c.number);
        c.check();
        // Every use counts for the one who plays it.
        EXPECT_EQ(actor().m_nFame, -1);
        EXPECT_EQ(actor().m_nRatingPoints, 2);
    }
}

TEST_F(StratagemEffects, EdgesOfTheEffects)
{
    // A level already at 5 stays; a known formation is kept and the next ranked learns.
    At(kS1).level = 5;
    game->ApplyStratagem(11, victim, 0);
    EXPECT_EQ(At(kS1).level, 5);
    g_warriors[21].m_formations[3] = 1;
    game->ApplyStratagem(24, victim, 0);
    EXPECT_EQ(g_warriors[21].m_formations[3], 1);
    EXPECT_EQ(g_warriors[20].m_formations[3], 1);
    EXPECT_EQ(game->m_stageTexts[0], "w20");

    // Nothing to take, nobody to move: empty texts.
    game->ApplyStratagem(13, victim, 0);
    EXPECT_EQ(game->m_stageTexts[0], "");
    g_warriors[60].m_nOwner = -1;
    game->ApplyStratagem(16, victim, 0);
    EXPECT_EQ(game->m_stageTexts[0], "");

    // No place under the lord: no effect on a city, but the fame still counts.
    StandOn(0, kNowhere);
    const int32_t fame = actor().m_nFame;
    for (int32_t number : {5, 8, 9, 11, 12})
        game->ApplyStratagem(number, victim, 0);
    EXPECT_EQ(actor().m_nFame, fame - 5);

    // The random-city flag strikes a city of the target's lord, drawn among his cities.
    AddPlace(kPlaceCity, kPlaceCity, {14, 14}, {14, 14}, 2, 0).population = 5000;
    random_test::SeedForDraws({{1, 2}});
    game->ApplyStratagem(5, victim, 1);
    EXPECT_EQ(At({14, 14}).population, 4000);
    EXPECT_EQ(At(kCityB).population, 9999);
    EXPECT_EQ(g_random.Draws(), 1u);
    // A target lord without a city: no effect, no draw.
    for (Place& p : g_places)
        if (p.kind == kPlaceCity && p.ownerCode == 2)
            p.ownerCode = 0;
    g_random.ResetDrawCount();
    game->ApplyStratagem(5, victim, 1);
    EXPECT_EQ(g_random.Draws(), 0u);
    EXPECT_EQ(At({14, 14}).population, 4000);
}

TEST_F(StratagemEffects, TargetsCounterCardsCameraAndRandomPlaces)
{
    // Cards on a city strike its owner; on an unowned place the player himself.
    StandOn(0, kCityB);
    EXPECT_EQ(game->ChooseTarget(6), victim);
    StandOn(0, kS2);
    EXPECT_EQ(game->ChooseTarget(6), &actor());
    EXPECT_EQ(game->ChooseTarget(2), &actor());
    // 13..16: rank rand() % 2; rank 0 draws again, rank 1 is the only other lord.
    random_test::SeedForDraws({{1, 2}});
    EXPECT_EQ(game->ChooseTarget(14), victim);
    EXPECT_EQ(g_random.Draws(), 1u);
    random_test::SeedForDraws({{0, 2}});
    EXPECT_EQ(game->ChooseTarget(13), victim);
    EXPECT_EQ(g_random.Draws(), 2u);

    EXPECT_FALSE(game->HasCounterCard(victim));
    victim->m_stratagemCards[4].m_number = 28;
    EXPECT_FALSE(game->HasCounterCard(victim));  // not present
    victim->m_stratagemCards[4].m_present = 1;
    EXPECT_TRUE(game->HasCounterCard(victim));
    game->m_players[3].m_stratagemCards[0] = victim->m_stratagemCards[4];
    EXPECT_FALSE(game->HasCounterCard(&game->m_players[3]));  // not in this game

    StandOn(1, {20, 20});
    game->CenterViewOnPlayer(victim);
    const MapPoint before = g_board.GetCamera();
    const BoardPiece* piece = g_board.FindPiece(1);
    g_board.CenterOn(0, 0);
    EXPECT_NE(g_board.GetCamera(), before);
    g_board.CenterOn(piece->mapX, piece->mapY);
    EXPECT_EQ(g_board.GetCamera(), before);
    game->CenterViewOnPlayer(nullptr);
    game->CenterViewOnPlayer(&game->m_players[3]);
    EXPECT_EQ(g_board.GetCamera(), before);

    // Own places: city A and S1; another's: the venue and city B.
    random_test::SeedForDraws({{1, 2}});
    EXPECT_EQ(game->PickPlaceByOwner(1), &At(kS1));
    random_test::SeedForDraws({{0, 2}});
    EXPECT_EQ(game->PickPlaceByOwner(0), &At(kVenue));
    EXPECT_TRUE(game->m_cityList.empty());
    for (Place& p : g_places)
        p.ownerCode = 1;
    g_random.ResetDrawCount();
    EXPECT_EQ(game->PickPlaceByOwner(0), nullptr);
    EXPECT_EQ(g_random.Draws(), 0u);
}

TEST_F(StratagemEffects, CityLevelAndTheAlbum)
{
    TempDataDir dir;
    std::filesystem::create_directories("save");
    g_board.m_mapDefs.clear();
    for (int32_t level = 0; level <= 5; ++level) {
        MapDef def;
        def.kind = def.subKind = kPlaceCity;
        def.name = "c00" + std::to_string(level) + " city";
        g_board.m_mapDefs.push_back(def);
    }
    Place& a = At(kCityA);
    a.level = 0;
    a.population = 40000;
    game->UpdateCityLevel(&a);
    EXPECT_EQ(a.level, 2);
    AlbumLists lists;
    ASSERT_TRUE(ReadAlbumFile(lists));
    EXPECT_EQ(lists[4], std::vector<uint32_t>{"c002"_tag});

    // Level 6 has no map definition: stored, nothing recorded.
    a.population = 220000;
    game->UpdateCityLevel(&a);
    EXPECT_EQ(a.level, 6);
    // Falling records nothing; another lord's city records nothing.
    a.population = 70000;
    game->UpdateCityLevel(&a);
    EXPECT_EQ(a.level, 3);
    Place& b = At(kCityB);
    b.population = 100000;
    game->UpdateCityLevel(&b);
    EXPECT_EQ(b.level, 3);
    ASSERT_TRUE(ReadAlbumFile(lists));
    EXPECT_EQ(lists[4].size(), 1u);

    // A network game records nothing.
    int handle = 0;
    g_netSession.m_pPlay3A = reinterpret_cast<NetTransport*>(&handle);
    a.population = 200000;
    game->UpdateCityLevel(&a);
    g_netSession.m_pPlay3A = nullptr;
    EXPECT_EQ(a.level, 5);
    ASSERT_TRUE(ReadAlbumFile(lists));
    EXPECT_EQ(lists[4].size(), 1u);
    game->UpdateCityLevel(nullptr);
}
