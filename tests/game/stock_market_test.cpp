#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "content/game_tables_writer.h"
#include "content/sample_game_tables.h"
#include "content/sample_road_screens.h"
#include "content/script_writer.h"
#include "game/economy.h"
#include "game/stock_market.h"
#include "platform/platform.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/game/random_fixture.h"
#include "tests/support/screen_driver.h"

using namespace economy_test;

namespace {

// Every row of the trend table the same: the next level is always `level`
// (or 7 when the row is empty).
void TrendTableAlways(int32_t level)
{
    for (auto& row : g_stockTrendTable) {
        std::fill(std::begin(row), std::end(row), 0);
        if (level >= 0 && level < 7)
            row[level] = 100;
    }
}

CStock MakeStock(int32_t base, int32_t price, int32_t previous)
{
    CStock stock;
    stock.m_nBasePrice = base;
    stock.m_nPrice = price;
    stock.m_nPrevPrice = previous;
    return stock;
}

}  // namespace

TEST(StockMarket, TrendBandsOfAStockAndOfTheMarket)
{
    const struct {
        int32_t percent, stock, market;
    } cases[] = {{14, 0, 0}, {11, 0, 0}, {10, 1, 1}, {3, 2, 2}, {2, 3, 3}, {-1, 3, 3}, {-2, 4, 3},
                 {-3, 4, 4}, {-5, 4, 4}, {-6, 5, 5}, {-10, 6, 6}, {-13, 6, 6}, {15, -1, 3}, {-14, -1, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(CStock::TrendOfChange(c.percent), c.stock) << c.percent;
        EXPECT_EQ(CStockMarket::MarketTrendOfChange(c.percent), c.market) << c.percent;
    }
    // A change outside the levels draws nothing and is a flat -1 percent.
    g_random.ResetDrawCount();
    EXPECT_EQ(CStock::ChangeForTrend(7), -1);
    EXPECT_EQ(CStock::ChangeForTrend(-1), -1);
    EXPECT_EQ(g_random.Draws(), 0u);
    GameSrand(5);
    for (int32_t level = 0; level < 7; ++level) {
        const int32_t change = CStock::ChangeForTrend(level);
        EXPECT_EQ(CStock::TrendOfChange(change), level) << level;
    }
}

TEST(StockMarket, RiseAndFallArithmetic)
{
    // 101 x 0.01f x 100 is 100.99999...: truncated to 100.
    EXPECT_EQ(StockRiseAmount(101, 100), 100);
    EXPECT_EQ(StockRiseAmount(10, 55), 5);
    // (price - base / 10) / price x delta: 200 of base 1000 falls by half the delta.
    EXPECT_EQ(StockFallAmount(200, 1000, -20), -10);
    // Below a tenth of the base a fall becomes a rise.
    EXPECT_EQ(StockFallAmount(50, 1000, -5), 5);
    EXPECT_EQ(StockFallAmount(0, 1000, -5), 0);
    EXPECT_EQ(StockRiseCurve(100), 101);
}

TEST(StockMarket, DailyMoveOrderHistoryAndFloor)
{
    // Level 1 drawn (7..10 %), the change draw 3: +10 %.
    TrendTableAlways(1);
    random_test::SeedWhere([](CGameRandom& r) {
        r.Next();
        return r.Next() % 4 == 3;
    });
    CStock stock = MakeStock(100, 300, 300);
    std::iota(std::begin(stock.m_history), std::end(stock.m_history), 1);
    stock.MoveDaily(3);
    EXPECT_EQ(g_random.Draws(), 2u);
    // delta 30; x = (1000 - 300) x 100 / 1000 = 70.
    EXPECT_EQ(stock.m_nPrice, 300 + StockRiseAmount(StockRiseCurve(70), 30));
    EXPECT_EQ(stock.m_nPrevPrice, 300);
    EXPECT_EQ(stock.m_history[0], 2);
    EXPECT_EQ(stock.m_history[18], 300);
    EXPECT_EQ(stock.m_history[19], stock.m_nPrice);
    EXPECT_EQ(stock.m_nTrend, CStock::TrendOfChange(stock.GetChangePercent()));

    // An empty row gives level 7: -1 %, no change below a price of 100, one draw.
    TrendTableAlways(-1);
    g_random.ResetDrawCount();
    CStock cheap = MakeStock(100, 90, 90);
    cheap.MoveDaily(3);
    EXPECT_EQ(cheap.m_nPrice, 90);
    EXPECT_EQ(g_random.Draws(), 1u);
    CStock dear = MakeStock(100, 500, 500);
    dear.MoveDaily(3);
    EXPECT_EQ(dear.m_nPrice, 496);  // delta -5 x (500 - 10) / 500 = -4.9
}

TEST(StockMarket, AStockOfFiveDroppedByACardComesBackAndItsJumpCountsAsFlat)
{
    CStockMarket market;
    for (CStock& stock : market.m_stocks)
        stock = MakeStock(100, 5, 5);
    GameSrand(11);
    g_random.ResetDrawCount();
    CGameRandom next = random_test::Foresee();
    std::set<int32_t> expected;
    int32_t draws = 0;
    while (expected.size() < 8) {
        expected.insert(next.Next() % 15);
        ++draws;
    }
    market.DropRandomStocks();
    EXPECT_EQ(g_random.Draws(), uint64_t(draws));
    std::set<int32_t> dropped;
    for (int32_t i = 0; i < kMarketStocks; ++i)
        if (market.m_stocks[i].m_nPrice == 4) {
            dropped.insert(i);
            EXPECT_EQ(market.m_stocks[i].m_nTrend, 6);
            EXPECT_EQ(market.m_stocks[i].m_history[19], 4);
        }
    EXPECT_EQ(dropped, expected);

    // The next move floors the price at 5; the change 4 -> 5 (+25 %) is in no
    // band and counts as level 3 in the draw after it: only row 3 leads
    // anywhere (to level 6, a fall).
    CStock& stock = market.m_stocks[*dropped.begin()];
    TrendTableAlways(-1);
    stock.MoveDaily(3);
    EXPECT_EQ(stock.m_nPrice, 5);
    EXPECT_EQ(stock.GetTrend(), -1);
    stock.m_nBasePrice = 10;
    stock.m_nPrice = 1000;
    stock.m_nPrevPrice = 800;  // +25 %: no band
    g_stockTrendTable[3][6] = 200;
    stock.MoveDaily(0);
    EXPECT_LT(stock.m_nPrice, 1000);
}

TEST(StockMarket, TheMarketLevelComesFromThePriceSums)
{
    // Sums unchanged: level 3 for every stock. Only row 3 averaged with
    // itself reaches level 0, so every stock rises.
    CStockMarket market;
    for (CStock& stock : market.m_stocks)
        stock = MakeStock(1000, 200, 200);
    TrendTableAlways(-1);
    g_stockTrendTable[3][0] = 100;
    market.UpdateDaily();
    for (const CStock& stock : market.m_stocks)
        EXPECT_GT(stock.m_nPrice, 200);
    EXPECT_EQ(market.SumPreviousPrices(), 15 * 200 / 10);
}

TEST(StockMarket, AScriptOfMoreThanFifteenGroupsAndAMissingOne)
{
    TempDataDir dir;
    content::ScriptWriter out;
    for (int32_t i = 0; i < 17; ++i) {
        out.Int(i);
        out.Int(100 + i);
        out.Text("stock" + std::to_string(i));
        out.Int(100);
        out.Int(i == 3 ? 0 : 20);
    }
    const std::vector<uint8_t> bytes = out.Finish();
    std::filesystem::create_directories(dir.Path() / "data" / "script");
    ASSERT_TRUE(plat::WriteFileReplace("data\\script\\STOCK.CSC", bytes));
    CStockMarket market;
    g_random.ResetDrawCount();
    market.Open(nullptr);
    EXPECT_EQ(market.m_stocks[14].m_strName, "stock14");
    EXPECT_EQ(market.m_stocks[3].m_nPrice, 100);  // spread 0: no draw
    EXPECT_EQ(g_random.Draws(), 14u);
    for (const CStock& stock : market.m_stocks) {
        EXPECT_GE(stock.m_nPrice, 80);
        EXPECT_LT(stock.m_nPrice, 120);
        EXPECT_EQ(stock.m_nTrend, 3);
    }

    // No script: zero prices divide nothing; the floor lifts them.
    ASSERT_TRUE(std::filesystem::remove(dir.Path() / "data" / "script" / "STOCK.CSC"));
    CStockMarket empty;
    empty.Open(nullptr);
    EXPECT_EQ(empty.m_stocks[0].m_strName, "");
    empty.UpdateDaily();
    empty.UpdateDaily();
    for (const CStock& stock : empty.m_stocks)
        EXPECT_EQ(stock.m_nPrice, kStockPriceFloor);
}

TEST(StockMarket, ANewMarketOfTheSampleSetHasAFullHistory)
{
    TempDataDir dir;
    ASSERT_TRUE(content::WriteSampleGameTables(dir.Path()));
    CGame game;
    game.LoadStockTrendTable();
    CStockMarket market;
    market.Open(nullptr);
    for (int32_t day = 0; day < kStockHistoryDays; ++day)
        market.UpdateDaily();
    for (const CStock& stock : market.m_stocks) {
        EXPECT_GT(stock.m_nBasePrice, stock.m_nSpread);
        EXPECT_FALSE(stock.m_strName.empty());
        EXPECT_EQ(stock.m_history[kStockHistoryDays - 1], stock.m_nPrice);
        for (int32_t price : stock.m_history)
            EXPECT_GE(price, kStockPriceFloor);
    }
}

// --- the trading screen ----------------------------------------------------------------------

namespace {

class TradingScreen : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        market.m_pGame = game.get();
        market.m_pMainDlg = &m_dlg;
        for (int32_t i = 0; i < kMarketStocks; ++i)
            market.m_stocks[i] = MakeStock(100, 10 * (i + 1), 10 * (i + 1));
        player.m_nSilver = 100;
        player.m_control = kControlLocal;
    }

    CStockMarket& market = game->m_stockMarket;
    CPlayer& player = game->m_players[0];
};

}  // namespace

