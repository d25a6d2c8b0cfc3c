// The lottery: tickets, the jackpot and the drawings.
// Only the name stands here so far; the class is filled in later.
#pragma once

class CMainDlg;

class CLottery {
public:
    virtual ~CLottery() = default;

    void Load(CMainDlg* mainDlg);
    void Unload();
};
