// The battle orders the host gathers before a duel or an army battle: each
// machine's person sends his side, the host answers all with every side.
#include <algorithm>
#include <span>

#include "base/bytes.h"
#include "net/net_session.h"

namespace {

// The Tag opens each message, so a Take method can tell from the queue head whether the message is
// its own.
constexpr Tag kDuelOrder = "單挑"_tag;
constexpr Tag kDuelOrders = "單OK"_tag;
constexpr Tag kBattleOrder = "作戰"_tag;
constexpr Tag kBattleOrders = "戰OK"_tag;
constexpr int32_t kChoices = 7;    // orders and formations 0..6
// Matches kWarriorCount in game/warrior.h; the two must change together.
constexpr int32_t kWarriors = 200;

void Send(const ByteWriter& message) { g_netSession.SendToAll(message.Data()); }

bool IsChoice(int32_t v) { return v >= 0 && v < kChoices; }
// -1 stands for no warrior and passes; ids run 0..199.
bool IsWarriorOrNone(int32_t v) { return v >= -1 && v < kWarriors; }

// The queue head's reader when it comes from a player; its Tag in `tag`.
bool HeadFromPlayer(std::vector<NetQueueEntry>& queue, ByteReader& in, Tag& tag)
{
    // An entry with sender 0 did not come from a player; it stays at the head, untouched.
    if (!g_netSession.m_pPlay3A || queue.empty() || queue.front().sender == 0)
        return false;
    // The span views the entry's own bytes, so callers read all their values before they erase the
    // head. Its length is capped at the buffer, whatever size the entry states.
    const NetQueueEntry& head = queue.front();
    in = ByteReader(std::span<const uint8_t>(head.data, std::min<size_t>(head.size, sizeof head.data)));
    tag = in.U32();
    return in.Ok();
}

// The host's answer at the queue head, read past its Tag: true. Another
// machine's order (meant for the host) at the head is dropped.
bool TakeAnswerHead(std::vector<NetQueueEntry>& queue, Tag answer, Tag order, ByteReader& in)
{
    Tag tag = 0;
    if (!HeadFromPlayer(queue, in, tag))
        return false;
    // Orders go out with SendToAll, so machines other than the host receive them too. Left at the
    // head, one would block the answer queued behind it. One order is dropped per call, and the
    // answer is found on a later call.
    if (tag == order)
        queue.erase(queue.begin());
    return tag == answer;
}

}  // namespace

void CNetGameSync::SendDuelOrder(int32_t side, const int32_t orders[2], const int32_t warriors[2])
{
    // The side is also an index into both arrays, so it is checked before they are read.
    if (!g_netSession.m_pPlay3A || side < 0 || side > 1)
        return;
    ByteWriter message;
    message.U32(kDuelOrder);
    // TakeDuelOrder reads side, order and warrior in this same sequence.
    for (int32_t v : {side, orders[side], warriors[side]})
        message.I32(v);
    Send(message);
}

int32_t CNetGameSync::TakeDuelOrder(int32_t orders[2], int32_t warriors[2])
{
    ByteReader in;
    Tag tag = 0;
    // A message with another Tag stays queued.
    if (!HeadFromPlayer(m_queue, in, tag) || tag != kDuelOrder)
        return 0;
    const int32_t side = in.I32(), order = in.I32(), warrior = in.I32();
    // Removed before the checks, so a malformed order is discarded instead of holding up the
    // queue.
    m_queue.erase(m_queue.begin());
    // One check after the reads covers a message that ended early. On failure the caller's arrays
    // keep their values.
    if (!in.Ok() || (side != 0 && side != 1) || !IsChoice(order) || !IsWarriorOrNone(warrior))
        return 0;
    orders[side] = order;
    warriors[side] = warrior;
    return 1;
}

void CNetGameSync::SendDuelOrders(const int32_t orders[2], const int32_t warriors[2])
{
    ByteWriter message;
    message.U32(kDuelOrders);
    for (int32_t v : {orders[0], orders[1], warriors[0], warriors[1]})
        message.I32(v);
    Send(message);
}

