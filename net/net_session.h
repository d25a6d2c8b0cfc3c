// The network session and the lockstep synchronisation object. Without a
// session (m_pPlay3A null) every call does nothing: single-player games run
// through the same code.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/tag.h"
#include "battle/battle_card_pick.h"

class CMainDlg;

struct NetQueueEntry;
class CSocketTransport;
class CSessionSearch;

// One session found by a search: where its host listens, and its name.
struct NetFoundSession {
    uint32_t ip = 0;  // host byte order
    uint16_t port = 0;
    std::string name;
    uint32_t players = 0;
    uint32_t maxPlayers = 0;
    uint32_t instance = 0;  // the host's token: one row a session
    uint64_t heardMs = 0;
};

// The transport under a session; null while no session exists. The network
// layer provides the real one (net/socket_transport.h); tests plug in others.
struct NetTransport {
    virtual ~NetTransport() = default;
    // Sends the message (a Tag and its payload) from a player to all other
    // players, with guaranteed delivery. False only when the link is lost.
    virtual bool SendToAll(uint32_t from, std::span<const uint8_t> message) = 0;
    // Takes one waiting message of any sender to any receiver; false when none
    // waits. Sender 0: a message of the session itself (net/net_wire.h,
    // SystemMessage): a player created or destroyed, the session lost.
    virtual bool Receive(NetQueueEntry& out) = 0;
};

class CNetSession {
public:
    CNetSession();
    ~CNetSession();
    // Makes a fresh transport (no session yet): 1.
    int32_t Create();
    // Leaves the session (a host ends it for all) and drops the transport.
    void Close();
    void Reset();
    // Searches for sessions of this game for about half a second, pumping
    // window messages: at `address` (dotted IPv4) on TCP/IP, or by broadcast
    // when it is empty or the protocol is IPX. Fills m_sessions and
    // m_sessionNames; 0 when a typed address is no address.
    int32_t FindSessions(const std::string& address);
    // One pass of the search: probes again and takes the answers so far.
    void EnumSessions();
    // Opens a session named m_strName for m_nMaxPlayers: 1, or 0 when no port
    // of the four is free.
    int32_t HostSession();
    // Searches at `address` for up to 5 s (real time) for the first session
    // named exactly so, and joins it: 1 on success.
    int32_t JoinByName(const std::string& address, const std::string& sessionName);
    // As JoinByName, on the search the connection screen left.
    int32_t JoinListed(const std::string& sessionName);
    // Joins the found session of that row of m_sessions (its own address and
    // port): 1 on success; 0 for a row beyond the list.
    int32_t JoinFound(size_t index);
    // Sends a game message to all other players; a lost link shows "Send data
    // error" once and ends the session (CNetGameSync::OnSessionLost).
    void SendToAll(std::span<const uint8_t> message);
    // The host, starting the game: the session's maximum; from now on it
    // takes no one else.
    void SetMaxPlayers(int32_t count);
    // The first IPv4 address of a network interface other than the loopback,
    // else "127.0.0.1".
    std::string GetLocalAddress();
    // The other machines still linked to this one (a host's joiners; a
    // joiner's host): the host's relay runs on until they have left.
    int32_t LinkedMembers() const;

    NetTransport* m_pPlay3A = nullptr;
    uint32_t m_dpidLocal = 0;
    uint8_t m_bHost = 0;
    int32_t m_nProtocol = 0;  // 0 TCP/IP, 1 IPX
    uint8_t m_bSearchDone = 0;
    int32_t m_nMaxPlayers = 4;
    std::vector<std::string> m_sessionNames;
    std::vector<NetFoundSession> m_sessions;  // in the order of m_sessionNames
    std::string m_strName;

private:
    void OpenSearch(const std::string& address, bool* addressOk);
    int32_t JoinSearched(const std::string& sessionName);

    std::unique_ptr<CSocketTransport> m_socket;
    std::unique_ptr<CSessionSearch> m_search;
    uint8_t m_bSendFailed = 0;
};

struct NetQueueEntry {
    uint32_t sender = 0;
    uint32_t receiver = 0;
    uint8_t data[1024] = {};
    uint32_t size = 0;
};

struct CNetPlayerEntry {
    std::string name;
    int32_t lord = -1;
    uint32_t playerId = 0;
    int32_t seat = 0;
    std::string address;
};

// The message of a relayed widget activation.
inline constexpr Tag kWidgetEventTag = "介面"_tag;
// Its size: the Tag, the widget, the screen value, the widget value, the screen key.
inline constexpr size_t kWidgetEventSize = 5 * 4;

struct NetCell {
    int32_t x = 0;
    int32_t y = 0;
};

class CNetGameSync {
public:
    void Reset(CMainDlg* owner);
    void Clear();
    // Receives at most one message of the transport: a session's own message
    // (sender 0) goes to OnSystemMessage, any other to the end of the queue.
    void ReceiveOne();
    int32_t PumpReceive();
    // Takes a game message into the last Tag and its values. 1 when the
    // message is done with (taken, or dropped as malformed); 0 leaves it to
    // its own reader.
    int32_t OnGameMessage(uint32_t sender, std::span<const uint8_t> message);

