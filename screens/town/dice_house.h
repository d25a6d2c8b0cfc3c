// The dice house ("賭場"): every player of the game bets chips on one of the
// six numbers (six times the chip back) or on odd or even (twice), up to ten
// chips each, during a period of 15 seconds that the acting player may cut
// with "開始"; computers bet at the roll. A visit lasts the rolls of the
// special-field table.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/animation.h"
#include "engine/menu_screen.h"
#include "screens/town/bet_panels.h"

class CGame;
class CMainDlg;

inline constexpr int32_t kDiceSlots = 8;  // "一點".."六點", "單號", "雙號"
inline constexpr int32_t kMaxChips = 10;

// The bet slot of a widget, -1 for none.
int32_t DiceSlotOf(Tag widget);

class CDiceHouseScreen : public CBettingVenue {
public:
    void Load(CMainDlg* mainDlg) override;
    // Rolls until the table's rolls are used up or the acting player leaves.
    void Run() override;
    void Unload() override;

    // The table's roll count and chip value.
    void ReadStoreRecord() { CBettingVenue::ReadStoreRecord(m_nRollsLeft, m_nChipValue); }
    // One chip more (+1) or less (-1) of player i on a slot, paid or returned.
    void ChangeChip(int32_t player, int32_t slot, int32_t delta);
    void TotalStakes();
    // The computers' chips, drawn from the game's generator.
    void ComputerBets();
    // Computer bets, the die thrown and shown, the pay-out, the table cleared.
    void RollDice();
    void PayOut(int32_t result);
    // The roll and the leave: the two ways a period ends.
    void Roll();
    // A chip of player i on the widget's slot: the left button adds, any other takes back.
    void ApplyBet(int32_t player, Tag widget) override;

    void DrawScene() override;
    void DrawChips();

    int32_t m_nChipValue = 0;
    int32_t m_nRollsLeft = 0;
    int32_t m_bets[kMaxBettors][kDiceSlots] = {};
    int32_t m_nResult = 0;
    int32_t m_nDiceX = 262, m_nDiceY = 100;
    CAnimPlayer m_hand, m_dice;
    Animation m_handAnimation, m_diceAnimation;

private:
    int32_t ChipTotal(int32_t player) const;
    void PutChip(int32_t player, int32_t slot);
};
