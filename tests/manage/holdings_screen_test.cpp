// The holdings screen and the value rankings on the sample screen files.
#include "tests/manage/holdings_fixture.h"

#include <utility>

#include "game/economy.h"
#include "screens/manage/holdings_screen.h"
#include "screens/manage/item_bag_panel.h"
#include "screens/manage/value_screen.h"
#include "screens/town/card_hand_screen.h"

using namespace warrior_screen_test;

namespace {

class Holdings : public HoldingsScreens {};

}  // namespace

TEST_F(Holdings, TotalsOfALordWithoutCities)
{
    CPlayer& p = Player();
    p.m_nSilver = 500;
    p.m_nSoldiers = 40;
    p.m_nFood = 70;
    m_game->m_bank.m_deposits[0] = 1200;
    m_game->m_stockMarket.m_stocks[0].m_nPrice = 30;
    m_game->m_stockMarket.m_stocks[14].m_nPrice = 7;
    p.m_stocks[0].m_nShares = 10;
    p.m_stocks[14].m_nShares = 3;
    // The lord and his nine warriors, none posted, each paid 10: no building pays it back.
    HoldingsTotals t = CHoldingsScreen::ComputeTotals(*m_game, 0);
    EXPECT_EQ(t.silver, 500);
    EXPECT_EQ(t.soldiers, 40);
    EXPECT_EQ(t.food, 70);
    EXPECT_EQ(t.cityIncome, 0);
    EXPECT_EQ(t.citySoldiers, 0);
    EXPECT_EQ(t.lordIncome, -100);
    EXPECT_EQ(t.deposit, 1200);
    EXPECT_EQ(t.stocks, 321);

    // A city adds its stores; its governor draws a city post's pay from its
    // income, no more from the lord's.
    Place& city = AddPlace(kPlaceCity, kPlaceCity, {2, 2}, {2, 2}, 2, 3);
    city.treasury = 1000;
    city.soldiers = 60;
    city.food = 90;
    city.keeper = 20;
    g_warriors[20].m_pPost = &city;
    t = CHoldingsScreen::ComputeTotals(*m_game, 0);
    EXPECT_EQ(t.silver, 1500);
    EXPECT_EQ(t.soldiers, 100);
    EXPECT_EQ(t.food, 160);
    EXPECT_EQ(t.cityIncome, GetCityTreasuryYield(2, 2) - g_warriors[20].GetSalary());
    EXPECT_EQ(t.citySoldiers, GetCitySoldierYield(2, 2));
    EXPECT_EQ(t.lordIncome, -90);
}

TEST_F(Holdings, ARightPressOnTheListLeavesAndThePieceTurnsBack)
{
    g_board.SetPieceFrameSetById(0, 3);
    int32_t facingWhileOpen = -1;
    hl::AtFrame(20, [&] { facingWhileOpen = g_board.GetPieceDirection(0); });
    ClickOnceOpen({{"基本"_tag, 2}});
    hl::AtFrame(400, [] { hl::Close(); });
    m_game->RunHoldingsScreen();
    EXPECT_EQ(g_quitFlag, 0u);
    EXPECT_EQ(facingWhileOpen, 1);
    EXPECT_EQ(g_board.GetPieceDirection(0), 3);
}

TEST_F(Holdings, DismissalListsTheWarriorsWithoutTheLord)
{
    // After "解聘" row 0 is warrior 20, not the lord; the dismissal asks first.
    ClickOnceOpen({{"解聘"_tag, 1}, {"框00"_tag, 1}});
    hl::When([] { return CMenuScreen::FindScreenWithWidget("是00"_tag) != nullptr; },
             [] { screen_driver::ClickWidget("是00"_tag); });
    hl::When([] { return g_warriors[20].m_nOwner != 2; }, [] { screen_driver::ClickWidget("離開"_tag); });
    hl::AtFrame(600, [] { hl::Close(); });
    m_game->RunHoldingsScreen();
    EXPECT_EQ(g_quitFlag, 0u);
    EXPECT_EQ(g_warriors[20].m_nOwner, -1);
    EXPECT_EQ(g_warriors[2].m_nOwner, 2);
    EXPECT_EQ(g_warriors[21].m_nOwner, 2);
}

