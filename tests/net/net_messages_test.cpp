// Game and session messages between machines of one session (the test hub):
// every Tag's size and decoding, what is dropped on receipt, the seed
// agreement, departures and a lost link.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_dlg.h"
#include "base/bytes.h"
#include "base/random.h"
#include "engine/frame.h"
#include "net/net_session.h"
#include "net/net_wire.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/fake_transport.h"
#include "tests/support/net_hub.h"
#include "tests/support/temp_dir.h"

using net_test::Message;
using net_test::NetHub;

namespace {

// The copy stops at the size of the entry's data array, and size holds the clipped count, so a
// writer longer than that is cut short and cannot overrun the entry.
NetQueueEntry Raw(uint32_t sender, const ByteWriter& w)
{
    NetQueueEntry e;
    e.sender = sender;
    e.size = uint32_t(std::min(w.Size(), sizeof e.data));
    std::copy_n(w.Data().begin(), e.size, e.data);
    return e;
}

// Builds names and addresses of an exact length, for the cases one byte over a limit and those
// right at it.
std::string Text(size_t n, char c = 'a') { return std::string(n, c); }

// A "選態" of the given rows {lord, name, address}.
ByteWriter ListMessage(std::vector<std::tuple<int32_t, std::string, std::string>> rows, uint32_t n = 0xFFFFFFFF)
{
    ByteWriter w;
    w.U32("選態"_tag);
    // A caller's n replaces the real row count in the header, so a message can lie about itself:
    // ListMessage({}, 5) announces five rows and carries none. The default 0xFFFFFFFF stands for
    // the true count.
    w.U32(n == 0xFFFFFFFF ? uint32_t(rows.size()) : n);
    uint32_t id = 1;
    for (const auto& [lord, name, address] : rows) {
        w.U32(id++);
        w.I32(lord);
        w.LenString(name);
        w.LenString(address);
        // The id has already moved on here, so the first row carries id 1 and closes with 2, the
        // second carries 2 and closes with 3.
        w.I32(int32_t(id));
    }
    return w;
}

// All machines of a test live in one process and share the globals g_netSync, g_netSession and
// g_quitFlag; the hub's Become switches which machine they act for. Whatever one machine leaves in
// them is still there for the next, so the tests clear or refill that state between turns.
class NetMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        plat::headless::ClearMessageBoxAndBeepLogs();
        m_dlg = std::make_unique<CMainDlg>();
        g_netSync.Reset(m_dlg.get());
        g_netSync.Clear();
        g_quitFlag = 0;
    }
    void TearDown() override
    {
        g_netSession.Close();
        g_netSync.Clear();
        // TearDown runs before the fixture's members are destroyed, so the sync lets go of the
        // dialog while the dialog still exists.
        g_netSync.Reset(nullptr);
        g_quitFlag = 0;
    }
    // Rows for machines `ids`, in order.
    static void Rows(std::initializer_list<uint32_t> ids)
    {
        // Each row's seat is the list's size before it is added: Rows({1, 4, 5}) gives p1, p4 and
        // p5 the seats 0, 1 and 2, all with lord -1 and no address.
        g_netSync.m_players.clear();
        for (uint32_t id : ids)
            g_netSync.m_players.push_back({"p" + std::to_string(id), -1, id, int32_t(g_netSync.m_players.size()), ""});
    }

    TempDataDir m_dir;
    std::unique_ptr<CMainDlg> m_dlg;
    NetHub m_hub;
};

}  // namespace