int32_t CNetGameSync::TakeDuelOrders(int32_t orders[2], int32_t warriors[2])
{
    // Without a session there is no answer to wait for: it reports success and leaves the caller's
    // own values in place.
    if (!g_netSession.m_pPlay3A)
        return 1;
    ByteReader in;
    if (!TakeAnswerHead(m_queue, kDuelOrders, kDuelOrder, in))
        return 0;
    int32_t v[4];
    for (int32_t& value : v)
        value = in.I32();
    m_queue.erase(m_queue.begin());
    if (!in.Ok() || !IsChoice(v[0]) || !IsChoice(v[1]) || !IsWarriorOrNone(v[2]) || !IsWarriorOrNone(v[3]))
        return 0;
    // v holds both orders, then both warriors, as SendDuelOrders wrote them.
    std::copy(v, v + 2, orders);
    std::copy(v + 2, v + 4, warriors);
    return 1;
}

void CNetGameSync::SendBattleOrder(int32_t side, const int32_t formations[2], const int32_t warriors[2],
                                   const int32_t troops[2])
{
    if (!g_netSession.m_pPlay3A || side < 0 || side > 1)
        return;
    ByteWriter message;
    message.U32(kBattleOrder);
    message.I32(side);
    // The arrays hold only this side's two entries, so side is sent but not used as an index,
    // unlike in SendDuelOrder.
    for (const int32_t* values : {formations, warriors, troops})
        for (int32_t k = 0; k < 2; ++k)
            message.I32(values[k]);
    Send(message);
}

int32_t CNetGameSync::TakeBattleOrder(int32_t formations[4], int32_t warriors[4], int32_t troops[4])
{
    ByteReader in;
    Tag tag = 0;
    if (!HeadFromPlayer(m_queue, in, tag) || tag != kBattleOrder)
        return 0;
    const int32_t side = in.I32();
    int32_t v[6];
    for (int32_t& value : v)
        value = in.I32();
    m_queue.erase(m_queue.begin());
    if (!in.Ok() || (side != 0 && side != 1))
        return 0;
    // Both entries are checked before either is stored, so a half-valid order changes nothing.
    for (int32_t k = 0; k < 2; ++k)
        if (!IsChoice(v[k]) || !IsWarriorOrNone(v[2 + k]) || v[4 + k] < 0)
            return 0;
    // Each side owns two neighbouring slots of the four: side 1 with k = 1 puts v[1], v[3] and
    // v[5] into slot 3.
    for (int32_t k = 0; k < 2; ++k) {
        formations[2 * side + k] = v[k];
        warriors[2 * side + k] = v[2 + k];
        troops[2 * side + k] = v[4 + k];
    }
    return 1;
}

void CNetGameSync::SendBattleOrders(const int32_t formations[4], const int32_t warriors[4], const int32_t troops[4])
{
    ByteWriter message;
    message.U32(kBattleOrders);
    // Twelve values go out grouped by array, not by side: four formations, four warriors, four
    // troop counts.
    for (const int32_t* values : {formations, warriors, troops})
        for (int32_t k = 0; k < 4; ++k)
            message.I32(values[k]);
    Send(message);
}

int32_t CNetGameSync::TakeBattleOrders(int32_t formations[4], int32_t warriors[4], int32_t troops[4])
{
    if (!g_netSession.m_pPlay3A)
        return 1;
    ByteReader in;
    if (!TakeAnswerHead(m_queue, kBattleOrders, kBattleOrder, in))
        return 0;
    int32_t v[12];
    for (int32_t& value : v)
        value = in.I32();
    m_queue.erase(m_queue.begin());
    if (!in.Ok())
        return 0;
    // For k = 2, side 1's first entry, this checks v[2], v[6] and v[10]. Troops may be 0 but not
    // negative.
    for (int32_t k = 0; k < 4; ++k)
        if (!IsChoice(v[k]) || !IsWarriorOrNone(v[4 + k]) || v[8 + k] < 0)
            return 0;
    std::copy(v, v + 4, formations);
    std::copy(v + 4, v + 8, warriors);
    std::copy(v + 8, v + 12, troops);
    return 1;
}
