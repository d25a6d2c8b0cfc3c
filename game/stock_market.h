// The stock market: fifteen stocks, their daily moves and the trading screen.
// Only the name stands here so far; the class is filled in later.
#pragma once

class CMainDlg;

class CStockMarket {
public:
    virtual ~CStockMarket() = default;

    void Open(CMainDlg* owner);
    // The market's daily move.
    void UpdateDaily();
};