// Each case is sent as machine 1 and received as machine 2. ReceiveOne only queues the message, so
// its size and sender can be checked there; PumpReceive then decodes it, and the case's check
// looks at what the decoding left behind.
TEST_F(NetMessages, EachTagRoundTripsAtItsSizeAndIsDecoded)
{
    const std::string name = std::string("阿明"_b5.view());  // 4 bytes
    struct Case {
        const char* what;
        std::function<void()> send;
        // Whole message in bytes, tag included. Strings carry a four-byte length: "加入" is tag, two
        // lengths, 4 bytes of name and 8 of address, 24 in all. A "選態" row has 20 fixed bytes plus
        // its two strings. "字串" has no length field, just the tag and the 7 bytes of text.
        uint32_t size;
        std::function<void()> check;
    };
    // Sixteen points are the most a "移動" may carry. The last one, {-1, 99}, shows that coordinates
    // arrive signed and unclamped.
    const NetCell path[16] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16},
                              {1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {-1, 99}};
    const std::vector<Case> cases = {
        {"加入", [&] { g_netSync.SendJoin(name, "10.0.0.7"); }, 12 + 4 + 8,
         [] {
             EXPECT_EQ(g_netSync.m_lastTag, "加入"_tag);
             // Row 0 is the sender's and is named "p1", not the name in the message, so the
             // address gets there without a matching name.
             EXPECT_EQ(g_netSync.m_players[0].address, "10.0.0.7");
         }},
        {"選態",
         [&] {
             g_netSync.m_players = {{name, 7, 1, 0, "10.0.0.7"}, {"b", -1, 2, 1, "-----"}};
             g_netSync.SendPlayerList();
         },
         8 + (20 + 4 + 8) + (20 + 1 + 5),
         [&] {
             EXPECT_TRUE(g_netSync.m_bListReceived);
             EXPECT_EQ(g_netSync.m_nValue, 2);
             ASSERT_EQ(g_netSync.m_players.size(), 2u);
             EXPECT_EQ(g_netSync.m_players[0].name, name);
             EXPECT_EQ(g_netSync.m_players[0].lord, 7);
             EXPECT_EQ(g_netSync.m_players[1].playerId, 2u);
             EXPECT_EQ(g_netSync.m_players[1].seat, 1);
             EXPECT_EQ(g_netSync.m_players[1].address, "-----");
         }},
        {"選主", [&] { g_netSync.SendLordChoice(name, 5); }, 12 + 4,
         [] { EXPECT_EQ(g_netSync.m_nChosenLord, 5); }},
        {"開始", [] { g_netSync.SendStart(); }, 4, [] { EXPECT_TRUE(g_netSync.m_bStartReceived); }},
        {"勝條", [] { g_netSync.SendVictoryCondition(3); }, 8,
         [] {
             EXPECT_TRUE(g_netSync.m_bVictoryReceived);
             EXPECT_EQ(g_netSync.m_nValue, 3);
         }},
        {"地圖", [] { g_netSync.SendStage(5); }, 8,
         [] {
             EXPECT_TRUE(g_netSync.m_bStageReceived);
             EXPECT_EQ(g_netSync.m_nValue, 5);
         }},
        {"介面", [] { g_netSync.SendWidgetEvent("確定"_tag, 2, -7, "銀行"_tag); }, 20,
         [] {
             Tag widget = 0;
             int32_t button = 0, value = 0;
             // The pump has already taken the message off the queue; the event is held until a
             // reader asks with the same key, here "銀行".
             g_netSync.ReceiveWidgetEvent(widget, button, value, "銀行"_tag);
             EXPECT_EQ(widget, "確定"_tag);
             EXPECT_EQ(button, 2);
             EXPECT_EQ(value, -7);
         }},
        {"選卡", [] { g_netSync.SendCardChoice("報數"_tag, 3); }, 12,
         [] { EXPECT_EQ(g_netSync.ReceiveCardChoice(), 3); }},
        {"移動", [&] { g_netSync.SendMovePath(16, path); }, 8 + 8 * 16,
         [&] {
             EXPECT_EQ(g_netSync.m_pOwner->m_game.m_phase, "移動"_tag);
             NetCell cells[16] = {};
             int32_t n = 0;
             // The path was decoded by the pump before this check, so the wait finds it ready and
             // needs no further message.
             g_netSync.WaitForMovePath(n, cells, std::size(cells));
             ASSERT_EQ(n, 16);
             EXPECT_EQ(cells[15].x, -1);
             EXPECT_EQ(cells[15].y, 99);
         }},
        {"字串", [&] { g_netSync.SendChat(name + ":hi"); }, 4 + 7,
         [] { EXPECT_EQ(g_netSync.m_queue.size(), 1u); }},  // the chat overlay's to take
    };
    m_hub.Member(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count after ReceiveOne must be exactly one, so nothing may remain from the case
        // before.
        g_netSync.Clear();
        Rows({1, 2});
        m_hub.Become(1);
        c.send();
        m_hub.Become(2);
        // The sending side may have changed the shared rows, as "選態" does. Without this refill its
        // row checks could pass on the sender's own list instead of the decoded one.
        Rows({1, 2});
        g_netSync.ReceiveOne();
        ASSERT_EQ(g_netSync.m_queue.size(), 1u);
        EXPECT_EQ(g_netSync.m_queue[0].size, c.size);
        EXPECT_EQ(g_netSync.m_queue[0].sender, 1u);
        // This reference points into the queue and must not be used after PumpReceive, which
        // removes the entry.
        const NetQueueEntry& entry = g_netSync.m_queue[0];
        if (ByteReader(std::span<const uint8_t>(entry.data, entry.size)).U32() != "字串"_tag) {
            EXPECT_EQ(g_netSync.PumpReceive(), 1);
            EXPECT_TRUE(g_netSync.m_queue.empty());
        }
        c.check();
    }
}

