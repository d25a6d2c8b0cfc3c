// The stock market: fifteen stocks read from "data\script\STOCK.CSC", their
// daily moves, the two card effects and the trading screen with its charts.
// A player's holdings live in his record (CPlayer::m_stocks); the market keeps
// the prices, the trends and the orders of the trading screen that is open.
#pragma once

#include <cstdint>
#include <string>

#include "engine/menu_screen.h"

class CGame;
class CMainDlg;
struct SurfaceInfo;

inline constexpr int32_t kMarketStocks = 15;
inline constexpr int32_t kStockHistoryDays = 20;
// A daily move never leaves a price below this.
inline constexpr int32_t kStockPriceFloor = 5;

// Trend levels 0 大利多 .. 6 大利空; 3 is 普通.
inline constexpr int32_t kTrendFlat = 3;

// The next trend level 0..7 of a stock from the market's level and its own:
// the two rows of the trend table averaged, walked down by rand() % 100.
int32_t DrawTrend(int32_t marketLevel, int32_t ownLevel);

// What a rise of `delta` adds at damping f (StockRiseCurve): f x 0.01 (the
// single-precision constant, widened) x delta, truncated toward zero.
int64_t StockRiseAmount(int32_t f, int64_t delta);
// What a fall of `delta` adds: (price - base / 10) / price x delta, the
// quotient in floating point, truncated toward zero; below a tenth of the
// base the fall turns into a rise. 0 at price 0.
int64_t StockFallAmount(int64_t price, int32_t basePrice, int64_t delta);

class CStock {
public:
    virtual ~CStock() = default;

    // base - spread + rand() % (2 x spread) (no draw for spread 0); trends 3.
    void InitPrice();
    // One daily move under the market's level.
    void MoveDaily(int32_t marketLevel);
    // (price - previous) x 100 / previous, truncated; 0 when previous is 0.
    int32_t GetChangePercent() const;
    int32_t GetTrend() const { return TrendOfChange(GetChangePercent()); }
    // rand() % 4 + the level's base (11, 7, 3, -1, -5, -9, -13); -1 without a
    // draw for any other level.
    static int32_t ChangeForTrend(int32_t level);
    // The level whose stock band holds the percentage, else -1.
    static int32_t TrendOfChange(int32_t percent);
    // The history moves one day toward the oldest; the last entry becomes `price`.
    void ShiftHistory(int32_t price);
    // A card's jump: price x tenths / 10 with no floor, the trend set, the history moved.
    void Jump(int32_t tenths, int32_t trend);

    std::string m_strName;
    int32_t m_nRowValue1 = 0;  // kept and saved; no rule reads it
    int32_t m_nTrend = 0;
    int32_t m_nPrevTrend = 0;
    int32_t m_nRowValue0 = 0;  // kept and saved; no rule reads it
    int32_t m_nBasePrice = 0;
    int32_t m_nSpread = 0;
    int32_t m_nPrice = 0;
    int32_t m_nPrevPrice = 0;
    int32_t m_nPending = 0;  // shares ordered on the open trading screen, not yet paid
    int32_t m_history[kStockHistoryDays] = {};  // oldest first; the last is the price
};

class CStockMarket {
public:
    virtual ~CStockMarket() = default;

    // Keeps the owner and its game, reads the stocks and sets their start prices.
    void Open(CMainDlg* owner);
    void LoadStockScript();
    // The market's daily move: its level from the change of the price sums,
    // then every stock's move under it.
    void UpdateDaily();
    // The level whose market band holds a change; 3 outside every band.
    static int32_t MarketTrendOfChange(int32_t percent);
    // The current and the previous prices summed, divided by 10.
    int32_t SumPrices() const;
    int32_t SumPreviousPrices() const;
    // Eight distinct random stocks rise by a tenth (card 0) or fall by a tenth (card 1).
    void BoostRandomStocks();
    void DropRandomStocks();
    void BoostStock(CStock& stock);
    void DropStock(CStock& stock);

    // The trading screen for the current player, modal; view-only disables
    // buying and selling.
    void Run(int32_t viewOnly);
    void LoadScreen();
    void DrawList(const SurfaceInfo& dst);
    void DrawChart(const SurfaceInfo& dst);
    // One activated widget of the trading screen for a player.
    // Returns true for "離開", after paying the pending orders.
    bool HandleWidget(Tag widget, int32_t playerIndex);

    CMenuScreen m_screen;
    CStock m_stocks[kMarketStocks];
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;

private:
    template <class Effect>
    void ApplyToEightStocks(Effect effect);
};
