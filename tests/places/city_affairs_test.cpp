// A city's internal affairs: the person's screen driven by widget name, the
// computer governor's rules and the city ranking.
#include <gtest/gtest.h>

#include "base/format.h"
#include "content/sample_places.h"
#include "game/economy.h"
#include "game/places/place_visits.h"
#include "screens/manage/city_affairs_screen.h"
#include "screens/manage/city_screen.h"
#include "screens/manage/warrior_info_screen.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/places/click_at.h"
#include "tests/support/screen_driver.h"

namespace {

using namespace economy_test;
using screen_driver::ClickWidget;

class CityAffairs : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        m_dlg.m_game.m_nPlayerCount = 0;
        // The screens read the dialog's game: the fixture's game moves there.
        CGame& g = m_dlg.m_game;
        g.m_nPlayerCount = 2;
        for (int32_t i = 0; i < 2; ++i) {
            g.m_players[i].m_pLord = &g_warriors[i];
            g.m_players[i].m_control = kControlComputer;
            g.m_turnOrder[i] = i;
        }
        // Column 1 is the fame and column 2 the rating points for installing a governor. The tests
        // expect 4 and 6, and the same amounts taken back on his recall.
        g.m_famous[kFameRowGovernor][1] = 4;
        g.m_famous[kFameRowGovernor][2] = 6;
        for (int32_t t = 0; t < kTitleRows; ++t)
            g.m_titles[t].m_nTroops = 100 * (t + 1);
        At(kCityA).ownerCode = 0;
        StandOn(0, kCityA);
    }
    CGame& Game() { return m_dlg.m_game; }
    CPlayer& Player(int32_t i) { return Game().m_players[i]; }
    void StandOn(int32_t index, CellPos cell)
    {
        // The old piece is removed first because the new one takes the same index.
        g_board.RemovePiece(index);
        Game().m_pPieces[index] = g_board.AddPiece(index, cell.x, cell.y, nullptr);
    }
    void WriteScreens()
    {
        WriteSampleScreens();
        ASSERT_TRUE(content::WriteSamplePlaceScreens(m_dir.Path()));
    }
    // A warrior of lord 0 without a post.
    void Hire(int32_t id, int32_t fight, int32_t title = 0)
    {
        // Here lords count from 0, while a place's ownerCode counts from 1 and keeps 0 for nobody.
        // A warrior of owner 0 therefore serves the city with owner code 1.
        g_warriors[id].m_nOwner = 0;
        g_warriors[id].m_base[kMartial] = fight;
        g_warriors[id].m_nTitle = title;
    }
};

// "確定" of the sample affairs screen, clicked well after the click before it.
void ClickDone()
{
    places_test::ClickAt({{670, 496}}, 40);
}

// The result is a reference into the city, so the tests both read and set an area's share through
// it.
int32_t& Percent(Place& city, int32_t area) { return CCityAffairsScreen::AreaPercent(city, area); }

TEST_F(CityAffairs, OpeningRoundsTheShareAndTheRemainderSpreadsAndClears)
{
    WriteScreens();
    Player(0).m_control = kControlLocal;
    Place& city = At(kCityA);
    for (int32_t a = 0; a < kAreaCount; ++a)
        Percent(city, a) = 0;
    // The widget counts in units of 5 percent and rounds down: 23 becomes 4 units. Init already
    // writes the rounded 20 back to the city, before any click.
    city.militaryLevel = 23;
    CCityAffairsScreen screen;
    screen.Init(&m_dlg);
    EXPECT_EQ(screen.m_screen.GetWidgetValue("兵務"_tag), 4);
    EXPECT_EQ(city.militaryLevel, 20);

    // A left click spreads the rest round-robin: 4 units taken, 16 spread.
    ClickWidget("剩餘"_tag);
    // Clicks are queued ahead of Run, which does not return until the screen is done. The done
    // click has to come last.
    ClickDone();
    screen.Run();
    // Of the 16 units left, each of the seven areas gets 2, which makes 14, and the first two get
    // one more. The first area adds its 3 units to the 20 percent it had, and the sum is 35 + 15 +
    // 5 * 10 = 100.
    const int32_t spread[kAreaCount] = {20 + 15, 15, 10, 10, 10, 10, 10};
    for (int32_t a = 0; a < kAreaCount; ++a)
        EXPECT_EQ(Percent(city, a), spread[a]) << a;
    screen.Free();

    // From nothing: 3,3,3,3,3,3,2 units; a right click clears.
    for (int32_t a = 0; a < kAreaCount; ++a)
        Percent(city, a) = 0;
    CCityAffairsScreen again;
    again.Init(&m_dlg);
    ClickWidget("剩餘"_tag);
    ClickDone();
    again.Run();
    // Twenty units over seven areas are two full rounds and six more, so only the last area stays
    // at 2.
    const int32_t units[kAreaCount] = {3, 3, 3, 3, 3, 3, 2};
    for (int32_t a = 0; a < kAreaCount; ++a)
        EXPECT_EQ(Percent(city, a), 5 * units[a]) << a;
    // The finished run left the done flag set. It is cleared so that the same screen can run again
    // and take the right click.
    again.m_bDone = 0;
    ClickWidget("剩餘"_tag, 2);
    ClickDone();
    again.Run();
    for (int32_t a = 0; a < kAreaCount; ++a)
        EXPECT_EQ(Percent(city, a), 0) << a;
    EXPECT_EQ(again.m_screen.GetWidgetValue("剩餘"_tag), 20);
    again.Free();
}

