#include "net/net_session.h"

#include <algorithm>
#include <string_view>

#include "base/bytes.h"
#include "base/format.h"
#include "base/random.h"
#include "platform/platform.h"

CNetSession g_netSession;
CNetGameSync g_netSync;

// --- the session: no transport yet, so no session ever opens ----------------------

int32_t CNetSession::Create()
{
    Close();
    return 0;
}

void CNetSession::Close()
{
    m_pPlay3A = nullptr;
    m_sessionNames.clear();
    m_bHost = 0;
}

void CNetSession::Reset()
{
    Close();
    Create();
}

int32_t CNetSession::FindSessions(const std::string&)
{
    m_sessionNames.clear();
    return 0;
}

int32_t CNetSession::JoinFound(size_t) { return 0; }
int32_t CNetSession::HostSession() { return 0; }
int32_t CNetSession::JoinByName(const std::string&, const std::string&) { return 0; }
int32_t CNetSession::JoinListed(const std::string&) { return 0; }
std::string CNetSession::GetLocalAddress() { return "127.0.0.1"; }
void CNetSession::SetMaxPlayers(int32_t) {}

// --- the synchronisation object -------------------------------------------------------

void CNetGameSync::Reset(CMainDlg* owner)
{
    m_pOwner = owner;
    m_lastTag = 0;
    m_bAbort = 0;
    m_bStageReceived = 0;
}

void CNetGameSync::Clear()
{
    m_queue.clear();
    m_path.clear();
    m_players.clear();
}

void CNetGameSync::ReceiveOne()
{
    NetQueueEntry entry;
    if (!g_netSession.m_pPlay3A || !g_netSession.m_pPlay3A->Receive(entry))
        return;
    if (entry.sender == 0)
        OnSystemMessage(entry.data, std::min<uint32_t>(entry.size, sizeof(entry.data)));
    else
        m_queue.push_back(entry);
}

// Receives one more message and hands the head of the queue to
// OnGameMessage; a head it does not know stays for its own reader (a battle
// takes its messages from the queue itself).
int32_t CNetGameSync::PumpReceive()
{
    if (!g_netSession.m_pPlay3A)
        return 0;
    ReceiveOne();
    if (m_queue.empty())
        return 0;
    const NetQueueEntry& head = m_queue.front();
    const std::span<const uint8_t> message(head.data, std::min<uint32_t>(head.size, sizeof(head.data)));
    const int32_t known = OnGameMessage(head.sender, message);
    if (known)
        m_queue.erase(m_queue.begin());
    return known;
}

// Only the widget relay is read here so far. A message too short for a Tag,
// and a "介面" of any size but its five words, are dropped: nothing of them
// is recorded.
int32_t CNetGameSync::OnGameMessage(uint32_t sender, std::span<const uint8_t> message)
{
    ByteReader in(message);
    const uint32_t tag = in.U32();
    if (in.Failed())
        return 1;
    if (tag != kWidgetEventTag)
        return 0;
    m_lastTag = 0;
    m_dpidSender = sender;
    if (message.size() != kWidgetEventSize)
        return 1;
    m_nValue = int32_t(in.U32());
    m_nValue2 = in.I32();
    m_nValue3 = in.I32();
    m_nScreenKey = in.I32();
    m_lastTag = kWidgetEventTag;
    return 1;
}

void CNetGameSync::SendWidgetEvent(Tag widget, int32_t screenValue, int32_t widgetValue, int32_t screenKey)
{
    if (!g_netSession.m_pPlay3A)
        return;
    ByteWriter message;
    message.U32(kWidgetEventTag);
    message.U32(widget);
    message.I32(screenValue);
    message.I32(widgetValue);
    message.I32(screenKey);
    g_netSession.m_pPlay3A->SendToAll(g_netSession.m_dpidLocal, message.Data());
}

