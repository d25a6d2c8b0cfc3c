// Sprite drawing speed: the engine's draws and variants, SDL's own blitter on
// the same pictures (as SDL surfaces blended onto an RGB565 surface), and a
// memcpy of the same rows as the floor.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "content/sprite_writer.h"
#include "engine/sprite.h"
#include "engine/surface.h"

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

// The picture as an SDL surface: RGB565 when every pixel is opaque, else
// ARGB8888 with the alpha scaled from 0..32 to 0..255 and blending on.
SDL_Surface* ToSdl(const PlainPicture& p)
{
    if (p.coverage.empty()) {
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
            const uint8_t coverage = p.coverage[y * p.width + x];
            const uint32_t a = coverage == kPixelClear ? 0 : coverage == kPixelSolid ? 255 : coverage * 255u / 32u;
            row[x] = a << 24 | uint32_t(Expand(c >> 11, 5)) << 16 | uint32_t(Expand((c >> 5) & 63, 6)) << 8 |
                     Expand(c & 31, 5);
        }
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

struct Picture {
    PlainPicture plain;
    Sprite sprite;
    SDL_Surface* sdl;
};

struct Scene {
    std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kScreenWidth) * kScreenHeight, 0x4208);
    SurfaceInfo info{kScreenWidth, kScreenHeight, screen.data()};
    SDL_Surface* sdlScreen = SDL_CreateRGBSurfaceWithFormatFrom(screen.data(), kScreenWidth, kScreenHeight, 16,
                                                                kScreenWidth * 2, SDL_PIXELFORMAT_RGB565);
    Picture opaque{OpaquePicture(), {}, nullptr};
    Picture glow{GlowPicture(), {}, nullptr};
    Picture icon{IconPicture(), {}, nullptr};

    Scene()
    {
        for (Picture* p : {&opaque, &glow, &icon}) {
            p->sprite = EncodeSprite(p->plain, 0);
            p->sdl = ToSdl(p->plain);
        }
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// The icons are spread over the screen; a single picture sits at the centre.
void IconPosition(int32_t i, int32_t& x, int32_t& y)
{
    x = (i * 53) % (kScreenWidth - kIconSize);
    y = (i * 37) % (kScreenHeight - kIconSize);
}

template <class Draw>
void Run(benchmark::State& state, const Picture& picture, int32_t count, Draw draw)
{
    const int32_t x0 = (kScreenWidth - int32_t(picture.plain.width)) / 2;
    const int32_t y0 = (kScreenHeight - int32_t(picture.plain.height)) / 2;
    for (auto _ : state) {
        for (int32_t i = 0; i < count; ++i) {
            int32_t x = x0, y = y0;
            if (count > 1)
                IconPosition(i, x, y);
            draw(picture, x, y);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count * picture.plain.width * picture.plain.height);
}

const Picture& PictureOf(int64_t which)
{
    Scene& s = TheScene();
    return which == 0 ? s.opaque : which == 1 ? s.glow : s.icon;
}
int32_t CountOf(int64_t which) { return which == 2 ? kIconCount : 1; }

// Benchmarks take the picture as argument: 0 the opaque background, 1 the
// glow, 2 the icons (300 a round).
template <class Draw>
void Bench(benchmark::State& state, Draw draw)
{
    Run(state, PictureOf(state.range(0)), CountOf(state.range(0)), draw);
}

using DrawCall = void (*)(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite);

void BM_Engine(benchmark::State& state, DrawCall draw)
{
    const SurfaceInfo dst = TheScene().info;
    Bench(state, [&](const Picture& p, int32_t x, int32_t y) { draw(dst, x, y, &p.sprite); });
}

void BM_SdlBlitSurface(benchmark::State& state)
{
    SDL_Surface* dst = TheScene().sdlScreen;
    Bench(state, [&](const Picture& p, int32_t x, int32_t y) {
        SDL_Rect at{x, y, 0, 0};
        SDL_BlitSurface(p.sdl, nullptr, dst, &at);
    });
}

void BM_Memcpy(benchmark::State& state)
{
    const SurfaceInfo dst = TheScene().info;
    Bench(state, [&](const Picture& p, int32_t x, int32_t y) {
        for (uint32_t row = 0; row < p.plain.height; ++row)
            std::memcpy(dst.Row(uint32_t(y) + row) + x, &p.plain.colours[row * p.plain.width], p.plain.width * 2);
    });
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
void LeftHalf(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* s)
{
    CSurface::DrawSpritePart(dst, x, y, s, Rect{0, 0, int32_t(s->width / 2), int32_t(s->height)});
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

}  // namespace

BENCHMARK_CAPTURE(BM_Engine, DrawSprite, CSurface::DrawSprite)->DenseRange(0, 2);
BENCHMARK(BM_SdlBlitSurface)->DenseRange(0, 2);
BENCHMARK(BM_Memcpy)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Engine, Grey, CSurface::DrawSpriteGrey)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Engine, Silhouette, Silhouette)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Engine, Additive, CSurface::DrawSpriteAdditive)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Engine, Darkened12, Darkened)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Engine, Opacity22, Opacity)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Engine, PartLeftHalf, LeftHalf)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Screen, FillRectBlend15, FillRectBlend);
BENCHMARK_CAPTURE(BM_Screen, DarkenOnePass, DarkenPass);

BENCHMARK_MAIN();
