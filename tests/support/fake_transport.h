// A network session's transport for tests: it records what this machine
// sends and hands out a scripted stream of the other machines' messages.
// Plug it in with g_netSession.m_pPlay3A = &transport.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/tag.h"
#include "net/net_session.h"

namespace net_test {

struct FakeTransport : NetTransport {
    bool SendToAll(uint32_t from, std::span<const uint8_t> message) override;
    bool Receive(NetQueueEntry& out) override;

    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> sent;  // sender id, message
    std::deque<NetQueueEntry> incoming;                           // oldest first
};

// A message of 32-bit values after its Tag, from `sender`.
NetQueueEntry Message(uint32_t sender, Tag tag, std::initializer_list<int32_t> values = {});
// A message of raw payload bytes after its Tag (size = 4 + the payload).
NetQueueEntry TextMessage(uint32_t sender, Tag tag, std::string_view payload);
// The 32-bit values of a sent message after its Tag, which must be `tag`.
std::vector<int32_t> Values(std::span<const uint8_t> message, Tag tag);
// The values of every message the transport sent, each of Tag `tag`.
std::vector<std::vector<int32_t>> SentValues(const FakeTransport& transport, Tag tag);

}  // namespace net_test
