// The synchronisation object: the received-message queue, the decoding of
// game and session messages, the lobby's messages and the lockstep exchanges
// (seed, relayed input, card choice, walk path).
#include <algorithm>
#include <map>
#include <string_view>

#include "app/main_dlg.h"
#include "base/bytes.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/frame.h"
#include "net/net_session.h"
#include "net/net_wire.h"
#include "platform/net_socket.h"
#include "platform/platform.h"

namespace {

constexpr Tag kLobbyPhase = "選主"_tag;
constexpr Tag kSeedTag = "種子"_tag;
constexpr Tag kChatTag = "字串"_tag;

void Send(const ByteWriter& message) { g_netSession.SendToAll(message.Data()); }

// "字串", "加入" and "開始" go out without the failure notice.
void SendQuietly(const ByteWriter& message)
{
    if (g_netSession.m_pPlay3A)
        g_netSession.m_pPlay3A->SendToAll(g_netSession.m_dpidLocal, message.Data());
}

std::span<const uint8_t> BytesOf(const NetQueueEntry& entry)
{
    return {entry.data, std::min<size_t>(entry.size, sizeof entry.data)};
}

Tag TagOf(const NetQueueEntry& entry)
{
    ByteReader in(BytesOf(entry));
    const Tag tag = in.U32();
    return in.Ok() ? tag : 0;
}

std::string ReadText(ByteReader& in) { return in.LenString(); }

}  // namespace

void CNetGameSync::Reset(CMainDlg* owner)
{
    m_pOwner = owner;
    m_lastTag = 0;
    m_bAbort = 0;
    m_bStageReceived = 0;
    m_bInGame = 0;
    m_strDeparted.clear();
}

void CNetGameSync::Clear()
{
    m_queue.clear();
    m_path.clear();
    m_players.clear();
    m_bInGame = 0;
}

// A malformed or unknown game message is dropped here: at the head of the
// queue it would hold back every later one.
void CNetGameSync::ReceiveOne()
{
    NetQueueEntry entry;
    if (!g_netSession.m_pPlay3A || !g_netSession.m_pPlay3A->Receive(entry))
        return;
    if (entry.sender == 0)
        OnSystemMessage(entry.data, std::min<uint32_t>(entry.size, sizeof(entry.data)));
    else if (netwire::IsWellFormedMessage(BytesOf(entry)))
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
    if (OnGameMessage(head.sender, BytesOf(head)))
        m_queue.erase(m_queue.begin());
    return 1;
}

