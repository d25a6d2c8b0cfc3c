/*
 * Simulates the prices of fifteen stocks and lets a player trade them. Open loads base prices and
 * spreads and then draws the start prices. UpdateDaily turns the last change of the price sums
 * into one market level; each stock combines it with its own last change to draw a percentage,
 * which is damped by limits derived from its base price. The card effects change price and history
 * directly, between daily moves. On the trading screen buy orders gather in m_nPending and are
 * paid on leaving, while sales are settled at once.
 */
#include "game/stock_market.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "game/data_tables.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/table_walk.h"

namespace {

constexpr const char* kStockScript = "data\\script\\STOCK.CSC";
constexpr const char* kTradingMenu = "menu\\m30\\m330.menu";
constexpr Tag kStockScreenKey = "股市"_tag;
constexpr Tag kLeave = "離開"_tag;
constexpr uint32_t kListLabel = "資料"_tag;
constexpr uint32_t kTotalLabel = "總計"_tag;
constexpr int32_t kStockColumns = 5;

// Bands of a stock's change by level, and of the market's where they differ.
struct Band {
    // Both ends belong to the band.
    int32_t low, high;
};
// The bands join without a gap from -13 to 14, so a whole percentage misses them only beyond those
// ends.
constexpr Band kStockBands[7] = {{11, 14}, {7, 10}, {3, 6}, {-1, 2}, {-5, -2}, {-9, -6}, {-13, -10}};
// A change of -2 is still flat for the market (level 3) but level 4 for a single stock.
constexpr Band kMarketBands[7] = {{11, 14}, {7, 10}, {3, 6}, {-2, 2}, {-5, -3}, {-9, -6}, {-13, -10}};
// The low end of each stock band; adding a draw of 0..3 therefore stays inside the band of the
// same level, such as 3..6 for level 2.
constexpr int32_t kChangeBase[7] = {11, 7, 3, -1, -5, -9, -13};

// a / b truncated toward zero, 0 when b is 0 (prices of 0 come from a missing
// or bad stock script).
int64_t DivOrZero(int64_t a, int64_t b)
{
    return b == 0 ? 0 : a / b;
}

// Saturates at the int32 limits, so an oversized 64-bit result does not wrap into a price or sum
// of the opposite sign.
int32_t Clamp32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t LevelInBands(const Band (&bands)[7], int32_t percent)
{
    for (int32_t level = 0; level < 7; ++level)
        if (percent >= bands[level].low && percent <= bands[level].high)
            return level;
    return -1;
}

// A widget "買00".."買14" or "賣00".."賣14": its stock, else -1.
int32_t StockOfWidget(Tag widget, Tag prefix)
{
    // A tag keeps its first character in the lowest byte: the two Big5 bytes fill the low half,
    // the tens digit bits 16..23 and the ones digit bits 24..31.
    const uint32_t head = uint32_t(prefix) & 0xFFFF, w = uint32_t(widget);
    if ((w & 0xFFFF) != head)
        return -1;
    // "買07" gives 0 x 10 + 7 = 7, while "買15" gives 15, which is no stock, and so -1. Both digits
    // are checked, because other widgets may share the first character.
    const int32_t tens = int32_t((w >> 16) & 0xFF) - '0', ones = int32_t(w >> 24) - '0';
    const int32_t i = tens * 10 + ones;
    return tens >= 0 && tens <= 9 && ones >= 0 && ones <= 9 && i < kMarketStocks ? i : -1;
}

// The inverse of StockOfWidget: the digits of the prefix are replaced by those of i, which must be
// 0..99 to fit two digits.
Tag NumberedWidget(Tag prefix, int32_t i)
{
    return Tag((uint32_t(prefix) & 0xFFFF) | uint32_t('0' + i / 10) << 16 | uint32_t('0' + i % 10) << 24);
}

// The average cost of a holding after `pending` more shares at `price`.
int32_t AverageAfter(int32_t price, int32_t pending, const StockHolding& held)
{
    // Ten shares held at 20 and five more at 50 give (250 + 200) / 15 = 30. Without pending shares
    // the old average comes back; without shares at all the result is 0.
    return Clamp32(DivOrZero(int64_t(price) * pending + int64_t(held.m_nAverageCost) * held.m_nShares,
                             int64_t(pending) + held.m_nShares));
}

}  // namespace

