#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "engine/frame.h"
#include "engine/transition.h"
#include "platform/headless/headless.h"
#include "sprite_fixtures.h"

using sprite_test::Block;

namespace {

class Transitions : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        plat::headless::SetFrameStep(0);
        plat::headless::SetReadStep(0);
        g_surface.Create(800, 600, true, false);
        const Block oldPicture(800, 600, 1), newPicture(800, 600, 2);
        m_old = oldPicture.pixels;
        m_new = newPicture.pixels;
        // Every presented frame, as the back buffer holds it then, with the clock.
        plat::headless::EveryFrame([this] {
            const SurfaceInfo screen = g_surface.Info();
            m_frames.emplace_back(screen.pixels, screen.pixels + size_t(screen.width) * screen.height);
            m_ticks.push_back(plat::headless::Clock());
        });
    }
    void TearDown() override { g_surface.Destroy(); }

    void Show(const std::vector<uint16_t>& picture) { std::copy(picture.begin(), picture.end(), g_surface.Info().pixels); }

    // Captures the old picture, draws the new one and plays.
    void Play(int32_t kind)
    {
        Show(m_old);
        g_transition.Capture();
        Show(m_new);
        g_transition.Play(kind);
    }

    // Makes the tick-sum source pick `value` from `range` at the current clock.
    static void Rig(int32_t value) { g_tickRandom.SetSum(value - int32_t(plat::headless::Clock())); }

    bool EndsWithTheNewPicture() const
    {
        const SurfaceInfo screen = g_surface.Info();
        return !m_frames.empty() && m_frames.back() == m_new &&
               std::equal(m_new.begin(), m_new.end(), screen.pixels) && !g_transition.HasCapture();
    }

    uint16_t Pixel(size_t frame, uint32_t x, uint32_t y) const { return m_frames[frame][size_t(y) * 800 + x]; }

    std::vector<uint16_t> m_old, m_new;
    std::vector<std::vector<uint16_t>> m_frames;
    std::vector<uint32_t> m_ticks;
};

}  // namespace

TEST_F(Transitions, EveryKindRunsToTheEndWithItsFrameCount)
{
    struct Case {
        int32_t kind;
        size_t frames;  // the effect's frames and the final copy
    };
    for (const Case& c : {Case{0, 33}, Case{1, 65}, Case{3, 11}, Case{4, 39}, Case{5, 34}}) {
        m_frames.clear();
        m_ticks.clear();
        Play(c.kind);
        EXPECT_EQ(m_frames.size(), c.frames) << c.kind;
        EXPECT_TRUE(EndsWithTheNewPicture()) << c.kind;
        for (size_t i = 1; i + 1 < m_ticks.size(); ++i)
            EXPECT_GE(m_ticks[i] - m_ticks[i - 1], 20u) << c.kind << " frame " << i;
    }
}

TEST_F(Transitions, CrossFadeStartsAtTheOldPictureAndNeverShowsTheFullBlend)
{
    Play(0);
    EXPECT_EQ(m_frames[0], m_old);
    for (size_t i = 0; i + 1 < m_frames.size(); ++i)
        EXPECT_NE(m_frames[i], m_new) << i;
    // Frame k blends at k / 32.
    EXPECT_EQ(Pixel(16, 5, 7), sprite_test::MixReference(m_old[7 * 800 + 5], m_new[7 * 800 + 5], 16));
}

TEST_F(Transitions, FadeThroughBlackDarkensThenBlendsFromBlack)
{
    Play(1);
    const std::vector<uint16_t> black(800 * 600, 0);
    EXPECT_NE(m_frames[31], m_frames[30]);  // still darkening, not yet black
    EXPECT_NE(m_frames[31], black);
    EXPECT_EQ(m_frames[32], black);  // blend 0 over black
    EXPECT_EQ(Pixel(48, 3, 4), sprite_test::MixReference(0, m_new[4 * 800 + 3], 16));
}

