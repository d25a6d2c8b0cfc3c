// Tags: four bytes in text order packed little-endian into one 32-bit value.
// "WALK" is 57 41 4C 4B in a file; the first character is the low byte.
// Source files are UTF-8: a literal such as "武將"_tag is converted to its
// Big5 bytes at compile time, so the Tag holds the same bytes as the data files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/big5.h"

using Tag = uint32_t;

constexpr Tag MakeTag(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    return uint32_t(b0) | uint32_t(b1) << 8 | uint32_t(b2) << 16 | uint32_t(b3) << 24;
}

// The Tag made of the first four bytes of a Big5 or ASCII text (missing bytes are 0).
constexpr Tag TagFromBytes(std::string_view bytes)
{
    uint8_t b[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i)
        b[i] = uint8_t(bytes[i]);
    return MakeTag(b[0], b[1], b[2], b[3]);
}

// The Tag's four bytes as a text (stops at the first zero byte).
std::string TagToString(Tag tag);

// Byte i (0 = first character) of a Tag.
constexpr uint8_t TagByte(Tag tag, int i) { return uint8_t(tag >> (8 * i)); }

// A numbered Tag of a series such as "id00".."id11": the base's last two
// characters replaced by the two digits of n (0..99).
constexpr Tag NumberedTag(Tag base, int32_t n)
{
    return MakeTag(TagByte(base, 0), TagByte(base, 1), uint8_t('0' + n / 10 % 10), uint8_t('0' + n % 10));
}

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif

template <typename C, C... Cs>
constexpr Tag operator""_tag()
{
    static_assert(std::is_same_v<C, char>, "a Tag literal is a plain (UTF-8) string literal");
    constexpr auto bytes = big5::Encode<Cs...>();
    static_assert(bytes.size == 4, "a Tag literal must be four Big5 bytes");
    return MakeTag(uint8_t(bytes.data[0]), uint8_t(bytes.data[1]), uint8_t(bytes.data[2]),
                   uint8_t(bytes.data[3]));
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
