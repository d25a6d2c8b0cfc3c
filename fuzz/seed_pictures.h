// Small pictures for the seeds: every pixel kind (clear, solid, alpha) in rows
// of mixed runs, in the narrow and the wide pixel layouts.
#pragma once

#include <cstdint>
#include <vector>

#include "base/tag.h"
#include "content/sprite_writer.h"

namespace fuzz {

inline Sprite SeedSprite(uint32_t width, uint32_t height, uint16_t kind, Tag id, int32_t offsetX = 0,
                         int32_t offsetY = 0)
{
    PlainPicture picture{width, height, std::vector<uint16_t>(size_t(width) * height),
                         std::vector<uint8_t>(size_t(width) * height)};
    for (size_t k = 0; k < picture.colours.size(); ++k) {
        picture.colours[k] = uint16_t(k * 2654435761u >> 7);
        const size_t x = k % width;
        picture.coverage[k] = x % 7 == 0 ? kPixelClear : x % 5 == 0 ? uint8_t(k % 33) : kPixelSolid;
    }
    return EncodeSprite(picture, kind, id, offsetX, offsetY);
}

}  // namespace fuzz