// Every bad message is tried twice: through the hub, where it must not reach the queue, and
// straight into OnGameMessage, where it must change nothing. The good ones then show that the
// limits themselves are still accepted.
TEST_F(NetMessages, MalformedAndUnknownMessagesAreDroppedOnReceipt)
{
    // Writes the tag and lets fill append the body; a fill that writes nothing leaves a message of
    // four bytes.
    auto with = [](Tag tag, auto fill) {
        ByteWriter w;
        w.U32(tag);
        fill(w);
        return w;
    };
    // Most entries miss a valid message by a little: a value one past its range, a string one byte
    // too long, a body shorter than its count needs or longer than its fields. "移動 short", for
    // one, announces two points, 16 bytes, but holds 8. A lord of -1 is refused in "選主" although a
    // "選態" row may carry it.
    const std::vector<std::pair<const char*, ByteWriter>> bad = {
        {"short", with(0, [](ByteWriter& w) { w.Data(); })},
        {"unknown", with("亂碼"_tag, [](ByteWriter& w) { w.I32(1); })},
        {"介面 16", with("介面"_tag, [](ByteWriter& w) { w.Zeros(12); })},
        {"種子 12", with("種子"_tag, [](ByteWriter& w) { w.Zeros(8); })},
        {"戰等 8", with("戰等"_tag, [](ByteWriter& w) { w.Zeros(4); })},
        {"字串 empty", with("字串"_tag, [](ByteWriter&) {})},
        {"勝條 4", with("勝條"_tag, [](ByteWriter& w) { w.I32(4); })},
        {"地圖 6", with("地圖"_tag, [](ByteWriter& w) { w.I32(6); })},
        {"地圖 12", with("地圖"_tag, [](ByteWriter& w) { w.Zeros(8); })},
        {"選態 5 rows", ListMessage({}, 5)},
        {"選態 lord 8", ListMessage({{8, "a", "b"}})},
        {"選態 lord -2", ListMessage({{-2, "a", "b"}})},
        {"選態 name 31", ListMessage({{0, Text(31), "b"}})},
        {"選態 address 16", ListMessage({{0, "a", Text(16, '1')}})},
        {"選態 rows missing", ListMessage({{0, "a", "b"}}, 2)},
        {"加入 address 16", with("加入"_tag, [](ByteWriter& w) { w.LenString("a"), w.LenString(Text(16)); })},
        {"加入 name 31", with("加入"_tag, [](ByteWriter& w) { w.LenString(Text(31)), w.LenString("1"); })},
        {"加入 longer", with("加入"_tag, [](ByteWriter& w) { w.LenString("a"), w.LenString("1"), w.U8(0); })},
        {"選主 lord 8", with("選主"_tag, [](ByteWriter& w) { w.LenString("a"), w.I32(8); })},
        {"選主 lord -1", with("選主"_tag, [](ByteWriter& w) { w.LenString("a"), w.I32(-1); })},
        {"選主 length past end", with("選主"_tag, [](ByteWriter& w) { w.U32(100), w.I32(1); })},
        {"移動 17", with("移動"_tag, [](ByteWriter& w) { w.I32(17), w.Zeros(17 * 8); })},
        {"移動 -1", with("移動"_tag, [](ByteWriter& w) { w.I32(-1); })},
        {"移動 short", with("移動"_tag, [](ByteWriter& w) { w.I32(2), w.Zeros(8); })},
    };
    // The largest and smallest values that must pass: lords -1 and 7, a name of 30 bytes, an
    // address of 15, four rows, 16 points, condition 0 and stage 5.
    const std::vector<std::pair<const char*, ByteWriter>> good = {
        {"選態 at its bounds", ListMessage({{-1, Text(30), Text(15, '9')}, {7, "", ""}, {0, "a", "b"}, {3, "c", "d"}})},
        {"加入 at its bounds", with("加入"_tag, [](ByteWriter& w) { w.LenString(Text(30)), w.LenString(Text(15)); })},
        {"移動 16", with("移動"_tag, [](ByteWriter& w) { w.I32(16), w.Zeros(16 * 8); })},
        {"勝條 0", with("勝條"_tag, [](ByteWriter& w) { w.I32(0); })},
        {"地圖 5", with("地圖"_tag, [](ByteWriter& w) { w.I32(5); })},
    };
    m_hub.Become(2);
    for (const auto& [what, w] : bad) {
        m_hub.Send(1, Raw(1, w));
        g_netSync.ReceiveOne();
        EXPECT_TRUE(g_netSync.m_queue.empty()) << what;
        // And nothing of it is taken by a decode either.
        g_netSync.OnGameMessage(1, w.Data());
        EXPECT_EQ(g_netSync.m_lastTag, 0u) << what;
        // The loop never clears these flags, so one wrongly accepted message also shows up in the
        // cases after it.
        EXPECT_FALSE(g_netSync.m_bListReceived || g_netSync.m_bStageReceived || g_netSync.m_bVictoryReceived)
            << what;
        EXPECT_EQ(g_netSync.m_nChosenLord, -1) << what;
    }
    for (const auto& [what, w] : good) {
        m_hub.Send(1, Raw(1, w));
        g_netSync.ReceiveOne();
        EXPECT_EQ(g_netSync.m_queue.size(), 1u) << what;
        EXPECT_EQ(g_netSync.PumpReceive(), 1) << what;
        EXPECT_TRUE(g_netSync.m_queue.empty()) << what;
    }
}

