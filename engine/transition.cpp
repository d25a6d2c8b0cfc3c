#include "engine/transition.h"

#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "engine/frame.h"
#include "engine/sprite.h"
#include "platform/platform.h"

CScreenTransition g_transition;

namespace {

constexpr uint32_t kFrameMs = 20;
constexpr int32_t kBlendSteps = 32;
constexpr int32_t kBlindCount = 10;
constexpr int32_t kTileWidth = 40;
constexpr int32_t kTileHeight = 30;
constexpr uint32_t kMosaicAlpha = 15;

int32_t TickRandom(int32_t range) { return g_tickRandom.Next(range, plat::GetTickCount()); }

// One frame of an effect: draw, present, then wait without taking messages
// until at least 20 ms have passed since the frame began.
template <class Draw>
void PacedFrame(Draw draw)
{
    const uint32_t start = plat::GetTickCount();
    draw();
    g_surface.Present();
    while (plat::GetTickCount() - start < kFrameMs)
        plat::Sleep(1);
}

// Copies the rows of src into dst, over the size both have.
void CopyPicture(const SurfaceInfo& dst, const SurfaceInfo& src)
{
    const uint32_t width = std::min(dst.width, src.width);
    const uint32_t height = std::min(dst.height, src.height);
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(dst.Row(y), src.Row(y), size_t(width) * sizeof(uint16_t));
}

void FillBlack(const SurfaceInfo& dst) { std::fill_n(dst.pixels, size_t(dst.width) * dst.height, uint16_t(0)); }

enum class TileState : uint8_t { Untouched, Due, Drawn };

}  // namespace

void TransitionPicture::CopyFrom(const SurfaceInfo& block)
{
    width = block.width;
    height = block.height;
    pixels.assign(block.pixels, block.pixels + size_t(width) * height);
}

void TransitionPicture::Free()
{
    pixels.clear();
    pixels.shrink_to_fit();
    width = 0;
    height = 0;
}

void BlendPictures(const SurfaceInfo& dst, const SurfaceInfo& picture, uint32_t k)
{
    const uint32_t width = std::min(dst.width, picture.width);
    const uint32_t height = std::min(dst.height, picture.height);
    for (uint32_t y = 0; y < height; ++y) {
        uint16_t* out = dst.Row(y);
        const uint16_t* in = picture.Row(y);
        for (uint32_t x = 0; x < width; ++x)
            out[x] = PackPixel(BlendSpread(SpreadPixel(out[x]), SpreadPixel(in[x]), k));
    }
}

void DrawMosaic(const SurfaceInfo& dst, const SurfaceInfo& picture, int32_t n)
{
    if (n < 2) {
        CopyPicture(dst, picture);
        return;
    }
    const int64_t half = n / 2;
    for (int64_t y = 0; y < int64_t(picture.height) - half; y += n) {
        for (int64_t x = 0; x < int64_t(picture.width) - half; x += n) {
            const uint16_t colour = picture.Row(uint32_t(y + half))[x + half];
            CSurface::FillRectBlend(dst, int32_t(x), int32_t(y), int32_t(x + n), int32_t(y + n), colour,
                                    kMosaicAlpha);
        }
    }
}

void CScreenTransition::Capture() { m_old.CopyFrom(g_surface.Info()); }

void CScreenTransition::Play(int32_t kind)
{
    const SurfaceInfo screen = g_surface.Info();
    if (m_old.Empty() || m_old.width != screen.width || m_old.height != screen.height) {
        m_old.Free();  // nothing to play from: the caller's picture stays as drawn
        return;
    }
    m_new.CopyFrom(screen);
    if (kind < 0 || kind >= kKindCount)
        kind = TickRandom(kKindCount);
    switch (kind) {
    case kCrossFade: CrossFade(); break;
    case kFadeThroughBlack: FadeThroughBlack(); break;
    case kSlideRows: SlideRows(); break;
    case kBlinds: Blinds(); break;
    case kSpreadTiles: SpreadTiles(); break;
    default: Mosaic(); break;
    }
    CopyPicture(screen, m_new.Info());
    g_surface.Present();
    m_old.Free();
    m_new.Free();
}

void CScreenTransition::PlayRandom(std::initializer_list<int32_t> kinds)
{
    if (kinds.size() == 0) {
        Play(-1);
        return;
    }
    Play(kinds.begin()[TickRandom(int32_t(kinds.size()))]);
}

void CScreenTransition::CrossFade()
{
    const SurfaceInfo screen = g_surface.Info();
    for (int32_t k = 0; k < kBlendSteps; ++k) {
        PacedFrame([&] {
            CopyPicture(screen, m_old.Info());
            BlendPictures(screen, m_new.Info(), uint32_t(k));
        });
    }
}

