// What crosses the wire: the transport's frames, its handshake and search
// packets, the session's own (system) messages and the shape of each game
// message. Every decoder takes raw bytes and refuses what does not fit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/tag.h"

namespace netwire {

// The application identifier every session of this game carries, as its
// sixteen bytes.
extern const std::array<uint8_t, 16> kGameGuid;
inline constexpr uint32_t kVersion = 1;
inline constexpr uint16_t kDefaultPort = 28700;
inline constexpr int32_t kPortsTried = 4;  // a host takes the first free of P..P+3

// The largest game message (the receive buffer of the queue).
inline constexpr size_t kMaxMessage = 1024;
inline constexpr size_t kMaxName = 30;     // player and session names, in bytes
inline constexpr size_t kMaxAddress = 15;  // "255.255.255.255"
inline constexpr int32_t kMaxMembers = 4;
inline constexpr int32_t kMaxPathPoints = 16;

// --- frames: {u32 length, u8 type, u32 from, u32 to, payload} ----------------------
// The length counts everything after itself: 9 + the payload.
enum FrameType : uint8_t {
    kHello = 1,      // joiner -> host: GUID, version, name
    kWelcome = 2,    // host -> joiner: its id, the session's name, the members
    kRefuse = 3,     // host -> joiner: reason
    kData = 4,       // a game message from `from` to all
    kCreated = 5,    // host -> members: id, name of a new member
    kDestroyed = 6,  // host -> members: id of a member gone
    kBye = 7,        // either side, leaving
    kPing = 8,       // keep-alive
};
inline constexpr size_t kFrameHeader = 13;

enum RefuseReason : uint32_t { kRefusedOther = 1, kRefusedFull = 2, kRefusedStarted = 3 };

struct Frame {
    uint8_t type = 0;
    uint32_t from = 0;
    uint32_t to = 0;
    std::vector<uint8_t> payload;
};

std::vector<uint8_t> EncodeFrame(uint8_t type, uint32_t from, uint32_t to, std::span<const uint8_t> payload);

// Cuts a byte stream into frames. A length beyond the largest frame, or an
// unknown type, is an error that ends the stream.
class FrameReader {
public:
    void Feed(std::span<const uint8_t> bytes);
    enum Result { kNone, kFrame, kBad };
    Result Next(Frame& out);
    size_t Buffered() const { return m_buffer.size() - m_start; }

private:
    std::vector<uint8_t> m_buffer;
    size_t m_start = 0;
    bool m_bad = false;
};

struct Member {
    uint32_t id = 0;
    std::string name;
};

struct Hello {
    std::string name;
};
std::vector<uint8_t> EncodeHello(const Hello& hello);
// Nothing when the bytes are not this game's hello (another GUID or version).
std::optional<Hello> DecodeHello(std::span<const uint8_t> payload);

struct Welcome {
    uint32_t id = 0;
    std::string sessionName;
    std::vector<Member> members;  // every member before the joiner, host first
};
std::vector<uint8_t> EncodeWelcome(const Welcome& welcome);
std::optional<Welcome> DecodeWelcome(std::span<const uint8_t> payload);

std::vector<uint8_t> EncodeMember(const Member& member);
std::optional<Member> DecodeMember(std::span<const uint8_t> payload);

// --- the search over UDP -------------------------------------------------------------
struct Probe {
    uint32_t nonce = 0;
};
std::vector<uint8_t> EncodeProbe(const Probe& probe);
std::optional<Probe> DecodeProbe(std::span<const uint8_t> bytes);

struct Answer {
    uint32_t nonce = 0;
    uint32_t instance = 0;  // the hosting session's token: one answer a host
    uint16_t port = 0;  // the session's TCP port
    uint32_t players = 0;
    uint32_t maxPlayers = 0;
    std::string name;
};
std::vector<uint8_t> EncodeAnswer(const Answer& answer);
std::optional<Answer> DecodeAnswer(std::span<const uint8_t> bytes);

// --- the session's own messages (queue entries of sender 0) ----------------------
enum SystemType : uint32_t {
    kSysCreatePlayer = 0x0003,
    kSysDestroyPlayer = 0x0005,
    kSysSessionLost = 0x0031,  // the link to the host is gone (id: the host's)
};
struct SystemMessage {
    uint32_t type = 0;
    uint32_t id = 0;
    std::string name;
};
std::vector<uint8_t> EncodeSystem(const SystemMessage& message);
std::optional<SystemMessage> DecodeSystem(std::span<const uint8_t> bytes);

// --- game messages -----------------------------------------------------------------
// True when the message is a Tag this game sends or decodes, of its exact size
// and with its counts, lengths and ranges in bounds.
bool IsWellFormedMessage(std::span<const uint8_t> message);

}  // namespace netwire