TEST_F(NetMessages, SmallListsPathsAndNamelessPlayers)
{
    m_hub.Become(2);
    // "選態" with no rows leaves an empty list; "移動" of no points empties the
    // path and still sets the phase.
    g_netSync.m_players = {{"x", 1, 5, 0, ""}};
    // The rows and the path start out filled, so that finding them empty later proves the messages
    // emptied them.
    g_netSync.m_path = {{1, 1}};
    m_hub.Send(1, Raw(1, ListMessage({})));
    m_hub.Send(1, Message(1, "移動"_tag, {0}));
    // One pump both fetches a waiting message and decodes it, so the two messages take two pumps.
    g_netSync.PumpReceive();
    EXPECT_TRUE(g_netSync.m_players.empty());
    EXPECT_TRUE(g_netSync.m_bListReceived);
    g_netSync.PumpReceive();
    EXPECT_TRUE(g_netSync.m_path.empty());
    EXPECT_EQ(m_dlg->m_game.m_phase, "移動"_tag);
    // Two players without names: two rows named "小瓜呆" with their own ids.
    m_hub.Announce(3, "");
    m_hub.Announce(4, "");
    g_netSync.ReceiveOne();
    g_netSync.ReceiveOne();
    // Two arrivals with the same substitute name must not be merged into one row.
    ASSERT_EQ(g_netSync.m_players.size(), 2u);
    for (const CNetPlayerEntry& row : g_netSync.m_players) {
        EXPECT_EQ(row.name, std::string("小瓜呆"_b5.view()));
        EXPECT_EQ(row.lord, -1);
        EXPECT_EQ(row.address, "-----");
    }
    // The ids 3 and 4 add up to 7 in either order, while the same id twice would give 6 or 8.
    EXPECT_EQ(g_netSync.m_players[0].playerId + g_netSync.m_players[1].playerId, 7u);
    EXPECT_EQ(g_netSync.m_lastTag, 0u);  // "加入" only for a named player
}