int32_t CNetGameSync::OnGameMessage(uint32_t sender, std::span<const uint8_t> message)
{
    m_lastTag = 0;
    m_nChosenLord = -1;
    m_bListReceived = m_bStartReceived = m_bVictoryReceived = 0;
    m_dpidSender = sender;
    // What arrives is checked on receipt; anything else is done with here.
    if (!netwire::IsWellFormedMessage(message))
        return 1;
    ByteReader in(message);
    const Tag tag = in.U32();
    switch (tag) {
    case "加入"_tag: {
        ReadText(in);  // the name: the row has it already
        const std::string address = ReadText(in);
        for (CNetPlayerEntry& row : m_players)
            if (row.playerId == sender)
                row.address = address;
        m_lastTag = tag;
        return 1;
    }
    case "選態"_tag: {
        const uint32_t n = in.U32();
        m_players.clear();
        for (uint32_t k = 0; k < n; ++k) {
            CNetPlayerEntry row;
            row.playerId = in.U32();
            row.lord = in.I32();
            row.name = ReadText(in);
            row.address = ReadText(in);
            row.seat = in.I32();
            m_players.push_back(std::move(row));
        }
        m_nValue = int32_t(n);
        m_bListReceived = 1;
        return 1;
    }
    case "選主"_tag:
        ReadText(in);
        m_nChosenLord = in.I32();
        return 1;
    case "開始"_tag:
        m_bStartReceived = 1;
        EndLobby();
        return 1;
    case "勝條"_tag:
        m_bVictoryReceived = 1;
        m_nValue = in.I32();
        return 1;
    case "地圖"_tag:
        m_bStageReceived = 1;
        m_nValue = in.I32();
        return 1;
    case "設向"_tag:
    case "全獲"_tag:
        m_lastTag = tag;
        m_nValue = in.I32();
        return 1;
    case "行為"_tag:
        m_lastTag = in.U32();
        m_nValue = in.I32();
        return 1;
    case "介面"_tag:
        m_nValue = int32_t(in.U32());
        m_nValue2 = in.I32();
        m_nValue3 = in.I32();
        m_nScreenKey = in.I32();
        m_lastTag = tag;
        return 1;
    case "選卡"_tag:
        m_nValue = int32_t(in.U32());
        m_nValue2 = in.I32();
        m_lastTag = tag;
        return 1;
    case "升級"_tag:
    case "房屋"_tag:
    case "全升"_tag:
        m_lastTag = tag;
        return 1;
    case "加錢"_tag:
        m_nValue = in.I32();
        m_nValue2 = in.I32();
        m_lastTag = tag;
        return 1;
    case "移動"_tag: {
        const int32_t n = in.I32();
        m_path.clear();
        for (int32_t k = 0; k < n; ++k) {
            NetCell cell;
            cell.x = in.I32();
            cell.y = in.I32();
            m_path.push_back(cell);
        }
        if (m_pOwner)
            m_pOwner->m_game.m_phase = "移動"_tag;
        return 1;
    }
    default:
        return 0;
    }
}

// --- the session's own messages ------------------------------------------------------

void CNetGameSync::OnSystemMessage(const uint8_t* data, uint32_t size)
{
    const std::optional<netwire::SystemMessage> message = netwire::DecodeSystem({data, size});
    if (!message)
        return;
    const bool inLobby = m_pOwner && m_pOwner->m_game.m_phase == kLobbyPhase && !m_bInGame;
    switch (message->type) {
    case netwire::kSysCreatePlayer: {
        CNetPlayerEntry row;
        row.name = message->name.empty() ? "小瓜呆"_b5 : message->name;
        row.playerId = message->id;
        row.seat = int32_t(m_players.size());
        row.address = "-----";
        m_players.push_back(std::move(row));
        if (!message->name.empty())
            m_lastTag = "加入"_tag;
        if (g_netSession.m_bHost)
            SendPlayerList();
        return;
    }
    case netwire::kSysDestroyPlayer: {
        const auto isHis = [&](const CNetPlayerEntry& row) { return row.playerId == message->id; };
        const auto row = std::find_if(m_players.begin(), m_players.end(), isHis);
        if (inLobby) {
            std::erase_if(m_players, isHis);
            m_bAbort = 1;
            if (g_netSession.m_bHost)
                SendPlayerList();
            return;
        }
        // After the lobby: a member without a row (an eliminated person's
        // machine) leaves freely.
        if (m_bInGame && row != m_players.end() && !GameOver()) {
            if (m_strDeparted.empty())
                m_strDeparted = row->name;
            OnSessionLost(0);
        }
        return;
    }
    case netwire::kSysSessionLost:
        OnSessionLost(message->id);
        return;
    default:
        return;
    }
}

bool CNetGameSync::GameOver() const { return m_pOwner && m_pOwner->m_game.m_bGameOver; }

void CNetGameSync::EndLobby()
{
    m_bAbort = 0;
    m_bInGame = 1;
}

// The game cannot go on without every member: every wait ends (m_bAbort)
// and every loop leaves (the quit flag); the main dialog names the player.
// A game already over runs its end screens.
void CNetGameSync::OnSessionLost(uint32_t id)
{
    if (GameOver())
        return;
    m_bAbort = 1;
    if (g_quitFlag == 0)
        g_quitFlag = kQuitSessionLost;
    if (m_strDeparted.empty())
        for (const CNetPlayerEntry& row : m_players)
            if (id != 0 && row.playerId == id)
                m_strDeparted = row.name;
}

