/*
 * Two in-memory queues take the place of a network link: sending appends to one, receiving pops
 * the other from its front. Message and TextMessage build entries for a test to put in the
 * incoming queue, while Values and SentValues decode what was sent.
 */
#include "tests/support/fake_transport.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "base/bytes.h"

namespace net_test {

bool FakeTransport::SendToAll(uint32_t from, std::span<const uint8_t> message)
{
    // Copied because the span only borrows the caller's bytes.
    sent.emplace_back(from, std::vector<uint8_t>(message.begin(), message.end()));
    return true;
}

bool FakeTransport::Receive(NetQueueEntry& out)
{
    if (incoming.empty())
        return false;
    out = incoming.front();
    incoming.pop_front();
    return true;
}

namespace {

NetQueueEntry EntryOf(uint32_t sender, ByteWriter& w)
{
    NetQueueEntry e;
    e.sender = sender;
    // Bytes beyond the entry's fixed buffer are dropped, and the size counts only those kept.
    const size_t size = std::min(w.Size(), sizeof(e.data));
    std::copy_n(w.Data().begin(), size, e.data);
    e.size = uint32_t(size);
    return e;
}

}  // namespace

NetQueueEntry Message(uint32_t sender, Tag tag, std::initializer_list<int32_t> values)
{
    ByteWriter w;
    w.U32(tag);
    for (int32_t v : values)
        w.I32(v);
    return EntryOf(sender, w);
}

NetQueueEntry TextMessage(uint32_t sender, Tag tag, std::string_view payload)
{
    ByteWriter w;
    w.U32(tag);
    w.Bytes(payload);
    return EntryOf(sender, w);
}

std::vector<int32_t> Values(std::span<const uint8_t> message, Tag tag)
{
    ByteReader in(message);
    // A wrong tag fails the test, yet decoding goes on; 1 to 3 bytes left at the end are ignored.
    EXPECT_EQ(in.U32(), tag);
    std::vector<int32_t> values;
    while (in.Remaining() >= 4)
        values.push_back(in.I32());
    return values;
}

std::vector<std::vector<int32_t>> SentValues(const FakeTransport& transport, Tag tag)
{
    std::vector<std::vector<int32_t>> all;
    for (const auto& [from, bytes] : transport.sent)
        all.push_back(Values(bytes, tag));
    return all;
}

}  // namespace net_test
