// What arrives from the network: the transport's frame stream with its
// handshake, search and session messages, and game messages through the
// receipt check, the decode, the session's own messages and every typed
// reader of the queue.
#include <algorithm>

#include "base/bytes.h"
#include "fuzz/fuzz_support.h"
#include "net/net_session.h"
#include "net/net_wire.h"

using namespace netwire;

namespace {

// A session whose sends go nowhere and whose receives give the input.
struct InputTransport : NetTransport {
    std::vector<NetQueueEntry> incoming;
    bool SendToAll(uint32_t, std::span<const uint8_t>) override { return true; }
    bool Receive(NetQueueEntry& out) override
    {
        // Entries leave in the order they were put in, and false tells the caller that none is
        // left.
        if (incoming.empty())
            return false;
        out = incoming.front();
        incoming.erase(incoming.begin());
        return true;
    }
};

// Bytes beyond the entry's fixed buffer are dropped, and size counts only what was copied, so the
// two agree for input of any length.
NetQueueEntry EntryOf(uint32_t sender, std::span<const uint8_t> bytes)
{
    NetQueueEntry e;
    e.sender = sender;
    e.size = uint32_t(std::min(bytes.size(), sizeof e.data));
    std::copy_n(bytes.begin(), e.size, e.data);
    return e;
}

// The tag and then each value take four bytes: the duel-orders seed, with four values, is 20 bytes
// long.
std::vector<uint8_t> Values(Tag tag, std::initializer_list<int32_t> values)
{
    ByteWriter w;
    w.U32(tag);
    for (int32_t v : values)
        w.I32(v);
    return w.Data();
}

// A frame that straddles the cut is not complete in the first round, so the inner loop stops
// there; the second round feeds the rest to the same reader, which has to carry on from the part
// it kept.
void Frames(std::span<const uint8_t> stream)
{
    FrameReader reader;
    // Fed in two pieces, cut where the first byte says.
    const size_t cut = stream.empty() ? 0 : std::min<size_t>(stream[0], stream.size());
    reader.Feed(stream.subspan(0, cut));
    Frame frame;
    for (int32_t round = 0; round < 2; ++round) {
        while (reader.Next(frame) == FrameReader::kFrame) {
            // Each payload goes to all three decoders whatever its frame type, so each also meets
            // bytes laid out for the others.
            DecodeHello(frame.payload);
            DecodeWelcome(frame.payload);
            DecodeMember(frame.payload);
        }
        if (round == 0)
            reader.Feed(stream.subspan(cut));
    }
}

// Works on the global session and sync objects, which outlive the call, so the transport, the
// local id 1 and the two players are set again for each input.
void Readers(std::span<const uint8_t> message)
{
    InputTransport transport;
    g_netSession.m_pPlay3A = &transport;
    g_netSession.m_dpidLocal = 1;
    g_netSync.m_players = {{"a", 0, 1, 0, ""}, {"b", 1, 2, 1, ""}};

    g_netSync.OnGameMessage(2, message);
    g_netSync.OnSystemMessage(message.data(), uint32_t(message.size()));
    // The same message goes in a second time with the host flag set, and the flag is put back so
    // that the readers below run without it.
    g_netSession.m_bHost = 1;
    g_netSync.OnSystemMessage(message.data(), uint32_t(message.size()));
    g_netSession.m_bHost = 0;

    // Into the queue as the typed readers see it (unchecked, at the head).
    int32_t formations[4] = {-1, -1, -1, -1}, warriors[4] = {-1, -1, -1, -1}, troops[4] = {-1, -1, -1, -1};
    int32_t orders[2] = {-1, -1}, duelists[2] = {-1, -1};
    BattleCardPick pick;
    Tag widget = 0;
    int32_t button = 0, value = 0, count = 0;
    NetCell cells[16];
    const NetQueueEntry entry = EntryOf(2, message);
    for (int32_t reader = 0; reader < 8; ++reader) {
        // Each reader starts from the same single entry and a last tag of 0, so what an earlier
        // one took from the queue does not change what it finds there.
        g_netSync.m_queue = {entry};
        g_netSync.m_lastTag = 0;
        switch (reader) {
        case 0: g_netSync.TakeBattleOrder(formations, warriors, troops); break;
        case 1: g_netSync.TakeBattleOrders(formations, warriors, troops); break;
        case 2: g_netSync.TakeDuelOrder(orders, duelists); break;
        case 3: g_netSync.TakeDuelOrders(orders, duelists); break;
        case 4: g_netSync.TakeBattleCard(pick); break;
        case 5: g_netSync.ReceiveWidgetEvent(widget, button, value, 100); break;
        case 6: g_netSync.ReceiveCardChoice(); break;
        // The array's length goes along as the limit: 16 cells, while the count in the message can
        // be any number.
        default: g_netSync.WaitForMovePath(count, cells, std::size(cells)); break;
        }
    }
    // And through the receipt: a game message and a session message.
    g_netSync.m_queue.clear();
    transport.incoming = {entry, EntryOf(0, message)};
    g_netSync.PumpReceive();
    g_netSync.PumpReceive();
    g_netSync.Clear();
    // The transport is a local of this function, so the global pointer to it has to go before the
    // function returns.
    g_netSession.m_pPlay3A = nullptr;
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds()
{
    const std::vector<uint8_t> welcome = EncodeWelcome({7, "host", {{1, "host"}, {4, "b"}}});
    const std::vector<uint8_t> data = Values("介面"_tag, {1, 1, 0, 100});
    std::vector<uint8_t> stream = EncodeFrame(kWelcome, 1, 0, welcome);
    for (const auto& frame : {EncodeFrame(kData, 1, 0, data), EncodeFrame(kCreated, 1, 0, EncodeMember({9, "n"})),
                              EncodeFrame(kPing, 1, 0, {})})
        stream.insert(stream.end(), frame.begin(), frame.end());
    stream.insert(stream.begin(), uint8_t(17));

    ByteWriter list;
    list.U32("選態"_tag);
    list.U32(2);
    for (uint32_t id : {1u, 2u}) {
        list.U32(id);
        list.I32(int32_t(id));
        list.LenString("name");
        list.LenString("10.0.0.1");
        list.I32(int32_t(id - 1));
    }
    ByteWriter join;
    join.U32("加入"_tag);
    join.LenString("name");
    join.LenString("10.0.0.2");
    // The count 3 is followed by the six numbers 0 to 5, two for each cell.
    ByteWriter path;
    path.U32("移動"_tag);
    path.I32(3);
    for (int32_t k = 0; k < 6; ++k)
        path.I32(k);

    return {
        {"frames", stream},
        {"hello", EncodeFrame(kHello, 0, 0, EncodeHello({"joiner"}))},
        {"probe", EncodeProbe({12345})},
        {"answer", EncodeAnswer({12345, 99, 28700, 2, 4, "table"})},
        {"created", EncodeSystem({kSysCreatePlayer, 3, "c"})},
        {"destroyed", EncodeSystem({kSysDestroyPlayer, 2, ""})},
        {"list", list.Data()},
        {"join", join.Data()},
        {"path", path.Data()},
        {"widget", data},
        {"battle-order", Values("作戰"_tag, {1, 0, 1, 5, 6, 100, 200})},
        {"battle-orders", Values("戰OK"_tag, {0, 1, 2, 3, 5, 6, 7, 8, 10, 20, 30, 40})},
        {"duel-orders", Values("單OK"_tag, {0, 1, 5, 6})},
        {"card", Values("戰卡"_tag, {1, 30, 2})},
        {"choice", Values("選卡"_tag, {int32_t("報數"_tag), 1})},
    };
}

void FuzzOne(std::span<const uint8_t> data)
{
    Frames(data);
    DecodeProbe(data);
    DecodeAnswer(data);
    DecodeSystem(data);
    IsWellFormedMessage(data);
    // The two handlers called first in Readers take the message at full length, without the cut
    // EntryOf makes, so the limit is applied here.
    Readers(data.subspan(0, std::min(data.size(), kMaxMessage)));
}
