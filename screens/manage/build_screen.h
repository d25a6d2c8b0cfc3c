// The build screen of an empty lot: buy the lot (from nobody or from the lord
// who owns it), build a shop of a kind the lord holds the licence of, and
// enter the new shop at once.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/menu_screen.h"

class CGame;
class CMainDlg;
class CPlayer;
struct Place;

class CBuildScreen {
public:
    virtual ~CBuildScreen() = default;

    void Init(CMainDlg* mainDlg);
    void Run();
    void Free();
    // The computer's choice on the choice panel and on the buy panel.
    Tag ChooseForComputer();
    Tag ChooseBuyForComputer();

    int32_t m_nPlayer = 0;
    CPlayer* m_pPlayers = nullptr;
    Place* m_pPlot = nullptr;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
    CMenuScreen m_choice;  // "menu\m194.menu"
    CMenuScreen m_build;   // "menu\m196.menu"
    CMenuScreen m_buy;     // "menu\m195.menu"

private:
    CPlayer& Player();
    int32_t LandPrice();
    // Pays the plot's price and makes it the player's.
    void Buy();
    // Builds a shop kind, paying its price.
    void Build(Tag kind);
};
