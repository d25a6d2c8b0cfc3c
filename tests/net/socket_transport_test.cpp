// The TCP transport on 127.0.0.1: hosting, searching, joining, the relay,
// refusals, members that are killed, misbehave or fall silent, keep-alive.
// Each test process takes its own four ports; searches probe only this
// machine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/bytes.h"
#include "net/net_session.h"
#include "net/net_wire.h"
#include "net/socket_transport.h"
#include "platform/headless/headless.h"
#include "platform/net_socket.h"
#include "tests/support/fake_transport.h"

using namespace netwire;
namespace sock = plat::net;

namespace {

// Messages of the transport until `n` have come or 3 s have passed.
std::vector<NetQueueEntry> Take(NetTransport& transport, size_t n, uint64_t ms = 3000)
{
    std::vector<NetQueueEntry> out;
    // The limit covers the whole call, not each message. On a timeout the result holds fewer than
    // `n` entries, so the tests assert the size before they index it.
    const uint64_t start = sock::MonotonicMs();
    NetQueueEntry entry;
    while (out.size() < n && sock::MonotonicMs() - start < ms) {
        if (transport.Receive(entry))
            out.push_back(entry);
        else
            sock::SleepMs(2);
    }
    return out;
}

std::optional<SystemMessage> System(const NetQueueEntry& e)
{
    // Sender 0 marks a notice from the transport itself. A message from a player gives nullopt, so
    // its bytes are not mistaken for a system message.
    if (e.sender != 0)
        return std::nullopt;
    return DecodeSystem({e.data, e.size});
}

int32_t ValueOf(const NetQueueEntry& e)
{
    // The first 32-bit word of the message is read and dropped; the number given to Numbered is
    // the second.
    ByteReader in(std::span<const uint8_t>(e.data, e.size));
    in.U32();
    return in.I32();
}

NetQueueEntry Numbered(uint32_t sender, int32_t n) { return net_test::Message(sender, "種子"_tag, {n}); }

// This helper must return void because ASSERT_TRUE returns from the function around it. A failed
// send ends the helper only, and the calling test goes on to its own checks.
void SendNumbered(NetTransport& t, uint32_t from, int32_t n)
{
    const NetQueueEntry e = Numbered(from, n);
    ASSERT_TRUE(t.SendToAll(from, {e.data, e.size}));
}

// A client of our own making, to misbehave or die without a goodbye.
struct RawClient {
    explicit RawClient(uint16_t port) { fd = sock::TcpConnect({sock::kLoopback, port}, 2000); }
    // Closing sends no frame first, so the host learns of the departure from the broken link
    // alone. The test of a killed member relies on this.
    ~RawClient() { sock::Close(fd); }
    void Send(uint8_t type, uint32_t from, std::span<const uint8_t> payload)
    {
        const std::vector<uint8_t> frame = EncodeFrame(type, from, 0, payload);
        SendBytes(frame);
    }
    void SendBytes(std::span<const uint8_t> bytes)
    {
        // One send may take only part of the bytes, so the loop goes on from `done` until the
        // whole frame is out. A negative result ends it with a test failure.
        for (size_t done = 0; done < bytes.size();) {
            const int64_t n = sock::Send(fd, bytes.subspan(done));
            ASSERT_GE(n, 0);
            done += size_t(n);
        }
    }
    // The next frame; false when the link closed or nothing came in time.
    bool Read(Frame& frame, uint64_t ms = 3000)
    {
        const uint64_t start = sock::MonotonicMs();
        for (;;) {
            // Frames already buffered are handed out before the socket is touched, since one Recv
            // can bring several frames or only a piece of one. Waiting on the socket first could
            // time out with a complete frame in hand.
            if (reader.Next(frame) == FrameReader::kFrame)
                return true;
            if (sock::MonotonicMs() - start > ms)
                return false;
            sock::PollEntry entry{fd};
            // The short poll lets the loop come back to the deadline every 20 ms or so even when
            // nothing arrives.
            sock::Poll({&entry, 1}, 20);
            if (!entry.readable)
                continue;
            uint8_t bytes[2048];
            const int64_t n = sock::Recv(fd, bytes);
            if (n < 0)
                return false;
            reader.Feed({bytes, size_t(n)});
        }
    }
    // Joins: the id the host gave.
    uint32_t Hello(const std::string& name)
    {
        Send(kHello, 0, EncodeHello({name}));
        Frame frame;
        // The host's first frame must be the welcome. A refusal, a timeout or a closed link gives
        // 0, which no joined member has as his id.
        if (!Read(frame) || frame.type != kWelcome)
            return 0;
        const std::optional<Welcome> welcome = DecodeWelcome(frame.payload);
        return welcome ? welcome->id : 0;
    }
    // True when the host has closed the link.
    bool Closed()
    {
        Frame frame;
        // Frames still on their way, such as notices about other members, are read off first. Read
        // also fails after 3 s of silence, so its false does not yet prove that the link is
        // closed; the Recv below tells the two apart.
        while (Read(frame, 3000)) {
        }
        uint8_t byte;
        return sock::Recv(fd, {&byte, 1}) < 0;
    }
    int fd = -1;
    FrameReader reader;
};

class SocketTransport : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        // Steps of four keep the port ranges of two processes apart unless their pids are equal
        // modulo 9000. Pid 12345 gives 20000 + 3345 * 4 = 33380 and so the ports 33380 to 33383;
        // the highest possible port is 55999.
        const std::string port = std::to_string(20000 + (getpid() % 9000) * 4);
        setenv("ZOV_NET_PORT", port.c_str(), 1);
        setenv("ZOV_NET_BROADCAST", "127.0.0.1", 1);
        // The timers are global and one test shortens them, so they go back to their defaults both
        // before and after a test.
        g_netTimers = NetTimers{};
    }
    void TearDown() override
    {
        // The session is global too and outlives the test. Left open, it would carry its link and
        // its port into the next one.
        g_netSession.Close();
        g_netTimers = NetTimers{};
    }
};

}  // namespace