// A pending relayed widget event is taken only by a reader of its own screen
// key; one of another key stays pending.
void CNetGameSync::ReceiveWidgetEvent(Tag& widget, int32_t& screenValue, int32_t& widgetValue, int32_t screenKey)
{
    widget = 0;
    if (m_lastTag == 0)
        PumpReceive();
    if (m_lastTag == kWidgetEventTag && m_nScreenKey == screenKey) {
        widget = Tag(m_nValue);
        screenValue = m_nValue2;
        widgetValue = m_nValue3;
        m_lastTag = 0;
    }
}

void CNetGameSync::SendCardChoice(int32_t, int32_t) {}
int32_t CNetGameSync::ReceiveCardChoice() { return -1; }
void CNetGameSync::SendMovePath(int32_t, const NetCell*) {}

void CNetGameSync::WaitForMovePath(int32_t& count, NetCell*)
{
    m_path.clear();
    count = 0;
}

void CNetGameSync::AgreeRandomSeed()
{
    // The local seed: |running sum of tick counts| mod the tick count. The tick
    // count runs from boot and reads negative as a 32-bit signed value for half
    // of every 49.7 days, which would give every game the seed 0: the modulus
    // then takes the count's low 31 bits. Alone, the sum of all seeds is this one.
    const uint32_t now = plat::GetTickCount();
    const int32_t tick = int32_t(now) > 0 ? int32_t(now) : int32_t(now & 0x7FFFFFFF);
    const int32_t seed = g_tickRandom.Next(tick, now);
    GameSrand(uint32_t(seed));
    const std::string line = SafeFormat("RAND_SEED(%i)\n", {seed});
    plat::AppendFile("DebugFile.txt", std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}

void CNetGameSync::SendChat(const std::string& line)
{
    if (!g_netSession.m_pPlay3A || line.empty())
        return;
    ByteWriter message;
    message.U32("字串"_tag);
    message.Bytes(line);
    g_netSession.m_pPlay3A->SendToAll(g_netSession.m_dpidLocal, message.Data());
}

// The session's own messages are handled once the network transport exists.
void CNetGameSync::OnSystemMessage(const uint8_t*, uint32_t) {}
void CNetGameSync::SendJoin(const std::string&, const std::string&) {}
void CNetGameSync::SendPlayerList() {}
void CNetGameSync::SendLordChoice(const std::string&, int32_t) {}
void CNetGameSync::SendStart() {}
void CNetGameSync::SendVictoryCondition(int32_t) {}
void CNetGameSync::SendStage(int32_t) {}

void CNetGameSync::SendBattleCard(int32_t side, uint32_t frame, const int32_t picks[2])
{
    if (!g_netSession.m_pPlay3A || side < 0 || side > 1)
        return;
    ByteWriter message;
    message.U32("戰卡"_tag);
    message.U32(uint32_t(side));
    message.U32(frame);
    message.U32(uint32_t(picks[side]));
    g_netSession.m_pPlay3A->SendToAll(g_netSession.m_dpidLocal, message.Data());
}

int32_t CNetGameSync::TakeBattleCard(BattleCardPick& out, size_t index)
{
    if (!g_netSession.m_pPlay3A || index >= m_queue.size())
        return 0;
    const NetQueueEntry& entry = m_queue[index];
    ByteReader in(std::span<const uint8_t>(entry.data, std::min<size_t>(entry.size, sizeof(entry.data))));
    if (entry.sender == 0 || in.U32() != "戰卡"_tag)
        return 0;
    BattleCardPick pick;
    pick.side = int32_t(in.U32());
    pick.frame = in.U32();
    pick.slot = int32_t(in.U32());
    const bool valid = in.Ok() && (pick.side == 0 || pick.side == 1) && pick.slot >= 0 && pick.slot < 5;
    m_queue.erase(m_queue.begin() + ptrdiff_t(index));
    if (!valid)
        return 0;
    out = pick;
    return 1;
}