TEST_F(CityAffairs, AGovernorTakesTheCityAndOfficersNeedOne)
{
    WriteScreens();
    Place& city = At(kCityA);
    Hire(7, 50);
    Hire(8, 40);
    CCityAffairsScreen screen;
    // No governor: his labels show nothing, not their formats half filled.
    ResetFormatMissingArguments();
    screen.Init(&m_dlg);
    EXPECT_EQ(FormatMissingArguments(), 0u);
    // A label's text is split into markup runs, so they are joined before comparing. The screen is
    // captured by reference and each call reads the current text.
    const auto shown = [&screen](Tag label) {
        std::string text;
        for (const MarkupRun& run : screen.m_screen.FindLabel(label)->textObject.Runs())
            text += run.text;
        return text;
    };
    EXPECT_EQ(shown("統率"_tag), "");

    // The first argument is the warrior, or -1 to recall, and the second is the post: 0 for the
    // governor, 1 for the first officer.
    screen.RunGovernorPanel(8, 1);
    EXPECT_EQ(city.officer1, -1) << "no officer before a governor";
    screen.RunGovernorPanel(7, 0);
    EXPECT_EQ(city.ownerCode, 1);
    EXPECT_EQ(city.keeper, 7);
    // The post is recorded on both sides, in the city and in the warrior, and both have to change
    // together.
    EXPECT_EQ(g_warriors[7].m_pPost.Get(), &city);
    EXPECT_EQ(Player(0).m_nFame, 4);
    EXPECT_EQ(Player(0).m_nRatingPoints, 6);
    screen.RunGovernorPanel(8, 1);
    EXPECT_EQ(city.officer1, 8);

    ResetFormatMissingArguments();
    // Recalling the governor gives up the city and dismisses his officer as well, because an
    // officer cannot stay without a governor. The fame and rating points gained above go back to
    // 0.
    screen.RunGovernorPanel(-1, 0);
    EXPECT_EQ(FormatMissingArguments(), 0u);
    EXPECT_EQ(shown("武藝"_tag), "");
    EXPECT_EQ(city.ownerCode, 0);
    EXPECT_EQ(city.keeper, -1);
    EXPECT_EQ(city.officer1, -1);
    EXPECT_EQ(g_warriors[8].m_pPost.Get(), nullptr);
    EXPECT_EQ(Player(0).m_nFame, 0);
    EXPECT_EQ(Player(0).m_nRatingPoints, 0);
    screen.RunGovernorPanel(-1, 0);
    EXPECT_EQ(Player(0).m_nFame, 0) << "recalling an empty post costs nothing";
    screen.Free();
}

TEST_F(CityAffairs, PurseAndCityKeepTheirTotalsAndRestNeedsAGovernor)
{
    WriteScreens();
    Player(0).m_control = kControlLocal;
    Place& city = At(kCityA);
    Player(0).m_nSilver = 300;
    city.treasury = 200;
    Player(0).m_nSoldiers = 40;
    city.soldiers = 60;
    g_warriors[0].m_nFatigue = 50;
    CCityAffairsScreen screen;
    screen.Init(&m_dlg);
    ClickWidget("主銀"_tag);  // the bar's middle
    ClickDone();
    screen.Run();
    // The exact split depends on where the bar is hit, so the test checks the total of 300 + 200
    // and, below, that the purse changed at all. The soldiers' bar is not touched, and 40 + 60
    // must still come out as 100.
    EXPECT_EQ(Player(0).m_nSilver + city.treasury, 500);
    EXPECT_EQ(Player(0).m_nSoldiers + city.soldiers, 100);
    EXPECT_NE(Player(0).m_nSilver, 300);
    EXPECT_EQ(g_warriors[0].m_nFatigue, 50) << "no governor, no rest";
    screen.Free();
}

