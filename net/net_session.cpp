/*
 * Runs one network session over a socket transport: finding sessions, hosting, joining, sending
 * and closing. A search object gathers answers into m_sessions, with the names in a parallel list,
 * and a join picks its entry there and hands the address and port to the transport. Both waits,
 * the search and the join, pump window messages on the calling thread instead of blocking it.
 * Other code reaches the transport through m_pPlay3A, so a null there means no session.
 */
#include "net/net_session.h"

#include <algorithm>

#include "engine/frame.h"
#include "net/socket_transport.h"
#include "platform/net_socket.h"
#include "platform/platform.h"

CNetSession g_netSession;
CNetGameSync g_netSync;

namespace {

// A search takes ten passes of 50 ms; a join waits up to 5 s for its session.
constexpr int32_t kSearchPasses = 10;
constexpr uint64_t kSearchPassMs = 50;
constexpr uint64_t kJoinSearchMs = 5000;

// Window messages and the chat overlay go on while a search waits (real time:
// the sockets do not follow the game's clock).
void PumpFor(uint64_t ms)
{
    const uint64_t start = plat::net::MonotonicMs();
    // The body runs before the time is checked, so messages are pumped at least once, even for a
    // wait of 0.
    do {
        PumpFrameMessage(nullptr);
        plat::net::SleepMs(5);
    } while (plat::net::MonotonicMs() - start < ms);
}

}  // namespace

CNetSession::CNetSession() = default;
CNetSession::~CNetSession() { Close(); }

int32_t CNetSession::Create()
{
    // Close leaves the protocol, player name and maximum players alone, so choices made earlier
    // survive a fresh transport.
    Close();
    m_socket = std::make_unique<CSocketTransport>();
    m_pPlay3A = m_socket.get();
    m_bSearchDone = 0;
    return 1;
}

void CNetSession::Close()
{
    if (m_socket)
        m_socket->Close();
    m_socket.reset();
    m_search.reset();
    // Only a borrowed pointer into m_socket, so it must be cleared whenever the socket is dropped.
    m_pPlay3A = nullptr;
    m_dpidLocal = 0;
    m_sessions.clear();
    m_sessionNames.clear();
    m_bHost = 0;
    m_bSendFailed = 0;
}

void CNetSession::Reset()
{
    Close();
    Create();
}

void CNetSession::OpenSearch(const std::string& address, bool* addressOk)
{
    *addressOk = true;
    std::vector<uint32_t> targets;
    if (m_nProtocol == 0 && !address.empty()) {
        if (const std::optional<uint32_t> ip = plat::net::ParseIpv4(address))
            targets.push_back(*ip);
        else
            *addressOk = false;
    } else {
        targets = BroadcastTargets();
    }
    // Created even when the address did not parse, with no targets, so callers can use m_search
    // without a null check.
    m_search = std::make_unique<CSessionSearch>(std::move(targets));
    if (!m_search->IsOpen())
        *addressOk = false;
    m_sessions.clear();
    m_sessionNames.clear();
}

int32_t CNetSession::FindSessions(const std::string& address)
{
    m_bSearchDone = 0;
    bool addressOk = true;
    OpenSearch(address, &addressOk);
    m_search->Probe();
    for (int32_t pass = 0; pass < kSearchPasses; ++pass) {
        PumpFor(kSearchPassMs);
        EnumSessions();
    }
    m_bSearchDone = 1;
    return addressOk ? 1 : 0;
}

void CNetSession::EnumSessions()
{
    if (!m_search)
        return;
    // Answers to the previous probe are collected before the next goes out; replies to this one
    // are picked up a pass later.
    m_search->Collect();
    m_search->Probe();
    m_sessions = m_search->Found();
    m_sessionNames.clear();
    for (const NetFoundSession& s : m_sessions)
        m_sessionNames.push_back(s.name);
}

int32_t CNetSession::HostSession()
{
    Create();
    const uint32_t id = m_socket->Host(m_strName, m_nMaxPlayers);
    if (id == 0)
        return 0;
    m_dpidLocal = id;
    m_bHost = 1;
    return 1;
}

int32_t CNetSession::JoinByName(const std::string& address, const std::string& sessionName)
{
    Create();
    if (!FindSessions(address))
        return 0;
    return JoinSearched(sessionName);
}

int32_t CNetSession::JoinListed(const std::string& sessionName)
{
    // Create also drops the search, so it runs only when there is no transport; otherwise the
    // sessions already found would be lost.
    if (!m_socket)
        Create();
    if (!m_search) {
        bool addressOk = true;
        OpenSearch("", &addressOk);
    }
    return JoinSearched(sessionName);
}

// Looks through the sessions found so far, searching on, for the first of
// that name, then joins it.
int32_t CNetSession::JoinSearched(const std::string& sessionName)
{
    const uint64_t start = plat::net::MonotonicMs();
    for (;;) {
        EnumSessions();
        for (size_t i = 0; i < m_sessions.size(); ++i)
            if (m_sessions[i].name == sessionName)
                return JoinFound(i);
        // Checked after a pass, so the list is looked through at least once. After JoinByName
        // these 5 s come on top of the half second of FindSessions.
        if (plat::net::MonotonicMs() - start > kJoinSearchMs)
            return 0;
        PumpFor(kSearchPassMs);
    }
}

int32_t CNetSession::JoinFound(size_t index)
{
    if (index >= m_sessions.size())
        return 0;
    if (!m_socket) {
        // Not Create, which would clear m_sessions and leave the index pointing at nothing.
        m_socket = std::make_unique<CSocketTransport>();
        m_pPlay3A = m_socket.get();
    }
    const NetFoundSession found = m_sessions[index];
    const uint32_t id = m_socket->Join({found.ip, found.port}, m_strName);
    if (id == 0)
        return 0;
    m_dpidLocal = id;
    m_bHost = 0;
    return 1;
}

void CNetSession::SendToAll(std::span<const uint8_t> message)
{
    if (!m_pPlay3A || m_pPlay3A->SendToAll(m_dpidLocal, message))
        return;
    // The flag silences only the message box until Close resets it; each failed send still reports
    // the loss below.
    if (!m_bSendFailed) {
        m_bSendFailed = 1;
        plat::MessageBox("Send data error", "");
    }
    g_netSync.OnSessionLost(m_socket ? m_socket->HostId() : 0);
}

void CNetSession::SetMaxPlayers(int32_t count)
{
    if (m_pPlay3A && m_socket)
        m_socket->SetMaxPlayers(count);
}

std::string CNetSession::GetLocalAddress()
{
    for (const plat::net::Interface& i : plat::net::Ipv4Interfaces())
        if (!i.loopback)
            return plat::net::FormatIpv4(i.ip);
    return "127.0.0.1";
}

int32_t CNetSession::LinkedMembers() const { return m_socket ? m_socket->LinkedMembers() : 0; }
