// Sprite drawing speed: the engine's draws and variants beside SDL's own
// blitters on the same pictures (as SDL surfaces blended onto an RGB565
// surface: the per-pixel blitter and the run-length one) and a memcpy of the
// same rows as the floor.
//
// BM_Compare times the four in turn within every round, so their ratios come
// from one run under one load; on a shared machine pin it to one core and
// repeat, e.g.
//   taskset -c 5 build/sprite_bench --benchmark_filter=Compare --benchmark_repetitions=7
// and read the medians and minimums of the ratios.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "content/sprite_writer.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "engine/transition.h"

namespace {

constexpr int32_t kScreenWidth = 800, kScreenHeight = 600;
constexpr int32_t kIconSize = 32, kIconCount = 300;

// --- the pictures ------------------------------------------------------------

uint16_t Gradient(uint32_t x, uint32_t y) { return RGBTo565(x * 7, y * 5, (x + y) * 3); }

// A background: every pixel opaque.
PlainPicture OpaquePicture()
{
    PlainPicture p{kScreenWidth, kScreenHeight, {}, {}};
    for (uint32_t y = 0; y < p.height; ++y)
        for (uint32_t x = 0; x < p.width; ++x)
            p.colours.push_back(Gradient(x, y));
    return p;
}

// A glow: a disc whose alpha falls from 32 at the centre to 0 at the rim.
PlainPicture GlowPicture()
{
    const int32_t size = 256, r = size / 2;
    PlainPicture p{size, size, {}, {}};
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const double d = std::hypot(x - r + 0.5, y - r + 0.5);
            p.colours.push_back(Gradient(uint32_t(x), uint32_t(y)));
            p.coverage.push_back(d >= r ? kPixelClear : uint8_t(32 - int32_t(d * 32 / r)));
        }
    }
    return p;
}

// A full-screen shade: every pixel translucent, from alpha 2 at the centre to
// 30 in the corners.
PlainPicture ShadePicture()
{
    PlainPicture p{kScreenWidth, kScreenHeight, {}, {}};
    const double cx = kScreenWidth / 2.0, cy = kScreenHeight / 2.0, far = std::hypot(cx, cy);
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / far;
            p.colours.push_back(RGBTo565(uint32_t(x) / 8, 0, uint32_t(y) / 6));
            p.coverage.push_back(uint8_t(2 + d * 28));
        }
    }
    return p;
}

// An icon: clear corners, an alpha rim, an opaque body.
PlainPicture IconPicture()
{
    PlainPicture p{kIconSize, kIconSize, {}, {}};
    const double c = kIconSize / 2.0;
    for (int32_t y = 0; y < kIconSize; ++y) {
        for (int32_t x = 0; x < kIconSize; ++x) {
            const double d = std::max(std::abs(x + 0.5 - c), std::abs(y + 0.5 - c)) +
                             (std::abs(x + 0.5 - c) > 10 && std::abs(y + 0.5 - c) > 10 ? 4 : 0);
            p.colours.push_back(Gradient(uint32_t(x * 9), uint32_t(y * 9)));
            p.coverage.push_back(d > c ? kPixelClear : d > c - 1.5 ? uint8_t(12) : kPixelSolid);
        }
    }
    return p;
}

uint8_t Expand(uint32_t v, uint32_t bits) { return uint8_t(v << (8 - bits) | v >> (2 * bits - 8)); }

// The picture as an SDL surface for the per-pixel blitter: RGB565 copied when
// every pixel is opaque, else ARGB8888 (the alpha scaled from 0..32 to 0..255)
// blended. For the run-length blitter the picture is always ARGB8888 blended
// (every alpha 255 when opaque), so SDL codes it in runs of opaque and of
// translucent pixels and skips the clear ones.
SDL_Surface* ToSdl(const PlainPicture& p, bool runLength)
{
    if (p.coverage.empty() && !runLength) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(p.width), int(p.height), 16, SDL_PIXELFORMAT_RGB565);
        for (uint32_t y = 0; y < p.height; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), &p.colours[y * p.width],
                        p.width * 2);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        return s;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(p.width), int(p.height), 32, SDL_PIXELFORMAT_ARGB8888);
    for (uint32_t y = 0; y < p.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (uint32_t x = 0; x < p.width; ++x) {
            const uint16_t c = p.colours[y * p.width + x];
            const uint8_t coverage = p.coverage.empty() ? kPixelSolid : p.coverage[y * p.width + x];
            const uint32_t a = coverage == kPixelClear ? 0 : coverage == kPixelSolid ? 255 : coverage * 255u / 32u;
            row[x] = a << 24 | uint32_t(Expand(c >> 11, 5)) << 16 | uint32_t(Expand((c >> 5) & 63, 6)) << 8 |
                     Expand(c & 31, 5);
        }
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    if (runLength)
        SDL_SetSurfaceRLE(s, 1);
    return s;
}