TEST_F(TradingScreen, OrdersSalesAndPayment)
{
    // Stock 0 costs 10, stock 4 costs 50.
    player.m_stocks[4] = {40, 2};
    for (int32_t k = 0; k < 3; ++k)
        market.HandleWidget("買04"_tag, 0);
    EXPECT_EQ(market.m_stocks[4].m_nPending, 2);  // the third would pass 100 silver
    market.HandleWidget("買00"_tag, 0);
    EXPECT_EQ(market.m_stocks[0].m_nPending, 0);
    // A sale cancels a pending order first, then sells held shares at the price.
    market.HandleWidget("賣04"_tag, 0);
    EXPECT_EQ(market.m_stocks[4].m_nPending, 1);
    market.HandleWidget("賣04"_tag, 0);
    market.HandleWidget("賣04"_tag, 0);
    EXPECT_EQ(player.m_stocks[4].m_nShares, 1);
    EXPECT_EQ(player.m_stocks[4].m_nAverageCost, 40);
    EXPECT_EQ(player.m_nSilver, 150);
    market.HandleWidget("賣00"_tag, 0);  // nothing held, nothing pending
    EXPECT_EQ(player.m_nSilver, 150);

    // "離開" pays: (50 x 2 + 40 x 1) / 3 = 46.
    market.HandleWidget("買04"_tag, 0);
    market.HandleWidget("買04"_tag, 0);
    EXPECT_TRUE(market.HandleWidget("離開"_tag, 0));
    EXPECT_EQ(player.m_stocks[4].m_nShares, 3);
    EXPECT_EQ(player.m_stocks[4].m_nAverageCost, 46);
    EXPECT_EQ(player.m_nSilver, 50);
    EXPECT_EQ(market.m_stocks[4].m_nPending, 0);

    // Costs past 32 bits: an order of a dear stock is refused, not wrapped.
    market.m_stocks[1].m_nPrice = 1'500'000'000;
    player.m_nSilver = 2'000'000'000;
    market.HandleWidget("買01"_tag, 0);
    market.HandleWidget("買01"_tag, 0);
    EXPECT_EQ(market.m_stocks[1].m_nPending, 1);
    player.m_stocks[1] = {1'400'000'000, 1};
    EXPECT_TRUE(market.HandleWidget("離開"_tag, 0));
    EXPECT_EQ(player.m_stocks[1].m_nAverageCost, 1'450'000'000);
    EXPECT_EQ(player.m_nSilver, 500'000'000);
}

TEST_F(TradingScreen, ThePlayerBuysThroughTheScreenAndLeaves)
{
    WriteSampleScreens();
    ASSERT_TRUE(content::WriteSampleRoadScreens(m_dir.Path()));
    screen_driver::ClickWidget("買01"_tag);
    screen_driver::ClickWidget("買01"_tag);
    screen_driver::ClickWidget("賣02"_tag);
    screen_driver::ClickWidget("離開"_tag);
    player.m_stocks[2] = {7, 1};
    market.Run(0);
    EXPECT_EQ(player.m_stocks[1].m_nShares, 2);
    EXPECT_EQ(player.m_stocks[1].m_nAverageCost, 20);
    EXPECT_EQ(player.m_stocks[2].m_nShares, 0);
    EXPECT_EQ(player.m_nSilver, 100 - 40 + 30);
    CaptureFrame("stock_trading.png");
}

TEST_F(TradingScreen, ViewOnlyTakesNoOrdersAndTheQuitFlagDropsUnpaidOnes)
{
    WriteSampleScreens();
    ASSERT_TRUE(content::WriteSampleRoadScreens(m_dir.Path()));
    player.m_stocks[0] = {5, 3};
    int32_t enabled = 0;
    plat::headless::EveryFrame([&] {
        for (Tag name : {"買00"_tag, "賣00"_tag, "買14"_tag, "賣14"_tag})
            if (const MenuWidget* w = market.m_screen.FindWidget(name); w && w->state != kWidgetDisabled)
                ++enabled;
    });
    screen_driver::ClickWidget("離開"_tag);
    market.Run(1);
    EXPECT_EQ(enabled, 0);
    // A relayed order would not be taken either: the loop ignores all but "離開".
    EXPECT_EQ(player.m_stocks[0].m_nShares, 3);
    EXPECT_EQ(player.m_nSilver, 100);

    // A purchase and a sale, then the window closes: the sale stays.
    screen_driver::ClickWidget("買03"_tag);
    screen_driver::ClickWidget("賣00"_tag);
    plat::headless::When([&] { return player.m_stocks[0].m_nShares == 2; }, [] { g_quitFlag = 1; });
    market.Run(0);
    EXPECT_EQ(player.m_stocks[0].m_nShares, 2);
    EXPECT_EQ(player.m_stocks[3].m_nShares, 0);
    EXPECT_EQ(player.m_nSilver, 110);
    EXPECT_EQ(market.m_stocks[3].m_nPending, 0);
}

TEST_F(TradingScreen, ChartHeightsAndColours)
{
    WriteSampleScreens();
    ASSERT_TRUE(content::WriteSampleRoadScreens(m_dir.Path()));
    market.LoadScreen();
    const Rect r = market.m_screen.GetWidgetRect("畫00"_tag);
    ASSERT_EQ(r.right - r.left, 20);
    CStock& rising = market.m_stocks[0];
    CStock& flat = market.m_stocks[1];
    for (int32_t k = 0; k < kStockHistoryDays; ++k) {
        rising.m_history[k] = 100 + k * 10;  // lo 100, hi 290
        flat.m_history[k] = 70;
    }
    std::vector<uint16_t> pixels(800 * 600, 0);
    SurfaceInfo dst = g_surface.Info();
    dst.pixels = pixels.data();
    market.DrawChart(dst);
    const int32_t height = r.bottom - r.top;
    auto at = [&](int32_t x, int32_t y) { return pixels[size_t(y) * 800 + size_t(x)]; };
    const uint16_t red = RGBTo565(255, 5, 5), green = RGBTo565(5, 255, 5);
    // Column k rises (bottom - top) x (price - lo) / (hi - lo) above the bottom.
    for (int32_t k : {0, 7, 19}) {
        const int32_t h = height * (k * 10) / 190;
        EXPECT_EQ(at(r.left + k, r.bottom), red) << k;
        EXPECT_EQ(at(r.left + k, r.bottom - h), red) << k;
        if (r.bottom - h - 1 >= 0)
            EXPECT_EQ(at(r.left + k, r.bottom - h - 1), 0) << k;
    }
    // A flat history: one green dot a column, on the bottom line.
    const Rect f = market.m_screen.GetWidgetRect("畫01"_tag);
    EXPECT_EQ(at(f.left + 5, f.bottom), green);
    EXPECT_EQ(at(f.left + 5, f.bottom - 1), 0);
    market.m_screen.Unload();
}
