// The build screen of an empty lot: the computer's choices, buying from
// nobody or from another lord, building, and silver equal to a price.
#include <gtest/gtest.h>

#include "base/random.h"
#include "content/sample_places.h"
#include "game/economy.h"
#include "game/places/place_visits.h"
#include "game/places/shop_kinds.h"
#include "screens/manage/build_screen.h"
#include "base/call_log.h"
#include "screens/town/building_screens.h"
#include "screens/town/service_shop.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/places/click_at.h"
#include "tests/support/screen_driver.h"

namespace {

using namespace economy_test;
using places_test::ClickAt;

class BuildScreen : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        CGame& g = m_dlg.m_game;
        g.m_nPlayerCount = 2;
        for (int32_t i = 0; i < 2; ++i) {
            // Player i is lord i of g_warriors. Owner codes are one higher: 0 is nobody, 1 is
            // player 0 and 2 is player 1.
            g.m_players[i].m_pLord = &g_warriors[i];
            g.m_players[i].m_control = kControlComputer;
            g.m_turnOrder[i] = i;
        }
        // Column 1 holds the fame a deed earns. Buying and then building in one visit is expected
        // to give 5 + 3 = 8.
        g.m_famous[kFameRowPurchase][1] = 5;
        g.m_famous[kFameRowBuild][1] = 3;
        g.m_famous[kFameRowBuild][2] = 2;
        // Piece 0 is taken off and set down again on the empty lot, so that a screen opened for
        // player 0 deals with this plot.
        g_board.RemovePiece(0);
        g.m_pPieces[0] = g_board.AddPiece(0, kLot.x, kLot.y, nullptr);
        // A fixed seed makes the kinds drawn by the computer the same in every run.
        GameSrand(99);
    }
    void TearDown() override
    {
        FreeBuildingScreens();
        GameScreens::TearDown();
    }
    CPlayer& Player(int32_t i) { return m_dlg.m_game.m_players[i]; }
    // The asker is an owner code, not a player index, and the price depends on it.
    int32_t Land(int32_t asker = 1) { return GetLandPrice(kLot.x, kLot.y, asker); }
    void WriteScreens()
    {
        WriteSampleScreens();
        ASSERT_TRUE(content::WriteSamplePlaceScreens(m_dir.Path()));
    }
};

TEST_F(BuildScreen, TheComputersChoices)
{
    CBuildScreen screen;
    // The fields are set by hand instead of through Init, so the two choosing functions can be
    // asked directly without running a visit.
    screen.m_pGame = &m_dlg.m_game;
    screen.m_pPlayers = m_dlg.m_game.m_players;
    screen.m_nPlayer = 0;
    screen.m_pPlot = &At(kLot);
    const int32_t land = Land(), weapons = GetShopPriceOfKind(kLot.x, kLot.y, kWeapons);
    // Opening the panel needs at least twice the land price, but buying needs more than twice. At
    // a land price of 100, silver of 199 leaves, 200 opens the panel and then leaves, and 201
    // buys. On his own plot the limit is three times the weapon shop's price, again exclusive.
    // Another lord's plot is not opened however rich the computer is, though the buy panel alone
    // would say yes.
    struct Case {
        int32_t owner, silver;
        Tag choice, buy;
    } cases[] = {
        {0, 2 * land, "購買"_tag, "離開"_tag},  // exactly twice: opens the panel, then leaves
        {0, 2 * land + 1, "購買"_tag, "買下"_tag},
        {0, 2 * land - 1, "離開"_tag, "離開"_tag},
        {1, 3 * weapons + 1, "興建"_tag, "興建"_tag},
        {1, 3 * weapons, "離開"_tag, "興建"_tag},
        {2, 1000000, "離開"_tag, "買下"_tag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owner << " " << c.silver);
        At(kLot).ownerCode = c.owner;
        Player(0).m_nSilver = c.silver;
        EXPECT_EQ(screen.ChooseForComputer(), c.choice);
        EXPECT_EQ(screen.ChooseBuyForComputer(), c.buy);
    }
}

