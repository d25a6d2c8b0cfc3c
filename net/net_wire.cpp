/*
 * Encodes the handshake, search and system structures to bytes and decodes them again, cuts a TCP
 * stream into frames, and checks the shape of game messages. An encoder appends fields in a fixed
 * order and its decoder must read them in that same order, so the two change together. Decoders
 * end in Finish(), which turns a failed read or leftover bytes into an empty result. FrameReader
 * alone keeps state between calls: bytes go in through Feed(), and Next() is then called until it
 * stops returning kFrame.
 */
#include "net/net_wire.h"

#include <algorithm>

#include "base/bytes.h"

namespace netwire {

// {791B5032-94C1-4FD6-9B8C-0451FD1DC55B} in its in-memory byte order.
const std::array<uint8_t, 16> kGameGuid = {0x32, 0x50, 0x1B, 0x79, 0xC1, 0x94, 0xD6, 0x4F,
                                           0x9B, 0x8C, 0x04, 0x51, 0xFD, 0x1D, 0xC5, 0x5B};

namespace {

constexpr uint32_t kProbeMagic = 0x504F565A;   // "ZVOP"
constexpr uint32_t kAnswerMagic = 0x414F565A;  // "ZVOA"
// The largest value of the length field, 9 + 1024 = 1033, which makes the largest frame 1037 bytes
// with the length itself.
constexpr size_t kMaxFrameLength = 9 + kMaxMessage;

// A length-prefixed text of at most `limit` bytes; fails the reader otherwise.
std::string BoundedString(ByteReader& in, size_t limit)
{
    const uint32_t length = in.U32();
    // The limit is tested before any text is taken. Failing the reader lets a caller read several
    // fields in a row and test the outcome once at the end.
    if (in.Failed() || length > limit) {
        in.Fail();
        return {};
    }
    return in.Bytes(length);
}

bool ReadGuid(ByteReader& in)
{
    std::array<uint8_t, 16> guid{};
    // The comparison runs only after all sixteen bytes were read.
    return in.Read(guid.data(), guid.size()) && guid == kGameGuid;
}

// Requires that the whole value has been read: one byte left over refuses it just as a short input
// does.
template <typename T>
std::optional<T> Finish(const ByteReader& in, T value)
{
    if (!in.Ok() || in.Remaining() != 0)
        return std::nullopt;
    return value;
}

}  // namespace

std::vector<uint8_t> EncodeFrame(uint8_t type, uint32_t from, uint32_t to, std::span<const uint8_t> payload)
{
    ByteWriter w;
    // 9 is type (1) + from (4) + to (4). A ping without payload has length 9 and takes 13 bytes.
    // The payload must stay within kMaxMessage, or the receiving FrameReader ends the stream.
    w.U32(uint32_t(9 + payload.size()));
    w.U8(type);
    w.U32(from);
    w.U32(to);
    w.Bytes(payload);
    return w.Data();
}

void FrameReader::Feed(std::span<const uint8_t> bytes)
{
    // When everything fed so far has been consumed, the buffer restarts at its front, which costs
    // no move of bytes.
    if (m_start > 0 && m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
}

// Yields one frame a call. kNone leaves the position alone, so a partial frame is tried again from
// its length after the next Feed(). kBad is final: m_bad is never cleared.
FrameReader::Result FrameReader::Next(Frame& out)
{
    if (m_bad)
        return kBad;
    if (Buffered() < 4)
        return kNone;
    ByteReader in(std::span<const uint8_t>(m_buffer).subspan(m_start));
    const uint32_t length = in.U32();
    // Tested before the body has arrived, so a length such as 1034 ends the stream at once instead
    // of letting the buffer grow towards it.
    if (length < 9 || length > kMaxFrameLength) {
        m_bad = true;
        return kBad;
    }
    if (Buffered() < 4 + size_t(length))
        return kNone;
    out.type = in.U8();
    out.from = in.U32();
    out.to = in.U32();
    const uint8_t* payload = m_buffer.data() + m_start + kFrameHeader;
    // A copy, because the buffer may be erased below or reallocated by the next Feed().
    out.payload.assign(payload, payload + (length - 9));
    if (out.type < kHello || out.type > kPing) {
        m_bad = true;
        return kBad;
    }
    m_start += 4 + size_t(length);
    // Consumed bytes are erased only once more than 65536 have gathered, so that the remaining
    // bytes are not moved for each small frame.
    if (m_start > 64 * 1024) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + ptrdiff_t(m_start));
        m_start = 0;
    }
    return kFrame;
}

