// A minimal PNG encoder for captured frames: 8-bit RGB, zlib stored blocks.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace plat::headless {

// Encodes width x height RGB565 pixels (top-down rows) as a PNG file image.
std::vector<uint8_t> EncodePng(std::span<const uint16_t> pixels, int32_t width, int32_t height);

}  // namespace plat::headless