int32_t DrawTrend(int32_t marketLevel, int32_t ownLevel)
{
    const int32_t m = std::clamp(marketLevel, 0, kStockTrendLevels - 1);
    const int32_t o = std::clamp(ownLevel, 0, kStockTrendLevels - 1);
    // With r = 30 and averages 10 and 25 for the first two levels, r falls to 20 and then to -5,
    // so level 1 is returned. If the averages add up to less than 100, a high draw can pass the
    // whole row and give kStockTrendLevels.
    int32_t r = GameRand() % 100;
    for (int32_t j = 0; j < kStockTrendLevels; ++j) {
        r -= (g_stockTrendTable[m][j] + g_stockTrendTable[o][j]) / 2;
        if (r < 0)
            return j;
    }
    return kStockTrendLevels;
}

int64_t StockRiseAmount(int32_t f, int64_t delta)
{
    // The widened constant is slightly below 0.01, which shows after truncation: f = 100 and delta
    // = 5 give 4, not 5. Writing 0.01 as a double would change prices.
    return int64_t(std::trunc(double(f) * double(0.01f) * double(delta)));
}

int64_t StockFallAmount(int64_t price, int32_t basePrice, int64_t delta)
{
    if (price == 0)
        return 0;
    // Price 200, base 100 and delta -10 give 190 / 200 x -10 = -9.5, truncated to -9. Price 50,
    // base 1000 and delta -5 give a factor of -1 and so a rise of 5.
    const double factor = double(price - basePrice / 10) / double(price);
    return int64_t(std::trunc(factor * double(delta)));
}

// --- one stock -----------------------------------------------------------------------------

void CStock::InitPrice()
{
    // The spread's double is formed in 64 bits: no file value makes it wrap to 0.
    const int64_t range = int64_t(m_nSpread) * 2;
    // Base 100 and spread 20 give r = 0..39 and a price of 80..119. The test for 0 also avoids a
    // division by zero.
    const int64_t r = range != 0 ? GameRand() % range : 0;
    // Both prices start equal, so the first daily move sees a change of 0 percent and the flat
    // level.
    m_nPrice = m_nPrevPrice = Clamp32(int64_t(m_nBasePrice) - m_nSpread + r);
    m_nTrend = m_nPrevTrend = kTrendFlat;
}

int32_t CStock::GetChangePercent() const
{
    // Multiplying before dividing keeps the whole percent, and 64 bits hold the product: from 110
    // to 105 is -500 / 110 = -4.
    return Clamp32(DivOrZero((int64_t(m_nPrice) - m_nPrevPrice) * 100, m_nPrevPrice));
}

int32_t CStock::ChangeForTrend(int32_t level)
{
    // DrawTrend can return 7, which ends here as a change of -1 percent.
    if (level < 0 || level > 6)
        return -1;
    return GameRand() % 4 + kChangeBase[level];
}

int32_t CStock::TrendOfChange(int32_t percent)
{
    return LevelInBands(kStockBands, percent);
}

void CStock::ShiftHistory(int32_t price)
{
    // The ranges overlap, which std::copy permits because the destination begins before the
    // source.
    std::copy(m_history + 1, m_history + kStockHistoryDays, m_history);
    m_history[kStockHistoryDays - 1] = price;
}

