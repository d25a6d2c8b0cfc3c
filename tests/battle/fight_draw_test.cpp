// Drawing a fight: the camera, scaling, the drawing order, and whole drawn
// battles on the sample data (a screenshot goes to the test output folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "content/sample_fonts.h"
#include "content/sample_sound.h"
#include "engine/font.h"
#include "game/card_images.h"
#include "game/picture_sets.h"
#include "platform/headless/headless.h"
#include "tests/battle/fight_fixture.h"

using namespace fight_test;

namespace {

std::filesystem::path TestOutputFolder()
{
    const char* set = std::getenv("ZOV_TEST_OUTPUT");
    return set && *set ? std::filesystem::path(set) : std::filesystem::current_path() / "build" / "test-output";
}

const std::filesystem::path g_output = TestOutputFolder();

class FightDraw : public FightFixture {
protected:
    void PlaceGenerals(int32_t leftX, int32_t rightX)
    {
        m_engine.GeneralOf(0)->x = leftX;
        m_engine.GeneralOf(1)->x = rightX;
    }
    std::array<int32_t, 4> View() const
    {
        return {m_engine.m_view[0], m_engine.m_view[1], m_engine.m_view[2], m_engine.m_view[3]};
    }
};

}  // namespace

TEST_F(FightDraw, TheCameraFollowsTheGenerals)
{
    Duel();
    // An undrawn fight (and a drawn one without a scene) keeps its view.
    m_engine.m_view[2] = 7;
    m_engine.UpdateCamera();
    EXPECT_EQ(m_engine.m_view[2], 7);
    m_engine.m_display = 1;
    m_engine.UpdateCamera();
    EXPECT_EQ(m_engine.m_view[2], 7);

    m_engine.m_sceneWidth = 1600;
    m_engine.m_sceneHeight = 1400;
    // Close together: 800 wide (never magnified past 1:1), at least 440 high.
    PlaceGenerals(0, 0);
    m_engine.UpdateCamera();
    EXPECT_EQ(View(), (std::array<int32_t, 4>{400, 0, 1200, 700}));
    // Far apart: the whole scene.
    PlaceGenerals(-1400, 1400);
    m_engine.UpdateCamera();
    EXPECT_EQ(View(), (std::array<int32_t, 4>{0, 0, 1600, 1400}));
    // Near the left edge: the left edge stops at 0 and the height follows.
    PlaceGenerals(-700, -600);
    m_engine.UpdateCamera();
    EXPECT_EQ(m_engine.m_view[0], 0);
    EXPECT_EQ(m_engine.m_view[3], m_engine.m_view[2] * 1400 / 1600);
    // A wide, low scene: the height's lower bound widens the view.
    m_engine.m_sceneWidth = 2000;
    m_engine.m_sceneHeight = 1000;
    PlaceGenerals(0, 0);
    m_engine.UpdateCamera();
    EXPECT_EQ(View(), (std::array<int32_t, 4>{560, 0, 1440, 440}));
    // A unit at or below the scene's bottom is projected with d = 1.
    EXPECT_EQ(m_engine.Project(10, 1000).x, 10 * 800 + 1000);
    EXPECT_EQ(m_engine.Project(10, 1200).y, 1200 * 800 / 4 + 150);
    m_engine.m_display = 0;
}