// --- the lobby's messages ---------------------------------------------------------------

void CNetGameSync::SendChat(const std::string& line)
{
    if (!g_netSession.m_pPlay3A || line.empty())
        return;
    ByteWriter message;
    message.U32(kChatTag);
    message.Bytes(std::string_view(line).substr(0, netwire::kMaxMessage - 4));
    SendQuietly(message);
}

void CNetGameSync::SendJoin(const std::string& name, const std::string& address)
{
    if (!g_netSession.m_pPlay3A)
        return;
    ByteWriter message;
    message.U32("加入"_tag);
    message.LenString(std::string_view(name).substr(0, netwire::kMaxName));
    message.LenString(std::string_view(address).substr(0, netwire::kMaxAddress));
    SendQuietly(message);
}

void CNetGameSync::SendPlayerList()
{
    if (!g_netSession.m_pPlay3A)
        return;
    ByteWriter message;
    message.U32("選態"_tag);
    const size_t n = std::min<size_t>(m_players.size(), netwire::kMaxMembers);
    message.U32(uint32_t(n));
    for (size_t k = 0; k < n; ++k) {
        const CNetPlayerEntry& row = m_players[k];
        message.U32(row.playerId);
        message.I32(row.lord);
        message.LenString(std::string_view(row.name).substr(0, netwire::kMaxName));
        message.LenString(std::string_view(row.address).substr(0, netwire::kMaxAddress));
        message.I32(row.seat);
    }
    Send(message);
}

void CNetGameSync::SendLordChoice(const std::string& name, int32_t lord)
{
    if (!g_netSession.m_pPlay3A)
        return;
    ByteWriter message;
    message.U32("選主"_tag);
    message.LenString(std::string_view(name).substr(0, netwire::kMaxName));
    message.I32(lord);
    Send(message);
}

void CNetGameSync::SendStart()
{
    EndLobby();
    if (!g_netSession.m_pPlay3A)
        return;
    ByteWriter message;
    message.U32("開始"_tag);
    SendQuietly(message);
}

void CNetGameSync::SendVictoryCondition(int32_t mission)
{
    if (!g_netSession.m_pPlay3A)
        return;
    ByteWriter message;
    message.U32("勝條"_tag);
    message.I32(mission);
    Send(message);
}

void CNetGameSync::SendStage(int32_t stage)
{
    if (!g_netSession.m_pPlay3A)
        return;
    ByteWriter message;
    message.U32("地圖"_tag);
    message.I32(stage);
    Send(message);
}

// --- lockstep exchanges ----------------------------------------------------------------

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
    Send(message);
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

void CNetGameSync::SendCardChoice(int32_t phase, int32_t choice)
{
    if (!g_netSession.m_pPlay3A)
        return;
    ByteWriter message;
    message.U32("選卡"_tag);
    message.I32(phase);
    message.I32(choice);
    Send(message);
}

int32_t CNetGameSync::ReceiveCardChoice()
{
    if (!g_netSession.m_pPlay3A)
        return -1;
    if (m_lastTag == 0)
        PumpReceive();
    if (m_lastTag != "選卡"_tag)
        return -1;
    m_lastTag = 0;
    return m_nValue2;
}

void CNetGameSync::SendMovePath(int32_t count, const NetCell* cells)
{
    if (!g_netSession.m_pPlay3A || count < 0)
        return;
    const int32_t n = std::min(count, netwire::kMaxPathPoints);
    ByteWriter message;
    message.U32("移動"_tag);
    message.I32(n);
    for (int32_t k = 0; k < n; ++k) {
        message.I32(cells[k].x);
        message.I32(cells[k].y);
    }
    Send(message);
}