TEST_F(Transitions, SlideRowsEndsAfterAFrameWithEveryRowComplete)
{
    for (int32_t side : {0, 1}) {
        m_frames.clear();
        Rig(side);
        Play(2);
        ASSERT_GE(m_frames.size(), 3u);
        EXPECT_EQ(m_frames[m_frames.size() - 2], m_new) << side;  // the effect's last frame
        EXPECT_NE(m_frames[m_frames.size() - 3], m_new) << side;
        EXPECT_EQ(m_frames[0], m_old) << side;  // every row starts off the picture
        EXPECT_TRUE(EndsWithTheNewPicture());
    }
}

TEST_F(Transitions, BlindsShowEveryTenthRowPerFrame)
{
    Play(3);
    for (uint32_t y : {0u, 10u, 590u})
        EXPECT_EQ(Pixel(0, 17, y), m_new[y * 800 + 17]) << y;
    for (uint32_t y : {1u, 9u, 599u})
        EXPECT_EQ(Pixel(0, 17, y), m_old[y * 800 + 17]) << y;
    EXPECT_EQ(Pixel(8, 17, 599), m_old[599 * 800 + 17]);
    EXPECT_EQ(Pixel(9, 17, 599), m_new[599 * 800 + 17]);
}

TEST_F(Transitions, SpreadTilesFromTheBottomRight)
{
    Play(4);
    auto tileIsNew = [&](size_t frame, uint32_t column, uint32_t row) {
        return Pixel(frame, column * 40 + 39, row * 30 + 29) == m_new[(row * 30 + 29) * 800 + column * 40 + 39] &&
               Pixel(frame, column * 40, row * 30) == m_new[row * 30 * 800 + column * 40];
    };
    EXPECT_TRUE(tileIsNew(0, 19, 19));
    EXPECT_FALSE(tileIsNew(0, 18, 19));
    EXPECT_TRUE(tileIsNew(1, 18, 19));
    EXPECT_TRUE(tileIsNew(1, 19, 18));
    EXPECT_FALSE(tileIsNew(1, 18, 18));
    for (size_t frame = 0; frame < 38; ++frame)
        EXPECT_FALSE(tileIsNew(frame, 0, 0)) << frame;  // the last to become due
    EXPECT_TRUE(tileIsNew(38, 0, 0));
}

TEST_F(Transitions, TheLeftButtonOrTheQuitFlagCutsTilesShort)
{
    plat::headless::AtFrame(5, [] { plat::headless::SetKeyDown(plat::VK_LBUTTON, true); });
    Play(4);
    EXPECT_EQ(m_frames.size(), 7u);  // frames 0..5, then the final copy
    EXPECT_TRUE(EndsWithTheNewPicture());

    plat::headless::SetKeyDown(plat::VK_LBUTTON, false);
    for (int32_t kind : {2, 4}) {
        m_frames.clear();
        g_quitFlag = 1;
        Play(kind);
        EXPECT_EQ(m_frames.size(), 1u) << kind;
        EXPECT_TRUE(EndsWithTheNewPicture()) << kind;
    }
}

TEST_F(Transitions, MosaicCoarsensTheOldPictureThenRefinesTheNew)
{
    Play(5);
    // Frame 0 blends 5 x 5 blocks toward the old picture's block centres at 15/32.
    const uint16_t centre = m_old[2 * 800 + 2];
    const uint16_t before = m_new[1 * 800 + 4];
    EXPECT_EQ(Pixel(0, 4, 1), sprite_test::MixReference(before, centre, 15));
}