TEST(FightScaling, DrawScaledOnAFourByFourBlock)
{
    ScaledBlock block;
    block.width = block.height = 4;
    for (uint16_t i = 0; i < 16; ++i) {
        block.colour.push_back(uint16_t(0x0841 * (i + 1)));
        block.alpha.push_back(31);
    }
    block.alpha[5] = 0;   // transparent
    block.alpha[6] = 16;  // half blended
    std::vector<uint16_t> pixels(16 * 450, 0xFFFF);
    const SurfaceInfo dst{16, 450, pixels.data()};
    const auto at = [&](int32_t x, int32_t y) { return pixels[size_t(y) * 16 + size_t(x)]; };
    CFightEngine::DrawScaled(dst, block, 0, 0, 8, 8);
    EXPECT_EQ(at(0, 0), block.colour[0]);
    EXPECT_EQ(at(3, 1), block.colour[1]);
    EXPECT_EQ(at(7, 7), block.colour[15]);
    EXPECT_EQ(at(2, 2), 0xFFFF) << "alpha 0 is skipped";
    EXPECT_EQ(at(4, 2), Blend565(0xFFFF, block.colour[6], 16));
    EXPECT_EQ(at(8, 0), 0xFFFF) << "nothing right of the rectangle";
    // Clipped at the top-left: steps are counted from the unclipped corner.
    std::fill(pixels.begin(), pixels.end(), 0xFFFF);
    CFightEngine::DrawScaled(dst, block, -2, -2, 8, 8);
    EXPECT_EQ(at(0, 0), 0xFFFF) << "source (1, 1) is transparent";
    EXPECT_EQ(at(1, 1), 0xFFFF);
    EXPECT_EQ(at(2, 0), Blend565(0xFFFF, block.colour[6], 16));
    // The battlefield ends at row 440; empty rectangles draw nothing.
    std::fill(pixels.begin(), pixels.end(), 0xFFFF);
    CFightEngine::DrawScaled(dst, block, 0, 438, 8, 8);
    EXPECT_EQ(at(0, 439), block.colour[0]);
    EXPECT_EQ(at(0, 440), 0xFFFF);
    CFightEngine::DrawScaled(dst, block, 0, 0, 0, 8);
    CFightEngine::DrawScaled(dst, block, 0, 0, 8, -3);
    EXPECT_EQ(at(0, 0), 0xFFFF);
}

namespace {

uint64_t PixelHash(const uint16_t* pixels, size_t count, uint64_t hash = 0xCBF29CE484222325ull)
{
    for (size_t i = 0; i < count; ++i) {  // FNV-1a, low byte first
        hash = (hash ^ (pixels[i] & 0xFF)) * 0x100000001B3ull;
        hash = (hash ^ (pixels[i] >> 8)) * 0x100000001B3ull;
    }
    return hash;
}

}  // namespace

// Blocks scaled down, up, 1:1 and 2:1, clipped on every side, compared with
// the pixels this drawing has always produced (a stored hash).
TEST(FightScaling, ScaledBlocksKeepTheirPixels)
{
    uint32_t state = 77;
    const auto next = [&](uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % bound;
    };
    ScaledBlock block;
    block.width = 23;
    block.height = 31;
    for (int32_t i = 0; i < block.width * block.height; ++i) {
        block.colour.push_back(uint16_t(next(0x10000)));
        const uint32_t kind = next(5);
        block.alpha.push_back(uint16_t(kind == 0 ? 0 : kind == 1 ? 31 : kind == 2 ? next(33) : kind == 3 ? 31 : next(40)));
    }
    std::vector<uint16_t> pixels(size_t(800) * 450);
    for (uint16_t& p : pixels)
        p = uint16_t(next(0x10000));
    const SurfaceInfo dst{800, 450, pixels.data()};
    struct Rectangle {
        int32_t x, y, dw, dh;
    };
    const Rectangle rectangles[] = {
        {10, 10, 23, 31},    {40, 10, 46, 62},    {100, 5, 11, 15},    {120, 20, 17, 40},   {150, 30, 70, 9},
        {-9, 50, 30, 30},    {60, -12, 40, 50},   {780, 100, 35, 35},  {300, 425, 30, 40},  {-40, -40, 45, 45},
        {400, 200, 1, 1},    {420, 200, 2, 3},    {500, 100, 230, 310}, {-500, 300, 1800, 90}, {200, 60, 12, 31},
        {250, 60, 23, 16},   {700, 400, 200, 200}, {0, 0, 800, 440},   {333, 123, 45, 61},  {610, 250, 5, 300},
    };
    const std::vector<uint16_t> start = pixels;
    for (const Rectangle& r : rectangles)
        CFightEngine::DrawScaled(dst, block, r.x, r.y, r.dw, r.dh);
    EXPECT_EQ(PixelHash(pixels.data(), pixels.size()), 0xb2a0943fcc66febdull);

    // Measured rows (clear margins, a clear row, a row clear but for one
    // pixel) draw the same pixels as whole rows.
    for (int32_t y = 0; y < block.height; ++y) {
        const int32_t margin = y < 8 ? y : y % 5;
        for (int32_t x = 0; x < block.width; ++x)
            if (x < margin || x >= block.width - margin / 2 || y == 9 || (y == 10 && x != 11))
                block.alpha[size_t(y * block.width + x)] = 0;
    }
    std::vector<uint16_t> wholeRows = start;
    for (const Rectangle& r : rectangles)
        CFightEngine::DrawScaled(SurfaceInfo{800, 450, wholeRows.data()}, block, r.x, r.y, r.dw, r.dh);
    block.MeasureRows();
    ASSERT_EQ(block.rows.size(), size_t(block.height));
    EXPECT_EQ(block.rows[9].first, block.rows[9].second);
    EXPECT_EQ(block.rows[10], (std::pair<int32_t, int32_t>{11, 12}));
    pixels = start;
    for (const Rectangle& r : rectangles)
        CFightEngine::DrawScaled(dst, block, r.x, r.y, r.dw, r.dh);
    EXPECT_TRUE(pixels == wholeRows);

    // So does the block scaled whole first and then drawn 1:1, from measured
    // rows and from whole ones.
    for (const bool measured : {true, false}) {
        if (!measured)
            block.rows.clear();
        pixels = start;
        for (const Rectangle& r : rectangles) {
            ScaledCopy copy;
            CFightEngine::ScaleBlock(block, r.dw, r.dh, copy);
            CFightEngine::DrawCopy(dst, copy, r.x, r.y);
        }
        EXPECT_TRUE(pixels == wholeRows) << measured;
    }

    // A block whose alphas are all 0..32 is drawn from its copies as whole
    // groups of mixes, eight or sixteen lanes at a time: the same pixels.
    for (uint16_t& alpha : block.alpha)
        alpha = std::min<uint16_t>(alpha, 32);
    block.MeasureRows();
    std::vector<uint16_t> scaled = start;
    for (const Rectangle& r : rectangles)
        CFightEngine::DrawScaled(SurfaceInfo{800, 450, scaled.data()}, block, r.x, r.y, r.dw, r.dh);
    for (const bool wide : {true, false}) {
        g_wideFightLanes = wide;
        pixels = start;
        for (const Rectangle& r : rectangles) {
            ScaledCopy copy;
            CFightEngine::ScaleBlock(block, r.dw, r.dh, copy);
            EXPECT_TRUE(copy.mixable);
            CFightEngine::DrawCopy(dst, copy, r.x, r.y);
        }
        EXPECT_TRUE(pixels == scaled) << wide;
    }
    g_wideFightLanes = true;
}

