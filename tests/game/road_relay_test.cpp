// The road services across machines: a person's input on the bank, ticket,
// trading and appointment screens is sent under each screen's key, and the
// same messages, relayed from another machine, drive the screen here.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/bytes.h"
#include "content/sample_road_screens.h"
#include "net/net_session.h"
#include "screens/manage/appoint_screen.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/support/fake_transport.h"
#include "tests/support/screen_driver.h"

using namespace economy_test;
using net_test::FakeTransport;
using net_test::Message;

namespace {

constexpr uint32_t kThisMachine = 1;
constexpr uint32_t kOtherMachine = 2;
constexpr CellPos kLotteryRoad{15, 0}, kStockRoad{16, 0};
constexpr uint32_t kAppointKey = "m310"_tag;

// Player 0 of the small board in a network game, the road screens loaded.
class RoadRelay : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        WriteSampleScreens();
        ASSERT_TRUE(content::WriteSampleRoadScreens(m_dir.Path()));
        AddPlace(kPlaceFieldRoad, "樂透"_tag, kLotteryRoad, kLotteryRoad, 0, 0);
        AddPlace(kPlaceFieldRoad, "行票"_tag, kStockRoad, kStockRoad, 0, 0);
        game->m_stockMarket.m_pMainDlg = &m_dlg;
        game->m_stockMarket.m_pGame = game.get();
        game->m_bNetGame = 1;
        // As the network branch starts its session.
        g_netSync.Reset(&m_dlg);
        g_netSync.Clear();
        g_netSession.m_pPlay3A = &m_transport;
        g_netSession.m_dpidLocal = kThisMachine;
        // A screen left waiting for input is closed instead of hanging the test.
        plat::headless::EveryFrame([this] {
            if (plat::headless::FrameCount() == m_deadline)
                plat::headless::Close();
        });
    }
    void TearDown() override
    {
        g_netSession.m_pPlay3A = nullptr;
        g_netSync.m_queue.clear();
        g_netSync.m_lastTag = 0;
        CloseRoadScreens();
        GameScreens::TearDown();
    }

    // The bank and the ticket screen stay loaded between visits; one at a
    // time here, so that the screen driver finds the "離開" of the screen up.
    void OpenBank()
    {
        game->m_bank.Load(&m_dlg);
        game->m_bank.m_pGame = game.get();
    }
    void OpenLottery()
    {
        game->m_lottery.Load(&m_dlg);
        game->m_lottery.m_pGame = game.get();
    }
    void CloseRoadScreens()
    {
        game->m_lottery.Unload();
        game->m_bank.Unload();
    }

    // Runs `screen` with player 0 as `control`, closing it after `frames` frames at most.
    void RunAs(Tag control, const std::function<void()>& screen, uint64_t frames = 600)
    {
        player.m_control = control;
        g_quitFlag = 0;
        m_deadline = plat::headless::FrameCount() + frames;
        screen();
    }

    // The messages this machine sent, handed out as if another machine had sent them.
    void ReplaySentAsRelayed()
    {
        for (const auto& [from, bytes] : m_transport.sent) {
            EXPECT_EQ(from, kThisMachine);
            NetQueueEntry e;
            e.sender = kOtherMachine;
            std::copy(bytes.begin(), bytes.end(), e.data);
            e.size = uint32_t(bytes.size());
            m_transport.incoming.push_back(e);
        }
        m_transport.sent.clear();
    }

    // Every message sent: a widget event {widget, screen value, widget value} under `key`.
    std::vector<Tag> SentWidgets(int32_t key) const
    {
        std::vector<Tag> widgets;
        for (const auto& [from, bytes] : m_transport.sent) {
            const std::vector<int32_t> values = net_test::Values(bytes, kWidgetEventTag);
            EXPECT_EQ(values.size(), 4u);
            if (values.size() != 4)
                continue;
            EXPECT_EQ(values[3], key) << TagToString(Tag(values[0]));
            widgets.push_back(Tag(values[0]));
        }
        return widgets;
    }

    NetQueueEntry WidgetEvent(Tag widget, int32_t value, int32_t key) const
    {
        return Message(kOtherMachine, kWidgetEventTag, {int32_t(widget), 0, value, key});
    }

    CPlayer& player = game->m_players[0];
    FakeTransport m_transport;
    uint64_t m_deadline = 0;
};

}  // namespace

