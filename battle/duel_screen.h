// The duel screen: one warrior a side, each with a fighting order; the person
// of this machine picks for his side, the computer for the others, then the
// fight engine plays the duel. Left is the defender, right the moving lord.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "battle/battle_choice_screen.h"
#include "engine/menu_screen.h"

class CMainDlg;
class CPlayer;
struct Place;

// Order widgets of "menu\m720.menu" and their icons on a panel, by order index.
inline constexpr Tag kDuelOrderWidgets[7] = {"一般"_tag, "強攻"_tag, "捨命"_tag, "靈活"_tag,
                                            "忍痛"_tag, "全力"_tag, "保命"_tag};
inline constexpr Tag kDuelOrderIcons[7] = {"xb1a"_tag, "xb2a"_tag, "xb3a"_tag, "xb4a"_tag,
                                          "xb5a"_tag, "xb6a"_tag, "xb7a"_tag};

class CDuelScreen : public CBattleChoiceScreen {
public:
    void Init(CMainDlg* dlg);
    // The fight's result Tag; 0 when the window closed first.
    Tag Run();
    void Free();

    void FindOpponent();
    void PrepareSides();
    // The order picked on "menu\m720.menu", or -1 when none was.
    int32_t ChooseOrder(int32_t side);
    void ShowWarriorPanel(int32_t side);
    CPlayer* GetOpponentPlayer(int32_t side);
    void Draw(const SurfaceInfo& dst) override;

    Place* m_pPlace = nullptr;
    CPlayer* m_pOpponent = nullptr;
    int32_t m_bShowBoth = 0;
    int32_t m_orders[2] = {};
    int32_t m_warriors[2] = {-1, -1};
    CMenuScreen m_panels[2];  // "menu\m760.menu" (m_main is "menu\m700.menu")

    // A side's warrior must be one of its candidates (else it has none) and
    // its order 0..6.
    void CheckSides();

private:
    void PickWarrior(int32_t side);

    CPlayer* SidePlayer(int32_t side) override { return GetOpponentPlayer(side); }
    void PollPanels() override;
    bool SideChosen() const override { return m_warriors[m_nHumanSide] >= 0; }
    void StartGathering() override;
    void GatherSide(int32_t side) override;
    bool GatherSent() override;
    void SendOwnSide() override;
    bool TakeAgreed() override;

    int32_t m_gatheredOrders[2] = {-1, -1};
    int32_t m_gatheredWarriors[2] = {-1, -1};
};

// The result of a fight in which a side has no warrior: that side loses
// unfought (both empty: a draw); 0 when both have one.
Tag UnfoughtResult(bool leftHasWarrior, bool rightHasWarrior);
