// The frame loop: the end of a fight, booking, the quit flag and whole
// undrawn battles on the sample data.
#include <gtest/gtest.h>

#include "tests/battle/fight_fixture.h"

using namespace fight_test;

namespace {

// Adds setups that steer how a fight ends, and readers for the two places where a booking shows:
// the warrior's own m_record and the m_stageCounters of a player. In both, the tests expect index
// 0 to count a win, 1 a loss and 2 a drawn duel.
class FightLoop : public FightFixture {
protected:
    // Warriors who barely hurt each other (1 a strike) and never shoot.
    void Harmless()
    {
        for (int32_t id : {10, 11}) {
            g_warriors[id].m_base[kMartial] = 60;
            g_warriors[id].m_base[kSpirit] = 0;
        }
    }
    // Side 0 gives up and surrenders whenever it is asked.
    void LeftGivesIn()
    {
        // Call this after Duel, because the hp of 10 goes to the general that Setup has placed.
        g_warriors[10].m_base[kSpirit] = 0;
        g_warriors[11].m_base[kCharm] = 200;
        m_engine.m_cardBonus[kBonusSurrender][0] = 60;
        m_engine.GeneralOf(0)->hp = 10;
    }
    int32_t Record(int32_t id, int32_t counter) const { return g_warriors[id].m_record[counter]; }
    int32_t Counter(int32_t player, int32_t counter) { return m_dlg.m_game.m_players[player].m_stageCounters[counter]; }
};

}  // namespace

TEST_F(FightLoop, ADuelWithoutGivingUpIsDrawnAtFrame600)
{
    Harmless();
    Duel(6, 6);
    g_warriors[10].m_equip[kEquipWeapon].m_wear = 100;
    EXPECT_EQ(m_engine.Run(), kFightDraw);
    EXPECT_EQ(m_engine.m_frame, 600u);
    EXPECT_EQ(m_engine.m_closing, 0u);
    for (int32_t id : {10, 11}) {
        EXPECT_EQ(Record(id, 2), 1) << "duel draws";
        EXPECT_EQ(Record(id, 0) + Record(id, 1) + Record(id, 3) + Record(id, 4) + Record(id, 5), 0);
        EXPECT_GT(g_warriors[id].m_nLife, 90) << "never below the give-up limit";
    }
    // Each warrior serves his own player here, so the one draw is counted once for both players.
    EXPECT_EQ(Counter(0, 2), 1);
    EXPECT_EQ(Counter(1, 2), 1);
    EXPECT_LE(g_warriors[10].m_equip[kEquipWeapon].m_wear, 100);
    // Over the whole fight the weapon may lose at most 9 points of its 100.
    EXPECT_GE(g_warriors[10].m_equip[kEquipWeapon].m_wear, 91);
}

TEST_F(FightLoop, GivingUpIsAskedOnlyAfterFrame200)
{
    Duel();
    LeftGivesIn();
    for (uint32_t frame = 0; frame <= 200; ++frame) {
        m_engine.m_frame = frame;
        // The draw count is checked as well as the result: a question that was rolled and refused
        // would leave m_result at 0 but still shift the random sequence.
        const uint64_t draws = g_random.Draws();
        EXPECT_EQ(m_engine.CheckEnd(), 0);
        EXPECT_EQ(g_random.Draws(), draws);
    }
    EXPECT_EQ(m_engine.m_result, 0u);
    m_engine.m_frame = 201;
    // The first frame that asks. CheckEnd sets the result and the closing here but still returns
    // 0, so a decided fight is not yet a finished one.
    EXPECT_EQ(m_engine.CheckEnd(), 0);
    EXPECT_EQ(m_engine.m_result, kFightRightWins);
    EXPECT_EQ(m_engine.m_closing, kCloseLeftSurrenders);
}

