// Battle cards: when picks are played, the computer's choices, values and effects.
#include <gtest/gtest.h>

#include "tests/battle/fight_fixture.h"

using namespace fight_test;

namespace {

Tag CardId(int32_t n) { return MakeTag('g', 'c', uint8_t('0' + n / 10), uint8_t('0' + n % 10)); }

class FightCards : public FightFixture {
protected:
    // Gives player `p` a gold card of sample kind `n` in `slot`.
    CCardRecord& Give(int32_t p, int32_t slot, int32_t n)
    {
        CCardRecord& card = m_dlg.m_game.m_players[p].m_goldCards[slot];
        card = CCardRecord();
        card.m_id = CardId(n);
        card.m_number = n;
        card.m_present = 1;
        return card;
    }
    CPlayer& Player(int32_t p) { return m_dlg.m_game.m_players[p]; }
};

}  // namespace

TEST_F(FightCards, PicksArePlayedOnMultiplesOfFifty)
{
    // Remote picks (made on another machine in a given frame): 49 and 50 play
    // in frame 50, 51 in frame 100.
    Player(0).m_control = kControlRemote;
    Player(1).m_control = kControlRemote;
    for (uint32_t pickFrame : {49u, 50u, 51u}) {
        Give(0, 2, 13);  // 集氣, own side
        Duel();
        m_engine.m_pickQueue.push_back({0, pickFrame, 2});
        const uint32_t expected = pickFrame <= 50 ? 50 : 100;
        while (m_engine.m_frame < expected) {
            m_engine.UpdateFrame();
            EXPECT_EQ(Player(0).m_goldCards[2].m_present, 1) << "frame " << m_engine.m_frame << " pick " << pickFrame;
        }
        m_engine.UpdateFrame();  // frame `expected`
        EXPECT_EQ(Player(0).m_goldCards[2].m_present, 0) << pickFrame;
        EXPECT_EQ(m_engine.m_gauge[0] & ~0xFF, 0);
        EXPECT_GE(m_engine.m_cardBonus[kBonusGauge][0], 20);
        EXPECT_EQ(m_engine.m_cardTimer[kBonusGauge][0], 199u) << "the timer ran down once in the same frame";
        EXPECT_EQ(m_engine.m_picks[0], kNoPick);
        EXPECT_TRUE(m_engine.m_pickQueue.empty());
        m_engine.ReleaseBattle();
    }
}

TEST_F(FightCards, TheComputerDrawsForBothSidesEveryFrame)
{
    Give(0, 0, 13);
    Give(1, 4, 13);
    Duel();
    m_engine.m_gauge[0] = kGaugeFull | 0x7F;  // full with a fraction
    m_engine.m_gauge[1] = kGaugeFull - 1;     // not full
    for (int32_t frame = 0; frame < 40; ++frame) {
        const uint32_t state = g_random.State();
        const uint64_t draws = g_random.Draws();
        const int32_t pickBefore = m_engine.m_picks[0];
        m_engine.ComputerPickCard();
        // Replay: r for side 0 (and its slot when r is 0), then r for side 1.
        CGameRandom replay;
        replay.Seed(state);
        int32_t expectedPick = pickBefore;
        if (replay.Next() % 10 == 0) {
            const int32_t slot = replay.Next() % 5;
            if (pickBefore < 0 && slot == 0)
                expectedPick = 0;  // the only usable card lies in slot 0
        }
        replay.Next();
        EXPECT_EQ(g_random.Draws() - draws, replay.Draws());
        EXPECT_EQ(m_engine.m_picks[0], expectedPick);
        EXPECT_EQ(m_engine.m_picks[1], kNoPick);
    }
}

TEST_F(FightCards, TheComputerHoldsRetreatAboveTheArmyLimit)
{
    for (bool army : {false, true}) {
        CCardRecord& card = Give(0, 0, 17);  // 撤退
        if (army)
            Army(0, 0);
        else
            Duel();
        FightUnit* general = m_engine.GeneralOf(0);
        const int32_t limit = m_engine.GetArmyBreakHp(0);
        general->hp = limit + 1;
        m_engine.m_gauge[0] = kGaugeFull;
        m_engine.m_picks[0] = 0;
        m_engine.PlayPicks();
        EXPECT_EQ(card.m_present, 1);
        EXPECT_EQ(m_engine.m_gauge[0], kGaugeFull);
        EXPECT_EQ(m_engine.m_picks[0], kNoPick);
        EXPECT_EQ(m_engine.m_result, 0u);
        general->hp = limit;
        m_engine.m_picks[0] = 0;
        m_engine.PlayPicks();
        EXPECT_EQ(card.m_present, 0);
        EXPECT_EQ(m_engine.m_gauge[0], 0);
        EXPECT_EQ(m_engine.m_result, kFightLeftFlees);
        // Once a side flees no card can be played.
        EXPECT_EQ(m_engine.CanUseCard(1, Give(1, 0, 0)), 0);
        m_engine.ReleaseBattle();
    }
}