// Only one widget event is held at a time. While it waits for the reader with its key, an event
// behind it cannot be reached, even by a reader whose key fits.
TEST_F(NetMessages, WidgetEventOfAnotherKeyStaysPendingForItsReader)
{
    m_hub.Become(2);
    Tag widget = 1;
    int32_t button = 9, value = 9;
    g_netSync.ReceiveWidgetEvent(widget, button, value, 100);  // nothing at all
    EXPECT_EQ(widget, 0u);
    // With no event the widget is set to 0, but button keeps what the caller put in, so callers
    // must test widget first.
    EXPECT_EQ(button, 9);
    // The four numbers are widget, button, value and key. This event, for key 200, arrives ahead
    // of the one for key 100.
    m_hub.Send(1, Message(1, "介面"_tag, {int32_t("確定"_tag), 1, 4, 200}));
    m_hub.Send(1, Message(1, "介面"_tag, {int32_t("離開"_tag), 1, 5, 100}));
    // Asking repeatedly with key 100 must neither use up nor skip the event held for key 200.
    for (int32_t pass = 0; pass < 3; ++pass) {
        g_netSync.ReceiveWidgetEvent(widget, button, value, 100);
        EXPECT_EQ(widget, 0u);
    }
    g_netSync.ReceiveWidgetEvent(widget, button, value, 200);
    EXPECT_EQ(widget, "確定"_tag);
    EXPECT_EQ(value, 4);
    // Now that the key 200 event is gone, the one behind it can be fetched.
    g_netSync.ReceiveWidgetEvent(widget, button, value, 100);
    EXPECT_EQ(widget, "離開"_tag);
}

TEST_F(NetMessages, SeedsOfTwoMachinesSumOnBothAndAreLogged)
{
    plat::headless::SetReadStep(0);
    // With the clock held at 1000, each machine's own seed is known beforehand.
    plat::headless::SetClock(1000);
    for (uint32_t self : {1u, 2u}) {
        Rows({1, 2});
        m_hub.Become(self);
        // Machine 1 gets (7 + 1000) mod 1000 = 7 and machine 2 likewise 11, so both must arrive at
        // 18. Only the first pass plants the other's seed; in the second, machine 1's comes from
        // its own agreement.
        g_tickRandom.SetSum(self == 1 ? 7 : 11);  // + tick 1000, mod 1000
        if (self == 1)
            m_hub.Send(2, Message(2, "種子"_tag, {11}));  // machine 2 got there first
        g_netSync.AgreeRandomSeed();
        CGameRandom expected;
        expected.Seed(18);
        // The first number drawn is compared with that of a fresh generator seeded with 18, which
        // shows the seed in use without reading it.
        EXPECT_EQ(g_random.Next(), expected.Next()) << self;
        // The queue is shared, so machine 1's leftovers must not be taken for messages to machine
        // 2.
        g_netSync.m_queue.clear();
    }
    std::vector<uint8_t> log;
    ASSERT_TRUE(plat::ReadFile("DebugFile.txt", log));
    EXPECT_EQ(std::string(log.begin(), log.end()), "RAND_SEED(18)\nRAND_SEED(18)\n");
    // Machine 1's own second seed (sent in its wait) is all that is left.
    EXPECT_EQ(m_hub.Waiting(1), 1u);
}

