// The army battle screen: the moving lord attacks the city he stands on. Each
// side fields two slots (one a round) of a warrior, a formation and soldiers;
// up to two rounds are fought. Slots 0 and 1 are the city's, 2 and 3 the
// attacker's; round r sets slot r against slot 2 + r.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "battle/battle_choice_screen.h"
#include "engine/menu_screen.h"

class CMainDlg;
class CPlayer;
struct Place;

// Formation widgets of "menu\m730.menu" and their icons, by formation index.
inline constexpr Tag kFormationWidgets[7] = {"無陣"_tag, "方圓"_tag, "長蛇"_tag, "錐形"_tag,
                                             "鋒矢"_tag, "雙排"_tag, "鉤形"_tag};
inline constexpr Tag kFormationIcons[7] = {"xa1a"_tag, "xa2a"_tag, "xa3a"_tag, "xa4a"_tag,
                                           "xa5a"_tag, "xa6a"_tag, "xa7a"_tag};

// How many of a warrior's seven formations he knows.
int32_t CountKnownFormations(int32_t warriorId);

class CArmyBattleScreen : public CBattleChoiceScreen {
public:
    void Init(CMainDlg* dlg);
    // The battle's result Tag from both rounds.
    Tag Run();
    // Gives the slots' surviving soldiers back to the city and the attacker.
    void Free();

    void FindHumanSide();
    void PrepareSides();
    void SetSlotTroops(int32_t slot, int32_t soldiers);
    void ClampTroops();
    void UpdateConfirm();
    // The formation picked on "menu\m730.menu", or -1 when none was.
    int32_t ChooseFormation(int32_t slot);
    void ShowWarriorPanel(int32_t slot);
    CPlayer* GetSidePlayer(int32_t side);
    Place* GetBattlePlace();
    void Draw(const SurfaceInfo& dst) override;
    // The soldiers a slot draws from: the city's (left) or the attacker's (right).
    int32_t SourceSoldiers(int32_t slot);

    int32_t m_bShowAll = 0;
    int32_t m_formations[4] = {};
    int32_t m_warriors[4] = {-1, -1, -1, -1};
    int32_t m_troops[4] = {};
    CMenuScreen m_panels[4];  // "menu\m760.menu" (m_main is "menu\m710.menu")

    // Slots as sent are checked: a warrior not among his side's candidates
    // leaves the slot empty, formations fall to 0..6, troops obey SetSlotTroops.
    void CheckSlots();

private:
    int32_t DrawFormation(int32_t warriorId);
    void HandlePanel(int32_t slot, Tag fired);
    int32_t TitleSoldiers(int32_t slot) const;

    CPlayer* SidePlayer(int32_t side) override { return GetSidePlayer(side); }
    void PollPanels() override;
    bool SideChosen() const override;
    void StartGathering() override;
    void GatherSide(int32_t side) override;
    bool GatherSent() override;
    void SendOwnSide() override;
    bool TakeAgreed() override;

    int32_t m_gatheredFormations[4] = {-1, -1, -1, -1};
    int32_t m_gatheredWarriors[4] = {-1, -1, -1, -1};
    int32_t m_gatheredTroops[4] = {-1, -1, -1, -1};
};
