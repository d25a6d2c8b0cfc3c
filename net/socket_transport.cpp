/*
 * Carries game messages between a host and its members over TCP, and finds hosts over UDP. Members
 * link only to the host, which relays what each one sends to the others. Host() or Join() sets up
 * the sockets and then starts a thread that alone works on the links until Close() has joined it.
 * Other threads meet it in m_outbox, m_inbox and a few fields under m_lock: SendToAll() fills the
 * outbox, Step() moves the bytes, Deliver() fills the inbox and Receive() empties it.
 * CSessionSearch stands apart: Probe() asks, and Collect() gathers the answers that AnswerProbes()
 * sends.
 */
#include "net/socket_transport.h"

#include <algorithm>
#include <random>

#include "base/bytes.h"

using namespace netwire;
namespace sock = plat::net;

// Read by Join() and by the I/O thread without a lock, so it should change only while no session
// is running.
NetTimers g_netTimers;

namespace {

// A link whose unsent bytes pile up past this is too slow to keep.
constexpr size_t kMaxUnsent = 1 << 20;
// Counts links with id 0, which includes refused joiners whose reason is still being sent.
constexpr size_t kMaxPendingLinks = 8;

uint32_t FreshToken()
{
    std::random_device device;
    // Setting the lowest bit keeps the token from being 0.
    return device() | 1u;
}

}  // namespace

uint16_t NetBasePort()
{
    const std::optional<uint32_t> port = sock::EnvNumber("ZOV_NET_PORT");
    // All four ports must fit in 16 bits: base 65532 reaches 65535 and is taken, while 65533 would
    // reach 65536 and gives way to the default. Host and searcher both start from this base, so
    // their settings have to agree.
    if (port && *port > 0 && *port + kPortsTried - 1 <= 0xFFFF)
        return uint16_t(*port);
    return kDefaultPort;
}

// One TCP connection. It has no destructor that closes fd, so whoever discards a link must close
// the socket first.
struct CSocketTransport::Link {
    int fd = -1;
    uint32_t id = 0;  // 0 until a joiner's hello is accepted
    std::string name;
    FrameReader reader;
    // Encoded frames waiting for the socket; after a partial send it can begin in the middle of a
    // frame.
    std::vector<uint8_t> unsent;
    uint64_t heardMs = 0;
    // When a frame was last queued, not when its bytes left.
    uint64_t sentMs = 0;
    uint64_t openedMs = 0;
    bool closeWhenSent = false;  // a refused joiner
    // Marks a dead link. It stays in m_links until the end of Step(), so loops and references over
    // the links remain valid when a link is dropped inside them.
    bool gone = false;
};

CSocketTransport::CSocketTransport() = default;

CSocketTransport::~CSocketTransport() { Close(); }

// Returns the host's own id, or 0 when none of the ports could be opened.
uint32_t CSocketTransport::Host(const std::string& name, int32_t maxPlayers)
{
    Close();
    const uint16_t base = NetBasePort();
    for (int32_t k = 0; k < kPortsTried && m_listenFd < 0; ++k) {
        const uint16_t port = uint16_t(base + k);
        const int listener = sock::TcpListen(port);
        if (listener < 0)
            continue;
        // TCP and UDP must share one port number. If UDP fails, the listener is given back and the
        // next port is tried.
        const int udp = sock::UdpOpen(port);
        if (udp < 0) {
            sock::Close(listener);
            continue;
        }
        m_listenFd = listener;
        m_udpFd = udp;
        m_port = port;
    }
    if (m_listenFd < 0)
        return 0;
    m_bHosting = true;
    m_name = name.substr(0, kMaxName);
    m_instance = FreshToken();
    // The host draws its id from the same counter as the joiners, so the two cannot coincide
    // within a session.
    m_localId = m_hostId = m_nextId++;
    {
        std::lock_guard lock(m_lock);
        // The count includes the host: 4 admits three joiners, and 1 admits none.
        m_maxPlayers = std::clamp(maxPlayers, 1, kMaxMembers);
        m_started = false;
    }
    // Comes last because the thread reads m_name, m_instance and the ids without the lock.
    Start();
    return m_localId;
}

