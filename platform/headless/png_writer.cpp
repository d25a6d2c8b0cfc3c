/*
 * Builds a complete PNG in memory from RGB565 pixels without a compression library. The pixels are
 * expanded to RGB rows, wrapped in a zlib stream of stored blocks, and framed in chunks with a
 * length and checksum. The chunks must stay in the order header, data, end.
 */
#include "platform/headless/png_writer.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace plat::headless {
namespace {

uint32_t Crc32(std::span<const uint8_t> data)
{
    // The table is built once, on the first call, and shared by later ones.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : data)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

uint32_t Adler32(std::span<const uint8_t> data)
{
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        // Reducing at each byte keeps both sums below 65521, so they fit the two 16-bit halves.
        // The single byte 1 gives a = 2, b = 2 and the result 0x00020002.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data)
{
    // The length counts the data alone, while the checksum covers type and data. The span for it
    // is taken after the inserts, which may move the buffer.
    PutBigEndian(out, uint32_t(data.size()));
    size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(std::span(out).subspan(typeAt)));
}

// The scanlines (filter byte 0, then RGB triples) of the image.
std::vector<uint8_t> Scanlines(std::span<const uint16_t> pixels, int32_t width, int32_t height)
{
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (size_t(width) * 3 + 1));
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int32_t x = 0; x < width; ++x) {
            uint16_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            uint8_t r = uint8_t(p >> 11), g = uint8_t(p >> 5 & 0x3F), b = uint8_t(p & 0x1F);
            // The top bits are repeated in the low ones so the full range is reached: red 31
            // becomes 248 + 7 = 255, 16 becomes 132, and 0 stays 0.
            raw.push_back(uint8_t(r << 3 | r >> 2));
            raw.push_back(uint8_t(g << 2 | g >> 4));
            raw.push_back(uint8_t(b << 3 | b >> 2));
        }
    }
    return raw;
}

// A zlib stream of stored (uncompressed) blocks.
std::vector<uint8_t> ZlibStored(std::span<const uint8_t> raw)
{
    std::vector<uint8_t> out{0x78, 0x01};
    size_t pos = 0;
    do {
        // A stored block's length field has 16 bits. 70000 bytes become blocks of 65535 and 4465,
        // and just the second carries the final flag. Empty input still gets one final block,
        // since the loop tests at its end.
        size_t len = std::min<size_t>(raw.size() - pos, 65535);
        bool last = pos + len == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(uint8_t(len));
        out.push_back(uint8_t(len >> 8));
        // The length is repeated with its bits inverted, as the format demands: 5 is written 05 00
        // FA FF.
        out.push_back(uint8_t(~len));
        out.push_back(uint8_t(~len >> 8));
        out.insert(out.end(), raw.begin() + ptrdiff_t(pos), raw.begin() + ptrdiff_t(pos + len));
        pos += len;
    } while (pos < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(std::span<const uint16_t> pixels, int32_t width, int32_t height)
{
    // The product is formed in size_t so large sizes do not overflow 32 bits. Surplus pixels are
    // ignored.
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height))
        return {};
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, uint32_t(width));
    PutBigEndian(header, uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", ZlibStored(Scanlines(pixels, width, height)));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace plat::headless
