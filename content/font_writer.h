// Writer of bitmap font faces (the inverse of CBitmapFont::LoadFace) and an
// encoder that turns a coverage bitmap into a glyph.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/bytes.h"
#include "engine/font.h"

// A glyph from width x rows coverage values 0..32, top-down (0: not covered).
// Each row's stretches of covered pixels become runs of at most 255 pixels.
// Width at most 254.
Glyph EncodeGlyph(uint16_t width, uint16_t rows, std::span<const uint8_t> coverage);

// A face with no glyphs: every index entry kNoGlyph.
FontFace MakeFontFace(uint32_t code, int32_t halfWidthAdvance, int32_t fullWidthAdvance, int32_t lineHeight);
// Adds the glyph and points the character key at it.
void AddGlyph(FontFace& face, uint16_t key, Glyph glyph);

void WriteGlyph(ByteWriter& out, const Glyph& glyph);
void WriteFontFace(ByteWriter& out, const FontFace& face);
std::vector<uint8_t> FontFaceBytes(const FontFace& face);
