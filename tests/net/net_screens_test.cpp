// The connection screens on their sample screens, with sessions hosted on
// 127.0.0.1: the protocol's controls, the boxes' limits, the rows of the
// sessions found and the row picked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>

#include "app/main_dlg.h"
#include "base/big5.h"
#include "base/bytes.h"
#include "app/settings.h"
#include "content/sample_net_screens.h"
#include "content/sample_start_screens.h"
#include "engine/chat.h"
#include "engine/frame.h"
#include "engine/surface.h"
#include "net/net_screens.h"
#include "net/net_session.h"
#include "net/socket_transport.h"
#include "platform/headless/headless.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_dir.h"

namespace hl = plat::headless;

namespace {

class NetScreens : public testing::Test {
protected:
    void SetUp() override
    {
        hl::Reset();
        // Ports of this process's own; searches probe only this machine.
        const std::string port = std::to_string(20000 + (getpid() % 9000) * 4);
        setenv("ZOV_NET_PORT", port.c_str(), 1);
        setenv("ZOV_NET_BROADCAST", "127.0.0.1", 1);
        g_surface.Create(800, 600, true, false);
        ASSERT_TRUE(content::WriteSampleNetScreens(m_dir.Path()));
        g_netSession.Create();
        g_netSync.Reset(&m_dlg);
        g_quitFlag = 0;
    }
    void TearDown() override
    {
        g_netSession.Close();
        g_netSession.m_nProtocol = 0;
        g_netSync.Clear();
        g_netSync.Reset(nullptr);
    }
    static std::string Label(CMenuScreen& screen, Tag id)
    {
        std::string text;
        if (const MenuLabel* label = screen.FindLabel(id); label && label->visible)
            for (const MarkupRun& run : label->textObject.Runs())
                text += run.text;
        return text;
    }

    TempDataDir m_dir;
    CMainDlg m_dlg;
};

}  // namespace

TEST_F(NetScreens, TheProtocolScreenAnswersTheWidgetPressed)
{
    for (Tag pressed : {"tcp0"_tag, "ipx0"_tag, "返回"_tag}) {
        CNetProtocolScreen screen;
        screen.Load(&m_dlg);
        hl::AtFrame(hl::FrameCount() + 2, [pressed] { screen_driver::ClickWidget(pressed); });
        EXPECT_EQ(screen.Run(), pressed);
        screen.Unload();
    }
}

TEST_F(NetScreens, EachProtocolShowsItsControlsAndTheBoxesTakeFifteenCharacters)
{
    for (int32_t protocol : {0, 1}) {
        SCOPED_TRACE(protocol);
        g_netSession.m_nProtocol = protocol;
        CNetConnectScreen screen;
        screen.Load(&m_dlg);
        const std::string host = plat::GetComputerName();
        EXPECT_LE(host.size(), 15u);
        EXPECT_EQ(g_netSession.m_strName, host);
        ASSERT_NE(screen.m_screen.FindEditBox("建ed"_tag), nullptr);
        EXPECT_EQ(screen.m_screen.FindEditBox("建ed"_tag)->GetWindowText(), host);
        const int32_t tcpState = protocol == 0 ? kWidgetNormal : kWidgetDisabled;
        for (Tag tcp : {"tcp0"_tag, "tcp1"_tag, "tcp2"_tag, "edit"_tag})
            EXPECT_EQ(screen.m_screen.FindWidget(tcp)->state, tcpState);
        for (Tag ipx : {"ipx0"_tag, "ipx1"_tag})
            EXPECT_EQ(screen.m_screen.FindWidget(ipx)->state, kWidgetDisabled - tcpState);
        EXPECT_EQ(Label(screen.m_screen, "tcp2"_tag).find(g_netSession.GetLocalAddress()) != std::string::npos,
                  protocol == 0);
        for (Tag box : {"edit"_tag, "建ed"_tag}) {
            CMenuEditBox* edit = screen.m_screen.FindEditBox(box);
            edit->SetWindowText("192.168.100.100.7");
            EXPECT_EQ(edit->GetWindowText(), "192.168.100.100");
        }
        EXPECT_EQ(screen.m_nSelected, -1);
        screen.Unload();
    }
}

