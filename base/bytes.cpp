/*
 * Moves integers, floats and strings between memory and a little-endian byte layout that does not
 * depend on the host. On the reading side everything rests on Has, which also refuses once the
 * failed flag is set, so a caller may read a run of fields and test the flag at the end. The
 * writer appends to a growing vector; only PatchU32 goes back over earlier bytes.
 */
#include "base/bytes.h"

#include <bit>
#include <cstring>

#include "base/big5.h"

// --- ByteReader ----------------------------------------------------------------

// Reads count bytes into out when they are all there; otherwise fails and
// leaves the position where it was.
bool ByteReader::Read(void* out, size_t count)
{
    if (!Has(count)) {
        m_failed = true;
        return false;
    }
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (count > 0)
        std::memcpy(out, m_data.data() + m_pos, count);
    m_pos += count;
    return true;
}

uint8_t ByteReader::U8()
{
    uint8_t b = 0;
    Read(&b, 1);
    return b;
}

uint16_t ByteReader::U16()
{
    uint8_t b[2] = {0, 0};
    if (!Read(b, 2))
        return 0;
    return uint16_t(b[0] | b[1] << 8);
}

uint32_t ByteReader::U32()
{
    uint8_t b[4] = {0, 0, 0, 0};
    if (!Read(b, 4))
        return 0;
    // Each byte is widened before the shift; as an int, a top byte of 0x80 or more would run into
    // the sign bit.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

namespace {

// A run of little-endian values copied as bytes is already in host order on a
// little-endian machine; elsewhere each value has its bytes put in order.
template <class T>
bool ReadLittleEndian(ByteReader& in, std::span<T> out)
{
    if (!in.Read(out.data(), out.size_bytes()))
        return false;
    if constexpr (std::endian::native != std::endian::little) {
        for (T& value : out) {
            uint8_t bytes[sizeof(T)];
            std::memcpy(bytes, &value, sizeof(T));
            value = 0;
            for (size_t i = 0; i < sizeof(T); ++i)
                value = T(value | T(bytes[i]) << (8 * i));
        }
    }
    return true;
}

}  // namespace

bool ByteReader::U16s(std::span<uint16_t> out) { return ReadLittleEndian(*this, out); }

bool ByteReader::U32s(std::span<uint32_t> out) { return ReadLittleEndian(*this, out); }

float ByteReader::F32()
{
    // A failed read leaves bits at 0, which is 0.0f.
    uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string ByteReader::Bytes(size_t count)
{
    // Checked before the string is built, so a bad count allocates nothing.
    if (!Has(count)) {
        m_failed = true;
        return {};
    }
    std::string s(reinterpret_cast<const char*>(m_data.data() + m_pos), count);
    m_pos += count;
    return s;
}

std::string ByteReader::LenString()
{
    // U32 moves past the length, so the start is kept: a length of 10 with 6 bytes left puts the
    // position back before the length.
    size_t start = m_pos;
    uint32_t length = U32();
    if (m_failed || !Has(length)) {
        m_failed = true;
        m_pos = start;
        return {};
    }
    return Bytes(length);
}

std::string ByteReader::FixedString(size_t fieldSize)
{
    // The whole field is taken first, so the position moves by fieldSize wherever the zero stands.
    std::string field = Bytes(fieldSize);
    size_t zero = field.find('\0');
    if (zero != std::string::npos)
        field.resize(zero);
    return field;
}

void ByteReader::Skip(size_t count)
{
    if (!Has(count)) {
        m_failed = true;
        return;
    }
    m_pos += count;
}

void ByteReader::Seek(size_t pos)
{
    // Seeking does not clear an earlier failure. A position equal to the size is allowed and
    // leaves nothing to read.
    if (m_failed || pos > m_data.size()) {
        m_failed = true;
        return;
    }
    m_pos = pos;
}

// --- ByteWriter ----------------------------------------------------------------

void ByteWriter::U16(uint16_t v)
{
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
}

void ByteWriter::U32(uint32_t v)
{
    U16(uint16_t(v));
    U16(uint16_t(v >> 16));
}

void ByteWriter::F32(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

void ByteWriter::Bytes(std::string_view bytes)
{
    m_out.insert(m_out.end(), bytes.begin(), bytes.end());
}

void ByteWriter::Bytes(std::span<const uint8_t> bytes)
{
    m_out.insert(m_out.end(), bytes.begin(), bytes.end());
}

void ByteWriter::LenString(std::string_view s)
{
    U32(uint32_t(s.size()));
    Bytes(s);
}

void ByteWriter::FixedString(std::string_view s, size_t fieldSize)
{
    // Without this, fieldSize - 1 would wrap to a huge limit.
    if (fieldSize == 0)
        return;
    // The byte held back guarantees a closing zero: two Big5 pairs in a field of 4 keep one pair,
    // followed by two zeros.
    size_t kept = big5::ClampToCharBoundary(s, fieldSize - 1);
    Bytes(s.substr(0, kept));
    Zeros(fieldSize - kept);
}

void ByteWriter::PatchU32(size_t pos, uint32_t v)
{
    // Comparing pos first keeps the subtraction from wrapping; pos + 4 could itself overflow.
    if (pos > m_out.size() || m_out.size() - pos < 4)
        return;
    for (int i = 0; i < 4; ++i)
        m_out[pos + size_t(i)] = uint8_t(v >> (8 * i));
}