struct Picture {
    explicit Picture(PlainPicture p, int32_t n = 1) : plain(std::move(p)), count(n) {}
    PlainPicture plain;
    int32_t count;  // drawn this many times a round, spread over the screen when more than one
    Sprite sprite;
    SDL_Surface* sdl = nullptr;
    SDL_Surface* sdlRle = nullptr;
};

constexpr int64_t kPictureCount = 4;

struct Scene {
    std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kScreenWidth) * kScreenHeight, 0x4208);
    SurfaceInfo info{kScreenWidth, kScreenHeight, screen.data()};
    SDL_Surface* sdlScreen = SDL_CreateRGBSurfaceWithFormatFrom(screen.data(), kScreenWidth, kScreenHeight, 16,
                                                                kScreenWidth * 2, SDL_PIXELFORMAT_RGB565);
    // The benchmarks' argument picks one: 0 the opaque background, 1 the glow,
    // 2 the icons (300 a round), 3 the full-screen shade.
    std::array<Picture, kPictureCount> pictures{
        Picture{OpaquePicture()}, Picture{GlowPicture()}, Picture{IconPicture(), kIconCount}, Picture{ShadePicture()}};

    Scene()
    {
        for (Picture& p : pictures) {
            p.sprite = EncodeSprite(p.plain, 0);
            p.sdl = ToSdl(p.plain, false);
            p.sdlRle = ToSdl(p.plain, true);
            // The first blit onto the screen codes the runs; no round pays for it.
            SDL_BlitSurface(p.sdlRle, nullptr, sdlScreen, nullptr);
        }
        std::fill(screen.begin(), screen.end(), uint16_t(0x4208));
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

const Picture& PictureOf(const benchmark::State& state) { return TheScene().pictures[size_t(state.range(0))]; }

// The icons are spread over the screen; a single picture sits at the centre.
template <class Draw>
void DrawRound(const Picture& picture, Draw draw)
{
    if (picture.count == 1) {
        draw(picture, (kScreenWidth - int32_t(picture.plain.width)) / 2,
             (kScreenHeight - int32_t(picture.plain.height)) / 2);
        return;
    }
    for (int32_t i = 0; i < picture.count; ++i)
        draw(picture, (i * 53) % (kScreenWidth - kIconSize), (i * 37) % (kScreenHeight - kIconSize));
}

int64_t PixelsOfRound(const Picture& picture, int64_t shownWidth)
{
    return picture.count * shownWidth * int64_t(picture.plain.height);
}

// --- the four ways to draw a picture ------------------------------------------

void DrawOurs(const Picture& p, int32_t x, int32_t y) { CSurface::DrawSprite(TheScene().info, x, y, &p.sprite); }

void BlitSdl(SDL_Surface* surface, int32_t x, int32_t y)
{
    SDL_Rect at{x, y, 0, 0};
    SDL_BlitSurface(surface, nullptr, TheScene().sdlScreen, &at);
}
void DrawSdl(const Picture& p, int32_t x, int32_t y) { BlitSdl(p.sdl, x, y); }
void DrawSdlRle(const Picture& p, int32_t x, int32_t y) { BlitSdl(p.sdlRle, x, y); }

void CopyRows(const Picture& p, int32_t x, int32_t y)
{
    const SurfaceInfo& dst = TheScene().info;
    for (uint32_t row = 0; row < p.plain.height; ++row)
        std::memcpy(dst.Row(uint32_t(y) + row) + x, &p.plain.colours[row * p.plain.width], p.plain.width * 2);
}

template <class Draw>
void Bench(benchmark::State& state, Draw draw, int64_t shownWidth = -1)
{
    const Picture& picture = PictureOf(state);
    for (auto _ : state) {
        DrawRound(picture, draw);
        benchmark::ClobberMemory();
    }
    const int64_t width = shownWidth < 0 ? int64_t(picture.plain.width) : shownWidth;
    state.SetItemsProcessed(int64_t(state.iterations()) * PixelsOfRound(picture, width));
}

void BM_Sdl(benchmark::State& state) { Bench(state, DrawSdl); }
void BM_SdlRle(benchmark::State& state) { Bench(state, DrawSdlRle); }
void BM_Memcpy(benchmark::State& state) { Bench(state, CopyRows); }

// The four in turn every round (the first of them changing from round to
// round), each timed on its own; reports the median round of each in µs and
// their ratios. "rle/ours" above 1: ours is faster than SDL's run-length
// blitter by that factor; "ours/memcpy": ours over the floor.
void BM_Compare(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    using DrawFn = void (*)(const Picture&, int32_t, int32_t);
    constexpr std::array<DrawFn, 4> kDraws = {DrawOurs, DrawSdl, DrawSdlRle, CopyRows};
    const Picture& picture = PictureOf(state);
    std::array<std::vector<double>, 4> rounds;
    size_t first = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < kDraws.size(); ++k) {
            const size_t which = (first + k) % kDraws.size();
            const auto start = Clock::now();
            DrawRound(picture, kDraws[which]);
            benchmark::ClobberMemory();
            rounds[which].push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        first = (first + 1) % kDraws.size();
    }
    std::array<double, 4> median{};
    for (size_t k = 0; k < kDraws.size(); ++k) {
        std::vector<double>& r = rounds[k];
        std::nth_element(r.begin(), r.begin() + std::ptrdiff_t(r.size() / 2), r.end());
        median[k] = r[r.size() / 2];
    }
    state.counters["ours_us"] = median[0];
    state.counters["sdl_us"] = median[1];
    state.counters["rle_us"] = median[2];
    state.counters["memcpy_us"] = median[3];
    state.counters["sdl/ours"] = median[1] / median[0];
    state.counters["rle/ours"] = median[2] / median[0];
    state.counters["ours/memcpy"] = median[0] / median[3];
    state.SetItemsProcessed(int64_t(state.iterations()) * 4 * PixelsOfRound(picture, picture.plain.width));
}