// A path decoded by any receive step waits in m_path until taken here.
void CNetGameSync::WaitForMovePath(int32_t& count, NetCell* cells, size_t capacity)
{
    count = 0;
    if (!g_netSession.m_pPlay3A || m_bAbort)
        return;
    if (m_path.empty())
        PumpReceive();
    if (m_path.empty())
        return;
    if (m_path.size() <= capacity) {
        std::copy(m_path.begin(), m_path.end(), cells);
        count = int32_t(m_path.size());
    }
    m_path.clear();
}

void CNetGameSync::AgreeRandomSeed(std::vector<NetQueueEntry>* beforeSeeds)
{
    // The local seed: |running sum of tick counts| mod the tick count. The tick
    // count runs from boot and reads negative as a 32-bit signed value for half
    // of every 49.7 days, which would give every game the seed 0: the modulus
    // then takes the count's low 31 bits. Alone, the sum of all seeds is this one.
    const uint32_t now = plat::GetTickCount();
    const int32_t tick = int32_t(now) > 0 ? int32_t(now) : int32_t(now & 0x7FFFFFFF);
    int32_t seed = g_tickRandom.Next(tick, now);

    if (g_netSession.m_pPlay3A) {
        ByteWriter message;
        message.U32(kSeedTag);
        message.I32(seed);
        Send(message);
        // One seed a member, in his own order: what he sent before his seed
        // is stale and dropped, what he sent after it waits in the queue for
        // the next reader. Chat lines are the overlay's.
        std::vector<uint32_t> counted;
        std::map<uint32_t, std::vector<NetQueueEntry>> stale;
        const auto isMember = [this](uint32_t id) {
            return id != g_netSession.m_dpidLocal &&
                   std::any_of(m_players.begin(), m_players.end(),
                               [id](const CNetPlayerEntry& row) { return row.playerId == id; });
        };
        const size_t others = size_t(std::count_if(m_players.begin(), m_players.end(), [](const CNetPlayerEntry& row) {
            return row.playerId != g_netSession.m_dpidLocal;
        }));
        while (counted.size() < others && !m_bAbort && !g_quitFlag) {
            PumpFrameMessage(nullptr);
            ReceiveOne();
            for (size_t i = 0; i < m_queue.size();) {
                const NetQueueEntry& entry = m_queue[i];
                const uint32_t sender = entry.sender;
                const Tag tag = TagOf(entry);
                if (std::find(counted.begin(), counted.end(), sender) != counted.end() || tag == kChatTag) {
                    ++i;
                    continue;
                }
                if (tag == kSeedTag && isMember(sender)) {
                    ByteReader in(BytesOf(entry));
                    in.U32();
                    seed = int32_t(uint32_t(seed) + uint32_t(in.I32()));
                    counted.push_back(sender);
                } else if (beforeSeeds && isMember(sender)) {
                    stale[sender].push_back(entry);
                }
                m_queue.erase(m_queue.begin() + ptrdiff_t(i));
            }
            if (m_queue.empty())
                plat::net::SleepMs(1);  // the sockets run on real time
        }
        if (beforeSeeds)
            for (const CNetPlayerEntry& row : m_players)
                for (const NetQueueEntry& entry : stale[row.playerId])
                    beforeSeeds->push_back(entry);
    }

    GameSrand(uint32_t(seed));
    const std::string line = SafeFormat("RAND_SEED(%i)\n", {seed});
    plat::AppendFile("DebugFile.txt", std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}

// --- battle card picks --------------------------------------------------------------------

void CNetGameSync::SendBattleCard(int32_t side, uint32_t frame, const int32_t picks[2])
{
    if (!g_netSession.m_pPlay3A || side < 0 || side > 1)
        return;
    ByteWriter message;
    message.U32("戰卡"_tag);
    message.U32(uint32_t(side));
    message.U32(frame);
    message.U32(uint32_t(picks[side]));
    Send(message);
}

int32_t CNetGameSync::TakeBattleCard(BattleCardPick& out, size_t index)
{
    if (!g_netSession.m_pPlay3A || index >= m_queue.size())
        return 0;
    const NetQueueEntry& entry = m_queue[index];
    ByteReader in(BytesOf(entry));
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
