// The stock market: fifteen stocks, their daily moves and the trading screen.
// Only what a game start and the card effects call stands here so far; the
// market is filled in later.
#pragma once

class CMainDlg;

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
    // The trading screen; `fromBoard` 1 when opened from the board's button.
    void Run(int32_t fromBoard);
};