TEST_F(FightLoop, ASurrenderMovesTheWarriorBeforeTheBooking)
{
    Duel();
    LeftGivesIn();
    g_warriors[10].m_record[4] = 7;  // cleared when he changes lords
    // Starting past the limit lets Run ask for the surrender without first playing 200 frames, in
    // which a general with 10 hp could fall instead.
    m_engine.m_frame = 201;
    EXPECT_EQ(m_engine.Run(), kFightRightWins);
    EXPECT_EQ(m_engine.m_closing, kCloseLeftSurrenders);
    EXPECT_EQ(g_warriors[10].m_nOwner, 1);
    // The loss stands although the old count of 7 is gone, so it was booked after the change of
    // lords had cleared the record.
    EXPECT_EQ(Record(10, 1), 1);
    EXPECT_EQ(Record(10, 4), 0);
    EXPECT_EQ(Record(11, 0), 1);
    EXPECT_EQ(Counter(1, 0), 1) << "the winner's player";
    EXPECT_EQ(Counter(1, 1), 1) << "the loser now serves the winner's lord";
    // Player 0 brought the loser into the fight but gets no loss, since the warrior's owner is
    // already 1 when the fight is booked.
    EXPECT_EQ(Counter(0, 1), 0);
}

TEST_F(FightLoop, AFleeingSideWalksOffFromItsColumn)
{
    struct Case {
        int32_t side, column;
        bool walksOff;
    };
    // Both columns around each limit: the left general leaves from column 15 but not from 16, the
    // right one from 55 but not from 54.
    const Case cases[] = {{0, 16, false}, {0, 15, true}, {1, 54, false}, {1, 55, true}};
    for (const Case& c : cases) {
        Duel();
        FightUnit* general = m_engine.GeneralOf(c.side);
        // The offset shifts the general 40 to the left or 10 to the right within his column, which
        // the next check confirms. With targetX equal to x he has nowhere left to walk.
        general->x = general->targetX = CFightEngine::CellToPos(c.column, 10).x + (c.column < 35 ? -40 : 10);
        ASSERT_EQ(CFightEngine::CellOf(general->x, general->y).x, c.column);
        m_engine.m_result = c.side == 0 ? kFightLeftFlees : kFightRightFlees;
        const int32_t x = general->x;
        EXPECT_EQ(m_engine.CheckEnd(), c.walksOff ? 1 : 0) << c.column;
        if (c.walksOff) {
            // Walking off turns the flight into a win for the other side. The general is put 500
            // further out and his target moves with him, so he does not walk back.
            EXPECT_EQ(m_engine.m_result, c.side == 0 ? kFightRightWins : kFightLeftWins);
            EXPECT_EQ(general->x, x + (c.side == 0 ? -500 : 500));
            EXPECT_EQ(general->targetX, general->x);
        } else {
            EXPECT_EQ(general->x, x);
        }
        m_engine.ReleaseBattle();
    }
}

TEST_F(FightLoop, BothGeneralsFallingInOneFrame)
{
    Duel();
    m_engine.GeneralOf(0)->hp = -1;
    m_engine.GeneralOf(1)->hp = -3;
    // Both falls are found in the same update, yet only one outcome may come of them: the left
    // side wins and the right general counts as killed.
    m_engine.UpdateFrame();
    EXPECT_EQ(m_engine.m_result, kFightLeftWins);
    EXPECT_EQ(m_engine.m_closing, kCloseRightKilled);
    EXPECT_EQ(m_engine.CheckEnd(), 1);
}

TEST_F(FightLoop, ARetreatPlayedAsTheFightIsDecidedLeavesTheOutcome)
{
    // The right lord falls in a frame where a "撤退" picked earlier is played,
    // by the beaten side or by the winner. The fight stays won: a flight whose
    // general is gone would never walk off. (A lord stays his own lord when he
    // falls, so his player still plays the card.)
    for (int32_t cardSide : {1, 0}) {
        CCardRecord& card = m_dlg.m_game.m_players[cardSide].m_goldCards[0];
        card = CCardRecord();
        card.m_id = MakeTag('g', 'c', '1', '7');  // 撤退
        card.m_present = 1;
        m_troops[0] = m_troops[1] = 5;
        m_engine.Setup(&m_dlg, 0, 1, &m_troops[0], &m_troops[1], 0, 0, 0);
        m_engine.GeneralOf(1)->hp = -1;
        m_engine.GeneralOf(0)->hp = 50;  // below the limit: the computer plays it
        m_engine.m_picks[cardSide] = 0;
        // Makes the pick due in the same update that finds the right lord fallen. The card's
        // m_present turning 0 shows that it really was played.
        m_engine.m_framesSincePicks = 50;
        m_engine.UpdateFrame();
        EXPECT_EQ(card.m_present, 0) << cardSide;
        EXPECT_EQ(m_engine.m_result, kFightLeftWins) << cardSide;
        int32_t frames = 0;
        // The bound makes a fight that never ends fail the test instead of hanging it. The first
        // CheckEnd should already end it, hence 0 frames.
        while (frames < 3000 && !m_engine.CheckEnd()) {
            m_engine.UpdateFrame();
            ++frames;
        }
        EXPECT_EQ(frames, 0) << cardSide;
        EXPECT_EQ(m_engine.m_result, kFightLeftWins) << cardSide;
        m_engine.ReleaseBattle();
    }
}