TEST_F(Holdings, TheRankingsLeaveTheWarriorListsPageAndSort)
{
    g_infoPage = 0;
    g_warriorSortColumn = "項00"_tag;
    g_warriorSortDescending = 0;
    g_valuePage = 0;
    int32_t page = -1, descending = -1;
    Tag column = 0;
    // The warrior list's attribute page sorted by its first column (the
    // headers that stand at one place on every page), the rankings' building
    // page by its third, then the warrior list again.
    ClickOnceOpen({{"屬性"_tag, 1}, {"項00"_tag, 1}, {"城池"_tag, 1}, {"商店"_tag, 1}, {"項02"_tag, 1},
                 {"武將"_tag, 1}});
    hl::When([] { return g_valuePage == 2 && g_valueSortColumn == "項02"_tag; },
             [&] {
                 hl::AtFrame(hl::FrameCount() + 30, [&] {
                     page = g_infoPage;
                     column = g_warriorSortColumn;
                     descending = g_warriorSortDescending;
                     screen_driver::ClickWidget("離開"_tag);
                 });
             });
    hl::AtFrame(600, [] { hl::Close(); });
    m_game->RunHoldingsScreen();
    EXPECT_EQ(g_quitFlag, 0u);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(column, "項00"_tag);
    EXPECT_EQ(descending, 1);
}

TEST_F(Holdings, ARelayedPlayerDrivesEveryPartUnderItsOwnKey)
{
    MakePlayerRemote();
    Player().m_control = kControlRemote;
    Player().m_bag[0] = Pill(40);
    g_valuePage = 0;
    Relay("城池"_tag, int32_t(kHoldingsPanelKey));
    Relay("商店"_tag, kValueScreenKey);
    Relay("武將"_tag, int32_t(kHoldingsPanelKey));
    Relay("位00"_tag, kItemBagKey);
    // Holding the pill, neither the right press on the list nor "離開" leaves.
    Relay(0, kInfoFrameKey, 2);
    Relay("離開"_tag, kHoldingsExitKey);
    Relay("位00"_tag, kItemBagKey);
    // The same with a card of the hand: taken out of slot 0 and put into slot 1.
    Player().m_stratagemCards[0].m_present = 1;
    Player().m_stratagemCards[0].m_kind = std::string(kCardStratagem.view());
    Relay("卡片"_tag, int32_t(kHoldingsPanelKey));
    Relay("位00"_tag, int32_t(kCardHandKey));
    Relay("離開"_tag, kHoldingsExitKey);
    Relay("位01"_tag, int32_t(kCardHandKey));
    Relay("離開"_tag, kHoldingsExitKey);
    hl::AtFrame(600, [] { hl::Close(); });
    m_game->RunHoldingsScreen();
    EXPECT_EQ(g_quitFlag, 0u);
    EXPECT_TRUE(m_relay.empty());
    EXPECT_EQ(g_valuePage, 2);
    EXPECT_EQ(Player().m_bag[0].m_present, 1);
    EXPECT_EQ(Player().m_stratagemCards[0].m_present, 0);
    EXPECT_EQ(Player().m_stratagemCards[1].m_present, 1);
}

// --- the value rankings ---------------------------------------------------------------

namespace {

class Values : public HoldingsScreens {
protected:
    void SetUp() override
    {
        HoldingsScreens::SetUp();
        g_valuePage = 0;
        g_valueSortColumn = "項00"_tag;
        g_valueSortDirection = 0;
    }
    void TearDown() override
    {
        m_values.Unload();
        HoldingsScreens::TearDown();
    }

    void Open(int32_t player = 0)
    {
        m_values.Load(nullptr, m_game.get());
        m_values.SelectPlayer(player);
    }
    // Frames of the screen's owner loop.
    void Run(int32_t frames)
    {
        for (int32_t i = 0; i < frames && !g_quitFlag; ++i) {
            PumpFrameMessage(nullptr);
            m_values.Draw(g_surface.Info());
            EndFrame();
            m_values.Run();
        }
    }
    std::vector<std::string> Names(const std::vector<Place*>& list) const
    {
        std::vector<std::string> names;
        for (const Place* place : list)
            names.push_back(PlaceName(*place));
        return names;
    }

    CValueScreen m_values;
};

}  // namespace