void CStock::MoveDaily(int32_t marketLevel)
{
    ShiftHistory(m_nPrice);
    // The own level comes from the last price change, not from m_nTrend, so it must be taken
    // before m_nPrevPrice is overwritten. A change outside the bands counts as flat.
    int32_t own = GetTrend();
    if (own < 0)
        own = kTrendFlat;
    m_nPrevPrice = m_nPrice;
    m_nPrevTrend = m_nTrend;
    const int32_t percent = ChangeForTrend(DrawTrend(marketLevel, own));
    const int64_t price = m_nPrice;
    // Truncation leaves cheap stocks unmoved by small changes: 4 percent of 20 is 0.8, so delta is
    // 0 and neither branch runs.
    const int64_t delta = int64_t(percent) * price / 100;
    int64_t add = 0;
    if (delta > 0) {
        // Rises shrink toward ten times the base price, to a tenth of delta beyond it.
        const int64_t tenBase = int64_t(m_nBasePrice) * 10;
        // The room left below ten times the base, in percent: base 100 and price 100 give 900 x
        // 100 / 1000 = 90. It is 0 at the limit and negative beyond it.
        const int32_t x = Clamp32(DivOrZero((tenBase - price) * 100, tenBase));
        add = StockRiseAmount(StockRiseCurve(x), delta);
    } else if (delta < 0) {
        // Falls shrink toward a tenth of the base price and turn into rises below it.
        add = StockFallAmount(price, m_nBasePrice, delta);
    }
    // The floor also lifts a price that a card has pushed below it.
    m_nPrice = std::max(Clamp32(price + add), kStockPriceFloor);
    // Taken from the damped and floored price, so it can differ from the level drawn above and is
    // -1 when the change lies outside the bands.
    m_nTrend = GetTrend();
    // On the first move the history does not yet hold the start price in this place; writing both
    // entries makes the chart's last step match the two prices.
    m_history[kStockHistoryDays - 2] = m_nPrevPrice;
    m_history[kStockHistoryDays - 1] = m_nPrice;
}

// --- the market ------------------------------------------------------------------------

void CStockMarket::Open(CMainDlg* owner)
{
    m_pMainDlg = owner;
    m_pGame = owner ? &owner->m_game : nullptr;
    // Must come before InitPrice, which uses the base price and spread read here.
    LoadStockScript();
    for (CStock& stock : m_stocks)
        stock.InitPrice();
}

// Five cells a stock; more than fifteen groups are never read.
void CStockMarket::LoadStockScript()
{
    WalkTableFile(kStockScript, kStockColumns, kMarketStocks, [&](const TableCell& at) {
        CStock& stock = m_stocks[at.row];
        switch (at.column) {
        case 0: stock.m_nRowValue0 = at.number; break;
        case 1: stock.m_nRowValue1 = at.number; break;
        case 2: stock.m_strName = at.text; break;
        case 3: stock.m_nBasePrice = at.number; break;
        case 4: stock.m_nSpread = at.number; break;
        }
    });
}

int32_t CStockMarket::SumPrices() const
{
    // Summed in 64 bits, since fifteen int32 prices can exceed 32 bits before the division by 10.
    int64_t sum = 0;
    for (const CStock& stock : m_stocks)
        sum += stock.m_nPrice;
    return Clamp32(sum / 10);
}

int32_t CStockMarket::SumPreviousPrices() const
{
    int64_t sum = 0;
    for (const CStock& stock : m_stocks)
        sum += stock.m_nPrevPrice;
    return Clamp32(sum / 10);
}

int32_t CStockMarket::MarketTrendOfChange(int32_t percent)
{
    const int32_t level = LevelInBands(kMarketBands, percent);
    return level < 0 ? kTrendFlat : level;
}

void CStockMarket::UpdateDaily()
{
    // Both sums are taken before the loop, because MoveDaily changes the prices they are made of;
    // the stocks thus share one level. Sums of 1050 and 1000 give 5 percent, level 2.
    const int64_t s = SumPrices(), p = SumPreviousPrices();
    const int32_t level = MarketTrendOfChange(Clamp32(DivOrZero((s - p) * 100, p)));
    for (CStock& stock : m_stocks)
        stock.MoveDaily(level);
}

// Repeated numbers are drawn again, so the count of GameRand calls varies. The loop ends only
// while kMarketStocks is at least 8.
template <class Effect>
void CStockMarket::ApplyToEightStocks(Effect effect)
{
    std::array<bool, kMarketStocks> chosen{};
    int32_t count = 0;
    while (count < 8) {
        const int32_t i = GameRand() % kMarketStocks;
        if (chosen[size_t(i)])
            continue;
        chosen[size_t(i)] = true;
        ++count;
        effect(m_stocks[i]);
    }
}