// Blocks the caller: up to handshakeMs is allowed for connecting and then as much again for the
// welcome. Returns the joiner's id, or 0 on failure.
uint32_t CSocketTransport::Join(sock::Endpoint host, const std::string& name, uint32_t* refusal)
{
    Close();
    if (refusal)
        *refusal = 0;
    const int fd = sock::TcpConnect(host, g_netTimers.handshakeMs);
    if (fd < 0)
        return 0;
    auto link = std::make_unique<Link>();
    link->fd = fd;
    const std::vector<uint8_t> hello = EncodeHello({name});
    // Both ids are 0 because the joiner has none yet and does not know the host's.
    link->unsent = EncodeFrame(kHello, 0, 0, hello);
    // The handshake runs here, before the I/O thread exists.
    const uint64_t start = sock::MonotonicMs();
    Frame frame;
    bool welcomed = false;
    while (!welcomed && sock::MonotonicMs() - start < g_netTimers.handshakeMs) {
        // Writability is asked for only while bytes are waiting; an idle socket is nearly always
        // writable and would end each wait at once.
        sock::PollEntry entry{fd, !link->unsent.empty()};
        sock::Poll({&entry, 1}, 50);
        if (entry.writable) {
            const int64_t n = sock::Send(fd, link->unsent);
            if (n < 0)
                break;
            link->unsent.erase(link->unsent.begin(), link->unsent.begin() + n);
        }
        if (!entry.readable)
            continue;
        uint8_t bytes[2048];
        const int64_t n = sock::Recv(fd, bytes);
        if (n < 0)
            break;
        link->reader.Feed({bytes, size_t(n)});
        // One frame decides the handshake. Frames that arrived behind the welcome stay in the
        // reader, which moves on with the link.
        const FrameReader::Result r = link->reader.Next(frame);
        if (r == FrameReader::kBad)
            break;
        if (r == FrameReader::kNone)
            continue;
        if (frame.type == kRefuse) {
            ByteReader in(frame.payload);
            if (refusal)
                *refusal = in.U32();
            break;
        }
        const std::optional<Welcome> welcome = frame.type == kWelcome ? DecodeWelcome(frame.payload) : std::nullopt;
        // The sender of the welcome becomes the host's id, so it must be neither 0 nor the id just
        // given to the joiner.
        if (!welcome || frame.from == 0 || frame.from == welcome->id)
            break;
        m_localId = welcome->id;
        m_hostId = frame.from;
        welcomed = true;
    }
    if (!welcomed) {
        sock::Close(fd);
        m_localId = m_hostId = 0;
        return 0;
    }
    m_bHosting = false;
    m_name = name;
    // A nonzero id makes this link count as a member: it receives outgoing data and pings and
    // falls under silenceMs instead of handshakeMs.
    link->id = m_hostId;
    link->heardMs = link->sentMs = link->openedMs = sock::MonotonicMs();
    m_links.push_back(std::move(link));
    {
        std::lock_guard lock(m_lock);
        // Set before the thread's first pass, so LinkedMembers() does not report 0 meanwhile. A
        // joiner has one link, to the host, however many are playing.
        m_members = 1;
        m_lost = false;
    }
    Start();
    return m_localId;
}

// Also marks the session as started: from here on hellos are refused and probes go unanswered,
// until Host() or Close() resets the flag.
void CSocketTransport::SetMaxPlayers(int32_t count)
{
    std::lock_guard lock(m_lock);
    m_maxPlayers = std::clamp(count, 1, kMaxMembers);
    m_started = true;
}

void CSocketTransport::Close()
{
    // The thread must have ended before the links are touched. Wake() cuts its poll short. The I/O
    // thread itself must not call this, as it cannot join itself.
    if (m_thread.joinable()) {
        m_stop = true;
        m_wake.Wake();
        m_thread.join();
    }
    for (auto& link : m_links) {
        if (link->fd >= 0 && !link->gone) {
            // A last goodbye, written at once and not waited for.
            const std::vector<uint8_t> bye = EncodeFrame(kBye, m_localId, 0, {});
            // Appended behind what is still unsent, so that a frame already partly written is
            // completed before the goodbye.
            link->unsent.insert(link->unsent.end(), bye.begin(), bye.end());
            sock::Send(link->fd, link->unsent);
        }
        sock::Close(link->fd);
    }
    m_links.clear();
    sock::Close(m_listenFd);
    sock::Close(m_udpFd);
    m_listenFd = m_udpFd = -1;
    m_stop = false;
    m_bHosting = false;
    m_localId = m_hostId = 0;
    m_port = 0;
    std::lock_guard lock(m_lock);
    // Messages not yet received or sent are discarded with the session.
    m_inbox.clear();
    m_outbox.clear();
    m_members = 0;
    m_started = false;
    m_lost = false;
}