TEST_F(CityAffairs, WithoutItsBarsThePurseStaysWhereItIs)
{
    // No screen file: no bar reads as 0 and empties the purse into the city.
    Player(0).m_control = kControlLocal;
    Player(0).m_nSilver = 300;
    At(kCityA).treasury = 200;
    CCityAffairsScreen screen;
    screen.Init(&m_dlg);
    // Without a screen file there is no done button to click, so the quit flag ends the run after
    // a few frames. It is scheduled before Run because Run does not return until then.
    plat::headless::AtFrame(plat::headless::FrameCount() + 5, [] { g_quitFlag = 1; });
    screen.Run();
    screen.Free();
    EXPECT_EQ(Player(0).m_nSilver, 300);
    EXPECT_EQ(At(kCityA).treasury, 200);
}

TEST_F(CityAffairs, TheComputerSplitsTheInvestment)
{
    Place& city = At(kCityA);
    city.soldiers = 10;
    // No place of the political, commercial or tourism category in the district.
    At(kS2).subKind = kWeapons;
    // Both places become weapon shops, which leaves the district without a political place until a
    // case adds one.
    At(kVenue).subKind = kWeapons;
    CCityAffairsScreen screen;
    screen.Init(&m_dlg);
    // Politics gets a share only in the last case. With a political place in the district, a
    // governor of 83 still gives 0, while one of 100 gives 5.
    struct Case {
        int32_t governorPolitics;  // -1: no governor
        Tag extraKind;             // a political place added to the district, or 0
        int32_t politics;
    } cases[] = {{-1, 0, 0}, {83, "學堂"_tag, 0}, {100, "學堂"_tag, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.governorPolitics);
        // The place added by the previous case is removed first, so the cases do not build on each
        // other.
        g_board.m_places.erase(std::remove_if(g_board.m_places.begin(), g_board.m_places.end(),
                                              [](const Place& p) { return p.x == 12 && p.y == 0; }),
                               g_board.m_places.end());
        screen.m_pCity = &At(kCityA);
        if (c.extraKind)
            AddPlace(kPlaceShop, c.extraKind, {12, 0}, kCityA, 0, 0);
        // Removing and adding places can move the others in m_places, so the city is looked up
        // again after each change and not kept from before.
        screen.m_pCity = &At(kCityA);
        At(kCityA).keeper = c.governorPolitics < 0 ? -1 : 9;
        g_warriors[9].m_base[kPolitics] = c.governorPolitics;
        screen.ComputerSplitInvestment();
        Place& now = At(kCityA);
        if (c.governorPolitics < 0) {
            // Without a governor the split is fixed for this district: 10 + 10 + 15 + 40 + 25 =
            // 100, with nothing for the two areas in between.
            const int32_t expected[kAreaCount] = {10, 0, 0, 10, 15, 40, 25};
            for (int32_t a = 0; a < kAreaCount; ++a)
                EXPECT_EQ(Percent(now, a), expected[a]) << a;
        }
        EXPECT_EQ(now.politicsLevel, c.politics);
        int32_t sum = 0;
        for (int32_t a = 0; a < kAreaCount; ++a)
            sum += Percent(now, a);
        // Whatever an area gains must come from others, so the shares add up to 100 in all three
        // cases.
        EXPECT_EQ(sum, 100);
    }
    (void)city;
    screen.Free();
}

