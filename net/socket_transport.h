// The network transport over TCP: a star in which the host relays every
// member's messages to every other member, in one order and never back to
// the sender. An I/O thread owns the sockets (it keeps the links alive while
// the game is busy) and fills a locked inbox that Receive empties; it never
// touches game state. Hosts answer searches over UDP.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/net_session.h"
#include "net/net_wire.h"
#include "platform/net_socket.h"

// The transport's timers, in real milliseconds. Tests shorten them.
struct NetTimers {
    uint32_t keepAliveMs = 1000;  // a ping to each link when nothing else was sent
    uint32_t silenceMs = 10000;   // a link silent this long is gone
    uint32_t handshakeMs = 5000;  // a joiner's hello, a host's welcome
};
extern NetTimers g_netTimers;

// The first of the four ports a host tries and a search probes: the
// environment's ZOV_NET_PORT, else the game's own.
uint16_t NetBasePort();

class CSocketTransport : public NetTransport {
public:
    CSocketTransport();
    ~CSocketTransport() override;
    CSocketTransport(const CSocketTransport&) = delete;
    CSocketTransport& operator=(const CSocketTransport&) = delete;

    // Opens a session named `name` on the first free port of the four, and
    // starts relaying. The host's own id (never 0), or 0 when no port is free.
    uint32_t Host(const std::string& name, int32_t maxPlayers);
    // Joins the session at `host` under the player name: this machine's id,
    // or 0 when the host cannot be reached or refuses (`refusal` says why).
    uint32_t Join(plat::net::Endpoint host, const std::string& name, uint32_t* refusal = nullptr);
    // The host's new maximum; the session is started from now on and takes no
    // one else.
    void SetMaxPlayers(int32_t count);
    // Says goodbye, stops the I/O thread and closes every socket.
    void Close();

    // False only when the link to the host is lost (a host's sends never fail).
    bool SendToAll(uint32_t from, std::span<const uint8_t> message) override;
    bool Receive(NetQueueEntry& out) override;
    // The members linked to this machine: a host's joiners; 1 for a joiner
    // while its host is there.
    int32_t LinkedMembers() const;

    uint16_t Port() const { return m_port; }
    uint32_t LocalId() const { return m_localId; }
    uint32_t HostId() const { return m_hostId; }

private:
    struct Link;
    void Run();
    void Start();
    void Step();
    void TakeOutbox();
    void AcceptLinks();
    void AnswerProbes();
    void ReadLink(Link& link);
    void TakeFrames(Link& link);
    void OnHostFrame(Link& link, netwire::Frame& frame);
    void OnHello(Link& link, const netwire::Frame& frame);
    void OnMemberFrame(Link& link, const netwire::Frame& frame);
    void WriteLink(Link& link);
    void CheckTimers();
    void Queue(Link& link, uint8_t type, uint32_t from, std::span<const uint8_t> payload);
    void ToMembers(const Link* except, uint8_t type, uint32_t from, std::span<const uint8_t> payload);
    void Drop(Link& link);
    void PushSystem(uint32_t type, uint32_t id, const std::string& name);
    void Deliver(uint32_t sender, std::span<const uint8_t> message);
    int32_t MemberCountLocked() const;

    bool m_bHosting = false;
    uint16_t m_port = 0;
    uint32_t m_localId = 0;
    uint32_t m_hostId = 0;
    uint32_t m_instance = 0;
    std::string m_name;
    int m_listenFd = -1;
    int m_udpFd = -1;
    uint32_t m_nextId = 1;
    std::vector<std::unique_ptr<Link>> m_links;  // the I/O thread's, once started
    plat::net::WakePipe m_wake;
    std::thread m_thread;

    mutable std::mutex m_lock;  // guards what follows
    std::deque<NetQueueEntry> m_inbox;
    std::deque<std::vector<uint8_t>> m_outbox;
    int32_t m_maxPlayers = netwire::kMaxMembers;
    bool m_started = false;
    bool m_lost = false;
    int32_t m_members = 0;
    std::atomic<bool> m_stop{false};
};

// A search for this game's sessions over UDP, on the caller's thread.
class CSessionSearch {
public:
    // Probes go to `targets` (addresses; each on the four ports).
    explicit CSessionSearch(std::vector<uint32_t> targets);
    ~CSessionSearch();
    CSessionSearch(const CSessionSearch&) = delete;
    CSessionSearch& operator=(const CSessionSearch&) = delete;
    bool IsOpen() const { return m_fd >= 0; }
    void Probe();
    // Takes the answers that arrived; sessions not heard from lately go.
    void Collect();
    const std::vector<NetFoundSession>& Found() const { return m_found; }

private:
    int m_fd = -1;
    uint32_t m_nonce = 0;
    std::vector<uint32_t> m_targets;
    std::vector<NetFoundSession> m_found;
};

// The addresses a search with no typed address probes: the environment's
// ZOV_NET_BROADCAST, else every interface's broadcast address; this machine
// (127.0.0.1) always.
std::vector<uint32_t> BroadcastTargets();
