#include <gtest/gtest.h>

#include <vector>

#include "engine/surface.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace {

// A pixel block owning its pixels; pixel (x, y) starts as `fill`.
struct Block {
    Block(uint32_t w, uint32_t h, uint16_t fill = 0) : pixels(size_t(w) * h, fill), info{w, h, pixels.data()} {}
    uint16_t& at(int x, int y) { return pixels[size_t(y) * info.width + x]; }
    std::vector<uint16_t> pixels;
    SurfaceInfo info;
};

// A source whose every pixel is distinct: 1 + x + 16 * y.
Block Numbered(uint32_t w, uint32_t h)
{
    Block b(w, h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            b.at(int(x), int(y)) = uint16_t(1 + x + 16 * y);
    return b;
}

}  // namespace

TEST(Surface, CreateRoundsWidthUpToEven)
{
    CSurface s;
    s.Create(799, 600, false, false);
    SurfaceInfo info;
    EXPECT_EQ(s.GetInfo(info), 1);
    EXPECT_EQ(info.width, 800u);
    EXPECT_EQ(info.height, 600u);
    for (size_t i = 0; i < size_t(800) * 600; i += 997)
        EXPECT_EQ(info.pixels[i], 0);
    s.Destroy();
}

TEST(Surface, RgbPacking)
{
    EXPECT_EQ(RGBTo565(255, 255, 255), 0xFFFF);
    EXPECT_EQ(RGBTo565(0x08, 0x04, 0x08), 0x0821);
    EXPECT_EQ(ColorRefTo565(0x0000FF), 0xF800);  // COLORREF red is the low byte
    EXPECT_EQ(ColorRefTo565(0xFF0000), 0x001F);
}

TEST(SurfaceBlt, WholeSourceAndNegativePosition)
{
    Block src = Numbered(4, 3);
    Block dst(6, 5);
    CSurface::Blt(dst.info, 1, 1, src.info, kWholeRect, false);
    EXPECT_EQ(dst.at(1, 1), 1);
    EXPECT_EQ(dst.at(4, 3), src.at(3, 2));
    EXPECT_EQ(dst.at(0, 0), 0);
    EXPECT_EQ(dst.at(5, 4), 0);

    // Left of and above the destination: only the visible part, landing at 0, 0.
    Block clipped(6, 5);
    CSurface::Blt(clipped.info, -2, -1, src.info, kWholeRect, false);
    EXPECT_EQ(clipped.at(0, 0), src.at(2, 1));
    EXPECT_EQ(clipped.at(1, 1), src.at(3, 2));
    EXPECT_EQ(clipped.at(2, 0), 0);
    EXPECT_EQ(clipped.at(0, 2), 0);
}

TEST(SurfaceBlt, OversizeSourceRectangleAndKeyedBlack)
{
    Block src = Numbered(3, 3);
    Block dst(8, 8, 0x7777);
    CSurface::Blt(dst.info, 0, 0, src.info, Rect{1, 1, 50, 50}, false);
    EXPECT_EQ(dst.at(0, 0), src.at(1, 1));
    EXPECT_EQ(dst.at(1, 1), src.at(2, 2));
    EXPECT_EQ(dst.at(2, 0), 0x7777);  // only the part inside the source
    EXPECT_EQ(dst.at(0, 2), 0x7777);

    src.at(1, 1) = 0;  // pure black is the key
    Block keyed(3, 3, 0x1234);
    CSurface::Blt(keyed.info, 0, 0, src.info, kWholeRect, true);
    EXPECT_EQ(keyed.at(1, 1), 0x1234);
    EXPECT_EQ(keyed.at(2, 2), src.at(2, 2));

    Block outside(3, 3, 0x1234);
    CSurface::Blt(outside.info, 3, 0, src.info, kWholeRect, false);
    CSurface::Blt(outside.info, -3, 0, src.info, kWholeRect, false);
    EXPECT_EQ(outside.pixels, std::vector<uint16_t>(9, 0x1234));
}

