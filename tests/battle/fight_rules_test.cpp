// Fight rules: the formulas at their clamps, the draws they make, a scripted
// strike, shooting and the release of a killed general.
#include <gtest/gtest.h>

#include <functional>

#include "tests/battle/fight_fixture.h"

using namespace fight_test;

namespace {

// Each test begins with a running duel between warriors 10 and 11, since SetUp starts one after
// the fixture's own setup. A test that needs an army fight or other generals must call
// ReleaseBattle before it sets up its own.
class FightRules : public FightFixture {
protected:
    void SetUp() override
    {
        FightFixture::SetUp();
        Duel();
    }
    // Left and Right are the warriors behind sides 0 and 1 of that duel. Changing them changes
    // what the engine's formulas see at the next call, without a new setup.
    CWarrior& Left() { return g_warriors[10]; }
    CWarrior& Right() { return g_warriors[11]; }
    void SetAll(CWarrior& w, int32_t value) { std::fill(std::begin(w.m_base), std::end(w.m_base), value); }
};

}  // namespace

TEST_F(FightRules, FormulasAtTheirClamps)
{
    // One row of the table: arrange changes the two warriors or the engine from their reset state,
    // then formula is called once and must give expected. The text in what is more than a label,
    // because the loop below also reads it to decide whether draws are checked.
    struct Case {
        const char* what;
        std::function<void(CWarrior& s, CWarrior& o, CFightEngine& e)> arrange;
        std::function<int32_t(CFightEngine& e)> formula;
        int32_t expected;
    };
    // Returns a setter that holds its own copies of attribute and value, so base(kMartial, 50)(s)
    // writes 50 into that one base attribute of s and leaves the rest as the reset made them.
    const auto base = [](int32_t attribute, int32_t value) {
        return [=](CWarrior& w) { w.m_base[attribute] = value; };
    };
    // Most limits are pinned by an attribute far outside the middle range. The break hp values run
    // against kMartial: in a duel 10 gives 120 and 120 gives 50. The last surrender case repeats
    // the one before it, which gives 56, and adds a card bonus of 60; the sum of 116 is cut to
    // 106.
    const Case cases[] = {
        {"attack below 0", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kMartial, 50)(s); },
         [](CFightEngine& e) { return e.GetAttack(0); }, 0},
        {"attack with a card", [&](CWarrior& s, CWarrior&, CFightEngine& e) { base(kMartial, 100)(s); e.m_cardBonus[kBonusAttack][0] = 5; },
         [](CFightEngine& e) { return e.GetAttack(0); }, 45},
        {"attack above 120", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kMartial, 200)(s); },
         [](CFightEngine& e) { return e.GetAttack(0); }, 120},
        {"duel defence low", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kMartial, 10)(s); },
         [](CFightEngine& e) { return e.GetDefence(0); }, 30},
        {"duel defence with the order 保命", [&](CWarrior& s, CWarrior&, CFightEngine& e) { base(kMartial, 100)(s); e.m_orderOrFormation[0] = 6; },
         [](CFightEngine& e) { return e.GetDefence(0); }, 130},
        {"duel defence high", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kMartial, 250)(s); },
         [](CFightEngine& e) { return e.GetDefence(0); }, 190},
        {"army defence high", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kMartial, 200)(s); },
         [](CFightEngine& e) { return e.GetArmyDefence(0); }, 170},
        {"duel break hp low", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kMartial, 120)(s); },
         [](CFightEngine& e) { return e.GetDuelBreakHp(0); }, 50},
        {"duel break hp high", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kMartial, 10)(s); },
         [](CFightEngine& e) { return e.GetDuelBreakHp(0); }, 120},
        {"army break hp low", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kMartial, 120)(s); },
         [](CFightEngine& e) { return e.GetArmyBreakHp(0); }, 80},
        {"army break hp high", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kMartial, 10)(s); },
         [](CFightEngine& e) { return e.GetArmyBreakHp(0); }, 150},
        {"arrow hit low", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kArchery, 10)(s); },
         [](CFightEngine& e) { return e.GetArrowHitChance(0); }, 20},
        {"arrow hit mid", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kArchery, 100)(s); },
         [](CFightEngine& e) { return e.GetArrowHitChance(0); }, 66},
        {"arrow hit high", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kArchery, 200)(s); },
         [](CFightEngine& e) { return e.GetArrowHitChance(0); }, 100},
        {"surrender of a lord", [&](CWarrior& s, CWarrior&, CFightEngine&) { s.m_nOwner = s.m_nId; },
         [](CFightEngine& e) { return e.GetSurrenderChance(0); }, 0},
        {"surrender to charm", [&](CWarrior& s, CWarrior& o, CFightEngine&) { base(kSpirit, 0)(s); base(kCharm, 200)(o); },
         [](CFightEngine& e) { return e.GetSurrenderChance(0); }, 56},
        {"surrender above 106", [&](CWarrior& s, CWarrior& o, CFightEngine& e) { base(kSpirit, 0)(s); base(kCharm, 200)(o); e.m_cardBonus[kBonusSurrender][0] = 60; },
         [](CFightEngine& e) { return e.GetSurrenderChance(0); }, 106},
        {"duel break chance low", [&](CWarrior& s, CWarrior& o, CFightEngine&) { base(kSpirit, 200)(s); base(kIntellect, 90)(s); base(kMartial, 90)(s); o.m_nLife = 100; },
         [](CFightEngine& e) { return e.GetDuelBreakChance(0); }, 20},
        {"duel break chance high", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kSpirit, 0)(s); },
         [](CFightEngine& e) { return e.GetDuelBreakChance(0); }, 100},
        {"duel gauge gain", [&](CWarrior&, CWarrior&, CFightEngine&) {},
         [](CFightEngine& e) { return e.GetDuelGaugeGain(0); }, 409},
        {"army gauge gain", [&](CWarrior&, CWarrior&, CFightEngine&) {},
         [](CFightEngine& e) { return e.GetArmyGaugeGain(0); }, 486},
        {"soldier strength low", [&](CWarrior& s, CWarrior&, CFightEngine&) { base(kSpirit, 0)(s); },
         [](CFightEngine& e) { return e.GetSoldierStrength(0); }, 2},
        {"soldier strength high", [&](CWarrior& s, CWarrior&, CFightEngine& e) { base(kSpirit, 0)(s); base(kLeadership, 200)(s); e.m_cardBonus[kBonusLeadership][0] = 100; },
         [](CFightEngine& e) { return e.GetSoldierStrength(0); }, 40},
        {"formation damage on a soldier", [&](CWarrior&, CWarrior& o, CFightEngine&) { base(kSpirit, 0)(o); },
         [](CFightEngine& e) { return e.GetFormationDamage(0, 1); }, 3},
        {"duel damage at least 1", [&](CWarrior& s, CWarrior& o, CFightEngine& e) { base(kMartial, 0)(o); base(kSpirit, 0)(o); base(kMartial, 190)(s); e.m_orderOrFormation[0] = 6; },
         [](CFightEngine& e) { return e.GetDuelDamage(0); }, 1},
        {"army melee damage on a soldier", [&](CWarrior&, CWarrior& o, CFightEngine&) { base(kSpirit, 0)(o); },
         [](CFightEngine& e) { return e.GetArmyMeleeDamage(0, 1); }, 14},
        {"army melee damage at least 5", [&](CWarrior& s, CWarrior& o, CFightEngine&) { base(kSpirit, 0)(o); base(kMartial, 200)(s); },
         [](CFightEngine& e) { return e.GetArmyMeleeDamage(0, 0); }, 5},
        {"arrow damage at least 8", [&](CWarrior&, CWarrior& o, CFightEngine&) { base(kArchery, 9)(o); },
         [](CFightEngine& e) { return e.GetArrowDamage(0); }, 8},
        {"arrow damage at most 46", [&](CWarrior&, CWarrior& o, CFightEngine&) { base(kArchery, 9)(o); o.m_equip[kEquipBow].m_present = 1; o.m_equip[kEquipBow].m_value = 60; },
         [](CFightEngine& e) { return e.GetArrowDamage(0); }, 46},
    };
    // The cases share one engine and two warriors, so everything arrange may have touched is set
    // back first. An order left at 6 by the 保命 case, for example, would carry over into the
    // defence cases after it.
    for (const Case& c : cases) {
        SetWarrior(10, 60, 0);
        SetWarrior(11, 60, 1);
        // The table is indexed by bonus and then by side, so kBonusCount * 2 numbers from its
        // first element clear both sides in one run.
        std::fill(&m_engine.m_cardBonus[0][0], &m_engine.m_cardBonus[0][0] + kBonusCount * 2, 0);
        m_engine.m_orderOrFormation[0] = m_engine.m_orderOrFormation[1] = 0;
        c.arrange(Left(), Right(), m_engine);
        // Taken after arrange, so that only draws made by the formula itself can change the count.
        const uint64_t draws = g_random.Draws();
        EXPECT_EQ(c.formula(m_engine), c.expected) << c.what;
        // Each of these cases has 鬥志 0 or 箭術 below 10 where a draw would be made.
        if (std::string_view(c.what).find("damage") != std::string_view::npos ||
            std::string_view(c.what).find("strength") != std::string_view::npos) {
            // Cases are picked by the words "damage" and "strength" in their text. Renaming a case
            // can drop this check or add it to a formula that does draw.
            EXPECT_EQ(g_random.Draws(), draws) << c.what;
        }
    }
}

