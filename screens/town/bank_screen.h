// The bank: the four players' deposits, the monthly interest rate, and the
// deposit screen a person sees when his walk ends on a bank ("錢莊").
#pragma once

#include <cstdint>

#include "engine/menu_screen.h"

class CGame;
class CMainDlg;
struct SurfaceInfo;

class CBankScreen {
public:
    virtual ~CBankScreen() = default;

    // Keeps the dialog and its game, loads the screen; deposits 0, a new rate
    // rand() % 3 + 1. A saved game then replaces the values.
    void Load(CMainDlg* mainDlg);
    void Unload();
    // The deposit screen of the current player: the bar moves silver between
    // purse and deposit until "離開" or the quit flag.
    void Run();
    void DrawInfo(const SurfaceInfo& dst);
    // Every deposit earns deposit x rate / 100; then a new rate is drawn.
    void ApplyInterest();

    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
    CMenuScreen m_screen;
    int32_t m_deposits[4] = {};  // silver in the bank, by player index
    int32_t m_nVisitTotal = 0;   // silver plus deposit of the player visiting
    int32_t m_nRate = 0;         // monthly interest in percent, 1..3
};

// A deposit with a month's interest at `rate` percent, formed in 64 bits and
// held at the int32 maximum.
int32_t DepositWithInterest(int32_t deposit, int32_t rate);
