// The network session and the lockstep synchronisation object. Without a
// session (m_pPlay3A null) every call does nothing: this is the form the game
// runs in until the network transport is built.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/tag.h"
#include "battle/battle_card_pick.h"

class CMainDlg;

struct NetQueueEntry;

// The transport under a session; null while no session exists. The network
// layer provides the real one; tests plug in a fake one.
struct NetTransport {
    virtual ~NetTransport() = default;
    // Sends the message (a Tag and its payload) from a player to all players,
    // with guaranteed delivery.
    virtual void SendToAll(uint32_t from, std::span<const uint8_t> message) = 0;
    // Takes one waiting message of any sender to any receiver; false when none waits.
    virtual bool Receive(NetQueueEntry& out) = 0;
};

class CNetSession {
public:
    // Creates the session interfaces; 1 on success, 0 (pointer null) otherwise.
    int32_t Create();
    void Close();
    // Close, then Create.
    void Reset();
    // Searches for sessions at the address (empty: the local network) into
    // m_sessionNames; 0 when the search could not start.
    int32_t FindSessions(const std::string& address);
    // Joins the session found at that index of the last search (its host's
    // own address, whatever address found it); 1 on success.
    int32_t JoinFound(size_t index);
    int32_t HostSession();
    int32_t JoinByName(const std::string& address, const std::string& sessionName);
    int32_t JoinListed(const std::string& sessionName);
    std::string GetLocalAddress();
    void SetMaxPlayers(int32_t count);

    NetTransport* m_pPlay3A = nullptr;
    uint32_t m_dpidLocal = 0;
    uint8_t m_bHost = 0;
    int32_t m_nProtocol = 0;  // 0 TCP/IP, 1 IPX
    std::vector<std::string> m_sessionNames;
    std::string m_strName;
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
    void SendCardChoice(int32_t first, int32_t second);
    // The relayed card choice, or -1.
    int32_t ReceiveCardChoice();
    void SendMovePath(int32_t count, const NetCell* cells);
    void WaitForMovePath(int32_t& count, NetCell* cells);
    // Agrees the game's random seed with the other machines (alone: the local
    // seed), seeds the generator and logs "RAND_SEED(%i)\n" to "DebugFile.txt".
    void AgreeRandomSeed();
    // Sends {"字串", the line's bytes} when a session exists and the line is not empty.
    void SendChat(const std::string& line);
    // A message of the session itself (sender id 0): players joining and leaving.
    void OnSystemMessage(const uint8_t* data, uint32_t size);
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
};

extern CNetSession g_netSession;
extern CNetGameSync g_netSync;
