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
    if (CSurface::WritesUnseen(dst))
        return;
    const uint32_t width = std::min(dst.width, src.width);
    const uint32_t height = std::min(dst.height, src.height);
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(dst.Row(y), src.Row(y), size_t(width) * sizeof(uint16_t));
}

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

namespace {

// dst = from blended toward picture by k / 32 (from null: black), over the
// size all of them have; from is another block than dst.
ZOV_WIDE_VECTORS
void BlendFrom(const SurfaceInfo& dst, const SurfaceInfo* from, const SurfaceInfo& picture, uint32_t k)
{
    if (CSurface::WritesUnseen(dst))
        return;
    uint32_t width = std::min(dst.width, picture.width);
    uint32_t height = std::min(dst.height, picture.height);
    if (from) {
        width = std::min(width, from->width);
        height = std::min(height, from->height);
    }
    for (uint32_t y = 0; y < height; ++y) {
        uint16_t* __restrict out = dst.Row(y);
        const uint16_t* __restrict in = picture.Row(y);
        if (from) {
            const uint16_t* __restrict base = from->Row(y);
            for (uint32_t x = 0; x < width; ++x)
                out[x] = PackPixel(BlendSpread(SpreadPixel(base[x]), SpreadPixel(in[x]), k));
        } else {
            for (uint32_t x = 0; x < width; ++x)
                out[x] = PackPixel(BlendSpread(0, SpreadPixel(in[x]), k));
        }
    }
}

// Blends rows top..bottom - 1 of dst, from their start, toward the spread
// colours beneath them at the mosaic's 15/32.
ZOV_WIDE_VECTORS
void BlendRowsToward(const SurfaceInfo& dst, uint32_t top, uint32_t bottom, const uint32_t* __restrict colours,
                     size_t width)
{
    for (uint32_t y = top; y < bottom; ++y) {
        uint16_t* __restrict row = dst.Row(y);
        for (size_t x = 0; x < width; ++x)
            row[x] = PackPixel(BlendSpread(SpreadPixel(row[x]), colours[x], kMosaicAlpha));
    }
}

}  // namespace

void BlendPictures(const SurfaceInfo& dst, const SurfaceInfo& picture, uint32_t k)
{
    if (CSurface::WritesUnseen(dst))
        return;
    const uint32_t width = std::min(dst.width, picture.width);
    const uint32_t height = std::min(dst.height, picture.height);
    for (uint32_t y = 0; y < height; ++y) {
        uint16_t* __restrict out = dst.Row(y);
        const uint16_t* __restrict in = picture.Row(y);
        for (uint32_t x = 0; x < width; ++x)
            out[x] = PackPixel(BlendSpread(SpreadPixel(out[x]), SpreadPixel(in[x]), k));
    }
}

// Blocks start every n pixels while the start is short of the picture's size
// less half a block; each is blended at 15/32 toward the picture's pixel at
// its centre, clipped to dst. The blocks' colours are laid out along a row
// once a band, so every row is one straight loop.
void DrawMosaic(const SurfaceInfo& dst, const SurfaceInfo& picture, int32_t n)
{
    if (n < 2) {
        CopyPicture(dst, picture);
        return;
    }
    const int64_t half = n / 2;
    const int64_t columnEnd = int64_t(picture.width) - half;  // block starts stay below these
    const int64_t rowEnd = int64_t(picture.height) - half;
    if (columnEnd <= 0 || rowEnd <= 0 || CSurface::WritesUnseen(dst))
        return;
    const int64_t lastColumn = (columnEnd - 1) / n * n;
    const size_t covered = size_t(std::min<int64_t>(lastColumn + n, dst.width));
    std::vector<uint32_t> colours(covered);
    for (int64_t top = 0; top < rowEnd && top < int64_t(dst.height); top += n) {
        const uint16_t* centres = picture.Row(uint32_t(top + half));
        for (size_t x = 0; x < covered; x += size_t(n)) {
            const uint32_t colour = SpreadPixel(centres[x + size_t(half)]);
            std::fill(colours.begin() + ptrdiff_t(x), colours.begin() + ptrdiff_t(std::min(x + size_t(n), covered)),
                      colour);
        }
        const int64_t bottom = std::min<int64_t>(top + n, dst.height);
        BlendRowsToward(dst, uint32_t(top), uint32_t(bottom), colours.data(), covered);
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
            const SurfaceInfo from = m_old.Info();
            BlendFrom(screen, &from, m_new.Info(), uint32_t(k));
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
        PacedFrame([&] { BlendFrom(screen, nullptr, m_new.Info(), uint32_t(k)); });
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
    const bool unseen = CSurface::WritesUnseen(screen);
    while (!g_quitFlag) {
        int64_t sum = 0;
        PacedFrame([&] {
            // Each row: the new picture's part where it has slid in, the old one's beside it.
            const SurfaceInfo old = m_old.Info();
            for (uint32_t r = 0; r < picture.height; ++r) {
                int32_t& offset = offsets[r];
                const size_t shown = size_t(width - offset);
                uint16_t* row = screen.Row(r);
                const uint16_t* before = old.Row(r);
                if (!unseen) {
                    if (fromRight)
                        std::memcpy(row, before, size_t(offset) * sizeof(uint16_t));
                    else
                        std::memcpy(row + shown, before + shown, size_t(offset) * sizeof(uint16_t));
                    std::memcpy(row + (fromRight ? offset : 0), picture.Row(r), shown * sizeof(uint16_t));
                }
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
    const bool unseen = CSurface::WritesUnseen(screen);
    for (uint32_t p = 0; p < uint32_t(kBlindCount); ++p) {
        PacedFrame([&] {
            if (unseen)
                return;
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