// Three sessions found, rows 0 and 2 both on: the higher is the pick. Row 0
// off, a new search finds one: the rows beyond it go off, the pick stays at
// 2, and a join with it joins nothing. Leaving copies the name box.
TEST_F(NetScreens, RowsOfTheSessionsFoundAndThePickAcrossAShorterSearch)
{
    std::unique_ptr<CSocketTransport> hosts[3];
    for (int i = 0; i < 3; ++i) {
        hosts[i] = std::make_unique<CSocketTransport>();
        ASSERT_NE(hosts[i]->Host("table" + std::to_string(i), 4), 0u);
    }
    CNetConnectScreen screen;
    screen.Load(&m_dlg);
    ASSERT_EQ(g_netSession.m_sessionNames.size(), 3u);
    for (size_t row = 0; row < 4; ++row)
        EXPECT_EQ(Label(screen.m_screen, NumberedTag("底00"_tag, int32_t(row))),
                  row < 3 ? g_netSession.m_sessionNames[row] : std::string());

    int32_t pickBefore = -2;
    int32_t rowValue = -1;
    hl::AtFrame(hl::FrameCount() + 2, [&] {
        screen.m_screen.FindWidget("底00"_tag)->value = 1;
        screen.m_screen.FindWidget("底02"_tag)->value = 1;
        hl::AtFrame(hl::FrameCount() + 2, [&] {
            pickBefore = screen.m_nSelected;
            screen.m_screen.FindWidget("底00"_tag)->value = 0;
            hosts[1].reset();
            hosts[2].reset();
            screen_driver::ClickWidget("tcp0"_tag);  // an empty address: the local network
            hl::When([&] { return g_netSession.m_sessionNames.size() == 1; }, [&] {
                hl::AtFrame(hl::FrameCount() + 2, [&] {
                    rowValue = screen.m_screen.GetWidgetValue("底02"_tag);
                    screen.m_screen.FindEditBox("建ed"_tag)->SetWindowText("阿明"_b5);
                    screen_driver::ClickWidget("加入"_tag);
                });
            });
        });
    });
    EXPECT_EQ(screen.Run(), "加入"_tag);
    EXPECT_EQ(pickBefore, 2);
    EXPECT_EQ(rowValue, 0);
    EXPECT_EQ(screen.m_nSelected, 2);
    EXPECT_EQ(g_netSession.m_strName, std::string("阿明"_b5));
    EXPECT_EQ(g_netSession.JoinFound(size_t(screen.m_nSelected)), 0);
    EXPECT_EQ(Label(screen.m_screen, "底01"_tag), std::string());
    screen.Unload();
}

// The whole branch on a joiner: TCP/IP, the session found on this machine
// joined from its row, the lobby with the host's list; the host goes away. The lobby ends, the
// main dialog clears the quit flag, closes the session, names the host in a
// notice and is back at the title.
TEST_F(NetScreens, AJoinerWhoseHostLeavesTheLobbyIsBackAtTheTitle)
{
    ASSERT_TRUE(content::WriteSampleStartScreens(m_dir.Path()));
    g_settings.messageSpeed = 2;
    g_netSession.Close();
    auto host = std::make_unique<CSocketTransport>();
    ASSERT_NE(host->Host(std::string("主人"_b5), 4), 0u);

    bool lobbyOpen = false;
    hl::AtFrame(hl::FrameCount() + 2, [] { screen_driver::ClickWidget("tcp0"_tag); });
    hl::When([] { return CMenuScreen::FindScreenWithWidget("建立"_tag) && !g_netSession.m_sessionNames.empty(); },
             [&] {
                 CMenuScreen::FindScreenWithWidget("底00"_tag)->FindWidget("底00"_tag)->value = 1;
                 screen_driver::ClickWidget("加入"_tag);
                 hl::When([] { return CMenuScreen::FindScreenWithWidget("多人"_tag) != nullptr; }, [&] {
                     // The host's list names him; once it is in, he goes.
                     lobbyOpen = true;
                     ByteWriter list;
                     list.U32("選態"_tag);
                     list.U32(1);
                     list.U32(host->LocalId());
                     list.I32(-1);
                     list.LenString("主人"_b5);
                     list.LenString("127.0.0.1");
                     list.I32(0);
                     host->SendToAll(host->LocalId(), list.Data());
                     hl::When([] { return !g_netSync.m_players.empty(); }, [&] { host.reset(); });
                 });
             });
    EXPECT_TRUE(m_dlg.DispatchTitleChoice("多人"_tag));
    EXPECT_TRUE(lobbyOpen);
    EXPECT_EQ(g_quitFlag, 0u);
    EXPECT_EQ(g_netSession.m_pPlay3A, nullptr);
    EXPECT_EQ(g_netSync.m_strDeparted, std::string("主人"_b5));
}

// A host whose game has ended keeps relaying until the others have left; their
// leaving then ends nothing (the program goes on at the title).
TEST_F(NetScreens, AHostWaitsForTheOthersToLeaveAndTheirLeavingEndsNothing)
{
    g_settings.messageSpeed = 2;
    ASSERT_TRUE(content::WriteSampleStartScreens(m_dir.Path()));
    g_netSession.m_strName = "host";
    ASSERT_EQ(g_netSession.HostSession(), 1);
    std::unique_ptr<CSocketTransport> members[2];
    uint32_t ids[2] = {};
    for (int k = 0; k < 2; ++k) {
        members[k] = std::make_unique<CSocketTransport>();
        ids[k] = members[k]->Join({plat::net::kLoopback, NetBasePort()}, "m" + std::to_string(k));
        ASSERT_NE(ids[k], 0u);
    }
    g_netSync.m_players = {{"host", 0, g_netSession.m_dpidLocal, 0, ""}, {"m0", 1, ids[0], 1, ""}, {"m1", 2, ids[1], 2, ""}};
    g_netSync.EndLobby();
    // One leaves, the other a while later: the first one's leaving must not end the wait.
    hl::AtFrame(hl::FrameCount() + 20, [&members] { members[0].reset(); });
    hl::When([] { return g_netSession.LinkedMembers() == 1; },
             [&members] { hl::AtFrame(hl::FrameCount() + 60, [&members] { members[1].reset(); }); });
    g_chat.Open(&m_dlg);  // where frames receive
    m_dlg.WaitForMembersToLeave();
    g_chat.Close();
    EXPECT_FALSE(members[1]);  // the wait lasted until the last one had gone
    EXPECT_EQ(g_netSession.LinkedMembers(), 0);
    EXPECT_EQ(g_quitFlag, 0u);
}