// False means that the link to the host is lost. True does not promise delivery. The message is
// copied, so the caller may reuse its buffer, and it does not come back to the sender's own inbox.
bool CSocketTransport::SendToAll(uint32_t, std::span<const uint8_t> message)
{
    if (message.size() > kMaxMessage)
        return true;  // no peer could take it; callers keep within the bound
    {
        std::lock_guard lock(m_lock);
        if (m_lost)
            return false;
        if (!m_thread.joinable())
            return true;  // no session yet: no one to send to
        m_outbox.emplace_back(message.begin(), message.end());
    }
    m_wake.Wake();
    return true;
}

// Gives entries in the order they were delivered; when there is none, out is left alone.
bool CSocketTransport::Receive(NetQueueEntry& out)
{
    std::lock_guard lock(m_lock);
    if (m_inbox.empty())
        return false;
    out = m_inbox.front();
    m_inbox.pop_front();
    return true;
}

int32_t CSocketTransport::LinkedMembers() const
{
    std::lock_guard lock(m_lock);
    return m_members;
}

// Counts links whose hello was accepted. The host is not among them, hence the + 1 where the
// result is compared with m_maxPlayers.
int32_t CSocketTransport::MemberCountLocked() const
{
    int32_t n = 0;
    for (const auto& link : m_links)
        n += link->id != 0 && !link->gone;
    return n;
}

