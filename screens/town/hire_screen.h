// The hire panel ("menu\m40\m40g1.menu"): one free warrior with his portrait,
// attributes, title, salary and price, and the button "聘請" with which the
// acting player marks him as chosen. Its owner (the meeting, the talent
// house) runs it inside its own loop and reads the chosen flag when it closes.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/menu_screen.h"

class CGame;
class CMainDlg;
class CPlayer;
class CWarrior;

class CHireScreen : public CMenuScreen {
public:
    // Takes the game's current player and the warrior; with both, opens the
    // screen and fills the labels. Clears the choice in every case.
    void Load(CMainDlg* mainDlg, CWarrior* warrior, int32_t halfPrice);
    // One frame's input by the acting player's control kind, relayed under
    // the warrior's id with the pressing button; a left "聘請" chooses when
    // the player can pay, any other button cancels. Returns the widget, 0
    // for none (always 0 without a warrior or player).
    Tag Run(int32_t halfPrice);
    void Draw(const SurfaceInfo& dst);
    void Unload();

    // The price "聘請" tests the player's silver against: the price he pays.
    int32_t WarriorPrice(int32_t halfPrice) const;
    // A computer takes the warrior when the price is under 30% of its silver.
    Tag ComputerDecides(int32_t halfPrice);

    CGame* m_pGame = nullptr;  // set by Load to the main dialog's game unless set before
    CPlayer* m_pPlayer = nullptr;
    CWarrior* m_pWarrior = nullptr;
    int32_t m_nChosen = 0;
    CMainDlg* m_pMainDlg = nullptr;

private:
    void DrawRow(int32_t halfPrice);
};
