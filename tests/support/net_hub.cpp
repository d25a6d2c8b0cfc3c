/*
 * Messages pass through one queue per channel in each member's link: Deliver copies a message into
 * the links that exist at that moment, and Receive takes from the receiver's own queues. A member
 * must therefore be made before anything is sent that it should get. The links share one
 * generator, so the order of Receive calls across members also shapes the interleaving.
 */
#include "tests/support/net_hub.h"

#include <algorithm>
#include <vector>

#include "net/net_wire.h"

namespace net_test {

NetTransport& NetHub::Member(uint32_t id)
{
    std::unique_ptr<Link>& link = m_links[id];
    if (!link) {
        link = std::make_unique<Link>();
        link->hub = this;
        link->id = id;
    }
    return *link;
}

void NetHub::Become(uint32_t id)
{
    // The hub keeps ownership, so it must outlive the session's use of this pointer.
    g_netSession.m_pPlay3A = &Member(id);
    g_netSession.m_dpidLocal = id;
}

void NetHub::Announce(uint32_t id, const std::string& name)
{
    Member(id);
    // Queued on his own channel, though the sender is 0, so nobody receives his later messages
    // before this notice.
    Deliver(0, id, netwire::EncodeSystem({netwire::kSysCreatePlayer, id, name}), id);
}

void NetHub::Send(uint32_t from, const NetQueueEntry& message)
{
    Member(from).SendToAll(from, {message.data, message.size});
}

void NetHub::Cut(uint32_t id)
{
    Link& link = static_cast<Link&>(Member(id));
    if (link.cut)
        return;
    link.cut = true;
    Deliver(0, id, netwire::EncodeSystem({netwire::kSysDestroyPlayer, id, ""}), id);
    NetQueueEntry lost;
    const std::vector<uint8_t> bytes = netwire::EncodeSystem({netwire::kSysSessionLost, 0, ""});
    std::copy(bytes.begin(), bytes.end(), lost.data);
    lost.size = uint32_t(bytes.size());
    // Pushed directly because Deliver skips cut links; messages already queued stay receivable and
    // may be drawn after it.
    link.from[0].push_back(lost);
}

size_t NetHub::Waiting(uint32_t id) const
{
    const auto it = m_links.find(id);
    size_t n = 0;
    if (it != m_links.end())
        for (const auto& [sender, queue] : it->second->from)
            n += queue.size();
    return n;
}

void NetHub::Deliver(uint32_t sender, uint32_t channel, std::span<const uint8_t> message, uint32_t except)
{
    NetQueueEntry entry;
    entry.sender = sender;
    entry.size = uint32_t(std::min(message.size(), sizeof entry.data));
    std::copy_n(message.begin(), entry.size, entry.data);
    for (auto& [id, link] : m_links) {
        if (id == except || link->cut)
            continue;
        entry.receiver = id;
        link->from[channel].push_back(entry);
    }
}

bool NetHub::Link::SendToAll(uint32_t sender, std::span<const uint8_t> message)
{
    if (cut)
        return false;
    hub->Deliver(sender, sender, message, id);
    return true;
}

bool NetHub::Link::Receive(NetQueueEntry& out)
{
    std::vector<std::deque<NetQueueEntry>*> ready;
    for (auto& [sender, queue] : from)
        if (!queue.empty())
            ready.push_back(&queue);
    if (ready.empty())
        return false;
    // Picks among queues, not messages: with 3 and 1 waiting, each sender has an even chance.
    std::uniform_int_distribution<size_t> pick(0, ready.size() - 1);
    std::deque<NetQueueEntry>& queue = *ready[pick(hub->m_random)];
    out = queue.front();
    queue.pop_front();
    return true;
}

}  // namespace net_test
