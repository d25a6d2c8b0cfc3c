// Computer visits of shops and special fields on the small board, headless:
// buying, entering, working, tolls and duels, upgrades.
#include <gtest/gtest.h>

#include "base/random.h"
#include "game/economy.h"
#include "game/places/place_visits.h"
#include "base/call_log.h"
#include "screens/town/building_screens.h"
#include "screens/town/dice_house.h"
#include "screens/town/goods_shop.h"
#include "screens/town/pig_race.h"
#include "screens/town/ranch_camp.h"
#include "screens/town/talent_house.h"
#include "screens/town/service_shop.h"
#include "content/sample_places.h"
#include "game/places/shop_kinds.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/places/click_at.h"

namespace {

using namespace economy_test;

// A game whose keeper duels end as the test says.
class DuelGame : public CGame {
public:
    // Stands in for the duel itself: the visit code gets the preset result at once, and the count
    // tells whether a duel was asked for at all.
    Tag RunKeeperDuel() override
    {
        ++duels;
        return result;
    }
    Tag result = "平手"_tag;
    int32_t duels = 0;
};

// Visits by computer players on the fixture's own game. The duel pointer is a second, non-owning
// view of the object that game holds, so it is good only as long as game keeps that object.
class PlaceVisits : public GameScreens {
protected:
    void SetUp() override
    {
        // The DuelGame must be in place before the base SetUp, which then prepares this object.
        // The static_cast below relies on game still holding it afterwards.
        game = std::make_unique<DuelGame>();
        GameScreens::SetUp();
        duel = static_cast<DuelGame*>(game.get());
        // In each row, column 1 is what the event adds to fame and column 2 what it adds to the
        // rating points. The values differ from one another, so a wrong row or column shows up as
        // a wrong sum.
        game->m_famous[kFameRowPurchase][1] = 3;
        game->m_famous[kFameRowPurchase][2] = 7;
        game->m_famous[kFameRowUpgrade][1] = 2;
        game->m_famous[kFameRowToll][1] = 5;
        game->m_famous[kFameRowToll][2] = 11;
        // A fixed seed repeats the computer's random choices from run to run.
        GameSrand(1234);
    }
    void TearDown() override
    {
        // The building screens live in globals and would otherwise carry over into the next test,
        // where a null pointer is taken to mean that nothing was entered.
        FreeBuildingScreens();
        GameScreens::TearDown();
    }
    CPlayer& Player(int32_t i) { return game->m_players[i]; }
    DuelGame* duel = nullptr;
};

// The computer buys when its silver reaches twice the steering price, that is land price plus
// purchase price, but pays the purchase price alone. What is left decides whether it then enters
// or works.
TEST_F(PlaceVisits, AnUnownedShopIsBoughtAtThePurchasePriceThenEnteredOrWorked)
{
    At(kCityA).landPrice = 5;
    StandOn(0, kS2);
    const int32_t steering = game->GetLandPriceFor(kS2.x, kS2.y) + game->GetPurchasePrice(kS2.x, kS2.y);
    const int32_t charged = game->GetPurchasePrice(kS2.x, kS2.y);
    ASSERT_GT(charged, 0);
    ASSERT_LT(charged, steering);
    // The buyer keeps 2 * steering + extra - charged. With extra 0 this line holds that to 5000 or
    // less; with extra 6000 it is above 6000, since charged is below steering.
    ASSERT_LE(2 * steering - charged, 5000) << "the fixture's prices leave a poorer buyer at most 5000";

    // Rich enough afterwards: enters the wine shop; else works there.
    int32_t shopRuns = 0;
    g_callHook = [&](const char* name) { shopRuns += std::string_view(name) == "CServiceShop::Run"; };
    // The rich pass comes first and shopRuns is not reset, so its count of 1 is checked before the
    // poorer pass could add to it.
    for (const int32_t extra : {6000, 0}) {
        SCOPED_TRACE(extra);
        // Each pass starts without screens and without an owner, so a screen found afterwards was
        // opened by this visit, and the shop can be bought again.
        FreeBuildingScreens();
        At(kS2).ownerCode = 0;
        Player(0).m_nFame = Player(0).m_nRatingPoints = 0;
        Player(0).m_nSilver = 2 * steering + extra;
        game->OnShopPlace();
        // Owner code 0 means no owner; a purchase by player 0 writes 1.
        EXPECT_EQ(At(kS2).ownerCode, 1);
        EXPECT_EQ(Player(0).m_nFame, 3);
        EXPECT_EQ(Player(0).m_nRatingPoints, 7);
        if (extra) {
            EXPECT_EQ(Player(0).m_nSilver, 2 * steering + extra - charged);
            ASSERT_TRUE(g_serviceShop);
            EXPECT_EQ(shopRuns, 1);
        } else {
            EXPECT_FALSE(g_serviceShop) << "a poorer buyer works instead";
        }
    }
    g_callHook = nullptr;
}

// One silver below the limit the shop stays free, while the test above buys at exactly the limit,
// so the two together fix the comparison as "at least".
TEST_F(PlaceVisits, BelowTwiceTheSteeringPriceTheComputerWorks)
{
    StandOn(0, kS2);
    const int32_t steering = game->GetLandPriceFor(kS2.x, kS2.y) + game->GetPurchasePrice(kS2.x, kS2.y);
    Player(0).m_nSilver = 2 * steering - 1;
    game->OnShopPlace();
    EXPECT_EQ(At(kS2).ownerCode, 0);
}

TEST_F(PlaceVisits, AComputerThatCannotPayEndsTheVisit)
{
    // A price of 0 from the data: the computer's rule offers the purchase,
    // which needs silver above the price.
    At(kCityA).landPrice = 0;
    At(kS2).subKind = "茶葉"_tag;
    StandOn(0, kS2);
    // With price and silver both 0 the purchase fails on the strict comparison, as 0 is not above
    // 0. The test depends on this price, so it is checked first.
    ASSERT_EQ(game->GetPurchasePrice(kS2.x, kS2.y), 0);
    Player(0).m_nSilver = 0;
    game->OnShopPlace();
    EXPECT_EQ(At(kS2).ownerCode, 0);
    // The same purchase made directly, because OnShopPlace does not show the result: 0 tells that
    // the visit ended without a sale.
    EXPECT_EQ(game->EnterPlace("購買"_tag, &At(kS2), 0), 0);
    EXPECT_EQ(At(kS2).ownerCode, 0);
}

// Visits one cell under changing kinds, twice each. The first visit must build the screen that
// belongs to the sub-kind, the second must run the same object again.
TEST_F(PlaceVisits, EnteringOpensTheBuildingScreenOfTheSubKindBuiltOnce)
{
    StandOn(0, kVenue);
    Place& venue = At(kVenue);
    // The shops built so far note their runs in the call log; stand-ins count them.
    int32_t loggedRuns = 0;
    g_callHook = [&](const char* name) {
        for (std::string_view logged : {"CGoodsShop::Run", "CServiceShop::Run", "CDiceHouseScreen::Run",
                                        "CPigRaceScreen::Run", "CRanchCampScreen::Run", "CTalentHouseScreen::Run"})
            loggedRuns += std::string_view(name) == logged;
    };
    // The screen is fetched through a function and not stored as a pointer, because the globals
    // are still empty when the table is built. The cast to the common base lets one comparison
    // serve all the types.
    struct Case {
        Tag kind, subKind;
        CBuildingScreen* (*screen)();
    } cases[] = {
        {kPlaceSpecialField, "賭場"_tag, [] { return static_cast<CBuildingScreen*>(g_diceHouseScreen.get()); }},
        {kPlaceSpecialField, "卡片"_tag, [] { return static_cast<CBuildingScreen*>(g_cardShop.get()); }},
        {kPlaceSpecialField, "傭兵"_tag, [] { return static_cast<CBuildingScreen*>(g_ranchCampScreen.get()); }},
        {kPlaceSpecialField, "農牧"_tag, [] { return static_cast<CBuildingScreen*>(g_ranchCampScreen.get()); }},
        {kPlaceSpecialField, "賽豬"_tag, [] { return static_cast<CBuildingScreen*>(g_pigRaceScreen.get()); }},
        {kPlaceSpecialField, "才人"_tag, [] { return static_cast<CBuildingScreen*>(g_talentHouseScreen.get()); }},
        {kPlaceShop, "客棧"_tag, [] { return static_cast<CBuildingScreen*>(g_serviceShop.get()); }},
        {kPlaceShop, "鐵匠"_tag, [] { return static_cast<CBuildingScreen*>(g_goodsShop.get()); }},
    };
    for (const Case& c : cases) {
        venue.kind = c.kind;
        venue.subKind = c.subKind;
        loggedRuns = 0;
        EXPECT_EQ(game->EnterPlace("進入"_tag, &venue, 0), 1);
        CBuildingScreen* first = c.screen();
        ASSERT_TRUE(first);
        EXPECT_EQ(game->EnterPlace("進入"_tag, &venue, 0), 1);
        EXPECT_EQ(c.screen(), first) << "the second visit reuses the screen";
        const auto* standIn = dynamic_cast<const CStandInScreen*>(first);
        EXPECT_EQ(standIn ? standIn->m_nRuns : loggedRuns, 2);
    }
    g_callHook = nullptr;
    // A venue kind on a shop opens nothing.
    FreeBuildingScreens();
    venue.kind = kPlaceShop;
    venue.subKind = "賭場"_tag;
    EXPECT_EQ(game->EnterPlace("進入"_tag, &venue, 0), 1);
    // The visit still reports 1, so only the absence of a screen tells that nothing was opened.
    // This needs the screens of the loop to be freed first.
    EXPECT_EQ(g_buildingScreenGuards, 0);
    EXPECT_EQ(game->EnterPlace("離開"_tag, &venue, 0), 1);
    // Results seen here: 1 for a choice that was carried out, leaving included, and 0 for no
    // choice or no place.
    EXPECT_EQ(game->EnterPlace(0, &venue, 0), 0);
    EXPECT_EQ(game->EnterPlace("進入"_tag, nullptr, 0), 0);
}

// Follows the silver, the fame and the entry through each way a visit to a kept shop can end.
TEST_F(PlaceVisits, AKeeperAsksTheTollOrADuel)
{
    // Player 1 (lord 1) on lord 0's weapons shop kept by warrior 20.
    game->m_nCurrentPlayer = 1;
    StandOn(1, kS1);
    const int32_t toll = GetShopToll(kS1.x, kS1.y);
    ASSERT_GT(toll, 0);
    // Gives the visitor a warrior whose life decides between paying and fighting: 150 pays, 151
    // fights.
    g_warriors[5].m_nOwner = 1;
    // The silver moves from visitor to owner without loss. With a toll of 50, losing the duel
    // costs 100, a draw 50 and a win nothing. Only paying at once or winning lets the visitor in.
    struct Case {
        int32_t life;
        Tag result;
        int32_t visitorLoss, ownerGain;
        bool entered;
    } cases[] = {
        {150, 0, toll, toll, true},                  // pays: 150 life is not enough to duel
        {151, "左贏"_tag, 2 * toll, 2 * toll, false},  // the keeper wins
        {151, "平手"_tag, toll, toll, false},
        {151, "右贏"_tag, 0, 0, true},
        {151, 0, 0, 0, false},  // the program closed during the duel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.life << " " << c.result);
        FreeBuildingScreens();
        g_warriors[5].m_nLife = c.life;
        // The paying case sets 0 as well, but its result is not asked for, as the count of duels
        // shows.
        duel->result = c.result;
        duel->duels = 0;
        Player(0).m_nSilver = Player(1).m_nSilver = 10000;
        Player(1).m_nFame = Player(1).m_nRatingPoints = 0;
        game->OnShopPlace();
        EXPECT_EQ(duel->duels, c.life > 150 ? 1 : 0);
        EXPECT_EQ(game->m_tollChoice, c.life > 150 ? "單挑"_tag : "繳錢"_tag);
        EXPECT_EQ(Player(1).m_nSilver, 10000 - c.visitorLoss);
        EXPECT_EQ(Player(0).m_nSilver, 10000 + c.ownerGain);
        EXPECT_EQ(bool(g_goodsShop), c.entered);
        // Fame and rating points come from paying without a fight. After a lost or drawn duel the
        // silver moves too, but neither figure changes.
        EXPECT_EQ(Player(1).m_nFame, c.life > 150 ? 0 : 5);
        EXPECT_EQ(Player(1).m_nRatingPoints, c.life > 150 ? 0 : 11);
        EXPECT_EQ(At(kS1).ownerCode, 1);
    }
}

TEST_F(PlaceVisits, ALordlessKeeperIsDroppedAndAReversedTollIsPaidByTheOwner)
{
    game->m_nCurrentPlayer = 1;
    StandOn(1, kS1);
    Player(0).m_nSilver = Player(1).m_nSilver = 100;
    g_warriors[20].m_nOwner = -1;
    // The post is set by hand so that the visit has something to clear: both ends of the link, the
    // place's keeper and the warrior's post, must go together.
    g_warriors[20].m_pPost = &At(kS1);
    game->OnShopPlace();
    EXPECT_EQ(At(kS1).keeper, -1);
    EXPECT_EQ(g_warriors[20].m_pPost.Get(), nullptr);
    EXPECT_EQ(duel->duels, 0);
    EXPECT_EQ(Player(0).m_nSilver, 100) << "no toll without a keeper";

    const int32_t toll = GetShopToll(kS1.x, kS1.y);
    // Turns the toll round for the second visit. The shop has had no keeper since the first one,
    // yet the owner now pays. Player 0 still holds the 100 checked above, so only the visitor's
    // silver is set again.
    game->m_bCardEffects[2] = 1;
    Player(1).m_nSilver = 100;
    game->OnShopPlace();
    EXPECT_EQ(Player(0).m_nSilver, 100 - toll);
    EXPECT_GE(Player(1).m_nSilver, 100 + toll);
}

// The computer does not upgrade on every visit, so the test repeats visits and checks those in
// which the level rose.
TEST_F(PlaceVisits, TheOwnShopRisesOneLevelAtATimeUpToFive)
{
    StandOn(0, kS1);
    At(kS1).level = 0;
    Player(0).m_nSilver = 1000000;
    int32_t upgrades = 0;
    // The limit of 200 visits ends the loop if the level stops rising; the check for level 5 below
    // then fails.
    for (int32_t visit = 0; visit < 200 && At(kS1).level < 5; ++visit) {
        const int32_t before = At(kS1).level, fame = Player(0).m_nFame;
        // Taken before the visit, so the difference is the number of random draws of this visit
        // alone.
        const uint64_t draws = g_random.Draws();
        game->OnShopPlace();
        ASSERT_LE(At(kS1).level, before + 1);
        if (At(kS1).level > before) {
            ++upgrades;
            EXPECT_EQ(Player(0).m_nFame, fame + 2);
            EXPECT_EQ(g_random.Draws(), draws + 1) << "an upgrade draws once";
        }
    }
    EXPECT_EQ(At(kS1).level, 5);
    EXPECT_EQ(upgrades, 5);
    // Called directly at the top level, it must leave the level at 5: the limit is kept by the
    // function and not just by the computer's choice.
    game->RaisePlaceLevel();
    EXPECT_EQ(At(kS1).level, 5);
    game->SetShopKind("酒店"_tag);
    EXPECT_EQ(At(kS1).subKind, "酒店"_tag);
    StandOn(0, kVenue);
    game->SetShopKind("酒店"_tag);
    EXPECT_EQ(At(kVenue).subKind, kGambling) << "a special field keeps its kind";
}

// A person's visits on the sample screens, the game the dialog's.
class PersonVisits : public GameScreens {
protected:
    void SetUp() override
    {
        // These visits use the dialog's game, not the fixture's, so players, turn order and fame
        // rows are set up again here.
        GameScreens::SetUp();
        CGame& g = m_dlg.m_game;
        g.m_nPlayerCount = 2;
        for (int32_t i = 0; i < 2; ++i) {
            g.m_players[i].m_pLord = &g_warriors[i];
            g.m_players[i].m_control = kControlComputer;
            g.m_turnOrder[i] = i;
        }
        // Only player 0 is a person, so the visit waits for mouse input where a computer would
        // choose for itself.
        g.m_players[0].m_control = kControlLocal;
        g.m_famous[kFameRowRebuild][1] = 2;
        g.m_famous[kFameRowUpgrade][1] = 3;
        WriteSampleScreens();
        ASSERT_TRUE(content::WriteSamplePlaceScreens(m_dir.Path()));
    }
    void TearDown() override
    {
        FreeBuildingScreens();
        GameScreens::TearDown();
    }
    CGame& Game() { return m_dlg.m_game; }
    CPlayer& Player(int32_t i) { return Game().m_players[i]; }
    // Places the piece for the dialog's game. The old piece is removed first, so a second call
    // moves it and does not add another under the same index.
    void StandOn(int32_t index, CellPos cell)
    {
        g_board.RemovePiece(index);
        Game().m_pPieces[index] = g_board.AddPiece(index, cell.x, cell.y, nullptr);
    }
};

// Points of the sample layout: the own-shop menu's "升級", "改建" and the
// common way out; the upgrade panel's "二級"; the rebuild panel's "酒店";
// the visit menu's "購買".
constexpr places_test::ClickPoint kUpgrade{650, 371}, kRebuild{530, 416}, kLeave{650, 416}, kSixthLevel{287, 253},
    kInnKind{285, 166}, kBuyChoice{530, 326};
constexpr Tag kInn = "客棧"_tag;  // no row in the fixture's store table: the cheapest kind

TEST_F(PersonVisits, ARebuildIntoACheaperKindPaysTheDifference)
{
    StandOn(0, kS1);
    const int32_t price = GetRebuildPrice(kS1.x, kS1.y, kInn);
    ASSERT_LT(price, 0);
    Player(0).m_licences[ShopKindIndex(kInn)].m_present = 1;
    Player(0).m_nSilver = 100;
    // The clicks are queued before the visit, which takes them as its frames pass. With the
    // default delay of 4 the first press comes 7 frames from now and the second 17.
    places_test::ClickAt({kRebuild, kInnKind});
    Game().OnShopPlace();
    EXPECT_EQ(At(kS1).subKind, kInn);
    // The price is negative, so subtracting it adds silver: a price of -30 would leave 130.
    EXPECT_EQ(Player(0).m_nSilver, 100 - price);
    EXPECT_EQ(Player(0).m_nFame, 2);
}

TEST_F(PersonVisits, AnUpgradeRaisesOneLevelAndARightClickLeaves)
{
    StandOn(0, kS1);
    At(kS1).level = 4;
    const int32_t price = GetUpgradePrice(kS1.x, kS1.y);
    // One silver more than the price, so the exact charge leaves 1.
    Player(0).m_nSilver = price + 1;
    places_test::ClickAt({kUpgrade, kSixthLevel});
    Game().OnShopPlace();
    EXPECT_EQ(At(kS1).level, 5);
    EXPECT_EQ(Player(0).m_nSilver, 1);
    EXPECT_EQ(Player(0).m_nFame, 3);

    // At level 3 with the panel open, a right click leaves without upgrading.
    At(kS1).level = 3;
    // Ample silver, so the unchanged level is due to the right click and not to the price.
    Player(0).m_nSilver = 1000000;
    places_test::ClickAt({kUpgrade, {400, 300, 2}});
    Game().OnShopPlace();
    EXPECT_EQ(At(kS1).level, 3);
    EXPECT_EQ(Player(0).m_nSilver, 1000000);
}

TEST_F(PersonVisits, ARightClickCancelsThePurchase)
{
    StandOn(0, kS2);
    Player(0).m_nSilver = 1000000;
    // Here the right click only closes the purchase, so a third click is needed to leave the menu;
    // in the upgrade panel above it ended the visit.
    places_test::ClickAt({kBuyChoice, {400, 300, 2}, kLeave});
    Game().OnShopPlace();
    EXPECT_EQ(At(kS2).ownerCode, 0);
    EXPECT_EQ(Player(0).m_nSilver, 1000000);
}

}  // namespace
