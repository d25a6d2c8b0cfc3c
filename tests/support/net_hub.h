// Several machines of one session for tests: each member is a transport;
// what one sends reaches every other member. Receiving interleaves the
// senders by a seeded draw (messages of one sender keep their order), and a
// member can be cut off: the others hear that he left after his last
// message, and his own sends fail from then on.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>

#include "net/net_session.h"

namespace net_test {

class NetHub {
public:
    explicit NetHub(uint32_t seed = 1) : m_random(seed) {}

    // The transport of member `id` (made on first use).
    NetTransport& Member(uint32_t id);
    // Makes g_netSession member `id`'s machine: its transport and local id.
    void Become(uint32_t id);
    // Member `id` joins: every other member gets "created" with his name.
    void Announce(uint32_t id, const std::string& name);
    // A message from member `from` (a scripted machine) to all others.
    void Send(uint32_t from, const NetQueueEntry& message);
    // Member `id`'s link breaks.
    void Cut(uint32_t id);
    // Messages still waiting for member `id`.
    size_t Waiting(uint32_t id) const;

private:
    struct Link : NetTransport {
        NetHub* hub = nullptr;
        uint32_t id = 0;
        bool cut = false;
        std::map<uint32_t, std::deque<NetQueueEntry>> from;  // by sender (system: by whom it tells of)
        bool SendToAll(uint32_t sender, std::span<const uint8_t> message) override;
        bool Receive(NetQueueEntry& out) override;
    };
    void Deliver(uint32_t sender, uint32_t channel, std::span<const uint8_t> message, uint32_t except);

    std::map<uint32_t, std::unique_ptr<Link>> m_links;
    std::mt19937 m_random;
};

}  // namespace net_test
