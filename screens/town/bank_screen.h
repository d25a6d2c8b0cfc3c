// The bank: deposits, the monthly interest rate and its screen.
// Only the state the game core reads and saves, and the load steps of a game
// start, stand here so far; the screen is filled in later.
#pragma once

#include <cstdint>
class CMainDlg;

class CBankScreen {
public:
    virtual ~CBankScreen() = default;

    int32_t m_deposits[4] = {};  // silver in the bank, by player index
    int32_t m_nVisitTotal = 0;   // silver plus deposit of the player visiting
    int32_t m_nRate = 0;         // monthly interest in percent, 1..3
    void Load(CMainDlg* mainDlg);
    void Unload();
    // Once a month: every deposit gains its interest, and a new rate is drawn.
    void ApplyInterest();
};