    void SendWidgetEvent(Tag widget, int32_t screenValue, int32_t widgetValue, int32_t screenKey);
    // Sets widget to 0; a relayed "介面" event of the same screen key fills the outputs.
    void ReceiveWidgetEvent(Tag& widget, int32_t& screenValue, int32_t& widgetValue, int32_t screenKey);
    // "選卡" {phase Tag, choice}.
    void SendCardChoice(int32_t phase, int32_t choice);
    // The relayed card choice, or -1.
    int32_t ReceiveCardChoice();
    // "移動" {n, n cells}: at most 16 cells are sent.
    void SendMovePath(int32_t count, const NetCell* cells);
    // One poll of the wait for a walk: a received path goes out (count its
    // cells, at most `capacity`; a longer one is dropped) and is taken; else
    // count is 0. The caller repeats it with its board frame.
    void WaitForMovePath(int32_t& count, NetCell* cells, size_t capacity);
    // Agrees the game's random seed with the other machines (alone: the local
    // seed), seeds the generator and logs "RAND_SEED(%i)\n" to "DebugFile.txt".
    // One seed is counted for each other member: what he sent before his
    // seed is dropped as stale (or, given `beforeSeeds`, handed out there in
    // member order, each member's in his own order), what he sent after it
    // stays queued.
    void AgreeRandomSeed(std::vector<NetQueueEntry>* beforeSeeds = nullptr);
    // Sends {"字串", the line's bytes} when a session exists and the line is not empty.
    void SendChat(const std::string& line);
    // A message of the session itself (sender id 0): players joining and
    // leaving, the session lost. In the lobby a member's leaving removes his
    // row and sets m_bAbort; once the lobby has ended, a member with a row
    // leaving (or the host gone) ends the game on this machine: m_bAbort, the
    // quit flag kQuitSessionLost and his name in m_strDeparted. Not after
    // the game is over.
    void OnSystemMessage(const uint8_t* data, uint32_t size);
    // The lobby ended with "確定" (also done by SendStart and by a received
    // "開始"): m_bAbort is cleared and a departure from now on ends the game.
    void EndLobby();
    // The link to the session is gone: the game ends as for a departure of
    // the player of `id` (0: no name).
    void OnSessionLost(uint32_t id);
    // The game of the owner has ended (its end screens run).
    bool GameOver() const;
    void SendJoin(const std::string& name, const std::string& address);
    void SendPlayerList();
    void SendLordChoice(const std::string& name, int32_t lord);
    void SendStart();
    void SendVictoryCondition(int32_t mission);
    void SendStage(int32_t stage);
    // Sends "戰卡" {side, frame, picks[side]}: a human's battle-card pick.
    void SendBattleCard(int32_t side, uint32_t frame, const int32_t picks[2]);
    // Takes a "戰卡" from a player at the queue position (the head by
    // default): 1 and the pick, or 0. A pick whose side is not 0 or 1, or whose
    // slot is not 0..4, is dropped from the queue and gives 0.
    int32_t TakeBattleCard(BattleCardPick& out, size_t index = 0);

    // Battle orders gathered by the host before a duel or an army battle.
    // "單挑" {side, order, warrior}: a machine's person's duel choice.
    void SendDuelOrder(int32_t side, const int32_t orders[2], const int32_t warriors[2]);
    // The host takes a "單挑" at the queue head into the side's entries: 1 when
    // one was taken. A side other than 0 or 1, an order outside 0..6 or a
    // warrior id outside -1..199 is dropped.
    int32_t TakeDuelOrder(int32_t orders[2], int32_t warriors[2]);
    // "單OK" {order 0, order 1, warrior 0, warrior 1}: the host's answer to all.
    void SendDuelOrders(const int32_t orders[2], const int32_t warriors[2]);
    // 1 when a "單OK" at the head replaced both sides (and always without a
    // session); a "單挑" at the head is dropped; 0 otherwise.
    int32_t TakeDuelOrders(int32_t orders[2], int32_t warriors[2]);
    // "作戰" {side, formations, warriors, troops of the side's two slots}.
    void SendBattleOrder(int32_t side, const int32_t formations[2], const int32_t warriors[2], const int32_t troops[2]);
    // As TakeDuelOrder, into slots 2 × side and 2 × side + 1; negative troops
    // are dropped too.
    int32_t TakeBattleOrder(int32_t formations[4], int32_t warriors[4], int32_t troops[4]);
    // "戰OK": the four formations, warriors and troops in slot order.
    void SendBattleOrders(const int32_t formations[4], const int32_t warriors[4], const int32_t troops[4]);
    int32_t TakeBattleOrders(int32_t formations[4], int32_t warriors[4], int32_t troops[4]);

    CMainDlg* m_pOwner = nullptr;
    std::vector<NetQueueEntry> m_queue;
    std::vector<CNetPlayerEntry> m_players;
    Tag m_lastTag = 0;
    int32_t m_nValue = 0;
    int32_t m_nValue2 = 0;
    int32_t m_nValue3 = 0;
    int32_t m_nScreenKey = 0;
    uint32_t m_dpidSender = 0;
    int32_t m_nChosenLord = -1;
    uint8_t m_bListReceived = 0;
    uint8_t m_bStartReceived = 0;
    uint8_t m_bVictoryReceived = 0;
    uint8_t m_bStageReceived = 0;
    uint8_t m_bAbort = 0;
    std::vector<NetCell> m_path;
    uint8_t m_bInGame = 0;       // the lobby has ended with "確定"
    std::string m_strDeparted;   // the player whose leaving ended the game
};

extern CNetSession g_netSession;
extern CNetGameSync g_netSync;