TEST_F(Transitions, KindsOutOfRangeAndRandomListsPickWithTheTickSum)
{
    Rig(3);
    Play(6);
    EXPECT_EQ(m_frames.size(), 11u);  // |R mod 6| = 3: blinds
    m_frames.clear();
    Rig(-4);
    Play(-1);
    EXPECT_EQ(m_frames.size(), 39u);  // |-4 mod 6| = 4: tiles

    m_frames.clear();
    Rig(2);  // the third of the list
    Show(m_old);
    g_transition.Capture();
    Show(m_new);
    g_transition.PlayRandom({0, 4, 3});
    EXPECT_EQ(m_frames.size(), 11u);
    EXPECT_TRUE(EndsWithTheNewPicture());
}

TEST_F(Transitions, PlayWithoutCaptureDoesNothing)
{
    Show(m_new);
    g_transition.Play(0);
    EXPECT_TRUE(m_frames.empty());
    g_transition.Capture();
    g_transition.Play(3);
    EXPECT_EQ(m_frames.size(), 11u);
    m_frames.clear();
    g_transition.Play(3);  // the capture was used up
    EXPECT_TRUE(m_frames.empty());
}

// Every frame of every kind keeps its pixels (a digest over the frames).
TEST_F(Transitions, EveryKindsFramesKeepTheirDigests)
{
    const uint64_t expected[CScreenTransition::kKindCount] = {0x4180f44a13769621ull, 0xc583f6c9b441254ull, 0x384a7a708ddee42full,
                                                                 0x34add131a901d5d6ull, 0x40acb729daf500aull, 0x12b8e83fb3b0475aull};
    for (int32_t kind = 0; kind < CScreenTransition::kKindCount; ++kind) {
        m_frames.clear();
        Rig(kind + 1);
        Play(kind);
        uint64_t digest = sprite_test::PixelDigest({});
        for (const std::vector<uint16_t>& frame : m_frames)
            digest = sprite_test::PixelDigest(frame, digest);
        EXPECT_EQ(digest, expected[kind]) << "kind " << kind << " frames " << m_frames.size();
    }
}

// Mosaics of every block size over a picture of another size than the screen.
TEST(TransitionPictures, MosaicsKeepTheirDigests)
{
    const Block large(803, 607, 5), small(501, 299, 6);
    uint64_t digest = sprite_test::PixelDigest({});
    for (const Block* picture : {&large, &small}) {
        for (int32_t n : {0, 1, 2, 3, 5, 10, 40, 85, 900}) {
            for (const uint32_t width : {800u, 810u}) {
                Block dst(width, 600, uint32_t(n) + 9);
                DrawMosaic(dst.info, picture->info, n);
                digest = sprite_test::PixelDigest(dst.pixels, digest);
            }
        }
    }
    EXPECT_EQ(digest, 0x4ea256f7ef9d9e97ull);
}

TEST(TransitionPictures, BlendAndMosaic)
{
    Block picture(25, 17, 3);
    Block dst(25, 17, 4), copy(dst);
    DrawMosaic(dst.info, picture.info, 1);
    EXPECT_EQ(dst.pixels, picture.pixels);

    Block mosaic(copy), expected(copy);
    DrawMosaic(mosaic.info, picture.info, 10);
    // Blocks at x = 0, 10 and y = 0, 10 (below the size less half a block), the
    // last ones clipped; the last five columns stay.
    for (uint32_t y = 0; y < 17; ++y) {
        for (uint32_t x = 0; x < 20; ++x) {
            const uint16_t centre = picture.pixels[(y / 10 * 10 + 5) * 25 + x / 10 * 10 + 5];
            uint16_t& d = expected.pixels[y * 25 + x];
            d = sprite_test::MixReference(d, centre, 15);
        }
    }
    EXPECT_EQ(mosaic.pixels, expected.pixels);

    Block blended(copy);
    BlendPictures(blended.info, picture.info, 0);
    EXPECT_EQ(blended.pixels, copy.pixels);
    BlendPictures(blended.info, picture.info, 31);
    EXPECT_EQ(blended.pixels[40], sprite_test::MixReference(copy.pixels[40], picture.pixels[40], 31));
}