// No thread may be running here: assigning to a joinable std::thread ends the program. Host() and
// Join() call Close() first for this reason.
void CSocketTransport::Start()
{
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

// Those frames are taken before the first poll, because the socket need not become readable again
// for bytes that were already read.
void CSocketTransport::Run()
{
    // Frames that came with a joiner's welcome.
    for (auto& link : m_links)
        TakeFrames(*link);
    while (!m_stop)
        Step();
}

// One pass of the I/O thread: wait for a socket or a send, move the bytes,
// then keep the links alive and drop the silent ones.
void CSocketTransport::Step()
{
    std::vector<sock::PollEntry> entries;
    entries.push_back({m_wake.readFd});
    if (m_listenFd >= 0)
        entries.push_back({m_listenFd});
    if (m_udpFd >= 0)
        entries.push_back({m_udpFd});
    // Entry firstLink + i belongs to m_links[i]. That holds through the pass because links are
    // only appended until the erase at its end.
    const size_t firstLink = entries.size();
    for (const auto& link : m_links)
        entries.push_back({link->fd, !link->unsent.empty()});
    sock::Poll(entries, 50);
    if (m_stop)
        return;
    // Drained before the outbox is taken. The other way round, a message queued in between would
    // lose its wake-up and could wait for the next timeout.
    m_wake.Drain();
    TakeOutbox();
    // With a listener present, its entry always directly follows the wake entry.
    if (m_listenFd >= 0 && entries[1].readable)
        AcceptLinks();
    if (m_udpFd >= 0)
        AnswerProbes();
    // Counted from the entries, as AcceptLinks() may just have added links that were not polled.
    // They are read in the next pass.
    const size_t linkCount = entries.size() - firstLink;
    for (size_t i = 0; i < linkCount && i < m_links.size(); ++i) {
        Link& link = *m_links[i];
        // A link can have been dropped earlier in this same loop, when relaying to it overflowed
        // its unsent bytes.
        if (!link.gone && entries[firstLink + i].readable)
            ReadLink(link);
    }
    // Tried without asking the poll result, so that answers queued during this pass leave at once.
    for (auto& link : m_links)
        if (!link->gone && !link->unsent.empty())
            WriteLink(*link);
    CheckTimers();
    std::erase_if(m_links, [](const std::unique_ptr<Link>& link) { return link->gone; });
    std::lock_guard lock(m_lock);
    m_members = MemberCountLocked();
}

void CSocketTransport::TakeOutbox()
{
    std::deque<std::vector<uint8_t>> outbox;
    {
        std::lock_guard lock(m_lock);
        // Swapping keeps the lock short and frees it before sending: ToMembers() may drop a slow
        // link, and Drop() takes m_lock itself.
        outbox.swap(m_outbox);
    }
    for (const std::vector<uint8_t>& message : outbox)
        ToMembers(nullptr, kData, m_localId, message);
}

void CSocketTransport::AcceptLinks()
{
    for (;;) {
        const int fd = sock::TcpAccept(m_listenFd);
        if (fd < 0)
            return;
        const size_t pending = size_t(std::count_if(m_links.begin(), m_links.end(),
                                                    [](const auto& link) { return link->id == 0; }));
        if (pending >= kMaxPendingLinks) {
            sock::Close(fd);
            continue;
        }
        auto link = std::make_unique<Link>();
        link->fd = fd;
        // The handshake limit is measured from heardMs, so it must start at the moment of
        // accepting.
        link->heardMs = link->sentMs = link->openedMs = sock::MonotonicMs();
        m_links.push_back(std::move(link));
    }
}

void CSocketTransport::AnswerProbes()
{
    uint8_t bytes[256];
    sock::Endpoint from;
    for (int64_t n; (n = sock::RecvFrom(m_udpFd, bytes, from)) >= 0;) {
        // A count above the buffer's size would make the span below run past its end.
        if (size_t(n) > sizeof bytes)
            continue;
        const std::optional<Probe> probe = DecodeProbe({bytes, size_t(n)});
        if (!probe)
            continue;
        Answer answer;
        {
            std::lock_guard lock(m_lock);
            // The + 1 is the host. With a limit of 4, three members make 4 and the probe goes
            // unanswered.
            const int32_t players = MemberCountLocked() + 1;
            if (m_started || players >= m_maxPlayers)
                continue;  // a full or started session keeps quiet
            answer.players = uint32_t(players);
            answer.maxPlayers = uint32_t(m_maxPlayers);
        }
        // Echoed so that the searcher can tell answers to its own probes from others.
        answer.nonce = probe->nonce;
        answer.instance = m_instance;
        answer.port = m_port;
        answer.name = m_name;
        sock::SendTo(m_udpFd, from, EncodeAnswer(answer));
    }
}

void CSocketTransport::ReadLink(Link& link)
{
    uint8_t bytes[4096];
    for (;;) {
        const int64_t n = sock::Recv(link.fd, bytes);
        if (n < 0) {
            // What came before the link closed is still delivered first.
            TakeFrames(link);
            Drop(link);
            return;
        }
        if (n == 0)
            break;
        // Any bytes count as a sign of life, even part of a frame.
        link.heardMs = sock::MonotonicMs();
        link.reader.Feed({bytes, size_t(n)});
        // A read that did not fill the buffer is taken as the end of the waiting bytes, which
        // saves another call.
        if (size_t(n) < sizeof bytes)
            break;
    }
    TakeFrames(link);
}

void CSocketTransport::TakeFrames(Link& link)
{
    Frame frame;
    // Handling a frame can drop or refuse the link. Either ends the loop, so later frames of a
    // refused joiner are ignored.
    while (!link.gone && !link.closeWhenSent) {
        const FrameReader::Result r = link.reader.Next(frame);
        if (r == FrameReader::kNone)
            return;
        if (r == FrameReader::kBad) {
            Drop(link);
            return;
        }
        if (m_bHosting)
            OnHostFrame(link, frame);
        else
            OnMemberFrame(link, frame);
    }
}

// At the host: a pending link may only say hello; a member sends data under
// its own id, pings and goodbyes. Anything else drops it.
void CSocketTransport::OnHostFrame(Link& link, Frame& frame)
{
    if (link.id == 0) {
        if (frame.type == kHello)
            OnHello(link, frame);
        else
            Drop(link);
        return;
    }
    switch (frame.type) {
    case kData:
        // The sender id in a frame must be the link's own, so a member cannot speak for another.
        if (frame.from != link.id) {
            Drop(link);
            return;
        }
        Deliver(link.id, frame.payload);
        // The sender is left out, as it already has its message.
        ToMembers(&link, kData, link.id, frame.payload);
        return;
    case kPing:
        return;
    // A goodbye ends here too: dropping the link is what tells the others that the member left.
    default:
        Drop(link);
        return;
    }
}

void CSocketTransport::OnHello(Link& link, const Frame& frame)
{
    const std::optional<Hello> hello = DecodeHello(frame.payload);
    uint32_t refusal = 0;
    {
        std::lock_guard lock(m_lock);
        // The order decides which reason is reported: a hello that cannot be decoded comes before
        // a started session, and that before a full one.
        if (!hello)
            refusal = kRefusedOther;
        else if (m_started)
            refusal = kRefusedStarted;
        else if (MemberCountLocked() + 1 >= m_maxPlayers)
            refusal = kRefusedFull;
    }
    if (refusal) {
        ByteWriter reason;
        reason.U32(refusal);
        Queue(link, kRefuse, m_localId, reason.Data());
        // The link keeps id 0, so no member traffic reaches it, and WriteLink() closes it once the
        // reason has been sent.
        link.closeWhenSent = true;
        return;
    }
    Welcome welcome;
    welcome.id = m_nextId++;
    welcome.sessionName = m_name;
    welcome.members.push_back({m_localId, m_name});
    for (const auto& other : m_links)
        if (other->id != 0 && !other->gone)
            welcome.members.push_back({other->id, other->name});
    // Set only after the list is built, which keeps the joiner out of its own list. From here the
    // link counts as a member.
    link.id = welcome.id;
    link.name = hello->name;
    // Must be the first frame on this link, because Join() gives up on anything but a welcome or a
    // refusal.
    Queue(link, kWelcome, m_localId, EncodeWelcome(welcome));
    ToMembers(&link, kCreated, m_localId, EncodeMember({link.id, link.name}));
    PushSystem(kSysCreatePlayer, link.id, link.name);
}

// At a member: everything comes from the host.
void CSocketTransport::OnMemberFrame(Link& link, const Frame& frame)
{
    switch (frame.type) {
    case kData:
        // Sender 0 marks system messages in the inbox, so data claiming it would be mistaken for
        // one. The member's own id would be an echo.
        if (frame.from == 0 || frame.from == m_localId)
            break;
        Deliver(frame.from, frame.payload);
        return;
    case kCreated:
    case kDestroyed:
        if (const std::optional<Member> member = DecodeMember(frame.payload)) {
            PushSystem(frame.type == kCreated ? kSysCreatePlayer : kSysDestroyPlayer, member->id, member->name);
            return;
        }
        break;
    case kPing:
        return;
    // The host's goodbye lands here, and the drop below reports the session as lost.
    default:
        break;
    }
    Drop(link);
}

void CSocketTransport::WriteLink(Link& link)
{
    const int64_t n = sock::Send(link.fd, link.unsent);
    if (n < 0) {
        Drop(link);
        return;
    }
    link.unsent.erase(link.unsent.begin(), link.unsent.begin() + n);
    if (link.unsent.empty() && link.closeWhenSent) {
        // Closed without Drop(): a refused joiner was never announced, so there is no one to tell.
        sock::Close(link.fd);
        link.fd = -1;
        link.gone = true;
    }
}

void CSocketTransport::CheckTimers()
{
    const uint64_t now = sock::MonotonicMs();
    for (auto& link : m_links) {
        if (link->gone)
            continue;
        // A link still waiting for its hello gets the handshake limit, an accepted one the silence
        // limit.
        const uint32_t limit = link->id == 0 ? g_netTimers.handshakeMs : g_netTimers.silenceMs;
        if (now - link->heardMs >= limit) {
            Drop(*link);
            continue;
        }
        // Any queued frame postpones the ping. keepAliveMs has to be shorter than the peer's
        // silenceMs, or an idle link would be dropped between pings.
        if (link->id != 0 && now - link->sentMs >= g_netTimers.keepAliveMs)
            Queue(*link, kPing, m_localId, {});
    }
}

// Only appends; WriteLink() does the sending. The link may be gone on return, since passing
// kMaxUnsent (1048576 bytes) drops it.
void CSocketTransport::Queue(Link& link, uint8_t type, uint32_t from, std::span<const uint8_t> payload)
{
    if (link.gone)
        return;
    const std::vector<uint8_t> frame = EncodeFrame(type, from, 0, payload);
    link.unsent.insert(link.unsent.end(), frame.begin(), frame.end());
    link.sentMs = sock::MonotonicMs();
    if (link.unsent.size() > kMaxUnsent)
        Drop(link);
}

void CSocketTransport::ToMembers(const Link* except, uint8_t type, uint32_t from, std::span<const uint8_t> payload)
{
    // Links with id 0 are skipped, so joiners hear nothing of the session before their welcome.
    for (auto& link : m_links)
        if (link.get() != except && link->id != 0 && !link->gone)
            Queue(*link, type, from, payload);
}

// A link ends: at the host a member leaves (the others hear of it after his
// last message); at a member the session is lost.
void CSocketTransport::Drop(Link& link)
{
    if (link.gone)
        return;
    // Set before the others are told. Telling them can drop another slow link and lead back here,
    // and the flag ends that recursion.
    link.gone = true;
    sock::Close(link.fd);
    link.fd = -1;
    if (link.id == 0)
        return;
    if (m_bHosting) {
        ToMembers(&link, kDestroyed, m_localId, EncodeMember({link.id, link.name}));
        PushSystem(kSysDestroyPlayer, link.id, link.name);
    } else {
        // Pushed before the lock is taken, because Deliver() takes it as well. The notice is
        // therefore in the inbox before SendToAll() starts to return false.
        PushSystem(kSysSessionLost, link.id, link.name);
        std::lock_guard lock(m_lock);
        m_lost = true;
    }
}

void CSocketTransport::PushSystem(uint32_t type, uint32_t id, const std::string& name)
{
    // Sender 0 sets these entries apart from messages of members, whose ids are not 0.
    Deliver(0, EncodeSystem({type, id, name}));
}

void CSocketTransport::Deliver(uint32_t sender, std::span<const uint8_t> message)
{
    NetQueueEntry entry;
    entry.sender = sender;
    entry.receiver = m_localId;
    // A message longer than the entry's buffer is cut to fit.
    entry.size = uint32_t(std::min(message.size(), sizeof entry.data));
    std::copy_n(message.begin(), entry.size, entry.data);
    std::lock_guard lock(m_lock);
    m_inbox.push_back(entry);
}

// --- the search ------------------------------------------------------------------

namespace {

// A session not heard from for this long has gone, filled up or started.
constexpr uint64_t kForgetMs = 1500;

}  // namespace

std::vector<uint32_t> BroadcastTargets()
{
    std::vector<uint32_t> targets;
    // When the variable is set it replaces the interfaces altogether; text that is not an address
    // leaves only loopback.
    if (const std::optional<std::string> text = sock::EnvText("ZOV_NET_BROADCAST")) {
        if (const std::optional<uint32_t> ip = sock::ParseIpv4(*text))
            targets.push_back(*ip);
    } else {
        for (const sock::Interface& i : sock::Ipv4Interfaces())
            if (!i.loopback && i.broadcast != 0)
                targets.push_back(i.broadcast);
    }
    // Loopback is always included, so a host on the same machine can be found.
    targets.push_back(sock::kLoopback);
    // Sorted first because std::unique removes only neighbouring duplicates, such as loopback
    // given by the variable as well.
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    return targets;
}

CSessionSearch::CSessionSearch(std::vector<uint32_t> targets) : m_targets(std::move(targets))
{
    m_fd = sock::UdpOpen(0);
    // One nonce serves the whole life of the search, so a late answer to an earlier probe still
    // counts.
    m_nonce = FreshToken();
}

CSessionSearch::~CSessionSearch() { sock::Close(m_fd); }

void CSessionSearch::Probe()
{
    if (m_fd < 0)
        return;
    const std::vector<uint8_t> probe = EncodeProbe({m_nonce});
    const uint16_t base = NetBasePort();
    // A host may have settled on any of the four ports, so each address gets four packets: two
    // targets make eight. Answers are not awaited here but picked up by Collect().
    for (uint32_t ip : m_targets)
        for (int32_t k = 0; k < kPortsTried; ++k)
            sock::SendTo(m_fd, {ip, uint16_t(base + k)}, probe);
}

void CSessionSearch::Collect()
{
    // Read once for the whole call, so an entry refreshed below has age 0 in the final erase.
    const uint64_t now = sock::MonotonicMs();
    if (m_fd >= 0) {
        uint8_t bytes[512];
        sock::Endpoint from;
        for (int64_t n; (n = sock::RecvFrom(m_fd, bytes, from)) >= 0;) {
            if (size_t(n) > sizeof bytes)
                continue;
            const std::optional<Answer> answer = DecodeAnswer({bytes, size_t(n)});
            if (!answer || answer->nonce != m_nonce)
                continue;
            // Matched by instance and not by address, since one host can answer through several
            // targets, such as broadcast and loopback.
            auto known = std::find_if(m_found.begin(), m_found.end(),
                                      [&](const NetFoundSession& s) { return s.instance == answer->instance; });
            if (known == m_found.end()) {
                m_found.push_back({});
                // push_back() can move the elements, so the iterator is taken anew. Address and
                // port stay those of the first answer; name and counts are refreshed by later
                // ones.
                known = m_found.end() - 1;
                known->ip = from.ip;
                known->port = answer->port;
                known->instance = answer->instance;
            }
            known->name = answer->name;
            known->players = answer->players;
            known->maxPlayers = answer->maxPlayers;
            known->heardMs = now;
        }
    }
    // An entry lasts through 1500 ms of silence and goes at 1501, so Probe() must be repeated more
    // often than that to keep a session listed.
    std::erase_if(m_found, [now](const NetFoundSession& s) { return now - s.heardMs > kForgetMs; });
}