void CScreenTransition::FadeThroughBlack()
{
    const SurfaceInfo screen = g_surface.Info();
    CopyPicture(screen, m_old.Info());
    for (int32_t i = 0; i < kBlendSteps; ++i)
        PacedFrame([&] { CSurface::DarkenPixels(screen); });
    for (int32_t k = 0; k < kBlendSteps; ++k) {
        PacedFrame([&] {
            FillBlack(screen);
            BlendPictures(screen, m_new.Info(), uint32_t(k));
        });
    }
}

// Every row slides in at its own speed, which grows every frame; side 1 slides
// the rows in from the right edge, side 0 uncovers them from the left edge.
void CScreenTransition::SlideRows()
{
    const SurfaceInfo screen = g_surface.Info();
    const SurfaceInfo picture = m_new.Info();
    const int32_t width = int32_t(picture.width);
    const bool fromRight = TickRandom(2) == 1;
    std::vector<int32_t> offsets(picture.height, width);
    std::vector<int32_t> speeds(picture.height);
    for (int32_t& speed : speeds)
        speed = TickRandom(50) + 5;
    while (!g_quitFlag) {
        int64_t sum = 0;
        PacedFrame([&] {
            CopyPicture(screen, m_old.Info());
            for (uint32_t r = 0; r < picture.height; ++r) {
                int32_t& offset = offsets[r];
                const size_t shown = size_t(width - offset);
                std::memcpy(screen.Row(r) + (fromRight ? offset : 0), picture.Row(r), shown * sizeof(uint16_t));
                sum += offset;
                offset = offset >= speeds[r] ? offset - speeds[r] : 0;
                speeds[r] += TickRandom(10) + 5;
            }
        });
        if (sum == 0)
            break;
    }
}

void CScreenTransition::Blinds()
{
    const SurfaceInfo screen = g_surface.Info();
    const SurfaceInfo picture = m_new.Info();
    CopyPicture(screen, m_old.Info());
    for (uint32_t p = 0; p < uint32_t(kBlindCount); ++p) {
        PacedFrame([&] {
            for (uint32_t r = p; r < picture.height; r += kBlindCount)
                std::memcpy(screen.Row(r), picture.Row(r), size_t(picture.width) * sizeof(uint16_t));
        });
    }
}

// Tiles of 40 x 30 appear from the bottom-right corner, the front moving one
// tile left and one tile up every frame. Holding the left button cuts it short.
void CScreenTransition::SpreadTiles()
{
    const SurfaceInfo screen = g_surface.Info();
    const SurfaceInfo picture = m_new.Info();
    const int32_t columns = int32_t(picture.width) / kTileWidth;
    const int32_t rows = int32_t(picture.height) / kTileHeight;
    std::vector<TileState> tiles(size_t(columns) * size_t(rows), TileState::Untouched);
    if (!tiles.empty())
        tiles.back() = TileState::Due;
    auto tile = [&](int32_t c, int32_t r) -> TileState& { return tiles[size_t(r) * size_t(columns) + size_t(c)]; };
    auto markDue = [&](int32_t c, int32_t r) {
        if (tile(c, r) == TileState::Untouched)
            tile(c, r) = TileState::Due;
    };
    CopyPicture(screen, m_old.Info());
    while (!g_quitFlag) {
        PacedFrame([&] {
            for (int32_t r = 0; r < rows; ++r) {
                for (int32_t c = 0; c < columns; ++c) {
                    if (tile(c, r) != TileState::Due)
                        continue;
                    const Rect source{c * kTileWidth, r * kTileHeight, (c + 1) * kTileWidth, (r + 1) * kTileHeight};
                    CSurface::Blt(screen, source.left, source.top, picture, source, false);
                    tile(c, r) = TileState::Drawn;
                }
            }
            for (int32_t r = 0; r < rows; ++r) {
                for (int32_t c = 0; c < columns; ++c) {
                    if (tile(c, r) == TileState::Untouched)
                        continue;
                    if (c > 0)
                        markDue(c - 1, r);
                    if (r > 0)
                        markDue(c, r - 1);
                }
            }
        });
        const bool allStarted = std::none_of(tiles.begin(), tiles.end(),
                                             [](TileState s) { return s == TileState::Untouched; });
        if (allStarted || (plat::GetAsyncKeyState(plat::VK_LBUTTON) & 0x8000) != 0)
            break;
    }
}

// The picture drifts toward coarser and coarser blocks of the old picture,
// then toward finer and finer blocks of the new one.
void CScreenTransition::Mosaic()
{
    const SurfaceInfo screen = g_surface.Info();
    for (int32_t n = 5; n <= 80; n += 5)
        PacedFrame([&] { DrawMosaic(screen, m_old.Info(), n); });
    for (int32_t n = 85; n >= 5; n -= 5)
        PacedFrame([&] { DrawMosaic(screen, m_new.Info(), n); });
}