TEST_F(BuildScreen, AComputerBuysAndBuildsInOneVisitDrawingAHeldKind)
{
    const int32_t wine = ShopKindIndex(kWine);
    // Wine is the only licence set here, so draws of other kinds are repeated until its index
    // comes up.
    Player(0).m_licences[wine].m_present = 1;
    Player(0).m_nSilver = 100000;
    const int32_t land = Land();
    const int32_t price = GetShopPriceOfKind(kLot.x, kLot.y, kWine);
    // The draws until the held licence comes up.
    CGameRandom probe = g_random;
    // The count starts at 1 because the draw that hits is counted too. The probe is a copy, so
    // looking ahead does not advance g_random; a hit on the third draw gives 3.
    int32_t expectedDraws = 1;
    while (probe.Next() % kShopKindCount != wine)
        ++expectedDraws;
    const uint64_t before = g_random.Draws();
    int32_t shopRuns = 0;
    // The name is compared as a string_view, since comparing the bare pointers would test
    // addresses. The hook holds a reference to the local counter, so it is cleared before the test
    // ends.
    g_callHook = [&](const char* name) { shopRuns += std::string_view(name) == "CServiceShop::Run"; };
    CBuildScreen screen;
    screen.Init(&m_dlg);
    screen.Run();
    screen.Free();
    EXPECT_EQ(g_random.Draws() - before, uint64_t(expectedDraws));
    EXPECT_EQ(At(kLot).ownerCode, 1);
    EXPECT_EQ(At(kLot).subKind, kWine);
    EXPECT_EQ(Player(0).m_nSilver, 100000 - land - price);
    EXPECT_EQ(Player(0).m_nFame, 5 + 3);
    g_callHook = nullptr;
    ASSERT_TRUE(g_serviceShop);
    EXPECT_EQ(shopRuns, 1) << "the new shop opens at once";
}

TEST_F(BuildScreen, AComputerWithoutLicenceOrSilverBuildsNothing)
{
    // The plot is already his own, so no purchase comes first and any draw or payment could only
    // stem from building.
    At(kLot).ownerCode = 1;
    Player(0).m_nSilver = 100000;
    const uint64_t before = g_random.Draws();
    CBuildScreen screen;
    screen.Init(&m_dlg);
    screen.Run();
    screen.Free();
    EXPECT_EQ(g_random.Draws(), before) << "no licence, no draw";
    EXPECT_EQ(At(kLot).subKind, kSubKindEmptyLot);
    EXPECT_EQ(Player(0).m_nSilver, 100000);
}

TEST_F(BuildScreen, APersonBuysAnotherLordsPlotAtHisOwnPrice)
{
    WriteScreens();
    Player(0).m_control = kControlLocal;
    At(kLot).ownerCode = 2;
    const int32_t land = Land(1);
    // If both lords had the same price, the test could not tell whose price was charged.
    ASSERT_NE(land, Land(2));
    // One more than the price is the least that buys, and it leaves exactly 1.
    Player(0).m_nSilver = land + 1;
    Player(1).m_nSilver = 0;
    // "購買" on the choice panel, "買下" on the buy panel, and once the plot
    // has changed hands, "離開" after the transition's frames.
    ClickAt({{530, 366}, {370, 226}});
    plat::headless::When([] { return At(kLot).ownerCode == 1; }, [] { ClickAt({{650, 416}}, 80); });
    CBuildScreen screen;
    screen.Init(&m_dlg);
    screen.Run();
    EXPECT_EQ(At(kLot).ownerCode, 1);
    EXPECT_EQ(Player(0).m_nSilver, 1);
    EXPECT_EQ(Player(1).m_nSilver, land);
    // The widgets are looked up before Free, while the screen still holds its panels. With the
    // plot now his own, buying is off and building is on.
    EXPECT_EQ(screen.m_choice.FindWidget("購買"_tag)->state, kWidgetDisabled);
    EXPECT_NE(screen.m_choice.FindWidget("興建"_tag)->state, kWidgetDisabled);
    screen.Free();
}

TEST_F(BuildScreen, SilverEqualToThePriceBuysAndBuildsNothing)
{
    WriteScreens();
    Player(0).m_control = kControlLocal;
    Player(0).m_nSilver = Land();
    // The second click is refused and the buy panel stays open, so the third click, on leaving, is
    // what ends the visit.
    ClickAt({{530, 366}, {370, 226}, {650, 416}});
    CBuildScreen screen;
    screen.Init(&m_dlg);
    screen.Run();
    screen.Free();
    EXPECT_EQ(At(kLot).ownerCode, 0);
    EXPECT_EQ(Player(0).m_nSilver, Land());

    // Own plot, a held kind whose price equals the silver: the click does nothing.
    At(kLot).ownerCode = 1;
    Player(0).m_licences[ShopKindIndex(kWine)].m_present = 1;
    Player(0).m_nSilver = GetShopPriceOfKind(kLot.x, kLot.y, kWine);
    // "興建", the wine shop's kind (the sixth of the panel), "離開".
    ClickAt({{650, 366}, {285, 210}, {650, 416}});
    CBuildScreen build;
    build.Init(&m_dlg);
    build.Run();
    build.Free();
    // The lot staying empty shows that building, like buying, needs more silver than the price.
    EXPECT_EQ(At(kLot).subKind, kSubKindEmptyLot);
}

}  // namespace