TEST_F(Values, SortKeysByPageColumnAndDirection)
{
    // Board order a, b, c; keys chosen so that ties show the list order.
    Place& a = AddPlace(kPlaceCity, kPlaceCity, {2, 2}, {2, 2}, 2, 3, "a");
    Place& b = AddPlace(kPlaceCity, kPlaceCity, {6, 2}, {6, 2}, 2, 3, "b");
    Place& c = AddPlace(kPlaceCity, kPlaceCity, {10, 2}, {10, 2}, 2, 3, "c");
    a.population = 300, b.population = 100, c.population = 300;
    a.level = 1, b.level = 4, c.level = 1;
    a.keeper = 20, b.keeper = 500, c.keeper = -1;  // 500 is no warrior: empty
    const std::vector<Place*> board = {&a, &b, &c};
    const struct {
        int32_t page;
        Tag column;
        int32_t direction;
        std::vector<std::string> order;
    } cases[] = {
        {0, "項05"_tag, 0, {"b", "a", "c"}},  // population, smaller first, the tie in list order
        {0, "項05"_tag, 1, {"a", "c", "b"}},  // larger first
        {0, "項01"_tag, 1, {"b", "a", "c"}},  // level
        {0, "項02"_tag, 1, {"a", "b", "c"}},  // governor: 20, then two empty posts
        {0, "項00"_tag, 1, {"c", "b", "a"}},  // board order, reversed
        {1, "項05"_tag, 1, {"a", "b", "c"}},  // income per round is no sort column
        {1, "項07"_tag, 0, {"a", "b", "c"}},  // nor a column the page lacks
        {2, "項02"_tag, 0, {"a", "c", "b"}},  // the buildings' level
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(TagToString(k.column) + " page " + std::to_string(k.page));
        g_valuePage = k.page;
        g_valueSortColumn = k.column;
        g_valueSortDirection = k.direction;
        std::vector<Place*> list = board;
        CValueScreen::SortPlaces(list);
        EXPECT_EQ(Names(list), k.order);
    }
}

TEST_F(Values, EveryHeaderClickFlipsTheDirection)
{
    for (int32_t i = 0; i < 3; ++i)
        AddPlace(kPlaceCity, kPlaceCity, {2 + 4 * i, 2}, {2 + 4 * i, 2}, 2, 3, std::string(1, char('a' + i)))
            .population = 100 * (i + 1);
    Open();
    EXPECT_EQ(Names(m_values.m_cities), (std::vector<std::string>{"a", "b", "c"}));
    const struct {
        Tag header;
        int32_t direction;
        std::vector<std::string> order;
    } clicks[] = {
        {"項05"_tag, 1, {"c", "b", "a"}},
        {"項05"_tag, 0, {"a", "b", "c"}},
        {"項00"_tag, 1, {"c", "b", "a"}},  // another column flips too
    };
    for (const auto& k : clicks) {
        Click(m_values.m_basicPage, k.header);
        Run(8);
        EXPECT_EQ(g_valueSortColumn, k.header);
        EXPECT_EQ(g_valueSortDirection, k.direction);
        EXPECT_EQ(Names(m_values.m_cities), k.order);
    }
}

TEST_F(Values, SixCitiesScrollOnlyOnceAPageTabIsClicked)
{
    for (int32_t i = 0; i < 6; ++i)
        AddPlace(kPlaceCity, kPlaceCity, {2 + 4 * i, 2}, {2 + 4 * i, 2}, 2, 3);
    Open();
    EXPECT_EQ(m_values.m_mainScreen.FindWidget("捲軸"_tag)->state, kWidgetDisabled);
    EXPECT_EQ(m_values.m_mainScreen.GetWidgetRange("捲軸"_tag), 0);
    Click(m_values.m_mainScreen, "基本"_tag);
    Run(8);
    EXPECT_NE(m_values.m_mainScreen.FindWidget("捲軸"_tag)->state, kWidgetDisabled);
    EXPECT_EQ(m_values.m_mainScreen.GetWidgetRange("捲軸"_tag), 1);
}

TEST_F(Values, AnEmptyPlotShowsTheLandPriceTheCurrentPlayerWouldPay)
{
    // Player 1's empty plot in a city of player 0's lord, seen by player 0.
    Place& city = AddPlace(kPlaceCity, kPlaceCity, {2, 2}, {2, 2}, 2, 3, "a");
    city.landPrice = 40;
    city.population = 30000;
    AddPlace(kPlaceShop, kSubKindEmptyLot, {6, 2}, {2, 2}, 1, 4);
    ASSERT_NE(GetLandPrice(6, 2, 3), GetLandPrice(6, 2, 4));
    g_valuePage = 2;
    Open(1);
    ASSERT_EQ(m_values.m_buildings.size(), 1u);
    m_values.Draw(g_surface.Info());
    const std::string row = LabelText(m_values.m_shopPage, "項00"_tag);
    const std::string figures = SafeFormat("%7d%7d%8d", {0, 0, GetLandPrice(6, 2, 3)});
    EXPECT_NE(row.find(figures), std::string::npos) << row;
    EXPECT_EQ(m_values.m_shopPage.FindLabel("項01"_tag)->visible, 0);
}
