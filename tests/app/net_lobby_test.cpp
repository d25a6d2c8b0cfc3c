// The network lobby's rules on the host and on a joiner, one frame's step at
// a time over a recording transport: who may take a lord, what the host sends
// and when the game starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/lord_figures.h"
#include "app/lord_screens.h"
#include "app/main_dlg.h"
#include "base/bytes.h"
#include "content/menu_writer.h"
#include "content/sample_start_screens.h"
#include "engine/frame.h"
#include "engine/surface.h"
#include "net/net_session.h"
#include "platform/headless/headless.h"
#include "tests/engine/menu_fixtures.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_dir.h"

namespace hl = plat::headless;
using net_test::FakeTransport;

namespace {

constexpr uint32_t kHostId = 1;
constexpr uint32_t kJoinerId = 2;

// The Tags the transport sent, in order.
std::vector<Tag> SentTags(const FakeTransport& transport)
{
    std::vector<Tag> tags;
    for (const auto& [from, bytes] : transport.sent) {
        ByteReader in(bytes);
        tags.push_back(in.U32());
    }
    return tags;
}

bool Sent(const FakeTransport& transport, Tag tag)
{
    const std::vector<Tag> tags = SentTags(transport);
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

NetQueueEntry LordChoice(uint32_t sender, int32_t lord)
{
    ByteWriter w;
    w.U32("選主"_tag);
    w.LenString("p");
    w.I32(lord);
    NetQueueEntry e;
    e.sender = sender;
    e.size = uint32_t(w.Size());
    std::copy_n(w.Data().begin(), e.size, e.data);
    return e;
}

class NetLobby : public testing::Test {
protected:
    void SetUp() override
    {
        hl::Reset();
        g_surface.Create(800, 600, true, false);
        ASSERT_TRUE(content::WriteSampleStartScreens(m_dir.Path()));
        g_netSession.m_pPlay3A = &m_transport;
        g_netSync.Reset(&m_dlg);
        g_netSync.Clear();
        g_quitFlag = 0;
    }
    void TearDown() override
    {
        m_lobby.Close();
        g_netSession.m_pPlay3A = nullptr;
        g_netSession.m_bHost = 0;
        g_netSync.Clear();
        g_netSync.Reset(nullptr);
    }

    // The host's lobby as Load leaves it, on a session the test stands in for.
    void OpenAsHost(std::vector<int32_t> lords)
    {
        m_dlg.m_bHost = 1;
        g_netSession.m_bHost = 1;
        g_netSession.m_dpidLocal = kHostId;
        m_lobby.m_pParent = &m_dlg;
        LoadLordFigures(m_lobby);
        OpenProgramScreen(m_lobby.m_screen, &m_dlg, "menu\\m032.menu");
        m_lobby.m_stagePanel.Load(&m_dlg);
        Rows(lords);
    }
    void OpenAsJoiner(std::vector<int32_t> lords)
    {
        m_dlg.m_bHost = 0;
        g_netSession.m_dpidLocal = kJoinerId;
        ASSERT_TRUE(m_lobby.Load(&m_dlg));
        Rows(lords);
    }
    // Rows of the host (id 1), the joiner (2) and others (3, 4) holding the lords.
    static void Rows(const std::vector<int32_t>& lords)
    {
        g_netSync.m_players.clear();
        for (size_t r = 0; r < lords.size(); ++r)
            g_netSync.m_players.push_back({"p" + std::to_string(r + 1), lords[r], uint32_t(r + 1), int32_t(r), "-----"});
    }
    static int32_t LordOf(size_t row) { return g_netSync.m_players[row].lord; }
    // One frame: one message received and handled, then the step with the Tag polled.
    bool Frame(Tag polled, Tag& result)
    {
        g_netSync.PumpReceive();
        return m_lobby.Step(polled, result);
    }

    TempDataDir m_dir;
    CMainDlg m_dlg;
    FakeTransport m_transport;
    CNetLordScreen m_lobby;
};

}  // namespace

TEST_F(NetLobby, TheHostStartsOnlyWithTwoOrMoreRowsOfDistinctLords)
{
    const struct {
        std::vector<int32_t> lords;
        bool starts;
    } cases[] = {
        {{2}, false},         // alone
        {{2, -1}, false},     // a row without a lord
        {{3, 3}, false},      // one lord twice (two choices crossed on the way)
        {{2, 5}, true},
        {{0, 7, 4, 1}, true},
    };
    OpenAsHost({});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.lords));
        Rows(c.lords);
        m_transport.sent.clear();
        g_netSync.m_bAbort = 1;  // a joiner left the lobby earlier
        Tag result = 0;
        EXPECT_EQ(m_lobby.Step("確定"_tag, result), c.starts);
        EXPECT_EQ(Sent(m_transport, "開始"_tag), c.starts);
        if (c.starts) {
            EXPECT_EQ(result, "確定"_tag);
            EXPECT_EQ(g_netSync.m_bAbort, 0);  // the game's waits wait again
        }
    }
}