TEST_F(RoadRelay, ARemotePersonsRelayedChoicesGiveWhatHeChoseHere)
{
    CStockMarket& market = game->m_stockMarket;
    for (int32_t i = 0; i < kMarketStocks; ++i)
        market.m_stocks[i].m_nPrice = market.m_stocks[i].m_nPrevPrice = 10 * (i + 1);
    // What a visit leaves: silver, deposit, tickets bought and shares held.
    const auto outcome = [&] {
        std::vector<int32_t> values = {player.m_nSilver, game->m_bank.m_deposits[0]};
        for (const LotteryTicket& ticket : game->m_lottery.m_tickets[0])
            values.insert(values.end(), std::begin(ticket.digits), std::end(ticket.digits));
        for (const StockHolding& held : player.m_stocks)
            values.insert(values.end(), {held.m_nShares, held.m_nAverageCost});
        return values;
    };
    const auto reset = [&] {
        player.m_nSilver = 500;
        game->m_bank.m_deposits[0] = 200;
        game->m_lottery.m_tickets[0].clear();
        std::fill(std::begin(player.m_stocks), std::end(player.m_stocks), StockHolding{});
        player.m_stocks[2] = {7, 1};
    };
    const struct Case {
        const char* what;
        CellPos road;
        Tag key;
        std::function<void()> open;
        std::function<void()> choose;  // the local person's clicks
        std::vector<Tag> sent;
    } cases[] = {
        {"bank", kRoad, "銀行"_tag, [&] { OpenBank(); },
         [&] {
             const Rect bar = game->m_bank.m_screen.GetWidgetRect("捲軸"_tag);
             // Let go below the bar, a quarter along: the thumb follows x alone.
             screen_driver::DragWidget("捲軸"_tag, bar.left + (bar.right - bar.left) / 4, bar.bottom + 30);
             screen_driver::ClickWidget("離開"_tag);
         },
         {"捲軸"_tag, "離開"_tag}},
        {"lottery", kLotteryRoad, "樂透"_tag, [&] { OpenLottery(); },
         [] {
             for (Tag digit : {"注10"_tag, "注16"_tag, "注12"_tag, "注14"_tag})
                 screen_driver::ClickWidget(digit);
             screen_driver::ClickWidget("離開"_tag);
         },
         {"注10"_tag, "注16"_tag, "注12"_tag, "注14"_tag, "離開"_tag}},
        {"stock market", kStockRoad, "股市"_tag, [] {},
         [] {
             for (Tag order : {"買01"_tag, "買01"_tag, "賣02"_tag, "離開"_tag})
                 screen_driver::ClickWidget(order);
         },
         {"買01"_tag, "買01"_tag, "賣02"_tag, "離開"_tag}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandOn(0, c.road);
        c.open();
        reset();
        const std::vector<int32_t> before = outcome();
        c.choose();
        RunAs(kControlLocal, [&] { game->OnFieldRoadPlace(); });
        ASSERT_EQ(g_quitFlag, 0u) << "the screen did not end";
        const std::vector<int32_t> chosen = outcome();
        EXPECT_NE(chosen, before);
        EXPECT_EQ(SentWidgets(int32_t(c.key)), c.sent);

        // The same choices from another machine: the same outcome, nothing sent back.
        reset();
        ReplaySentAsRelayed();
        RunAs(kControlRemote, [&] { game->OnFieldRoadPlace(); });
        EXPECT_EQ(g_quitFlag, 0u) << "the relayed choices did not end the screen";
        EXPECT_EQ(outcome(), chosen);
        EXPECT_TRUE(m_transport.sent.empty());
        EXPECT_TRUE(m_transport.incoming.empty());
        EXPECT_TRUE(g_netSync.m_queue.empty());
        CloseRoadScreens();
    }
}

TEST_F(RoadRelay, MalformedRelayedMessagesAreDroppedAndValuesHeldToTheBar)
{
    OpenBank();
    player.m_nSilver = 500;
    game->m_bank.m_deposits[0] = 200;
    StandOn(0, kRoad);
    const auto bytes = [](std::initializer_list<uint8_t> data) {
        NetQueueEntry e;
        e.sender = kOtherMachine;
        std::copy(data.begin(), data.end(), e.data);
        e.size = uint32_t(data.size());
        return e;
    };
    const int32_t bank = int32_t("銀行"_tag);
    m_transport.incoming = {
        bytes({0x01, 0x02}),                                                    // no whole Tag
        Message(kOtherMachine, kWidgetEventTag, {int32_t("離開"_tag), 0, 0}),  // no screen key
        Message(kOtherMachine, kWidgetEventTag, {int32_t("離開"_tag), 0, 0, bank, 9}),  // a word too many
        WidgetEvent("捲軸"_tag, 650, bank),
        WidgetEvent("無此"_tag, 1, bank),  // no such widget: nothing happens
        WidgetEvent("離開"_tag, 0, bank),
    };
    RunAs(kControlRemote, [&] { game->OnFieldRoadPlace(); });
    EXPECT_EQ(g_quitFlag, 0u);
    EXPECT_EQ(game->m_bank.m_deposits[0], 650);
    EXPECT_EQ(player.m_nSilver, 50);
    EXPECT_TRUE(g_netSync.m_queue.empty());

    // A relayed value past either end of the bar is held to it: no silver is made.
    for (const auto& [value, deposit] : {std::pair{5000, 700}, std::pair{-5000, 0}}) {
        m_transport.incoming = {WidgetEvent("捲軸"_tag, value, bank), WidgetEvent("離開"_tag, 0, bank)};
        RunAs(kControlRemote, [&] { game->OnFieldRoadPlace(); });
        EXPECT_EQ(game->m_bank.m_deposits[0], deposit) << value;
        EXPECT_EQ(player.m_nSilver + game->m_bank.m_deposits[0], 700) << value;
    }

    // A message the relay does not read stays at the head for its own reader
    // (a battle takes its messages from the queue).
    m_transport.incoming = {Message(kOtherMachine, "戰等"_tag)};
    g_netSync.PumpReceive();
    g_netSync.PumpReceive();
    ASSERT_EQ(g_netSync.m_queue.size(), 1u);
    EXPECT_EQ(g_netSync.m_lastTag, 0u);
}

TEST_F(RoadRelay, EachAppointmentOfAVisitHasItsOwnKey)
{
    CAppointScreen screen;
    screen.Init(&m_dlg);
    screen.m_pGame = game.get();
    for (int32_t made = 0; made < kAppointmentsPerVisit; ++made) {
        SCOPED_TRACE(made);
        const int32_t key = int32_t(kAppointKey + uint32_t(made));
        screen.m_nAppointments = made;
        screen_driver::ClickWidget("離開"_tag);
        RunAs(kControlLocal, [&] { screen.Run(); });
        EXPECT_EQ(g_quitFlag, 0u);
        EXPECT_EQ(SentWidgets(key), std::vector<Tag>{"離開"_tag});

        ReplaySentAsRelayed();
        RunAs(kControlRemote, [&] { screen.Run(); });
        EXPECT_EQ(g_quitFlag, 0u) << "the relayed 離開 did not close the screen";
        EXPECT_TRUE(g_netSync.m_queue.empty());

        // One of another appointment's key is not this screen's: it waits for its own reader.
        const int32_t other = int32_t(kAppointKey + uint32_t((made + 1) % kAppointmentsPerVisit));
        m_transport.incoming = {WidgetEvent("離開"_tag, 0, other)};
        RunAs(kControlRemote, [&] { screen.Run(); }, 30);
        EXPECT_EQ(g_quitFlag, 1u) << "closed only by the window";
        EXPECT_EQ(g_netSync.m_lastTag, kWidgetEventTag);
        EXPECT_EQ(g_netSync.m_nScreenKey, other);
        g_netSync.m_lastTag = 0;
    }
    g_quitFlag = 0;
    screen.Free();
}
