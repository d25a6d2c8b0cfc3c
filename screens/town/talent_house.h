// The talent house ("才人"): up to three lordless warriors drawn at random
// are offered in three hire slots; the lord chooses one at most and leaves by
// "確定" or "離開", and the chosen warrior joins him for his hire price.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/menu_screen.h"
#include "screens/town/bet_panels.h"
#include "screens/town/building_screens.h"
#include "screens/town/hire_screen.h"
#include "screens/town/shop_panels.h"

class CGame;
class CMainDlg;
class CWarrior;

inline constexpr int32_t kTalentSlots = 3;

// The slot last seen becoming chosen; it decides a computer's double choice,
// so every game starts it at -1 (CGame::StartGame, CGame::PrepareLoadedGame)
// for all machines to choose alike.
extern int32_t g_talentSelectedSlot;

class CTalentHouseScreen : public CBuildingScreen {
public:
    void Load(CMainDlg* mainDlg) override;
    // Walk in, choose, hire, walk out.
    void Run() override;
    void Unload() override;

    bool IsInSlot(const CWarrior* warrior) const;
    // One slot chosen at most: the first newly chosen slot clears the others.
    void KeepOneChoice();
    // The warrior of the first chosen slot joins the acting lord for his price.
    void HireChosen();

    void DrawScene();

    CVenueFigure m_figure;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;  // set by Load to the main dialog's game unless set before
    CMenuScreen m_house;  // "menu\m40\m40g.menu"
    CShopInfoScreen m_info;
    CHireScreen m_slots[kTalentSlots];
    CMenuScreen m_confirm;  // "menu\m132.menu"
};