TEST_F(FightRules, ArmyLossAndBreakChanceFromTheTroops)
{
    // The duel from SetUp has to be released before the army fight can take its place.
    m_engine.ReleaseBattle();
    Army(0, 0);
    struct Case {
        int32_t own, enemy, life, loss, breakChance;
    };
    // Each row gives own troops, enemy troops and the general's life, then the expected loss rate
    // and break chance. Low life is enough to raise the chance: 10 against 0 at life 40 gives 60,
    // while 5 against 20 at life 150 gives 0.
    const Case cases[] = {{0, 0, 200, 1, 0}, {0, 60, 200, 510, 90}, {10, 0, 40, 0, 60}, {5, 20, 150, 35, 0}};
    for (const Case& c : cases) {
        // The troops are written straight into the fixture's counters, and the formulas must
        // follow them without another setup.
        m_troops[0] = c.own;
        m_troops[1] = c.enemy;
        Left().m_nLife = c.life;
        EXPECT_EQ(m_engine.GetArmyLossRate(0), c.loss) << c.own << " " << c.enemy;
        EXPECT_EQ(m_engine.GetArmyBreakChance(0), c.breakChance) << c.own << " " << c.enemy;
    }
}

TEST_F(FightRules, AStrikeTakesThirtyFramesThenOneThenTenOfRecovery)
{
    // The generals stand within reach of each other (columns 34 and 37).
    FightUnit& left = m_engine.m_units[0];
    FightUnit& right = m_engine.m_units[1];
    // Position and target are set together, so that neither general still has a step to walk,
    // which would move him before he strikes. The occupancy grid knows nothing of these direct
    // writes until it is rebuilt below.
    left.x = left.targetX = -60;
    right.x = right.targetX = 60;
    m_engine.RebuildOccupancy();
    m_engine.UpdateFrame();
    ASSERT_EQ(left.action, kActStrike);
    EXPECT_EQ(left.actionTimer, 30);
    // The amount is drawn and so differs between runs of the generator. It is kept here because
    // pendingDamage is 0 again by the time the loss of hp can be checked.
    const int32_t damage = left.pendingDamage;  // the right general struck back in the same frame
    EXPECT_GE(damage, 1);
    EXPECT_LE(damage, 56);
    // The timer goes from 30 to 0 in these frames while the action stays a strike; the change to
    // recovery takes one further frame.
    for (int32_t frame = 0; frame < 30; ++frame)
        m_engine.UpdateFrame();
    EXPECT_EQ(left.action, kActStrike);
    EXPECT_EQ(left.actionTimer, 0);
    m_engine.UpdateFrame();  // the strike has ended: recovery begins
    EXPECT_EQ(left.action, kActHurt);
    EXPECT_EQ(left.actionTimer, 10);
    int32_t x = left.x;
    // Nine of the ten recovery frames. The left general is pushed toward smaller x, away from his
    // enemy, and his hp must stay at 200 until the tenth frame takes off the whole pending damage
    // at once.
    for (int32_t frame = 0; frame < 9; ++frame) {
        m_engine.UpdateFrame();
        EXPECT_LE(left.x, x - 3) << "knock-back of at least 3";
        x = left.x;
        EXPECT_EQ(left.hp, 200);
    }
    m_engine.UpdateFrame();
    EXPECT_EQ(left.action, 0u);
    EXPECT_EQ(left.hp, 200 - damage);
    EXPECT_EQ(left.pendingDamage, 0);
    // The warrior's own life follows the unit's hp: a blow of 56 leaves both at 144.
    EXPECT_EQ(Left().m_nLife, 200 - damage);
    bool logged = false;
    for (size_t i = 0; i < g_debugLines.Count(); ++i)
        logged |= g_debugLines.Line(i) == SafeFormat("(0) subBlood=%i", {damage});
    EXPECT_TRUE(logged);
}