// A card's jump of a stock: price x tenths / 10 (no floor), the trend set.
void CStock::Jump(int32_t tenths, int32_t trend)
{
    m_nPrevPrice = m_nPrice;
    m_nPrevTrend = m_nTrend;
    m_nPrice = Clamp32(int64_t(m_nPrice) * tenths / 10);
    // MoveDaily does not read this value for its draw: it works from the prices, where a rise of
    // 10 percent is level 1 although the boost stores 0.
    m_nTrend = trend;
    ShiftHistory(m_nPrice);
}

void CStockMarket::BoostStock(CStock& stock)
{
    stock.Jump(11, 0);
}

void CStockMarket::DropStock(CStock& stock)
{
    stock.Jump(9, 6);
}

void CStockMarket::BoostRandomStocks()
{
    ApplyToEightStocks([&](CStock& stock) { BoostStock(stock); });
}

void CStockMarket::DropRandomStocks()
{
    ApplyToEightStocks([&](CStock& stock) { DropStock(stock); });
}

// --- the trading screen ------------------------------------------------------------------

void CStockMarket::LoadScreen()
{
    OpenProgramScreen(m_screen, m_pMainDlg, kTradingMenu);
    for (CStock& stock : m_stocks)
        stock.m_nPending = 0;
}

// Returning true closes the screen. A purchase stays an order until then, but a sale of held
// shares changes the player's record at once.
bool CStockMarket::HandleWidget(Tag widget, int32_t playerIndex)
{
    CPlayer* player = m_pGame ? m_pGame->GetPlayer(playerIndex) : nullptr;
    if (!player)
        return widget == kLeave;
    if (int32_t i = StockOfWidget(widget, "買00"_tag); i >= 0) {
        CStock& stock = m_stocks[i];
        // The order is added first so that the sum covers it, then withdrawn if silver falls
        // short. At price 30 with 100 silver, three orders cost 90 and the fourth, at 120, is
        // refused.
        ++stock.m_nPending;
        int64_t cost = 0;
        for (const CStock& s : m_stocks)
            cost += int64_t(s.m_nPrice) * s.m_nPending;
        if (player->m_nSilver < cost)
            --stock.m_nPending;
        return false;
    }
    if (int32_t i = StockOfWidget(widget, "賣00"_tag); i >= 0) {
        CStock& stock = m_stocks[i];
        StockHolding& held = player->m_stocks[i];
        // Selling first takes back an unpaid order, which moves no silver; only then does it sell
        // a held share at today's price. The average cost of the rest is unchanged.
        if (stock.m_nPending > 0) {
            --stock.m_nPending;
        } else if (held.m_nShares >= 1) {
            --held.m_nShares;
            player->m_nSilver = Clamp32(int64_t(player->m_nSilver) + stock.m_nPrice);
        }
        return false;
    }
    if (widget != kLeave)
        return false;
    for (int32_t i = 0; i < kMarketStocks; ++i) {
        CStock& stock = m_stocks[i];
        StockHolding& held = player->m_stocks[i];
        if (stock.m_nPending <= 0)
            continue;
        // Must precede the next line, because AverageAfter needs the share count from before the
        // purchase.
        held.m_nAverageCost = AverageAfter(stock.m_nPrice, stock.m_nPending, held);
        held.m_nShares += stock.m_nPending;
        player->m_nSilver = Clamp32(int64_t(player->m_nSilver) - int64_t(stock.m_nPrice) * stock.m_nPending);
        stock.m_nPending = 0;
    }
    return true;
}