TEST_F(FightLoop, TheQuitFlagBooksNothing)
{
    Duel();
    g_quitFlag = 1;
    const uint64_t draws = g_random.Draws();
    EXPECT_EQ(m_engine.Run(), 0u);
    EXPECT_EQ(g_random.Draws(), draws);
    for (int32_t counter = 0; counter < kRecordCount; ++counter)
        EXPECT_EQ(Record(10, counter) + Record(11, counter), 0);
    // The flag is global and would stop later fights too.
    g_quitFlag = 0;
}

namespace {

// Comparing the draws and the generator's state as well tells apart two battles that end alike but
// used random numbers differently.
struct Outcome {
    Tag result, closing;
    uint32_t frame;
    int32_t troops[2];
    int32_t records[2][kRecordCount];
    uint64_t draws;
    uint32_t state;
    bool operator==(const Outcome&) const = default;
};

}  // namespace

TEST_F(FightLoop, AnUndrawnArmyBattleIsTheSameFromOneSeed)
{
    // Sample warriors of the sample grids: 200 soldiers against 160.
    const auto play = [&]() {
        // A battle changes its warriors and troops, so each run builds them anew and seeds again
        // before Army, whose setup already draws numbers.
        SetWarrior(10, 60, 0);
        SetWarrior(11, 60, 1);
        g_warriors[10].m_base[kLeadership] = 75;
        g_warriors[11].m_equip[kEquipBow].m_present = 1;
        GameSrand(77);
        g_random.ResetDrawCount();
        Army(200, 160, 1, 3);
        Outcome out{};
        out.result = m_engine.Run();
        out.closing = m_engine.m_closing;
        out.frame = m_engine.m_frame;
        out.troops[0] = m_troops[0];
        out.troops[1] = m_troops[1];
        for (int32_t s = 0; s < 2; ++s)
            std::copy(std::begin(g_warriors[10 + s].m_record), std::end(g_warriors[10 + s].m_record), out.records[s]);
        out.draws = g_random.Draws();
        out.state = g_random.State();
        m_engine.ReleaseBattle();
        return out;
    };
    const Outcome first = play();
    const Outcome second = play();
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first.result == kFightLeftWins || first.result == kFightRightWins);
    EXPECT_GT(first.frame, 50u);
    // 200 and 160 soldiers make 360 draws at one each, so the total must lie above that.
    EXPECT_GT(first.draws, 360u) << "one per soldier and more per frame";
}

TEST_F(FightLoop, KnownOutcomes)
{
    // A strong general with a full army against a weak one with a handful.
    for (int32_t seed : {1, 2, 3}) {
        SetWarrior(10, 95, 0);
        SetWarrior(11, 25, 1);
        GameSrand(uint32_t(seed));
        Army(200, 10);
        EXPECT_EQ(m_engine.Run(), kFightLeftWins) << seed;
        m_engine.ReleaseBattle();
    }
    // A weak lord against a strong warrior never surrenders.
    for (int32_t seed : {4, 5, 6, 7}) {
        // Warrior 1 is player 1's lord. SetWarrior overwrites him in place, so the player's
        // m_pLord still points to him.
        SetWarrior(1, 25, 1);
        SetWarrior(10, 95, 0);
        // The same charm that helps bring about the surrender in LeftGivesIn, so a lord's refusal
        // is tested against a strong pull, over several seeds.
        g_warriors[10].m_base[kCharm] = 200;
        GameSrand(uint32_t(seed));
        m_troops[0] = 200;
        m_troops[1] = 10;
        m_engine.Setup(&m_dlg, 10, 1, &m_troops[0], &m_troops[1], 0, 0, 0);
        EXPECT_EQ(m_engine.Run(), kFightLeftWins) << seed;
        EXPECT_NE(m_engine.m_closing, kCloseRightSurrenders) << seed;
        EXPECT_EQ(g_warriors[1].m_nOwner, 1) << seed;
        m_engine.ReleaseBattle();
    }
}
