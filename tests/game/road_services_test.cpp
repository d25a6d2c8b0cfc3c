/*
 * Runs the services a player meets on special road cells. Most tests place a computer player on a
 * cell with StandOn and call OnFieldRoadPlace, which picks the service from the place there;
 * silver, fame, soldiers and titles then show what was decided. The promotion rule is also checked
 * alone, through CheckPromotion, and then through the appointment screen as a local person uses
 * it. Draw counts, frame counts and the virtual clock show what the results cannot: whether chance
 * was used, a screen appeared or a message waited.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/sample_road_screens.h"
#include "content/script_writer.h"
#include "game/promotion.h"
#include "platform/platform.h"
#include "screens/manage/appoint_screen.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/game/random_fixture.h"
#include "tests/support/screen_driver.h"

using namespace economy_test;

namespace {

// One cell for each service, so the cell a player stands on decides which one OnFieldRoadPlace
// runs.
constexpr CellPos kLicenceRoad{12, 0}, kRecruitRoad{13, 0}, kAppointRoad{14, 0}, kLotteryRoad{15, 0},
    kStockRoad{16, 0};

// Titles 0..9: troops 10 x (t + 1), fame cost 10 x t.
void FillTitles(CGame& game)
{
    // Title 4, for example, leads 50 troops and costs 40 fame to reach.
    for (int32_t t = 0; t < kTitleRows; ++t) {
        game.m_titles[t].m_strName = "title" + std::to_string(t);
        game.m_titles[t].m_nTroops = 10 * (t + 1);
        game.m_titles[t].m_nFameCost = 10 * t;
    }
}

// Player 0 (computer, lord 0 with warrior 20) on the small board, with a
// licence table of twelve prices.
class RoadServices : public GameScreens {
protected:
    // The base SetUp comes first because the places are added to the board it prepares.
    void SetUp() override
    {
        GameScreens::SetUp();
        AddPlace(kPlaceFieldRoad, "商許"_tag, kLicenceRoad, kLicenceRoad, 0, 0);
        AddPlace(kPlaceFieldRoad, "募兵"_tag, kRecruitRoad, kRecruitRoad, 0, 0);
        AddPlace(kPlaceFieldRoad, "封官"_tag, kAppointRoad, kAppointRoad, 0, 0);
        AddPlace(kPlaceFieldRoad, "樂透"_tag, kLotteryRoad, kLotteryRoad, 0, 0);
        AddPlace(kPlaceFieldRoad, "行票"_tag, kStockRoad, kStockRoad, 0, 0);
        FillTitles(*game);
        // The dialog's game is the one the screens reach.
        game->m_lottery.m_pGame = game.get();
        game->m_bank.m_pGame = game.get();
        game->m_stockMarket.m_pGame = game.get();
    }

    // Writes one row of ten numbers per licence, with the price in column 5 and 1 in the others.
    // The folder has to exist before the file is written. A failed assertion here returns only
    // from this helper, so the calling test goes on.
    void WriteLicencePrices(std::initializer_list<int32_t> prices)
    {
        content::ScriptWriter out;
        for (int32_t price : prices)
            for (int32_t column = 0; column < 10; ++column)
                out.Int(column == 5 ? price : 1);
        std::filesystem::create_directories(m_dir.Path() / "data" / "item");
        ASSERT_TRUE(plat::WriteFileReplace("data\\item\\I_Perm.csc", out.Finish()));
    }

    int32_t Licences() const
    {
        int32_t n = 0;
        for (const CItemRecord& licence : player.m_licences)
            n += licence.m_present;
        return n;
    }

    // Bound while the fixture is being constructed, so the base class must already have created
    // the game by then, ahead of SetUp.
    CPlayer& player = game->m_players[0];
};

}  // namespace

TEST_F(RoadServices, AComputerBuysLicencesWithATenthOfItsSilver)
{
    WriteLicencePrices({20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20});
    StandOn(0, kLicenceRoad);

    // 95 silver: a budget of 9 buys nothing that costs 20; one try, undone.
    player.m_nSilver = 95;
    // Counts from zero so that the single attempt can be told from a loop that keeps trying until
    // a licence fits.
    g_random.ResetDrawCount();
    game->OnFieldRoadPlace();
    EXPECT_EQ(player.m_nSilver, 95);
    EXPECT_EQ(Licences(), 0);
    EXPECT_EQ(g_random.Draws(), 1u);

    // 1000 silver: a budget of 100 buys five at 20 and stops at 0.
    player.m_nSilver = 1000;
    // The budget of 100 falls by 20 a licence and is exactly 0 after the fifth. Reaching 0 ends
    // the buying but keeps that licence; only going below 0 undoes one.
    game->OnFieldRoadPlace();
    EXPECT_EQ(Licences(), 5);
    EXPECT_EQ(player.m_nSilver, 900);

    // All twelve held: no draw, silver kept.
    for (CItemRecord& licence : player.m_licences)
        licence.m_present = 1;
    g_random.ResetDrawCount();
    game->OnFieldRoadPlace();
    EXPECT_EQ(player.m_nSilver, 900);
    EXPECT_EQ(g_random.Draws(), 0u);

    // In debt: the budget is below 0 from the start, and no licence held
    // before is given back for it.
    player.m_nSilver = -50;
    player.m_licences[4].m_present = 0;
    game->OnFieldRoadPlace();
    EXPECT_EQ(player.m_nSilver, -50);
    // Slot 4 was emptied just above, so 11 means that nothing was bought and none of the held
    // licences was taken away.
    EXPECT_EQ(Licences(), 11);
}

// A price of 30 does not divide the budget of 100, so the last purchase takes it to -20. Both the
// licence and its price are given back, leaving 1000 - 3 x 30 = 910.
TEST_F(RoadServices, TheLicenceThatOvershootsIsGivenBack)
{
    WriteLicencePrices({30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30});
    StandOn(0, kLicenceRoad);
    player.m_nSilver = 1000;  // budget 100: 30, 60, 90, 120 -> the fourth undone
    game->OnFieldRoadPlace();
    EXPECT_EQ(Licences(), 3);
    EXPECT_EQ(player.m_nSilver, 910);
}

TEST_F(RoadServices, AComputerRecruitsUpToEightTenthsOfItsTroops)
{
    StandOn(0, kRecruitRoad);
    // Lord 0 (title 4: 50) and warrior 20 (title 4: 50) lead 100; 80 % is 80.
    // City A of lord 0 holds 30, the player 0 more: room 50.
    g_warriors[0].m_nOwner = 0;
    g_warriors[0].m_nTitle = 4;
    g_warriors[20].m_nTitle = 4;
    At(kCityA).soldiers = 30;
    At(kCityB).soldiers = 999;  // another lord's
    player.m_nSoldiers = 0;
    // Recruits number a tenth of the fame, at one fame each, up to the room of 50. Fame 35 gives 3
    // soldiers and leaves 32; fame 1000 would give 100 but stops at 50; fame 5 gives none, and
    // neither does negative fame.
    const struct {
        int32_t fame, soldiersAfter, fameAfter;
    } cases[] = {{35, 3, 32}, {1000, 50, 950}, {5, 0, 5}, {-100, 0, -100}};
    for (const auto& c : cases) {
        player.m_nFame = c.fame;
        // Soldiers won in the previous case would use up the room, so each case starts from none.
        player.m_nSoldiers = 0;
        game->OnFieldRoadPlace();
        EXPECT_EQ(player.m_nSoldiers, c.soldiersAfter) << c.fame;
        EXPECT_EQ(player.m_nFame, c.fameAfter) << c.fame;
    }
    // Held soldiers already at 80 %: nothing.
    player.m_nSoldiers = 50;
    player.m_nFame = 1000;
    game->OnFieldRoadPlace();
    EXPECT_EQ(player.m_nSoldiers, 50);
    EXPECT_EQ(player.m_nFame, 1000);
}

// Candidates are taken by martial value, not by id, and one who cannot rise is passed over without
// using up one of the three promotions.
TEST_F(RoadServices, AComputerPromotesAtMostThreeOfItsBestFighters)
{
    StandOn(0, kAppointRoad);
    g_warriors[0].m_nOwner = 0;
    // Martial 90, 80, 70, 60, 50; warrior 22 (80) cannot rise: level 2, title 2.
    const struct {
        // Warrior 20 goes first (title 1 to 2, cost 20), 22 is passed over, then 23 (3 to 4, cost
        // 40) and 21 (0 to 1, cost 10). The cost is always that of the title reached.
        int32_t id, martial, level, title;
    } staff[] = {{0, 50, 5, 0}, {20, 90, 5, 1}, {21, 60, 5, 0}, {22, 80, 2, 2}, {23, 70, 5, 3}};
    for (const auto& s : staff) {
        g_warriors[s.id].m_nOwner = 0;
        g_warriors[s.id].m_base[kMartial] = s.martial;
        g_warriors[s.id].m_nLevel = s.level;
        g_warriors[s.id].m_nTitle = s.title;
    }
    player.m_nFame = 1000;
    game->OnFieldRoadPlace();
    EXPECT_EQ(g_warriors[20].m_nTitle, 2);
    EXPECT_EQ(g_warriors[22].m_nTitle, 2);
    EXPECT_EQ(g_warriors[23].m_nTitle, 4);
    EXPECT_EQ(g_warriors[21].m_nTitle, 1);
    EXPECT_EQ(g_warriors[0].m_nTitle, 0);  // the fourth who could rise
    EXPECT_EQ(player.m_nFame, 1000 - 20 - 40 - 10);
}

TEST_F(RoadServices, AComputerUsesNoBankNorStocksAndBuysATicket)
{
    player.m_nSilver = 6000;
    game->m_bank.m_deposits[0] = 10;
    g_random.ResetDrawCount();
    // At the bank and the stock market a computer player does nothing at all: no money moves, no
    // frame is shown and no number is drawn.
    for (CellPos road : {kRoad, kStockRoad}) {
        StandOn(0, road);
        game->OnFieldRoadPlace();
    }
    EXPECT_EQ(player.m_nSilver, 6000);
    EXPECT_EQ(game->m_bank.m_deposits[0], 10);
    EXPECT_EQ(plat::headless::FrameCount(), 0u);
    EXPECT_EQ(g_random.Draws(), 0u);

    StandOn(0, kLotteryRoad);
    game->OnFieldRoadPlace();
    EXPECT_EQ(game->m_lottery.m_tickets[0].size(), 1u);
    // One ticket costs 200, and a single visit buys just one.
    EXPECT_EQ(player.m_nSilver, 5800);
}

// The next title's row sets the price, so a warrior of title 2 pays the 30 of title 3. The limit
// of level or title is decided before fame is looked at, which is why 999 fame does not help those
// cases.
TEST(Promotion, TheRuleForAChosenWarrior)
{
    CTitleEntry titles[kTitleRows];
    for (int32_t t = 0; t < kTitleRows; ++t)
        titles[t].m_nFameCost = 10 * t;
    const struct {
        int32_t level, title, fame;
        PromotionCheck result;
        int32_t cost;
    } cases[] = {
        {5, 2, 30, PromotionCheck::kPromote, 30},    // fame equal to the cost is enough
        {5, 2, 29, PromotionCheck::kLacksFame, 0},   // one less is not
        {3, 3, 999, PromotionCheck::kAtLimit, 0},    // level not above title
        {9, 8, 999, PromotionCheck::kAtLimit, 0},    // title 8 is the top
        {9, 7, 80, PromotionCheck::kPromote, 80},
        {5, -7, 999, PromotionCheck::kAtLimit, 0},   // a title off the table
        {5, -1, 0, PromotionCheck::kPromote, 0},
    };
    for (const auto& c : cases) {
        CWarrior warrior;
        warrior.m_nLevel = c.level;
        warrior.m_nTitle = c.title;
        // Starts at -1, a value no case expects, to prove that the function also writes the cost,
        // as 0, when it refuses.
        int32_t cost = -1;
        EXPECT_EQ(CheckPromotion(warrior, c.fame, titles, &cost), c.result) << c.level << " " << c.title;
        EXPECT_EQ(cost, c.cost) << c.level << " " << c.title;
    }
    // A title past the end of the table leads no troops instead of reading beyond it.
    EXPECT_EQ(TitleTroops(12, titles), 0);
}

// --- the appointment screen ------------------------------------------------------------------

namespace {

// Adds the appointment screen to the road fixture, with player 0 as a local person. Two games are
// involved: the dialog's own, whose titles Init shows, and `game`, whose titles the base fixture
// filled and which the screen then works on.
class Appointments : public RoadServices {
protected:
    void SetUp() override
    {
        RoadServices::SetUp();
        WriteSampleScreens();
        ASSERT_TRUE(content::WriteSampleRoadScreens(m_dir.Path()));
        player.m_control = kControlLocal;
        g_warriors[0].m_nOwner = 0;
        g_warriors[0].m_strName = "lord";
        g_warriors[20].m_strName = "twenty";
        FillTitles(m_dlg.m_game);  // the table Init shows
        // The titles have to be filled in before this call, since Init reads them for display.
        screen.Init(&m_dlg);
        screen.m_pGame = game.get();
    }
    void TearDown() override
    {
        // The screen goes before the base fixture takes down what it was built on.
        screen.Free();
        RoadServices::TearDown();
    }

    CAppointScreen screen;
};

}  // namespace

// Takes one screen through refusals and promotions in turn. The appointment count rises only with
// a promotion, so it ends at 2: warrior 20 once and the lord once.
TEST_F(Appointments, OutcomesOfAChosenWarrior)
{
    g_settings.messageSpeed = 2;
    CWarrior& w = g_warriors[20];
    w.m_nLevel = 5;
    w.m_nTitle = 2;
    // Title 3 costs 30, so 29 is one short: the title, the count and the fame needed for the next
    // try stay as they are.
    player.m_nFame = 29;
    const uint32_t start = plat::headless::Clock();
    screen.Appoint(20);  // "封名": a box of 2 seconds, nothing paid
    EXPECT_GE(plat::headless::Clock() - start, 2000u);
    EXPECT_EQ(w.m_nTitle, 2);
    EXPECT_EQ(screen.m_nAppointments, 0);
    player.m_nFame = 30;
    screen.Draw(g_surface.Info());
    screen.Appoint(20);
    EXPECT_EQ(w.m_nTitle, 3);
    EXPECT_EQ(player.m_nFame, 0);
    EXPECT_EQ(screen.m_nAppointments, 1);
    CaptureFrame("appointment.png");
    // Title 8: "封等".
    w.m_nTitle = 8;
    w.m_nLevel = 9;
    player.m_nFame = 1000;
    screen.Appoint(20);
    EXPECT_EQ(w.m_nTitle, 8);
    EXPECT_EQ(player.m_nFame, 1000);
    // A lord promotes himself; a cancelled choice does nothing.
    g_warriors[0].m_nLevel = 3;
    screen.Appoint(0);
    EXPECT_EQ(g_warriors[0].m_nTitle, 1);
    screen.Appoint(-1);
    EXPECT_EQ(screen.m_nAppointments, 2);
}

TEST_F(Appointments, SpeedThreeWaitsForAKey)
{
    g_settings.messageSpeed = 3;
    // Level 0 is not above any title, so this appointment is refused and its message box has to
    // wait.
    g_warriors[20].m_nLevel = 0;
    const uint32_t start = plat::headless::Clock();
    // Scheduled before Appoint, which does not return while the box is up. The lower bound of 30
    // seconds shows that the box did not close by itself earlier.
    plat::headless::After(30000, [] { plat::headless::SetKeyDown(plat::VK_RETURN, true); });
    screen.Appoint(20);
    EXPECT_GE(plat::headless::Clock() - start, 30000u);
}

TEST_F(Appointments, TheScreenClosesOnLeavingAndAfterThree)
{
    // The click is queued before Run, which then takes it as its input and returns.
    screen_driver::ClickWidget("離開"_tag);
    screen.Run();
    EXPECT_EQ(g_quitFlag, 0);

    // After three appointments the next pass closes, whatever is clicked.
    screen.m_nAppointments = kAppointmentsPerVisit;
    // Fame and level would allow warrior 20 to rise, so an unchanged title shows that the screen
    // closed before any further appointment. It does so after a single frame.
    player.m_nFame = 1000;
    g_warriors[20].m_nLevel = 5;
    const uint64_t frames = plat::headless::FrameCount();
    screen.Run();
    EXPECT_EQ(plat::headless::FrameCount() - frames, 1u);
    EXPECT_EQ(g_warriors[20].m_nTitle, 0);
}