TEST_F(NetLobby, TheHostAnswersALateJoinerAndSeatsChoicesOfFreeLordsOnly)
{
    OpenAsHost({4, -1, -1});
    m_lobby.m_stagePanel.m_nStage = 3;
    m_lobby.m_stagePanel.m_nMission = 2;
    Tag result = 0;

    // A player entered: the list, the mission and the stage, at once.
    g_netSync.m_lastTag = "加入"_tag;
    EXPECT_FALSE(Frame(0, result));
    EXPECT_EQ(SentTags(m_transport), (std::vector<Tag>{"選態"_tag, "勝條"_tag, "地圖"_tag}));
    EXPECT_EQ(net_test::Values(m_transport.sent[1].second, "勝條"_tag), std::vector<int32_t>{2});
    EXPECT_EQ(net_test::Values(m_transport.sent[2].second, "地圖"_tag), std::vector<int32_t>{3});

    // A joiner's choice of a lord the host holds is refused and the list sent
    // back; a free one is his.
    m_transport.sent.clear();
    m_transport.incoming.push_back(LordChoice(kJoinerId, 4));
    EXPECT_FALSE(Frame(0, result));
    EXPECT_EQ(LordOf(1), -1);
    EXPECT_EQ(SentTags(m_transport), std::vector<Tag>{"選態"_tag});
    m_transport.incoming.push_back(LordChoice(kJoinerId, 6));
    EXPECT_FALSE(Frame(0, result));
    EXPECT_EQ(LordOf(1), 6);
    // A choice from a player without a row is dropped.
    m_transport.incoming.push_back(LordChoice(9, 1));
    EXPECT_FALSE(Frame(0, result));
    EXPECT_EQ(g_netSync.m_nChosenLord, -1);
    for (size_t r = 0; r < 3; ++r)
        EXPECT_NE(LordOf(r), 1);

    // The host's own click on a held lord does nothing; on a free one moves
    // his row there and sends stage, mission and list.
    m_transport.sent.clear();
    EXPECT_FALSE(m_lobby.Step(LordWidgetTag(6), result));
    EXPECT_EQ(LordOf(0), 4);
    EXPECT_FALSE(m_lobby.Step(NumberedTag("ip00"_tag, 5), result));
    EXPECT_EQ(LordOf(0), 5);
    EXPECT_EQ(SentTags(m_transport).back(), "選態"_tag);
    EXPECT_EQ(m_lobby.Step("返回"_tag, result), true);
    EXPECT_EQ(result, "返回"_tag);
}

TEST_F(NetLobby, AJoinerFollowsTheHostAndStartsOnlyOnItsWord)
{
    OpenAsJoiner({1, -1});
    // Opening sent "加入" with the name and this machine's address; its 確定 is disabled.
    ASSERT_FALSE(m_transport.sent.empty());
    EXPECT_EQ(SentTags(m_transport).front(), "加入"_tag);
    EXPECT_EQ(m_lobby.m_screen.FindWidget("確定"_tag)->state, kWidgetDisabled);
    EXPECT_EQ(m_dlg.m_game.m_phase, "選主"_tag);
    Tag result = 0;

    // A click on a free lord takes it at once and asks the host; on a held one nothing.
    m_transport.sent.clear();
    EXPECT_FALSE(m_lobby.Step(LordWidgetTag(1), result));
    EXPECT_TRUE(m_transport.sent.empty());
    EXPECT_FALSE(m_lobby.Step(LordWidgetTag(3), result));
    EXPECT_EQ(LordOf(1), 3);
    EXPECT_EQ(SentTags(m_transport), std::vector<Tag>{"選主"_tag});

    // The host's word: a list replaces ours; a mission and a stage in range
    // are followed, out of range ignored.
    m_transport.incoming.push_back(net_test::Message(kHostId, "勝條"_tag, {3}));
    m_transport.incoming.push_back(net_test::Message(kHostId, "地圖"_tag, {5}));
    EXPECT_FALSE(Frame(0, result));
    EXPECT_FALSE(Frame(0, result));
    EXPECT_EQ(m_lobby.m_stagePanel.m_nMission, 3);
    EXPECT_EQ(m_lobby.m_stagePanel.m_screen.GetWidgetValue("任03"_tag), 1);
    EXPECT_EQ(m_lobby.m_stagePanel.m_screen.GetWidgetValue("任00"_tag), 0);
    EXPECT_EQ(m_lobby.m_stagePanel.m_nStage, 5);
    for (const auto& [flag, value] : {std::pair{&g_netSync.m_bVictoryReceived, 4},
                                      std::pair{&g_netSync.m_bVictoryReceived, -1},
                                      std::pair{&g_netSync.m_bStageReceived, 6},
                                      std::pair{&g_netSync.m_bStageReceived, -1}}) {
        *flag = 1;
        g_netSync.m_nValue = value;
        EXPECT_FALSE(m_lobby.Step(0, result));
        EXPECT_EQ(*flag, 0);
    }
    EXPECT_EQ(m_lobby.m_stagePanel.m_nMission, 3);
    EXPECT_EQ(m_lobby.m_stagePanel.m_nStage, 5);

    // The joiner's 確定 starts nothing; the host's "開始" ends the lobby, and
    // an abort left by a player who left the lobby is cleared.
    m_transport.sent.clear();
    EXPECT_FALSE(m_lobby.Step("確定"_tag, result));
    EXPECT_FALSE(Sent(m_transport, "開始"_tag));
    g_netSync.m_bAbort = 1;
    m_transport.incoming.push_back(net_test::Message(kHostId, "開始"_tag));
    EXPECT_TRUE(Frame(0, result));
    EXPECT_EQ(result, "確定"_tag);
    EXPECT_EQ(g_netSync.m_bAbort, 0);
}

// The lords held show their holders on their seats.
TEST_F(NetLobby, SeatsShowTheHoldersOfTheLordsHeld)
{
    OpenAsJoiner({2, 6});
    g_netSync.m_players[1].address = "10.0.0.7";
    m_lobby.Draw(g_surface.Info());
    for (int32_t d = 0; d < 8; ++d) {
        const MenuLabel* seat = m_lobby.m_screen.FindLabel(NumberedTag("ip00"_tag, d));
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->visible != 0, d == 2 || d == 6) << d;
    }
}