TEST(FightScaling, DrawingOrder)
{
    FightUnit arrow, dead, near, far;
    arrow.kind = kUnitArrow;
    arrow.y = 0;
    dead.hp = -1;
    dead.y = 900;
    near.hp = 10;
    near.y = 600;
    far.hp = 10;
    far.y = 60;
    EXPECT_TRUE(CompareUnitsForDrawing(dead, arrow));
    EXPECT_FALSE(CompareUnitsForDrawing(arrow, near));
    EXPECT_TRUE(CompareUnitsForDrawing(dead, far));
    EXPECT_TRUE(CompareUnitsForDrawing(far, near));
    EXPECT_FALSE(CompareUnitsForDrawing(near, far));
    EXPECT_FALSE(CompareUnitsForDrawing(far, far));
}

namespace {

// A drawn fight on the whole sample fight set, with fonts and sounds.
class DrawnFight : public FightFixture {
protected:
    void SetUp() override
    {
        FightFixture::SetUp();
        ASSERT_TRUE(content::WriteSampleCursorAndFonts(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleSoundsAndTables(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleFight(m_dir.Path()));
        g_surface.Create(800, 600, true, false);
        g_sound.Create(nullptr);
        m_dlg.LoadSoundEffects();
        m_dlg.LoadFontTable();
        CSurface::LoadImageSet(g_goldCardImages, "rlc\\Card\\cardg.RLC");
    }
    void TearDown() override
    {
        m_engine.ReleaseBattle();
        CSurface::FreeImageSet(g_goldCardImages);
        m_dlg.FreeFontTable();
        m_dlg.FreeSoundEffects();
        g_sound.Release();
        g_surface.Destroy();
    }

    // Two drawn armies of 80, equal warriors, formations 2 and 5.
    void EvenArmies()
    {
        SetWarrior(10, 70, 0);
        SetWarrior(11, 70, 1);
        m_troops[0] = 80;
        m_troops[1] = 80;
        m_engine.Setup(&m_dlg, 10, 11, &m_troops[0], &m_troops[1], 2, 5, 1);
    }

    struct Outcome {
        Tag result, closing;
        uint32_t frame;
        int32_t troops[2];
        uint64_t draws;
        bool operator==(const Outcome&) const = default;
    };
    Outcome PlayArmy(uint32_t frameStepMs)
    {
        plat::headless::SetFrameStep(frameStepMs);
        SetWarrior(10, 80, 0);
        SetWarrior(11, 55, 1);
        g_warriors[11].m_equip[kEquipBow].m_present = 1;
        m_dlg.m_game.m_players[0].m_goldCards[0] = CCardRecord{.m_id = "gc18"_tag, .m_present = 1};
        GameSrand(99);
        g_random.ResetDrawCount();
        m_troops[0] = 60;
        m_troops[1] = 40;
        m_engine.Setup(&m_dlg, 10, 11, &m_troops[0], &m_troops[1], 4, 1, 1);
        Outcome out{};
        out.result = m_engine.Run();
        out.closing = m_engine.m_closing;
        out.frame = m_engine.m_frame;
        out.troops[0] = m_troops[0];
        out.troops[1] = m_troops[1];
        out.draws = g_random.Draws();
        return out;
    }
};

}  // namespace

TEST_F(DrawnFight, AnArmyBattleRunsToItsEndAlikeAtAnyPace)
{
    const Outcome first = PlayArmy(16);
    EXPECT_TRUE(first.result == kFightLeftWins || first.result == kFightRightWins);
    EXPECT_FALSE(m_engine.m_scene.empty());
    EXPECT_EQ(m_engine.m_sceneWidth, content::kSampleSceneWidth);
    EXPECT_EQ(m_engine.m_animations.size(), 7u);
    std::error_code error;
    std::filesystem::create_directories(g_output, error);
    EXPECT_TRUE(plat::headless::WriteLastFramePng((g_output / "drawn_army_battle.png").string()));
    m_engine.ReleaseBattle();
    EXPECT_TRUE(m_engine.m_scene.empty());
    EXPECT_TRUE(m_engine.m_sounds.empty());

    const Outcome second = PlayArmy(41);
    EXPECT_TRUE(first == second) << first.frame << " / " << second.frame;
}

TEST_F(DrawnFight, AMidBattleFrameShowsTheUnitsOverTheScene)
{
    EvenArmies();
    for (int32_t frame = 0; frame < 120; ++frame) {
        m_engine.UpdateFrame();
        m_engine.AdvanceFightClock(50);
        m_engine.DrawFrame();
    }
    // Some units are drawn into the battlefield, the HUD below it.
    SurfaceInfo screen = g_surface.Info();
    std::vector<uint16_t> withUnits(screen.pixels, screen.pixels + 800 * 600);
    std::vector<FightUnit> units = std::move(m_engine.m_units);
    m_engine.m_units.clear();
    m_engine.DrawFrame();
    size_t differ = 0;
    for (size_t i = 0; i < size_t(800 * 440); ++i)
        differ += screen.pixels[i] != withUnits[i];
    EXPECT_GT(differ, 2000u);
    m_engine.m_units = std::move(units);
    // A general below 0 draws no life bar (the bar's part would be negative).
    m_engine.GeneralOf(0)->hp = -40;
    const Sprite* bar = m_engine.m_hud.FindImage("生00"_tag);
    ASSERT_NE(bar, nullptr);
    m_engine.DrawFrame();
    const auto barPixel = [&] { return screen.Row(uint32_t(bar->offsetY + 2))[bar->offsetX + 2]; };
    EXPECT_NE(barPixel(), RGBTo565(40, 90, 190));
    m_engine.GeneralOf(0)->hp = 100;
    m_engine.DrawFrame();
    EXPECT_EQ(barPixel(), RGBTo565(40, 90, 190));
    EndFrame();
    std::error_code error;
    std::filesystem::create_directories(g_output, error);
    EXPECT_TRUE(plat::headless::WriteLastFramePng((g_output / "drawn_army_frame.png").string()));

    // A duel: the two generals close in over the scene.
    m_engine.ReleaseBattle();
    m_engine.Setup(&m_dlg, 10, 11, nullptr, nullptr, 1, 4, 1);
    for (int32_t frame = 0; frame < 90; ++frame) {
        m_engine.UpdateFrame();
        m_engine.AdvanceFightClock(50);
    }
    m_engine.DrawFrame();
    EndFrame();
    EXPECT_TRUE(plat::headless::WriteLastFramePng((g_output / "drawn_duel_frame.png").string()));
}

// The scene and the units of an army battle through the camera's own views
// and through views 1:1, 2:1, in between, magnified, at either edge and past
// the scene, compared with the pixels this drawing has always produced (a
// stored hash of the battlefield rows).
TEST_F(DrawnFight, ScaledBattleFramesKeepTheirPixels)
{
    EvenArmies();
    const SurfaceInfo screen = g_surface.Info();
    const auto drawField = [&] {
        m_engine.DrawBackground(screen);
        std::vector<FightUnit*> order;
        for (FightUnit& unit : m_engine.m_units)
            order.push_back(&unit);
        std::stable_sort(order.begin(), order.end(),
                         [](const FightUnit* a, const FightUnit* b) { return CompareUnitsForDrawing(*a, *b); });
        for (FightUnit* unit : order)
            m_engine.DrawUnit(screen, *unit);
    };
    uint64_t hash = 0xCBF29CE484222325ull;
    std::vector<std::array<int32_t, 4>> cameraViews;
    for (int32_t frame = 0; frame < 120; ++frame) {
        m_engine.UpdateFrame();
        m_engine.AdvanceFightClock(50);
        if (frame % 30 == 29) {
            cameraViews.push_back({m_engine.m_view[0], m_engine.m_view[1], m_engine.m_view[2], m_engine.m_view[3]});
            // The whole frame draws the same field under its HUD (drawn twice:
            // the HUD's labels show what the draw before set; a third time
            // with the view still, from the field rows kept).
            m_engine.DrawFrame();
            m_engine.DrawFrame();
            const std::vector<uint16_t> frameDrawn(screen.pixels, screen.pixels + size_t(800) * 600);
            std::fill_n(screen.pixels, size_t(800) * 600, uint16_t(0x1234));
            m_engine.DrawFrame();
            EXPECT_TRUE(std::equal(frameDrawn.begin(), frameDrawn.end(), screen.pixels)) << frame;
            drawField();
            hash = PixelHash(screen.pixels, size_t(800) * 440, hash);
            m_engine.DrawHud(screen);
            EXPECT_TRUE(std::equal(frameDrawn.begin(), frameDrawn.end(), screen.pixels)) << frame;
        }
    }
    const std::array<int32_t, 4> views[] = {
        {0, 0, 1600, 1400},  {400, 0, 1200, 700}, {200, 0, 1400, 1050}, {123, 0, 1257, 992},
        {0, 0, 700, 612},    {900, 0, 1600, 612}, {0, 0, 1600, 440},    {-50, -20, 1700, 1500},
        {1500, 0, 1700, 300},
    };
    std::vector<uint16_t> narrow(size_t(797) * 440);
    for (const std::array<int32_t, 4>& view : views) {
        std::copy(view.begin(), view.end(), m_engine.m_view);
        drawField();
        hash = PixelHash(screen.pixels, size_t(800) * 440, hash);
        // A narrower surface shows the same scene columns, up to its edge.
        m_engine.DrawBackground(screen);
        m_engine.DrawBackground(SurfaceInfo{797, 440, narrow.data()});
        for (uint32_t y = 0; y < 440; ++y)
            ASSERT_TRUE(std::equal(narrow.begin() + y * 797, narrow.begin() + (y + 1) * 797, screen.Row(y))) << y;
    }
    EXPECT_EQ(hash, 0x35d8d082044c7791ull);
    EXPECT_EQ(cameraViews.size(), 4u);

    // Kept rows serve only the view they were drawn for, also when another
    // view stood still while frames were unseen.
    std::copy(views[1].begin(), views[1].end(), m_engine.m_view);
    m_engine.DrawFrame();
    m_engine.DrawFrame();
    std::copy(views[2].begin(), views[2].end(), m_engine.m_view);
    plat::headless::SetFrameCapture(false);
    m_engine.DrawFrame();
    m_engine.DrawFrame();
    plat::headless::SetFrameCapture(true);
    m_engine.DrawFrame();
    const std::vector<uint16_t> frameDrawn(screen.pixels, screen.pixels + size_t(800) * 600);
    drawField();
    m_engine.DrawHud(screen);
    EXPECT_TRUE(std::equal(frameDrawn.begin(), frameDrawn.end(), screen.pixels));
}