std::vector<uint8_t> EncodeHello(const Hello& hello)
{
    ByteWriter w;
    w.Bytes(std::span<const uint8_t>(kGameGuid));
    w.U32(kVersion);
    // Cut to the decoder's own limit: a longer name arrives shortened instead of having the whole
    // hello refused.
    w.LenString(hello.name.substr(0, kMaxName));
    return w.Data();
}

std::optional<Hello> DecodeHello(std::span<const uint8_t> payload)
{
    ByteReader in(payload);
    // The operands run left to right, in wire order, and a foreign GUID stops the reading before
    // the version.
    if (!ReadGuid(in) || in.U32() != kVersion)
        return std::nullopt;
    Hello hello;
    hello.name = BoundedString(in, kMaxName);
    return Finish(in, hello);
}

std::vector<uint8_t> EncodeMember(const Member& member)
{
    ByteWriter w;
    w.U32(member.id);
    w.LenString(member.name.substr(0, kMaxName));
    return w.Data();
}

namespace {

// Reads one member and leaves the reader just behind it, so DecodeWelcome() can call it in a loop.
// Leftover bytes are the caller's concern. Id 0 is refused, as it stands for no member.
std::optional<Member> ReadMember(ByteReader& in)
{
    Member member;
    member.id = in.U32();
    member.name = BoundedString(in, kMaxName);
    if (!in.Ok() || member.id == 0)
        return std::nullopt;
    return member;
}

}  // namespace

std::optional<Member> DecodeMember(std::span<const uint8_t> payload)
{
    ByteReader in(payload);
    const std::optional<Member> member = ReadMember(in);
    if (!member)
        return std::nullopt;
    return Finish(in, *member);
}

std::vector<uint8_t> EncodeWelcome(const Welcome& welcome)
{
    ByteWriter w;
    w.U32(welcome.id);
    w.LenString(welcome.sessionName.substr(0, kMaxName));
    w.U32(uint32_t(welcome.members.size()));
    for (const Member& m : welcome.members)
        w.Bytes(std::span<const uint8_t>(EncodeMember(m)));
    return w.Data();
}

std::optional<Welcome> DecodeWelcome(std::span<const uint8_t> payload)
{
    ByteReader in(payload);
    Welcome welcome;
    welcome.id = in.U32();
    welcome.sessionName = BoundedString(in, kMaxName);
    const uint32_t count = in.U32();
    // The count leaves out the joiner but includes the host, so with kMaxMembers at 4 it must be 1
    // to 3. It is checked before the loop relies on it.
    if (!in.Ok() || welcome.id == 0 || count == 0 || count >= uint32_t(kMaxMembers))
        return std::nullopt;
    for (uint32_t k = 0; k < count; ++k) {
        const std::optional<Member> member = ReadMember(in);
        if (!member)
            return std::nullopt;
        welcome.members.push_back(*member);
    }
    return Finish(in, welcome);
}

std::vector<uint8_t> EncodeProbe(const Probe& probe)
{
    ByteWriter w;
    w.U32(kProbeMagic);
    w.U32(kVersion);
    w.Bytes(std::span<const uint8_t>(kGameGuid));
    w.U32(probe.nonce);
    return w.Data();
}

std::optional<Probe> DecodeProbe(std::span<const uint8_t> bytes)
{
    ByteReader in(bytes);
    // These reads must keep the order of EncodeProbe(): magic, version, GUID.
    if (in.U32() != kProbeMagic || in.U32() != kVersion || !ReadGuid(in))
        return std::nullopt;
    Probe probe;
    probe.nonce = in.U32();
    return Finish(in, probe);
}

std::vector<uint8_t> EncodeAnswer(const Answer& answer)
{
    ByteWriter w;
    w.U32(kAnswerMagic);
    w.U32(kVersion);
    w.Bytes(std::span<const uint8_t>(kGameGuid));
    w.U32(answer.nonce);
    w.U32(answer.instance);
    w.U32(answer.port);
    w.U32(answer.players);
    w.U32(answer.maxPlayers);
    w.LenString(answer.name.substr(0, kMaxName));
    return w.Data();
}

std::optional<Answer> DecodeAnswer(std::span<const uint8_t> bytes)
{
    ByteReader in(bytes);
    if (in.U32() != kAnswerMagic || in.U32() != kVersion || !ReadGuid(in))
        return std::nullopt;
    Answer answer;
    answer.nonce = in.U32();
    answer.instance = in.U32();
    // Read at full width, since narrowing first would hide a bad value: 0x10050 would become port
    // 0x50.
    const uint32_t port = in.U32();
    answer.players = in.U32();
    answer.maxPlayers = in.U32();
    answer.name = BoundedString(in, kMaxName);
    if (port == 0 || port > 0xFFFF || answer.maxPlayers > uint32_t(kMaxMembers))
        return std::nullopt;
    answer.port = uint16_t(port);
    return Finish(in, answer);
}

