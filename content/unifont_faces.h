// Font faces rendered from GNU Unifont (Debian package unifont): every
// printable ASCII character and every Big5 character that Unifont draws, at a
// chosen pixel height, anti-aliased when scaled.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/font.h"

inline constexpr const char* kUnifontHexFile = "/usr/share/unifont/unifont.hex";

// The 16-pixel-high bitmaps of the Basic Multilingual Plane, from unifont.hex
// (lines "XXXX:" and 32 or 64 hex digits, 8 or 16 pixels wide).
class UnifontGlyphs {
public:
    bool Load(const std::filesystem::path& hexFile);
    bool Has(uint32_t codePoint) const;
    // The character scaled to `size` pixels high, its width alike: each pixel
    // covered by the share of its area that set pixels cover. `fullWidth`
    // centres a half-width bitmap in a full-width cell: every two-byte Big5
    // character is full width, as the screens' columns count on.
    Glyph Render(uint32_t codePoint, int32_t size, bool fullWidth = false) const;

private:
    bool Parse(const std::filesystem::path& hexFile);

    struct Bitmap {
        uint8_t width = 0;  // 0: no glyph
        std::array<uint16_t, 16> rows{};  // bit 15 is the leftmost pixel
    };

    std::vector<Bitmap> m_bitmaps;  // indexed by code point
};

// A face of the given pixel height: half-width advance size / 2, full-width
// advance size, line height a little more than size.
FontFace BuildUnifontFace(const UnifontGlyphs& glyphs, int32_t size, uint32_t code);
