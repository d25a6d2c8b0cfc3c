// A fight across machines: the frame barrier "戰等" and card picks "戰卡" over
// a fake transport, seen from each of three machines.
#include <gtest/gtest.h>

#include <deque>

#include "base/bytes.h"
#include "content/sample_sound.h"
#include "engine/chat.h"
#include "net/net_session.h"
#include "tests/battle/fight_fixture.h"
#include "tests/support/fake_transport.h"

using namespace fight_test;

namespace {

using net_test::FakeTransport;
using net_test::Message;

constexpr uint32_t kPicker = 2;        // the machine whose player picks
constexpr uint32_t kPickFrame = 30;
constexpr int32_t kPickSlot = 2;
constexpr uint32_t kFrames = 60;

class FightNet : public FightFixture {
protected:
    void SetUp() override
    {
        FightFixture::SetUp();
        ASSERT_TRUE(content::WriteSampleSoundsAndTables(m_dir.Path()));
        g_sound.Create(nullptr);
        m_dlg.LoadSoundEffects();
        g_chat.Open(&m_dlg);
        for (int32_t p = 0; p < 2; ++p)
            m_dlg.m_game.m_players[p].m_control = kControlRemote;
        g_netSync.m_players.assign(3, CNetPlayerEntry{});
        g_netSession.m_pPlay3A = &m_transport;
    }
    void TearDown() override
    {
        m_engine.ReleaseBattle();
        g_netSession.m_pPlay3A = nullptr;
        g_netSync.m_queue.clear();
        g_netSync.m_players.clear();
        g_chat.Close();
        m_dlg.FreeSoundEffects();
        g_sound.Release();
    }

    // What machine `id` sends in frame f: the pick first, then "戰等".
    static void FrameMessages(uint32_t id, uint32_t f, std::deque<NetQueueEntry>& out)
    {
        if (id == kPicker && f == kPickFrame)
            out.push_back(Message(id, "戰卡"_tag, {1, int32_t(f), kPickSlot}));
        out.push_back(Message(id, "戰等"_tag));
    }

    CCardRecord& PickedCard() { return m_dlg.m_game.m_players[1].m_goldCards[kPickSlot]; }

    FakeTransport m_transport;
};

}  // namespace

TEST_F(FightNet, EveryMachinePlaysThePickInTheSameFrame)
{
    for (uint32_t self : {1u, 2u, 3u}) {
        std::vector<uint32_t> others;
        for (uint32_t id : {1u, 2u, 3u})
            if (id != self)
                others.push_back(id);
        for (int32_t lead = 0; lead < 2; ++lead) {
            // The leader runs a frame ahead: its "戰等" of frame f + 1 comes
            // before the other's of frame f.
            const uint32_t fast = others[size_t(lead)], slow = others[size_t(1 - lead)];
            m_transport.incoming.clear();
            m_transport.sent.clear();
            FrameMessages(fast, 0, m_transport.incoming);
            for (uint32_t f = 0; f < kFrames; ++f) {
                FrameMessages(fast, f + 1, m_transport.incoming);
                FrameMessages(slow, f, m_transport.incoming);
            }
            g_netSession.m_dpidLocal = self;
            g_netSync.m_queue.clear();
            PickedCard() = CCardRecord{.m_id = "gc13"_tag, .m_present = 1};
            Duel();
            for (uint32_t f = 0; f < kFrames; ++f) {
                if (self == kPicker && f == kPickFrame)
                    m_engine.m_picks[1] = kPickSlot;  // this machine's own click
                m_engine.UpdateFrame();
                EXPECT_EQ(PickedCard().m_present, f < 50 ? 1 : 0) << "machine " << self << " frame " << f;
            }
            // Every frame sent its "戰等"; only the leader's last one is still waiting.
            EXPECT_EQ(m_transport.sent.size(), kFrames);
            ASSERT_EQ(g_netSync.m_queue.size() + m_transport.incoming.size(), 1u) << self;
            m_engine.ReleaseBattle();
        }
    }
}

TEST_F(FightNet, SendingAndTakingPicks)
{
    // The human's pick: 16 bytes, {side, frame, slot}.
    const int32_t picks[2] = {kNoPick, 4};
    g_netSync.SendBattleCard(1, 77, picks);
    ASSERT_EQ(m_transport.sent.size(), 1u);
    ByteReader in(m_transport.sent[0].second);
    EXPECT_EQ(m_transport.sent[0].second.size(), 16u);
    EXPECT_EQ(in.U32(), "戰卡"_tag);
    EXPECT_EQ(in.U32(), 1u);
    EXPECT_EQ(in.U32(), 77u);
    EXPECT_EQ(in.U32(), 4u);

    // Picks with a side or slot out of range, short ones, and battle orders
    // that come too late are dropped; the good pick is kept for its frame.
    Duel();
    m_transport.incoming = {Message(2, "作戰"_tag, {1, 0, 0, 0, 0, 0, 0}), Message(2, "戰卡"_tag, {5, 0, 1}),
                            Message(2, "戰卡"_tag, {0, 0, 9}),          Message(2, "戰卡"_tag, {0}),
                            Message(2, "戰卡"_tag, {0, 3, 1}),           Message(2, "戰等"_tag),
                            Message(3, "單OK"_tag, {0, 0, 0, 0}),         Message(3, "戰等"_tag)};
    m_engine.SyncFrame();
    ASSERT_EQ(m_engine.m_pickQueue.size(), 1u);
    EXPECT_EQ(m_engine.m_pickQueue[0].side, 0);
    EXPECT_EQ(m_engine.m_pickQueue[0].frame, 3u);
    EXPECT_EQ(m_engine.m_pickQueue[0].slot, 1);
    EXPECT_TRUE(g_netSync.m_queue.empty());
    EXPECT_TRUE(m_transport.incoming.empty());

    // Without a session nothing is sent and the barrier returns at once.
    g_netSession.m_pPlay3A = nullptr;
    m_transport.sent.clear();
    m_engine.SyncFrame();
    g_netSync.SendBattleCard(0, 1, picks);
    EXPECT_TRUE(m_transport.sent.empty());
    BattleCardPick pick;
    EXPECT_EQ(g_netSync.TakeBattleCard(pick), 0);
}