// Three machines; machine 1 is slow. A, the fast one, sends a stale widget
// event, his seed, then his next screen's widget event and already his next
// seed; B sends his seed. However the senders interleave, machine 1 counts
// one seed a member and loses nothing A sent after his seed.
TEST_F(NetMessages, OneSeedEachMemberAndNothingSentAfterItLost)
{
    constexpr uint32_t kSelf = 1, kA = 2, kB = 3;
    plat::headless::SetReadStep(0);
    plat::headless::SetClock(1000);
    // The number given to the hub picks how the senders' messages interleave; each round has its
    // own hub, so no message carries over from the last.
    for (uint32_t order = 1; order <= 12; ++order) {
        SCOPED_TRACE(order);
        NetHub hub(order);
        g_netSync.Clear();
        Rows({kSelf, kA, kB});
        hub.Become(kSelf);
        hub.Member(kA);
        hub.Member(kB);
        hub.Send(kA, Message(kA, "介面"_tag, {int32_t("舊的"_tag), 0, 0, 9}));
        hub.Send(kA, Message(kA, "種子"_tag, {100}));
        hub.Send(kA, Message(kA, "介面"_tag, {int32_t("下步"_tag), 1, 2, 5}));
        hub.Send(kA, Message(kA, "種子"_tag, {200}));
        hub.Send(kB, Message(kB, "種子"_tag, {1000}));

        g_tickRandom.SetSum(0);  // own seed 0
        g_netSync.AgreeRandomSeed();
        CGameRandom expected;
        // Own seed 0, A's first 100 and B's 1000. Counting A's second seed too would give 1300.
        expected.Seed(1100);
        EXPECT_EQ(g_random.Next(), expected.Next());

        // A's next widget event is read on its screen; the stale one never.
        Tag widget = 0;
        int32_t button = 0, value = 0;
        // The stale event has key 9 and was sent before A's seed, so the agreement must have
        // thrown it away.
        g_netSync.ReceiveWidgetEvent(widget, button, value, 9);
        EXPECT_EQ(widget, 0u);
        // A few tries are allowed, because other messages may come in ahead of the event.
        for (int32_t pass = 0; pass < 3 && widget == 0; ++pass)
            g_netSync.ReceiveWidgetEvent(widget, button, value, 5);
        EXPECT_EQ(widget, "下步"_tag);

        // The next agreement takes A's second seed, queued, and B's.
        hub.Send(kB, Message(kB, "種子"_tag, {2000}));
        g_netSync.AgreeRandomSeed();
        // Own seed 0 again, A's queued 200 and B's 2000.
        expected.Seed(2200);
        EXPECT_EQ(g_random.Next(), expected.Next());
        EXPECT_TRUE(g_netSync.m_queue.empty());
        EXPECT_EQ(hub.Waiting(kSelf), 0u);
    }
}

// The same departure has different results: in the lobby it cuts the waits but leaves the quit
// flag alone, in the game it also sets the flag if the member had a row, and after the game it
// does neither.
TEST_F(NetMessages, DeparturesInTheLobbyAndInTheGame)
{
    m_dlg->m_game.m_phase = "選主"_tag;
    g_netSession.m_bHost = 1;
    m_hub.Become(1);
    m_hub.Member(2);
    // A joiner arrives: his row, "加入" for the lobby, the list to all.
    m_hub.Announce(3, std::string("客人"_b5));
    // Arrivals and departures take effect within ReceiveOne itself; no pump is needed.
    g_netSync.ReceiveOne();
    ASSERT_EQ(g_netSync.m_players.size(), 1u);
    EXPECT_EQ(g_netSync.m_players[0].playerId, 3u);
    EXPECT_EQ(g_netSync.m_lastTag, "加入"_tag);
    EXPECT_EQ(m_hub.Waiting(2), 2u);  // "created" and the list
    // He leaves during lord selection: his row goes, the waits are cut.
    m_hub.Cut(3);
    g_netSync.ReceiveOne();
    EXPECT_TRUE(g_netSync.m_players.empty());
    EXPECT_EQ(g_netSync.m_bAbort, 1);
    EXPECT_EQ(g_quitFlag, 0u);
    // The lobby ends with "確定": the game's waits wait again.
    g_netSync.SendStart();
    // If m_bAbort stayed set, the game's waits would return at once.
    EXPECT_EQ(g_netSync.m_bAbort, 0);

    // In the game a member without a row (an eliminated person's machine)
    // leaves freely; one with a row ends the game on this machine.
    m_dlg->m_game.m_phase = "選擇"_tag;
    Rows({1, 4, 5});
    g_netSync.m_players[2].name = std::string("阿五"_b5);
    // Machine 6 is in the session but has no row.
    m_hub.Member(6);
    m_hub.Cut(6);
    while (m_hub.Waiting(1))
        g_netSync.ReceiveOne();
    EXPECT_EQ(g_netSync.m_bAbort, 0);
    EXPECT_EQ(g_quitFlag, 0u);
    m_hub.Cut(5);
    while (m_hub.Waiting(1))
        g_netSync.ReceiveOne();
    EXPECT_EQ(g_netSync.m_bAbort, 1);
    // Unlike in the lobby, the quit flag is set as well, and the departed player's name is kept
    // from his row.
    EXPECT_EQ(g_quitFlag, kQuitSessionLost);
    EXPECT_EQ(g_netSync.m_strDeparted, std::string("阿五"_b5));

    // Once the game is over, leaving ends nothing.
    g_quitFlag = 0;
    // Machine 5's departure left both the quit flag and m_bAbort set. They have to be down again,
    // or the checks below would see the old values.
    g_netSync.Reset(m_dlg.get());
    g_netSync.EndLobby();
    m_dlg->m_game.m_bGameOver = 1;
    m_hub.Cut(4);
    while (m_hub.Waiting(1))
        g_netSync.ReceiveOne();
    EXPECT_EQ(g_netSync.m_bAbort, 0);
    EXPECT_EQ(g_quitFlag, 0u);
}

