// Frames nobody sees: with the headless backend capturing nothing, the pixel
// routines leave the back buffer alone and still draw into every other block.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/transition.h"
#include "font_fixtures.h"
#include "platform/headless/headless.h"
#include "sprite_fixtures.h"

using sprite_test::Block;

namespace {

constexpr uint32_t kWidth = 64, kHeight = 48;

struct Routine {
    std::string name;
    std::function<void(const SurfaceInfo&)> draw;
};

class UnseenFrames : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        g_surface.Create(int32_t(kWidth), int32_t(kHeight), true, false);
    }
    void TearDown() override
    {
        plat::headless::SetFrameCapture(true);
        g_surface.Destroy();
    }

    // The back buffer set to the pattern every block starts with.
    SurfaceInfo PatternedBackBuffer() const
    {
        const SurfaceInfo screen = g_surface.Info();
        std::copy(m_pattern.pixels.begin(), m_pattern.pixels.end(), screen.pixels);
        return screen;
    }
    std::vector<uint16_t> BackBufferPixels() const
    {
        const SurfaceInfo screen = g_surface.Info();
        return {screen.pixels, screen.pixels + size_t(screen.width) * screen.height};
    }

    const Block m_pattern{kWidth, kHeight, 3};
};

}  // namespace

TEST_F(UnseenFrames, BackBufferWritesAreSkippedOnlyWhileFramesAreUnseen)
{
    const Sprite solid = sprite_test::MakeTestSprite(20, 12, 0, 5);
    const Sprite wide = sprite_test::MakeTestSprite(20, 12, 3, 6);
    const Block picture(kWidth, kHeight, 9);
    font_test::TestFace face = font_test::MakeFaceA();
    const Glyph* glyph = face.face.Find('A');
    ASSERT_NE(glyph, nullptr);
    const std::vector<Routine> routines = {
        {"DrawSprite", [&](const SurfaceInfo& d) { CSurface::DrawSprite(d, 3, 4, &solid); }},
        {"DrawSprite wide kind", [&](const SurfaceInfo& d) { CSurface::DrawSprite(d, -2, 30, &wide); }},
        {"DrawSpriteAlpha", [&](const SurfaceInfo& d) { CSurface::DrawSpriteAlpha(d, 10, 10, &solid, 12); }},
        {"DrawSpriteGrey", [&](const SurfaceInfo& d) { CSurface::DrawSpriteGrey(d, 10, 10, &solid); }},
        {"DrawSpritePart",
         [&](const SurfaceInfo& d) { CSurface::DrawSpritePart(d, 5, 5, &solid, Rect{2, 2, 15, 9}); }},
        {"FillRectBlend",
         [&](const SurfaceInfo& d) { CSurface::FillRectBlend(d, 4, 4, 50, 30, 0xF800, 9); }},
        {"Darken", [&](const SurfaceInfo& d) { CSurface::Darken(d, 3); }},
        {"Blt", [&](const SurfaceInfo& d) { CSurface::Blt(d, 7, 2, picture.info, Rect{0, 0, 30, 20}, false); }},
        {"Blt keyed", [&](const SurfaceInfo& d) { CSurface::Blt(d, 7, 2, picture.info, kWholeRect, true); }},
        {"DrawLine", [&](const SurfaceInfo& d) { CSurface::DrawLine(d, 0, 0, 60, 40, 0xFFFFFF); }},
        {"DrawGlyph", [&](const SurfaceInfo& d) { DrawGlyph(d, 8, 8, *glyph, 0x00FF8040); }},
        {"BlendPictures", [&](const SurfaceInfo& d) { BlendPictures(d, picture.info, 11); }},
        {"DrawMosaic", [&](const SurfaceInfo& d) { DrawMosaic(d, picture.info, 10); }},
    };
    for (const Routine& routine : routines) {
        SCOPED_TRACE(routine.name);
        // Seen: what the routine draws into a block of its own.
        Block expected = m_pattern;
        routine.draw(expected.info);
        ASSERT_NE(expected.pixels, m_pattern.pixels) << "the routine draws something";

        plat::headless::SetFrameCapture(false);
        EXPECT_FALSE(plat::FramesAreSeen());
        routine.draw(PatternedBackBuffer());
        EXPECT_EQ(BackBufferPixels(), m_pattern.pixels) << "the back buffer is left alone";
        // A block starting inside the back buffer is the back buffer too.
        const SurfaceInfo screen = PatternedBackBuffer();
        routine.draw(SurfaceInfo{kWidth, kHeight - 1, screen.pixels + kWidth});
        EXPECT_EQ(BackBufferPixels(), m_pattern.pixels);
        Block other = m_pattern;
        routine.draw(other.info);
        EXPECT_EQ(other.pixels, expected.pixels) << "other blocks are drawn as ever";

        plat::headless::SetFrameCapture(true);
        EXPECT_TRUE(plat::FramesAreSeen());
        routine.draw(PatternedBackBuffer());
        EXPECT_EQ(BackBufferPixels(), expected.pixels) << "seen frames are drawn as ever";
    }
}