TEST_F(FightCards, GoldCardTheft)
{
    // Against a side without a player (and so without cards) the card is spent.
    SetWarrior(11, 60, -1);
    CCardRecord& thief = Give(0, 1, 26);
    Duel();
    EXPECT_EQ(m_engine.m_goldCards[1], nullptr);
    m_engine.UseCard(thief, 0);
    EXPECT_EQ(thief.m_present, 0);
    m_engine.ReleaseBattle();

    // Against a side with cards: its first present card moves to the first free slot.
    SetWarrior(11, 60, 1);
    CCardRecord& second = Give(0, 0, 34);
    for (int32_t slot = 1; slot < 5; ++slot)
        Player(0).m_goldCards[slot].m_present = 0;
    Give(1, 3, 9);
    Give(1, 4, 11);
    Duel();
    m_engine.UseCard(second, 0);
    EXPECT_EQ(Player(1).m_goldCards[3].m_present, 0);
    EXPECT_EQ(Player(1).m_goldCards[4].m_present, 1);
    EXPECT_EQ(Player(0).m_goldCards[0].m_present, 0) << "the used card";
    EXPECT_EQ(Player(0).m_goldCards[1].m_present, 1);
    EXPECT_EQ(Player(0).m_goldCards[1].m_id, CardId(9));
}

TEST_F(FightCards, ValuesAndEffects)
{
    Duel(0, 1);  // the right side fights with the order 強攻
    const auto value = [&](int32_t n) { return m_engine.GetCardValue(0, *m_engine.FindCardDef(CardId(n))); };
    // 變陣: the code's digit; 兵力: the base value; neither draws.
    const uint64_t draws = g_random.Draws();
    EXPECT_EQ(value(22), 3);
    EXPECT_EQ(value(19), 20);
    EXPECT_EQ(g_random.Draws(), draws);
    // v > 0: v + rand() % v (+ the counter bonus against 強攻); v < 0: v - rand() % v.
    for (int32_t n : {0, 27, 3}) {
        const int32_t v = m_engine.FindCardDef(CardId(n))->baseValue;
        CGameRandom replay;
        replay.Seed(g_random.State());
        const int32_t r = replay.Next() % v;
        const int32_t expected = v > 0 ? v + r + (n == 27 ? 10 : 0) : v - r;
        EXPECT_EQ(value(n), expected) << n;
    }
    // The counter formation compares its fourth byte as a raw number.
    m_engine.m_army = 1;
    m_engine.m_orderOrFormation[1] = 2;
    const BattleCardDef& counter = *m_engine.FindCardDef(CardId(28));
    const int32_t v = counter.baseValue;
    CGameRandom replay;
    replay.Seed(g_random.State());
    EXPECT_EQ(m_engine.GetCardValue(0, counter), v + replay.Next() % v + 10);
    m_engine.m_army = 0;

    // A negative life card kills the other general outright (mode 3).
    FightUnit* right = m_engine.GeneralOf(1);
    right->hp = 20;
    m_engine.ApplyCardEffect("生命"_tag, 0, 3, -40, 0);
    EXPECT_EQ(right->hp, -20);
    m_engine.UpdateFrame();
    EXPECT_EQ(m_engine.m_result, kFightLeftWins);
    EXPECT_EQ(m_engine.m_closing, kCloseRightKilled);
    // Healing stops at 200; timed bonuses run out; a duration of 0 lasts.
    FightUnit* left = m_engine.GeneralOf(0);
    left->hp = 190;
    m_engine.ApplyCardEffect("生命"_tag, 0, 0, 30, 0);
    EXPECT_EQ(left->hp, 200);
    m_engine.ApplyCardEffect("攻擊"_tag, 0, 1, 15, 2);
    m_engine.ApplyCardEffect("抵抗"_tag, 0, 4, -5, 0);
    m_engine.TickCardEffects();
    EXPECT_EQ(m_engine.m_cardBonus[kBonusAttack][0], 15);
    m_engine.TickCardEffects();
    EXPECT_EQ(m_engine.m_cardBonus[kBonusAttack][0], 0);
    EXPECT_EQ(m_engine.m_cardBonus[kBonusDefence][1], -5);
    // 變陣 to a formation without a row keeps the formation.
    m_engine.ApplyCardEffect("變陣"_tag, 0, 0, 9, 0);
    EXPECT_EQ(m_engine.m_orderOrFormation[0], 0);
    m_engine.ApplyCardEffect("變陣"_tag, 0, 0, 5, 0);
    EXPECT_EQ(m_engine.m_orderOrFormation[0], 5);
}

TEST_F(FightCards, ExtraTroopsStopOnAFullField)
{
    Army(0, 0);
    // Only three cells of the field are free.
    std::fill(&m_engine.m_occupancy[0][0], &m_engine.m_occupancy[0][0] + kFieldRows * kFieldColumns, 99);
    m_engine.m_occupancy[0][0] = 0;
    m_engine.m_occupancy[15][69] = 0;
    m_engine.m_occupancy[7][30] = 0;
    const uint64_t draws = g_random.Draws();
    m_engine.AddTroops(0, 2000);
    EXPECT_EQ(g_random.Draws() - draws, 3u);
    ASSERT_EQ(m_engine.m_units.size(), 5u);
    // Chosen column by column as the square grows round the general (column 12, row 8).
    EXPECT_EQ(CFightEngine::CellOf(m_engine.m_units[2].x, m_engine.m_units[2].y).y, 0);
    EXPECT_EQ(m_engine.m_units[2].x, CFightEngine::CellToPos(0, 0).x);
    EXPECT_EQ(m_engine.m_units[3].x, CFightEngine::CellToPos(30, 7).x);
    EXPECT_EQ(m_engine.m_units[4].x, CFightEngine::CellToPos(69, 15).x);
    m_engine.RebuildOccupancy();
    m_engine.CountTroops(0);
    EXPECT_EQ(m_troops[0], 3);
}