TEST_F(CityAffairs, RankingAndStationing)
{
    // Twenty cities more, worth less than A; equal values keep board order.
    for (int32_t i = 0; i < 20; ++i) {
        Place& c = AddPlace(kPlaceCity, kPlaceCity, {i, 20}, {i, 20}, 0, 0);
        c.landPrice = 1;
    }
    CCityAffairsScreen ranking;
    // The ranking can be built from the game alone, with no Init, which keeps this part free of
    // any visit.
    ranking.BuildRanking(&Game());
    EXPECT_EQ(ranking.FindPosition(kCityA.x, kCityA.y), 0);
    EXPECT_EQ(ranking.FindPosition(0, 20) + 1, ranking.FindPosition(1, 20));
    // The result 0 is also the position of the best city, so a caller cannot tell an unknown city
    // from the first.
    EXPECT_EQ(ranking.FindPosition(99, 99), 0) << "a city not in the list ranks 0";

    // Two unposted warriors: too few for any city; the city is emptied into the purse.
    Hire(5, 90);
    Hire(6, 80);
    g_warriors[20].m_pPost = &At(kS1);
    Place& city = At(kCityA);
    city.ownerCode = 1;
    city.treasury = 500;
    city.food = 70;
    city.soldiers = 30;
    Player(0).m_nSilver = 100;
    CCityAffairsScreen screen;
    screen.Init(&m_dlg);
    screen.ComputerStationWarriors();
    EXPECT_EQ(city.ownerCode, 0);
    EXPECT_EQ(city.keeper, -1);
    // The city's silver moves to the purse, 100 + 500 = 600, and its food is set to 0. The city is
    // given up, so its owner code falls from 1 to 0.
    EXPECT_EQ(Player(0).m_nSilver, 600);
    EXPECT_EQ(city.treasury, 0);
    EXPECT_EQ(city.food, 0);
    screen.Free();

    // Enough warriors: the third best governs a city ranked 0..15 and the
    // shares keep the totals.
    for (int32_t id = 30; id < 40; ++id)
        Hire(id, 10 + id);
    city.soldiers = 300;
    city.treasury = 0;
    Player(0).m_nSilver = 5000;
    Player(0).m_nSoldiers = 100;
    CCityAffairsScreen staffed;
    staffed.Init(&m_dlg);
    // The third best is looked up before the stationing, because a warrior who gets a post is no
    // longer on the idle list.
    const int32_t third = Game().BestWarriorOfLord(0, kListIdle, "戰鬥"_tag, 3);
    staffed.ComputerStationWarriors();
    EXPECT_EQ(city.ownerCode, 1);
    // He may end up as governor or as first officer; the test accepts either post.
    EXPECT_TRUE(city.keeper == third || city.officer1 == third);
    EXPECT_EQ(Player(0).m_nSilver + city.treasury, 5000);
    // Soldiers may move between purse and city but not appear or vanish: 100 + 300 = 400.
    EXPECT_EQ(Player(0).m_nSoldiers + city.soldiers, 400);
    staffed.Free();
}

TEST_F(CityAffairs, ACityRankedSixteenthGetsTheSeventhBest)
{
    for (int32_t i = 0; i < 16; ++i) {
        Place& c = AddPlace(kPlaceCity, kPlaceCity, {i, 20}, {i, 20}, 0, 0);
        // These sixteen cities are meant to outrank city A by land price and population, which
        // pushes it past the positions 0 to 15.
        c.landPrice = 50;
        c.population = 20000;
    }
    g_warriors[20].m_pPost = &At(kS1);
    for (int32_t id = 30; id < 50; ++id)
        Hire(id, 10 + id);
    CCityAffairsScreen screen;
    screen.Init(&m_dlg);
    // Positions count from 0, so 16 is the first one outside the range that gets the third best.
    // The check stops the test if the fixture's values no longer put the city there.
    ASSERT_EQ(screen.FindPosition(kCityA.x, kCityA.y), 16);
    const int32_t seventh = Game().BestWarriorOfLord(0, kListIdle, "戰鬥"_tag, 7);
    // A negative id would mean that there is no seventh idle warrior, and the comparison below
    // would then prove nothing.
    ASSERT_GE(seventh, 0);
    screen.ComputerStationWarriors();
    EXPECT_TRUE(At(kCityA).keeper == seventh || At(kCityA).officer1 == seventh);
    EXPECT_EQ(At(kCityA).ownerCode, 1);
    screen.Free();
}

TEST_F(CityAffairs, TheCityScreenOpensTheAffairsForAComputer)
{
    WriteScreens();
    Place& city = At(kCityA);
    for (int32_t id = 30; id < 40; ++id)
        Hire(id, 10 + id);
    CCityScreen screen;
    screen.Init(&m_dlg);
    // No clicks are queued: for a computer player the city screen goes through the affairs and
    // returns by itself.
    screen.Run();
    screen.Unload();
    EXPECT_EQ(city.ownerCode, 1) << "the computer governs its city";
    // The warriors hired above start at id 30, and an empty post would read -1.
    EXPECT_GE(city.keeper, 30);
}

}  // namespace