TEST_F(SocketTransport, HostFindJoinAndTheRelayKeepsEachSendersOrder)
{
    CSocketTransport host;
    const uint32_t hostId = host.Host(std::string("桌一"_b5), 4);
    ASSERT_NE(hostId, 0u);
    EXPECT_EQ(host.Port(), NetBasePort());

    g_netSession.Create();
    // The name has to be set before joining, because the host's notice about the new member
    // carries it.
    g_netSession.m_strName = std::string("乙"_b5);
    ASSERT_EQ(g_netSession.FindSessions(""), 1);
    ASSERT_EQ(g_netSession.m_sessionNames, std::vector<std::string>{std::string("桌一"_b5)});
    EXPECT_EQ(g_netSession.m_sessions[0].port, host.Port());
    ASSERT_EQ(g_netSession.JoinByName("127.0.0.1", std::string("桌一"_b5)), 1);
    const uint32_t second = g_netSession.m_dpidLocal;
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, hostId);
    EXPECT_EQ(g_netSession.m_bHost, 0);

    CSocketTransport third;
    // The third member joins by address and skips the search, so joining needs no earlier
    // FindSessions.
    const uint32_t thirdId = third.Join({sock::kLoopback, host.Port()}, "c");
    ASSERT_NE(thirdId, 0u);
    EXPECT_NE(thirdId, second);

    // The host hears of both joiners, the second of the third.
    const std::vector<NetQueueEntry> created = Take(host, 2);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(System(created[0])->id, second);
    EXPECT_EQ(System(created[0])->name, std::string("乙"_b5));
    EXPECT_EQ(System(created[1])->id, thirdId);
    // This also empties the second member's queue. The exchange below expects nothing but numbered
    // messages, and a notice left here would be counted as one of them. The third member needs no
    // such step, as he gets no notices for those who were there before him.
    const std::vector<NetQueueEntry> heard = Take(*g_netSession.m_pPlay3A, 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(System(heard[0])->type, uint32_t(kSysCreatePlayer));
    EXPECT_EQ(System(heard[0])->id, thirdId);

    // Everyone sends at once; each member gets every other's messages in
    // each sender's order, never his own.
    constexpr int32_t kEach = 50;
    // The three senders take turns, and their numbers lie in separate bands from 0, 1000 and 2000,
    // so a message credited to the wrong sender shows up as a wrong value.
    for (int32_t k = 0; k < kEach; ++k) {
        SendNumbered(host, hostId, k);
        SendNumbered(*g_netSession.m_pPlay3A, second, 1000 + k);
        SendNumbered(third, thirdId, 2000 + k);
    }
    struct View {
        NetTransport* transport;
        uint32_t self;
    };
    for (const View& view : {View{&host, hostId}, View{g_netSession.m_pPlay3A, second}, View{&third, thirdId}}) {
        // Two other members with 50 messages each make 100. An echo of a member's own messages
        // would take up places here and fail the sender check below.
        const std::vector<NetQueueEntry> got = Take(*view.transport, 2 * kEach);
        ASSERT_EQ(got.size(), size_t(2 * kEach)) << view.self;
        std::map<uint32_t, int32_t> next;
        for (const NetQueueEntry& e : got) {
            ASSERT_NE(e.sender, view.self);
            const int32_t base = e.sender == hostId ? 0 : e.sender == second ? 1000 : 2000;
            // The map starts each sender's counter at 0, so his fourth message must carry his base
            // plus 3, for example 1003 from the second member. A lost, doubled or swapped message
            // breaks the count, while the mixing of different senders is left free.
            EXPECT_EQ(ValueOf(e), base + next[e.sender]++) << view.self;
        }
    }

    // The host leaves: the link of each member is lost, and sends fail.
    host.Close();
    const std::vector<NetQueueEntry> lost = Take(third, 1);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(System(lost[0])->type, uint32_t(kSysSessionLost));
    EXPECT_EQ(System(lost[0])->id, hostId);
    // After the loss a send reports failure instead of queueing for a host that is gone.
    EXPECT_FALSE(third.SendToAll(thirdId, std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST_F(SocketTransport, AFullOrStartedSessionIsHiddenAndRefused)
{
    CSocketTransport host;
    // The limit counts the host himself, so with a limit of 2 a single member fills the session.
    ASSERT_NE(host.Host("full", 2), 0u);
    CSocketTransport member;
    ASSERT_NE(member.Join({sock::kLoopback, host.Port()}, "m"), 0u);
    // A second host on this machine takes the next port and is found.
    CSocketTransport open;
    ASSERT_NE(open.Host("open", 4), 0u);
    EXPECT_EQ(open.Port(), host.Port() + 1);

    g_netSession.Create();
    g_netSession.FindSessions("");
    EXPECT_EQ(g_netSession.m_sessionNames, std::vector<std::string>{"open"});
    uint32_t refusal = 0;
    CSocketTransport late;
    // A refused join returns 0 and puts the reason in the last argument. The same transport object
    // is used for another try further down.
    EXPECT_EQ(late.Join({sock::kLoopback, host.Port()}, "x", &refusal), 0u);
    EXPECT_EQ(refusal, uint32_t(kRefusedFull));

    // The limit was 4 already and nobody has joined, so it is the call itself, not the number of
    // players, that closes the session to newcomers.
    open.SetMaxPlayers(4);  // the game starts
    g_netSession.FindSessions("");
    EXPECT_TRUE(g_netSession.m_sessionNames.empty());
    EXPECT_EQ(late.Join({sock::kLoopback, open.Port()}, "x", &refusal), 0u);
    EXPECT_EQ(refusal, uint32_t(kRefusedStarted));

    // Another game's hello is refused too.
    CSocketTransport fresh;
    // The two earlier hosts are full and started, and either would refuse for that reason. A host
    // with room leaves the altered hello as the only ground.
    ASSERT_NE(fresh.Host("fresh", 4), 0u);
    RawClient raw(fresh.Port());
    std::vector<uint8_t> hello = EncodeHello({"x"});
    // Inverting the first byte makes it differ from the right one whatever its value, while the
    // frame around it stays well formed.
    hello[0] ^= 0xFF;
    raw.Send(kHello, 0, hello);
    Frame frame;
    ASSERT_TRUE(raw.Read(frame));
    EXPECT_EQ(frame.type, kRefuse);
    EXPECT_EQ(frame.payload[0], uint8_t(kRefusedOther));
}

TEST_F(SocketTransport, AKilledMembersLeavingComesAfterHisLastMessage)
{
    CSocketTransport host;
    const uint32_t hostId = host.Host("h", 4);
    ASSERT_NE(hostId, 0u);
    CSocketTransport member;
    ASSERT_NE(member.Join({sock::kLoopback, host.Port()}, "m"), 0u);
    // The notice of the member's own joining is taken off here, so that both queues begin with the
    // killed client and the same five positions can be checked for each.
    Take(host, 1);
    // The id is declared outside the block because the block's end destroys the client, and the id
    // is compared after that.
    uint32_t killedId = 0;
    {
        RawClient killed(host.Port());
        killedId = killed.Hello("k");
        ASSERT_NE(killedId, 0u);
        for (int32_t k = 0; k < 3; ++k) {
            const NetQueueEntry e = Numbered(killedId, k);
            killed.Send(kData, killedId, {e.data, e.size});
        }
    }  // closed without a goodbye, as the kernel does for a killed process
    for (NetTransport* t : {static_cast<NetTransport*>(&host), static_cast<NetTransport*>(&member)}) {
        // Five messages are one arrival, three numbers and one departure. The host may notice the
        // closed link while data still waits to be read, and must deliver that data before it
        // announces the departure.
        const std::vector<NetQueueEntry> got = Take(*t, 5);
        ASSERT_EQ(got.size(), 5u);
        EXPECT_EQ(System(got[0])->type, uint32_t(kSysCreatePlayer));
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(got[size_t(1 + k)].sender, killedId);
            EXPECT_EQ(ValueOf(got[size_t(1 + k)]), k);
        }
        EXPECT_EQ(System(got[4])->type, uint32_t(kSysDestroyPlayer));
        EXPECT_EQ(System(got[4])->id, killedId);
    }
}

TEST_F(SocketTransport, BadFramesGetAMemberDropped)
{
    CSocketTransport host;
    ASSERT_NE(host.Host("h", 4), 0u);
    // The payload is a proper message, so in the cases that use it only the sender or the missing
    // hello can be the reason for the drop.
    const NetQueueEntry good = Numbered(0, 1);
    struct Case {
        const char* what;
        bool joined;
        std::function<void(RawClient&, uint32_t id)> misbehave;
    };
    // Each case breaks one rule: a sender id that is not the member's own, a type byte overwritten
    // in a finished frame, a payload one byte over kMaxMessage, a repeated hello, and data from a
    // link that has not joined.
    const std::vector<Case> cases = {
        {"false from", true, [&](RawClient& c, uint32_t id) { c.Send(kData, id + 100, {good.data, good.size}); }},
        {"unknown type", true,
         [](RawClient& c, uint32_t id) {
             std::vector<uint8_t> frame = EncodeFrame(kData, id, 0, std::vector<uint8_t>{1, 2, 3, 4});
             frame[4] = 99;
             c.SendBytes(frame);
         }},
        {"too long", true,
         [](RawClient& c, uint32_t id) { c.Send(kData, id, std::vector<uint8_t>(kMaxMessage + 1, 7)); }},
        {"a second hello", true, [](RawClient& c, uint32_t) { c.Send(kHello, 0, EncodeHello({"again"})); }},
        {"data before hello", false, [&](RawClient& c, uint32_t) { c.Send(kData, 5, {good.data, good.size}); }},
    };
    // One host serves all the cases, so it must also survive each bad client and still accept the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient raw(host.Port());
        const uint32_t id = c.joined ? raw.Hello("r") : 0;
        c.misbehave(raw, id);
        EXPECT_TRUE(raw.Closed());
        // A link that did not join leaves no messages at the host. For the others, taking both the
        // arrival and the departure leaves the queue empty for the next case.
        if (c.joined) {
            const std::vector<NetQueueEntry> got = Take(host, 2);
            ASSERT_EQ(got.size(), 2u);
            EXPECT_EQ(System(got[1])->type, uint32_t(kSysDestroyPlayer));
            EXPECT_EQ(System(got[1])->id, id);
        }
    }
}

TEST_F(SocketTransport, KeepAliveOverAFiveSecondStallAndSilentLinksDropped)
{
    // The timers are shortened before any transport is opened. The stall of 5000 ms is then 2.5
    // times the silence limit and leaves room for about 25 keep-alives.
    g_netTimers.keepAliveMs = 200;
    g_netTimers.silenceMs = 2000;
    CSocketTransport host;
    const uint32_t hostId = host.Host("h", 4);
    ASSERT_NE(hostId, 0u);
    CSocketTransport member;
    const uint32_t memberId = member.Join({sock::kLoopback, host.Port()}, "m");
    ASSERT_NE(memberId, 0u);
    // This client sends only when the test tells it to, so after its hello it falls silent,
    // whereas the real member is kept alive by his transport.
    RawClient silent(host.Port());
    const uint32_t silentId = silent.Hello("s");
    ASSERT_NE(silentId, 0u);

    sock::SleepMs(5000);  // neither side's game reads or sends

    // The silent one went; the others are still linked.
    const std::vector<NetQueueEntry> heard = Take(host, 3, 500);
    // The three are the member's arrival, then the silent client's arrival and his departure. They
    // were queued during the stall, so a short wait is enough.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(System(heard[2])->type, uint32_t(kSysDestroyPlayer));
    EXPECT_EQ(System(heard[2])->id, silentId);
    // That no departure was announced does not prove that the link works; a message passing over
    // it does.
    SendNumbered(member, memberId, 42);
    const std::vector<NetQueueEntry> got = Take(host, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(ValueOf(got[0]), 42);
    const std::vector<NetQueueEntry> memberHeard = Take(member, 2);
    ASSERT_EQ(memberHeard.size(), 2u);  // the silent one came and went
    EXPECT_EQ(System(memberHeard[1])->type, uint32_t(kSysDestroyPlayer));
    // The host does not count himself: only the real member is left.
    EXPECT_EQ(host.LinkedMembers(), 1);
}

TEST_F(SocketTransport, TheLocalAddressIsAnInterfacesNeverTheHostNamesLoopback)
{
    const std::string address = g_netSession.GetLocalAddress();
    ASSERT_TRUE(sock::ParseIpv4(address).has_value()) << address;
    EXPECT_NE(address, "127.0.1.1");
    bool other = false;
    for (const sock::Interface& i : sock::Ipv4Interfaces())
        other = other || !i.loopback;
    if (!other)
        EXPECT_EQ(address, "127.0.0.1");
    else
        EXPECT_NE(address.rfind("127.", 0), 0u);
}

TEST_F(SocketTransport, TheSessionHostsJoinsAndEndsOverTheTransport)
{
    g_netSession.m_strName = "table";
    ASSERT_EQ(g_netSession.HostSession(), 1);
    EXPECT_EQ(g_netSession.m_bHost, 1);
    CSocketTransport member;
    ASSERT_NE(member.Join({sock::kLoopback, NetBasePort()}, "m"), 0u);
    const uint64_t start = sock::MonotonicMs();
    // The host's count may lag behind the return of Join on the other side, so it is polled for up
    // to 3 s instead of being read once.
    while (g_netSession.LinkedMembers() != 1 && sock::MonotonicMs() - start < 3000)
        sock::SleepMs(5);
    EXPECT_EQ(g_netSession.LinkedMembers(), 1);
    // The sender 0 in this entry is not sent, as only data and size are passed on. The receiver
    // sees the id of the session, which is checked below.
    const NetQueueEntry e = Numbered(0, 9);
    g_netSession.SendToAll({e.data, e.size});
    const std::vector<NetQueueEntry> got = Take(member, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].sender, g_netSession.m_dpidLocal);
    g_netSession.Close();
    const std::vector<NetQueueEntry> lost = Take(member, 1);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(System(lost[0])->type, uint32_t(kSysSessionLost));
}