TEST(SurfaceLine, ExactPixels)
{
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> lit;
    };
    const Case cases[] = {
        {2, 1, 2, 4, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},          // vertical
        {1, 3, 4, 3, {{1, 3}, {2, 3}, {3, 3}, {4, 3}}},          // horizontal
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},  // shallow
        {4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},  // same, reversed
        {1, 0, 0, 3, {{1, 0}, {1, 1}, {0, 2}, {0, 3}}},          // steep, leftwards
        {-2, 3, 3, 3, {{0, 3}, {1, 3}, {2, 3}, {3, 3}}},         // partly outside
        {2, -5, 2, 100, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}},
    };
    for (const Case& c : cases) {
        Block b(6, 6);
        CSurface::DrawLine(b.info, c.x1, c.y1, c.x2, c.y2, 0xFFFFFF);
        Block expect(6, 6);
        for (auto [x, y] : c.lit)
            expect.at(x, y) = 0xFFFF;
        EXPECT_EQ(b.pixels, expect.pixels) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

TEST(SurfaceLine, OutsideDrawsNothingAndHugeSlopesStayInBounds)
{
    Block b(6, 6);
    CSurface::DrawLine(b.info, 10, 10, 20, 12, 0xFFFFFF);
    CSurface::DrawLine(b.info, -5, -1, -1, -9, 0xFFFFFF);
    EXPECT_EQ(b.pixels, std::vector<uint16_t>(36, 0));
    // Far-away end points: the clip arithmetic saturates instead of overflowing,
    // and every pixel lands inside the block (the sanitizers watch the writes).
    CSurface::DrawLine(b.info, -2000000000, 3, 2000000000, 4, 0xFFFFFF);
    CSurface::DrawLine(b.info, 3, -2000000000, 4, 2000000000, 0xFFFFFF);
    CSurface::DrawLine(b.info, -2000000000, -2000000000, 2000000000, 2000000000, 0xFFFFFF);
}

TEST(SurfaceBmp, ByteExactFile)
{
    Block b(3, 2);
    b.at(0, 0) = 0xF800;  // red, top-left
    b.at(2, 1) = 0x001F;  // blue, bottom-right
    const std::vector<uint8_t> bmp = CSurface::EncodeBMP(b.info);
    ASSERT_EQ(bmp.size(), 78u);  // 54 + 2 rows x 12-byte stride
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(bmp[2] | bmp[3] << 8, 78);
    EXPECT_EQ(bmp[10], 54);
    EXPECT_EQ(bmp[18], 3);
    EXPECT_EQ(bmp[22], 2);
    EXPECT_EQ(bmp[28], 24);
    EXPECT_EQ(bmp[34], 24);  // image size
    // Bottom row first: its last pixel is blue (B, G, R order).
    EXPECT_EQ(bmp[54 + 6], 0xF8);
    EXPECT_EQ(bmp[54 + 7], 0);
    EXPECT_EQ(bmp[54 + 8], 0);
    // Then the top row: its first pixel is red.
    EXPECT_EQ(bmp[54 + 12], 0);
    EXPECT_EQ(bmp[54 + 14], 0xF8);

    TempDataDir dir;
    CSurface s;
    s.Create(800, 600, false, false);
    ASSERT_EQ(CSurface::SaveBMP(s.Info(), "cap0123.bmp"), 1);
    std::vector<uint8_t> file;
    ASSERT_TRUE(plat::ReadFile("cap0123.bmp", file));
    EXPECT_EQ(file.size(), 1440054u);
    EXPECT_EQ(CSurface::SaveBMP(s.Info(), "no\\such\\folder.bmp"), 0);
}

TEST(SurfaceText, ShadowDrawnOnePixelRightAndDown)
{
    CSurface s;
    s.Create(40, 20, false, false);
    s.DrawText(2, 2, "|", MakeColorRef(255, 255, 255), 0);
    const SurfaceInfo info = s.Info();
    int white = 0, other = 0;
    for (uint32_t i = 0; i < info.width * info.height; ++i) {
        white += info.pixels[i] == 0xFFFF;
        other += info.pixels[i] != 0xFFFF && info.pixels[i] != 0;
    }
    EXPECT_GT(white, 0);
    EXPECT_EQ(other, 0);

    CSurface t;
    t.Create(40, 20, false, false);
    t.DrawText(2, 2, "|", MakeColorRef(255, 255, 255), MakeColorRef(0, 0, 255));
    const SurfaceInfo ti = t.Info();
    // Every text pixel whose right-down neighbour is not text shows the shadow there.
    for (uint32_t y = 0; y + 1 < ti.height; ++y)
        for (uint32_t x = 0; x + 1 < ti.width; ++x)
            if (info.pixels[y * info.width + x] == 0xFFFF && info.pixels[(y + 1) * info.width + x + 1] == 0) {
                EXPECT_EQ(ti.pixels[(y + 1) * ti.width + x + 1], 0x001F);
            }
}