using DrawCall = void (*)(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite);

void BM_Engine(benchmark::State& state, DrawCall draw)
{
    Bench(state, [draw](const Picture& p, int32_t x, int32_t y) { draw(TheScene().info, x, y, &p.sprite); });
}

// The variants with the arguments the game uses.
void Silhouette(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* s)
{
    CSurface::DrawSpriteSilhouette(dst, x, y, s, 0x1234);
}
void Darkened(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* s)
{
    CSurface::DrawSpriteDarkened(dst, x, y, s, 12);
}
void Opacity(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* s)
{
    CSurface::DrawSpriteAlpha(dst, x, y, s, 22);
}

// The left half of the picture: half of its pixels count.
void BM_PartLeftHalf(benchmark::State& state)
{
    const SurfaceInfo dst = TheScene().info;
    const int32_t half = int32_t(PictureOf(state).plain.width / 2);
    Bench(
        state,
        [&](const Picture& p, int32_t x, int32_t y) {
            CSurface::DrawSpritePart(dst, x, y, &p.sprite, Rect{0, 0, half, int32_t(p.plain.height)});
        },
        half);
}

// Whole-screen operations (800 x 600 pixels a round).
void BM_Screen(benchmark::State& state, void (*operation)(const SurfaceInfo& dst))
{
    const SurfaceInfo dst = TheScene().info;
    for (auto _ : state) {
        operation(dst);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kScreenWidth * kScreenHeight);
}

void FillRectBlend(const SurfaceInfo& dst)
{
    CSurface::FillRectBlend(dst, 0, 0, kScreenWidth, kScreenHeight, 0xF800, 15);
}
void DarkenPass(const SurfaceInfo& dst) { CSurface::Darken(dst, 1); }
// The dimming behind a dialog: twelve passes.
void DarkenTwelve(const SurfaceInfo& dst) { CSurface::Darken(dst, 12); }
// The mosaic transition's finest frame: 5 x 5 blocks toward a picture.
void MosaicFive(const SurfaceInfo& dst)
{
    static const std::vector<uint16_t> picture(dst.pixels, dst.pixels + size_t(dst.width) * dst.height);
    DrawMosaic(dst, SurfaceInfo{dst.width, dst.height, const_cast<uint16_t*>(picture.data())}, 5);
}

double Smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK(BM_Compare)->DenseRange(0, kPictureCount - 1)->ComputeStatistics("min", Smallest);
BENCHMARK_CAPTURE(BM_Engine, DrawSprite, CSurface::DrawSprite)->DenseRange(0, kPictureCount - 1);
BENCHMARK(BM_Sdl)->DenseRange(0, kPictureCount - 1);
BENCHMARK(BM_SdlRle)->DenseRange(0, kPictureCount - 1);
BENCHMARK(BM_Memcpy)->DenseRange(0, kPictureCount - 1);
BENCHMARK_CAPTURE(BM_Engine, Grey, CSurface::DrawSpriteGrey)->DenseRange(0, kPictureCount - 1);
BENCHMARK_CAPTURE(BM_Engine, Silhouette, Silhouette)->DenseRange(0, kPictureCount - 1);
BENCHMARK_CAPTURE(BM_Engine, Additive, CSurface::DrawSpriteAdditive)->DenseRange(0, kPictureCount - 1);
BENCHMARK_CAPTURE(BM_Engine, Darkened12, Darkened)->DenseRange(0, kPictureCount - 1);
BENCHMARK_CAPTURE(BM_Engine, Opacity22, Opacity)->DenseRange(0, kPictureCount - 1);
BENCHMARK(BM_PartLeftHalf)->DenseRange(0, kPictureCount - 1);
BENCHMARK_CAPTURE(BM_Screen, FillRectBlend15, FillRectBlend);
BENCHMARK_CAPTURE(BM_Screen, DarkenOnePass, DarkenPass);
BENCHMARK_CAPTURE(BM_Screen, DarkenTwelve, DarkenTwelve);
BENCHMARK_CAPTURE(BM_Screen, Mosaic5, MosaicFive);

BENCHMARK_MAIN();
