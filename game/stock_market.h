// The stock market: fifteen stocks, their daily moves and the trading screen.
// Only what a game start and the card effects call stands here so far; the
// market is filled in later.
#pragma once

#include <cstdint>
#include <string>

class CMainDlg;

inline constexpr int32_t kMarketStocks = 15;
inline constexpr int32_t kStockHistoryDays = 20;

// One stock of the market. The two trend fields and the script's row values
// are kept and saved with the game; no rule reads them.
class CStock {
public:
    virtual ~CStock() = default;

    std::string m_strName;
    int32_t m_nRowValue1 = 0;
    int32_t m_nTrend = 0;
    int32_t m_nPrevTrend = 0;
    int32_t m_nRowValue0 = 0;
    int32_t m_nBasePrice = 0;
    int32_t m_nSpread = 0;
    int32_t m_nPrice = 0;
    int32_t m_nPrevPrice = 0;
    int32_t m_nPending = 0;
    int32_t m_history[kStockHistoryDays] = {};  // oldest first; the last is the current price
};

class CStockMarket {
public:
    virtual ~CStockMarket() = default;

    // Eight random stocks rise (stratagem card 0). Does nothing yet.
    void BoostRandomStocks() {}
    // Eight random stocks fall (stratagem card 1). Does nothing yet.
    void DropRandomStocks() {}
    void Open(CMainDlg* owner);
    // The market's daily move.
    void UpdateDaily();

    CStock m_stocks[kMarketStocks];
};