TEST_F(FightRules, AStepTakesSixFramesAndARowNine)
{
    // The unit walks in the frame in which it chooses its step target: 7 units
    // a frame, so 40 units take 6 frames and 60 units 9.
    FightUnit& left = m_engine.m_units[0];
    FightUnit& right = m_engine.m_units[1];
    struct Case {
        int32_t contact;
        FightPoint enemy;  // relative to the unit
        FightPoint step;
        int32_t frames;
    };
    // In the first case five frames cover 35 of the 40 units and the sixth only the last 5; in the
    // second, eight cover 56 of 60. The last move must be cut short, since the loop waits for the
    // exact goal.
    for (const Case& c : {Case{0, {800, 0}, {40, 0}, 6}, Case{1, {0, 600}, {0, 60}, 9}}) {
        // The first case leaves the unit one step further on, so both cases start again from the
        // same point.
        left.x = left.targetX = -400;
        left.y = left.targetY = 0;
        right.x = right.targetX = 600;
        m_engine.m_contact = c.contact;
        m_engine.RebuildOccupancy();
        const FightPoint enemy{left.x + c.enemy.x, left.y + c.enemy.y};
        const FightPoint goal{left.x + c.step.x, left.y + c.step.y};
        int32_t frames = 0;
        // The limit of 20 ends the loop if the unit walks past its goal or stands still, and the
        // frame count then fails the test instead of hanging it.
        while (frames < 20 && (left.x != goal.x || left.y != goal.y)) {
            // Called directly and not through UpdateFrame, so that only this unit moves and the
            // enemy is just a point, not the right general.
            m_engine.SeekEnemy(left, enemy);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "contact " << c.contact;
        EXPECT_EQ(left.targetX, goal.x);
        EXPECT_EQ(left.targetY, goal.y);
    }
}

TEST_F(FightRules, TheLeftGeneralNeverShoots)
{
    Left().m_equip[kEquipBow].m_present = 1;
    Right().m_equip[kEquipBow].m_present = 1;
    FightUnit& left = m_engine.m_units[0];
    FightUnit& right = m_engine.m_units[1];
    // Both generals have a bow and stand 600 apart, so only their side can explain the different
    // answers. At x 500 below, the distance is 800 and out of range.
    left.x = left.targetX = -300;
    right.x = right.targetX = 300;
    EXPECT_EQ(m_engine.CanShoot(0), 0);
    EXPECT_EQ(m_engine.CanShoot(1), 1);
    // Without a bow, or out of range, nobody shoots.
    right.x = 500;
    EXPECT_EQ(m_engine.CanShoot(1), 0);
    right.x = 300;
    Right().m_equip[kEquipBow].m_present = 0;
    EXPECT_EQ(m_engine.CanShoot(1), 0);
    Right().m_equip[kEquipBow].m_present = 1;
    // An older general shoots: the arrow leaves in the same frame.
    right.age = 21;
    m_engine.UpdateFrame();
    // The references left and right may dangle from here on, as adding the arrow can move the
    // units in memory. Units have to be looked up again.
    const FightUnit* arrow = m_engine.FindUnitByKind(kUnitArrow);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->side, 1);
    EXPECT_EQ(m_engine.GeneralOf(1)->action, 0u);  // the arrow's unit moved the array
}