void CStockMarket::Run(int32_t viewOnly)
{
    LoadScreen();
    for (int32_t i = 0; i < kMarketStocks; ++i) {
        m_screen.SetWidgetState(NumberedWidget("買00"_tag, i), viewOnly == 1 ? kWidgetDisabled : kWidgetNormal);
        m_screen.SetWidgetState(NumberedWidget("賣00"_tag, i), viewOnly == 1 ? kWidgetDisabled : kWidgetNormal);
    }
    // Fixed on entry, so the orders of this screen go to one player even if the current player
    // changes while it is open.
    const int32_t acting = m_pGame ? m_pGame->m_nCurrentPlayer : 0;
    while (!g_quitFlag) {
        PumpFrameMessage(m_pMainDlg);
        const SurfaceInfo dst = g_surface.Info();
        // The board is drawn first, so the trading screen lies over it.
        if (m_pGame)
            m_pGame->DrawFrame(dst);
        DrawList(dst);
        EndFrame();
        const CPlayer* player = m_pGame ? m_pGame->GetPlayer(acting) : nullptr;
        const Tag widget = player ? TakeScreenInput(m_screen, player->m_control, int32_t(kStockScreenKey), 0)
                                  : m_screen.Poll();
        // A view-only screen takes no order, also none relayed.
        if (viewOnly == 1 && widget != kLeave)
            continue;
        if (widget != 0 && HandleWidget(widget, acting))
            break;
    }
    // Leaving by the quit flag drops the unpaid orders.
    for (CStock& stock : m_stocks)
        stock.m_nPending = 0;
    m_screen.Unload();
}

void CStockMarket::DrawList(const SurfaceInfo& dst)
{
    const CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    std::vector<FormatArg> list;
    list.reserve(kMarketStocks * 4);
    int64_t worth = 0, pendingCost = 0;
    for (int32_t i = 0; i < kMarketStocks; ++i) {
        const CStock& stock = m_stocks[i];
        const StockHolding held = player ? player->m_stocks[i] : StockHolding{};
        // Four values a stock, in the order the label's format takes them: price, shares with
        // orders, average cost with orders, and change since the previous price.
        list.push_back(stock.m_nPrice);
        list.push_back(held.m_nShares + stock.m_nPending);
        list.push_back(AverageAfter(stock.m_nPrice, stock.m_nPending, held));
        list.push_back(stock.m_nPrice - stock.m_nPrevPrice);
        // Held shares count at what they cost, not at today's price: 10 held at 20 and 2 ordered
        // at 50 give 200 + 100 = 300.
        worth += int64_t(stock.m_nPrice) * stock.m_nPending + int64_t(held.m_nAverageCost) * held.m_nShares;
        pendingCost += int64_t(stock.m_nPrice) * stock.m_nPending;
    }
    m_screen.FormatLabel(kListLabel, std::span<const FormatArg>(list));
    const int64_t silver = player ? player->m_nSilver : 0;
    m_screen.FormatLabel(kTotalLabel, Clamp32(worth), Clamp32(silver - pendingCost));
    m_screen.Draw(dst);
    DrawChart(dst);
}

void CStockMarket::DrawChart(const SurfaceInfo& dst)
{
    for (int32_t i = 0; i < kMarketStocks; ++i) {
        const CStock& stock = m_stocks[i];
        const Rect r = m_screen.GetWidgetRect(NumberedWidget("畫00"_tag, i));
        const auto [lo, hi] = std::minmax_element(std::begin(stock.m_history), std::end(stock.m_history));
        // An unchanged price is not rising and takes the second colour.
        const bool rising = stock.m_history[kStockHistoryDays - 1] > stock.m_history[kStockHistoryDays - 2];
        const uint32_t colour = rising ? MakeColorRef(255, 5, 5) : MakeColorRef(5, 255, 5);
        for (int32_t k = 0; k < kStockHistoryDays; ++k) {
            // Each chart is scaled to its own range: height 40, lowest 80, highest 120 and value
            // 100 give 40 x 20 / 40 = 20. If the entries are equal the divisor is 0 and DivOrZero
            // gives height 0.
            const int32_t h = Clamp32(
                DivOrZero(int64_t(r.bottom - r.top) * (int64_t(stock.m_history[k]) - *lo), int64_t(*hi) - *lo));
            CSurface::DrawLine(dst, r.left + k, r.bottom, r.left + k, r.bottom - h, colour);
        }
    }
}
