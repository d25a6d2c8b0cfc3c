// Explicit little-endian reading and writing of file and message fields.
// Every read is bounds-checked: a short read sets the failed flag, returns 0 or
// empty and leaves the position where it was; once failed, every later read
// fails too, and the caller refuses the whole file. Structs are never read whole.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> data) : m_data(data) {}
    ByteReader(const uint8_t* data, size_t size) : m_data(data, size) {}

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int8_t I8() { return int8_t(U8()); }
    int16_t I16() { return int16_t(U16()); }
    int32_t I32() { return int32_t(U32()); }
    float F32();
    // count raw bytes into a string / buffer.
    std::string Bytes(size_t count);
    bool Read(void* out, size_t count);
    // out.size() little-endian values, checked once for the whole run and
    // copied as one block; a short run fails as above and leaves out as it was.
    bool U16s(std::span<uint16_t> out);
    bool U32s(std::span<uint32_t> out);
    // A 32-bit length followed by that many bytes (no terminator). The length
    // is checked against what remains before anything is allocated.
    std::string LenString();
    // A fixed-size text field: bytes up to the first zero, field fully consumed.
    std::string FixedString(size_t fieldSize);
    void Skip(size_t count);
    // Moves to pos (at most Size()); a position beyond the end fails.
    void Seek(size_t pos);

    size_t Pos() const { return m_pos; }
    size_t Size() const { return m_data.size(); }
    size_t Remaining() const { return m_failed ? 0 : m_data.size() - m_pos; }
    bool Has(size_t count) const { return !m_failed && m_data.size() - m_pos >= count; }
    bool Failed() const { return m_failed; }
    bool Ok() const { return !m_failed; }
    void Fail() { m_failed = true; }
    std::span<const uint8_t> Data() const { return m_data; }

private:
    std::span<const uint8_t> m_data;
    size_t m_pos = 0;
    bool m_failed = false;
};

class ByteWriter {
public:
    void U8(uint8_t v) { m_out.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void I8(int8_t v) { U8(uint8_t(v)); }
    void I16(int16_t v) { U16(uint16_t(v)); }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float v);
    void Bytes(std::string_view bytes);
    void Bytes(std::span<const uint8_t> bytes);
    void Zeros(size_t count) { m_out.resize(m_out.size() + count); }
    void LenString(std::string_view s);
    // Writes s cut to fieldSize - 1 bytes (never splitting a Big5 character)
    // and zero-fills the rest of the field.
    void FixedString(std::string_view s, size_t fieldSize);
    // Overwrites a 32-bit value at an earlier position (lengths, offsets);
    // a position without four bytes written after it is ignored.
    void PatchU32(size_t pos, uint32_t v);

    size_t Size() const { return m_out.size(); }
    const std::vector<uint8_t>& Data() const { return m_out; }
    std::vector<uint8_t>& Data() { return m_out; }
    std::vector<uint8_t> Take() { return std::move(m_out); }

private:
    std::vector<uint8_t> m_out;
};