TEST_F(NetMessages, ALostLinkShowsSendDataErrorOnceAndEndsTheGame)
{
    // Leaves the lobby state first, so that the loss counts as one during the game.
    g_netSync.EndLobby();
    Rows({1, 2});
    g_netSync.m_players[1].name = std::string("主機"_b5);
    m_hub.Become(1);
    // Machine 1 cuts itself off, so it is its own sends that fail.
    m_hub.Cut(1);
    g_netSync.SendWidgetEvent("確定"_tag, 1, 0, 100);
    // This second failing send must not add another message box.
    g_netSync.SendCardChoice("報數"_tag, 0);
    EXPECT_EQ(plat::headless::MessageBoxLog().size(), 1u);
    EXPECT_NE(plat::headless::MessageBoxLog()[0].find("Send data error"), std::string::npos);
    EXPECT_EQ(g_quitFlag, kQuitSessionLost);
    EXPECT_EQ(g_netSync.m_bAbort, 1);
    // The chat line goes without a notice.
    g_netSync.SendChat("x");
    EXPECT_EQ(plat::headless::MessageBoxLog().size(), 1u);
    // Every wait returns at once.
    g_netSync.AgreeRandomSeed();
    // Starts at 5 so that the 0 below is seen to be written by the call.
    int32_t n = 5;
    NetCell cells[16];
    g_netSync.WaitForMovePath(n, cells, std::size(cells));
    EXPECT_EQ(n, 0);
}