TEST_F(FightRules, AKilledLordStaysHisOwnOwner)
{
    m_engine.ReleaseBattle();
    // The lord of player 0 leads the left side; his general falls.
    m_engine.Setup(&m_dlg, 0, 11, &m_troops[0], &m_troops[1], 0, 0, 0);
    FightUnit* lord = m_engine.GeneralOf(0);
    ASSERT_NE(lord, nullptr);
    // Below 0 on purpose: the warrior's life must end at 0, not at -5.
    lord->hp = -5;
    m_engine.UpdateFrame();
    EXPECT_EQ(m_engine.m_result, kFightRightWins);
    EXPECT_EQ(m_engine.m_closing, kCloseLeftKilled);
    EXPECT_EQ(g_warriors[0].m_nOwner, 0);
    EXPECT_EQ(g_warriors[0].m_nLife, 0);
    // The pointer lord is no longer valid once the unit is removed, hence the new lookup.
    EXPECT_EQ(m_engine.GeneralOf(0), nullptr) << "an undrawn fight removes the dead at once";
    // Any other warrior is released from his lord with full life.
    g_warriors[11].m_nLife = 30;
    g_warriors[11].Release();
    EXPECT_EQ(g_warriors[11].m_nOwner, -1);
    EXPECT_EQ(g_warriors[11].m_nLife, 200);
    // Warrior 1 is a lord, his own owner, so Release leaves his owner at 1 where warrior 11 went
    // to -1.
    g_warriors[1].Release();
    EXPECT_EQ(g_warriors[1].m_nOwner, 1);
    EXPECT_EQ(g_warriors[1].m_nLife, 200);
}
