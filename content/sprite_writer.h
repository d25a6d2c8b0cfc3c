// Writers of the sprite record and of picture collections (".rlc"), and an
// encoder that turns a plain picture into a run-length-encoded sprite.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/bytes.h"
#include "base/tag.h"
#include "engine/sprite.h"

// Coverage of one pixel of a plain picture: kPixelClear (no run covers it),
// kPixelSolid (an opaque pixel), or 0..32 (an alpha pixel of that alpha).
inline constexpr uint8_t kPixelClear = 0xFF;
inline constexpr uint8_t kPixelSolid = 0xFE;

struct PlainPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint16_t> colours;   // width x height RGB565, top-down
    std::vector<uint8_t> coverage;   // width x height; empty: every pixel solid
};

// Each row's stretches of solid pixels and of alpha pixels become opaque and
// alpha runs (at most 32768 pixels a run) in the pixel layout of the kind
// (unused words are 0); a row without any is an empty row. Width at most 65535.
Sprite EncodeSprite(const PlainPicture& picture, uint16_t kind, Tag id = 0, int32_t offsetX = 0,
                    int32_t offsetY = 0);

// The sprite record, as CSurface::ReadSprite reads it.
void WriteSprite(ByteWriter& out, const Sprite& sprite);

// A picture collection: the count, then the sprite records.
void WriteImageSet(ByteWriter& out, std::span<const Sprite> sprites);
std::vector<uint8_t> PictureCollectionBytes(std::span<const Sprite> sprites);