TEST_F(NetMessages, AWalkIsTakenOnceAndOneLongerThanTheBufferDropped)
{
    m_hub.Become(2);
    // Room for four points, fewer than a "移動" may carry, so a valid message can still be too long
    // for this caller.
    NetCell cells[4] = {};
    int32_t n = 7;
    // With nothing waiting the call reports 0 points and returns; it is a poll, and the caller has
    // to repeat it.
    g_netSync.WaitForMovePath(n, cells, std::size(cells));
    EXPECT_EQ(n, 0);
    m_hub.Send(1, Message(1, "移動"_tag, {5, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
    m_hub.Send(1, Message(1, "移動"_tag, {2, 1, 1, 2, 2}));
    // Takes the five-point path, which is dropped whole and not cut down to four. The two-point
    // path is still waiting behind it.
    g_netSync.WaitForMovePath(n, cells, std::size(cells));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(g_netSync.m_path.empty());
    // A path decoded by another receive step waits for the walk's poll.
    g_netSync.PumpReceive();
    g_netSync.WaitForMovePath(n, cells, std::size(cells));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(cells[1].x, 2);
    // Handing a path over uses it up, so the same walk cannot be made twice.
    g_netSync.WaitForMovePath(n, cells, std::size(cells));
    EXPECT_EQ(n, 0);
}

// A two-player army battle whose host defends: the host starts once the
// mover's "作戰" is in; the mover, and a third machine that also sees the
// mover's order (before or after the answer), adopt the host's "戰OK".
TEST_F(NetMessages, AHostDefendingGathersTheMoversOrderAndAllHoldTheSameSlots)
{
    constexpr uint32_t kHost = 1, kMover = 2, kThird = 3;
    for (uint32_t order = 1; order <= 6; ++order) {
        SCOPED_TRACE(order);
        NetHub hub(order);
        for (uint32_t id : {kHost, kMover, kThird})
            hub.Member(id);
        g_netSync.Clear();
        // The mover's machine sends its side.
        hub.Become(kMover);
        const int32_t moverFormations[2] = {3, 4}, moverWarriors[2] = {10, 11}, moverTroops[2] = {500, 600};
        // Side 1 fills the second pair of the four slots: its formations 3 and 4 land in slots 2
        // and 3 on the host.
        g_netSync.SendBattleOrder(1, moverFormations, moverWarriors, moverTroops);
        // The host writes its own side and waits for the mover's.
        hub.Become(kHost);
        g_netSession.m_bHost = 1;
        // The host's own side is in slots 0 and 1; -1 marks a slot still empty.
        int32_t f[4] = {1, 2, -1, -1}, w[4] = {20, 21, -1, -1}, t[4] = {700, 800, -1, -1};
        // Slot 3 stays -1 until the mover's order is in. The limit on passes makes a lost order
        // fail the test instead of hanging it.
        for (int32_t pass = 0; pass < 5 && f[3] == -1; ++pass) {
            g_netSync.ReceiveOne();
            g_netSync.TakeBattleOrder(f, w, t);
        }
        ASSERT_EQ(f[2], 3);
        EXPECT_EQ(t[3], 600);
        g_netSync.SendBattleOrders(f, w, t);
        // The next turns play machines that are not the host, on the same global session.
        g_netSession.m_bHost = 0;
        for (uint32_t self : {kMover, kThird}) {
            hub.Become(self);
            g_netSync.Clear();
            // Even the mover starts with all slots empty, so a match proves that the host's answer
            // supplies both sides.
            int32_t sf[4] = {-1, -1, -1, -1}, sw[4] = {-1, -1, -1, -1}, st[4] = {-1, -1, -1, -1};
            int32_t taken = 0;
            for (int32_t pass = 0; pass < 5 && !taken; ++pass) {
                // The third machine may get the mover's order first; such a pass takes nothing and
                // the loop goes on to the host's answer.
                g_netSync.ReceiveOne();
                taken = g_netSync.TakeBattleOrders(sf, sw, st);
            }
            ASSERT_EQ(taken, 1) << self;
            EXPECT_TRUE(std::equal(sf, sf + 4, f) && std::equal(sw, sw + 4, w) && std::equal(st, st + 4, t)) << self;
        }
    }
}

// A venue closing its betting keeps what each member sent before his seed,
// to replay it in member order whatever order it arrived in.
TEST_F(NetMessages, WhatMembersSentBeforeTheirSeedsCanBeKeptInMemberOrder)
{
    plat::headless::SetReadStep(0);
    plat::headless::SetClock(1000);
    for (uint32_t order = 1; order <= 6; ++order) {
        NetHub hub(order);
        g_netSync.Clear();
        // Machine 3 stands before 2 on purpose, so that row order and id order give different
        // results.
        Rows({1, 3, 2});
        hub.Become(1);
        for (uint32_t id : {2u, 3u}) {
            hub.Send(id, Message(id, "介面"_tag, {int32_t(id), 0, 1, int32_t("賭場"_tag)}));
            hub.Send(id, Message(id, "字串"_tag, {0x41414141}));
            hub.Send(id, Message(id, "介面"_tag, {int32_t(id), 0, 2, int32_t("賭場"_tag)}));
            hub.Send(id, Message(id, "種子"_tag, {int32_t(id)}));
        }
        std::vector<NetQueueEntry> before;
        // With a vector passed in, the members' earlier widget events are handed over and not
        // discarded.
        g_netSync.AgreeRandomSeed(&before);
        std::vector<std::pair<uint32_t, int32_t>> got;
        for (const NetQueueEntry& e : before) {
            ByteReader in(std::span<const uint8_t>(e.data, e.size));
            // The chat line each member sent between his two events must not be among the kept
            // entries.
            EXPECT_EQ(in.U32(), "介面"_tag);
            // Skips widget and button to reach the value, 1 for a member's first event and 2 for
            // his second.
            in.U32();
            in.U32();
            got.emplace_back(e.sender, in.I32());
        }
        // Members follow the order of the rows, 3 before 2, and each one's events stay in the
        // order he sent them.
        EXPECT_EQ(got, (std::vector<std::pair<uint32_t, int32_t>>{{3, 1}, {3, 2}, {2, 1}, {2, 2}})) << order;
    }
}