std::vector<uint8_t> EncodeSystem(const SystemMessage& message)
{
    ByteWriter w;
    w.U32(message.type);
    w.U32(message.id);
    w.LenString(message.name.substr(0, kMaxName));
    return w.Data();
}

std::optional<SystemMessage> DecodeSystem(std::span<const uint8_t> bytes)
{
    ByteReader in(bytes);
    SystemMessage message;
    // The type is not compared with SystemType, so the caller has to cope with other values.
    message.type = in.U32();
    message.id = in.U32();
    message.name = BoundedString(in, kMaxName);
    return Finish(in, message);
}

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The variable-sized messages: their counts and lengths, then nothing left.
bool WellFormedJoin(ByteReader& in)
{
    // The texts are read only to check their lengths and move the reader on; their contents are
    // discarded.
    BoundedString(in, kMaxName);
    BoundedString(in, kMaxAddress);
    return in.Ok();
}

bool WellFormedList(ByteReader& in)
{
    const uint32_t n = in.U32();
    // An empty list passes and so does one of four entries; five are refused before the loop
    // starts.
    if (in.Failed() || n > uint32_t(kMaxMembers))
        return false;
    for (uint32_t k = 0; k < n && in.Ok(); ++k) {
        in.U32();  // id
        const int32_t lord = in.I32();
        BoundedString(in, kMaxName);
        BoundedString(in, kMaxAddress);
        const int32_t order = in.I32();
        // A value out of range fails the reader, which both stops the loop and makes the result
        // false.
        if (!InRange(lord, -1, 7) || !InRange(order, 0, 255))
            in.Fail();
    }
    return in.Ok();
}

bool WellFormedLordChoice(ByteReader& in)
{
    BoundedString(in, kMaxName);
    return in.Ok() && InRange(in.I32(), 0, 7);
}

bool WellFormedPath(ByteReader& in)
{
    const int32_t n = in.I32();
    // The range test comes before the cast below, where a negative count would become a huge size.
    // Each point takes 8 bytes: three points skip 24, for a message of 4 + 4 + 24 = 32.
    if (in.Failed() || !InRange(n, 0, kMaxPathPoints))
        return false;
    in.Skip(size_t(n) * 8);
    return in.Ok();
}

}  // namespace

bool IsWellFormedMessage(std::span<const uint8_t> message)
{
    if (message.size() < 4 || message.size() > kMaxMessage)
        return false;
    ByteReader in(message);
    const Tag tag = in.U32();
    // Messages of one fixed size.
    struct Fixed {
        Tag tag;
        size_t size;
    };
    // Sizes include the four bytes of the tag, so 4 means a tag with nothing after it.
    static constexpr Fixed kFixed[] = {
        {"開始"_tag, 4},  {"勝條"_tag, 8},  {"地圖"_tag, 8},  {"介面"_tag, 20}, {"選卡"_tag, 12},
        {"種子"_tag, 8},  {"作戰"_tag, 32}, {"戰OK"_tag, 52}, {"單挑"_tag, 16}, {"單OK"_tag, 20},
        {"戰卡"_tag, 16}, {"戰等"_tag, 4},  {"設向"_tag, 8},  {"行為"_tag, 12}, {"升級"_tag, 4},
        {"房屋"_tag, 4},  {"全升"_tag, 4},  {"全獲"_tag, 8},  {"加錢"_tag, 12},
    };
    for (const Fixed& f : kFixed) {
        if (f.tag != tag)
            continue;
        // A known tag of the wrong size is refused here and never reaches the variable-sized
        // checks.
        if (message.size() != f.size)
            return false;
        // The size check has already ensured that the four bytes of this number are there.
        if (tag == "勝條"_tag)
            return InRange(in.I32(), 0, 3);
        if (tag == "地圖"_tag)
            return InRange(in.I32(), 0, 5);
        return true;
    }
    // Stays false for a tag that no branch below knows, which refuses the message.
    bool ok = false;
    // Needs at least one byte after the tag; what the bytes are is not looked at.
    if (tag == "字串"_tag)
        return message.size() > 4;
    if (tag == "加入"_tag)
        ok = WellFormedJoin(in);
    else if (tag == "選態"_tag)
        ok = WellFormedList(in);
    else if (tag == "選主"_tag)
        ok = WellFormedLordChoice(in);
    else if (tag == "移動"_tag)
        ok = WellFormedPath(in);
    return ok && in.Remaining() == 0;
}

}  // namespace netwire
