// The one run walker behind every sprite drawing routine: it clips the sprite
// to the destination (and to a part of the sprite when asked), walks the
// visible rows and runs, and hands the visible pixels to a pixel operation.
// An operation gives Opaque(d, s) and Alpha(d, s, a), each returning the new
// destination pixel for destination d, colour s and alpha a.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/sprite.h"
#include "engine/sprite_spans.h"
#include "engine/surface.h"

namespace sprite_walk {

// Where the colour and alpha of a pixel lie in the run data.
struct NarrowLayout {  // kinds 0..2
    static constexpr uint32_t kOpaqueWords = 1, kOpaqueColour = 0, kAlphaWords = 2;
};
struct WideLayout {  // kinds 3 and above
    static constexpr uint32_t kOpaqueWords = 2, kOpaqueColour = 1, kAlphaWords = 3;
};

// Defaults for pixel operations.
struct PixelOp {
    static constexpr bool kDrawsWideKinds = false;  // kinds 3 and above draw nothing
    static constexpr bool kOpaqueIsCopy = false;    // Opaque(d, s) is s: spans may be copied whole
    static constexpr bool kAlphaIsBlend = false;    // Alpha(d, s, a) is Blend565(d, s, a)
    static constexpr bool kOpaqueIsMix = false;     // Opaque(d, s) is Blend565(d, s, weight), weight 0..32
};

// The plain draw: opaque pixels copied, alpha pixels blended.
struct CopyOp : PixelOp {
    static constexpr bool kDrawsWideKinds = true;
    static constexpr bool kOpaqueIsCopy = true;
    static constexpr bool kAlphaIsBlend = true;
    uint16_t Opaque(uint16_t, uint16_t s) const { return s; }
    uint16_t Alpha(uint16_t d, uint16_t s, uint32_t a) const { return Blend565(d, s, a); }
};

// The visible columns left..right - 1 and rows top..bottom - 1, in sprite
// coordinates, and the destination pixel on which sprite pixel (left, top) lands.
struct SpriteClip {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    uint16_t* origin = nullptr;
    size_t pitch = 0;
};

// The sprite placed at (x, y) clipped to dst and, when part is given, to that
// rectangle of the sprite. False when nothing is visible. Inline, so that the
// plain draws lose the part test and a small sprite pays no call for its clip.
inline bool ClipSprite(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite& sprite, const Rect* part,
                       SpriteClip& out)
{
    int64_t left = std::max<int64_t>(0, -int64_t(x));
    int64_t top = std::max<int64_t>(0, -int64_t(y));
    int64_t right = std::min<int64_t>(sprite.width, int64_t(dst.width) - x);
    int64_t bottom = std::min<int64_t>(sprite.height, int64_t(dst.height) - y);
    if (part) {
        left = std::max<int64_t>(left, part->left);
        top = std::max<int64_t>(top, part->top);
        right = std::min<int64_t>(right, part->right);
        bottom = std::min<int64_t>(bottom, part->bottom);
    }
    if (left >= right || top >= bottom)
        return false;
    out.left = left;
    out.top = top;
    out.right = right;
    out.bottom = bottom;
    out.pitch = dst.width;
    out.origin = dst.pixels + size_t(y + top) * dst.width + size_t(x + left);
    return true;
}

template <class Layout, class Op>
inline void PaintOpaque(const Op& op, uint16_t* out, const uint16_t* src, uint32_t count)
{
    if constexpr (Layout::kOpaqueWords == 1 && Op::kOpaqueIsCopy) {
        sprite_spans::CopySpan(out, src, count);
        return;
    } else if constexpr (Layout::kOpaqueWords == 1 && Op::kOpaqueIsMix) {
        if (count >= 8) {
            sprite_spans::MixSpan(out, src, count, op.weight);
            return;
        }
    }
    for (size_t i = 0; i < count; ++i)
        out[i] = op.Opaque(out[i], src[i * Layout::kOpaqueWords + Layout::kOpaqueColour]);
}

template <class Layout, class Op>
inline void PaintAlpha(const Op& op, uint16_t* out, const uint16_t* src, uint32_t count)
{
    if constexpr (Layout::kAlphaWords == 2 && Op::kAlphaIsBlend) {
        if (count >= 4) {  // shorter runs go faster one pixel at a time
            sprite_spans::BlendSpan(out, src, count);
            return;
        }
    }
    for (size_t i = 0; i < count; ++i, src += Layout::kAlphaWords)
        out[i] = op.Alpha(out[i], src[0], src[1]);
}

// Rows come from the line table; a row stops at the first run that starts at or
// right of the clip; a run's end is computed in 16 bits; a run cut at the left
// edge passes over whole pixels of its layout.
template <class Layout, class Op>
void WalkRows(const SpriteClip& clip, const Sprite& sprite, const Op& op)
{
    const uint16_t* data = sprite.data.data();
    uint16_t* row = clip.origin;
    for (int64_t sy = clip.top; sy < clip.bottom; ++sy, row += clip.pitch) {
        const uint32_t first = sprite.lineTable[size_t(sy)];
        if (first == kEmptyRow)
            continue;
        const uint16_t* run = data + first;
        for (uint16_t x0 = run[0]; x0 != kRunEnd; x0 = run[0]) {
            const uint16_t header = run[1];
            const uint32_t length = (header & kRunLengthMask) + 1u;
            const bool alpha = (header & kAlphaRun) != 0;
            const uint32_t pixelWords = alpha ? Layout::kAlphaWords : Layout::kOpaqueWords;
            const uint16_t* pixels = run + 2;
            run = pixels + length * pixelWords;
            if (x0 >= clip.right)
                break;
            int64_t end = uint16_t(x0 + length - 1);
            if (end >= clip.right)
                end = clip.right - 1;
            int64_t start = x0;
            if (start < clip.left) {
                if (end < clip.left)
                    continue;
                start = clip.left;
            }
            const int64_t count = end - start + 1;  // not positive when the 16-bit end wrapped
            if (count <= 0)
                continue;
            const uint16_t* src = pixels + (start - x0) * pixelWords;
            uint16_t* out = row + (start - clip.left);
            if (alpha)
                PaintAlpha<Layout>(op, out, src, uint32_t(count));
            else
                PaintOpaque<Layout>(op, out, src, uint32_t(count));
        }
    }
}

// Paints the run at run (not the end mark) whole onto row; gives the next run.
template <class Layout, class Op>
inline const uint16_t* PaintRun(const Op& op, uint16_t* row, const uint16_t* run)
{
    const uint32_t x0 = run[0], header = run[1];
    if (header == kAlphaRun) {  // one alpha pixel: the rims of most pictures
        row[x0] = op.Alpha(row[x0], run[2], run[3]);
        return run + 2 + Layout::kAlphaWords;
    }
    if (header & kAlphaRun) {
        const uint32_t length = (header & kRunLengthMask) + 1u;
        PaintAlpha<Layout>(op, row + x0, run + 2, length);
        return run + 2 + length * Layout::kAlphaWords;
    }
    PaintOpaque<Layout>(op, row + x0, run + 2, header + 1u);
    return run + 2 + (header + 1u) * Layout::kOpaqueWords;
}

inline constexpr uint16_t kNoRuns[1] = {kRunEnd};

// The same walk for a sprite whose every column is visible and at most 65536
// wide: every run lies within the width (ReadSprite checks it), so no run is
// cut and no 16-bit run end wraps; each run is painted whole where it starts.
// Two rows go at a time, a run of each in turn: the rows touch different
// pixels, and the work of one overlaps the run-to-run steps of the other.
template <class Layout, class Op>
void WalkWholeRows(const SpriteClip& clip, const Sprite& sprite, const Op& op)
{
    const uint16_t* const data = sprite.data.data();
    const uint32_t* const lines = sprite.lineTable.data();
    const auto runsOf = [&](int64_t sy) { return lines[sy] == kEmptyRow ? kNoRuns : data + lines[sy]; };
    const size_t pitch = clip.pitch;
    const int64_t bottom = clip.bottom;
    uint16_t* row = clip.origin;
    int64_t sy = clip.top;
    for (; sy + 1 < bottom; sy += 2, row += 2 * pitch) {
        const uint16_t* a = runsOf(sy);
        const uint16_t* b = runsOf(sy + 1);
        uint16_t* const next = row + pitch;
        while (a[0] != kRunEnd && b[0] != kRunEnd) {
            a = PaintRun<Layout>(op, row, a);
            b = PaintRun<Layout>(op, next, b);
        }
        while (a[0] != kRunEnd)
            a = PaintRun<Layout>(op, row, a);
        while (b[0] != kRunEnd)
            b = PaintRun<Layout>(op, next, b);
    }
    if (sy < bottom) {
        for (const uint16_t* a = runsOf(sy); a[0] != kRunEnd;)
            a = PaintRun<Layout>(op, row, a);
    }
}

template <class Layout, class Op>
void Walk(const SpriteClip& clip, const Sprite& sprite, const Op& op)
{
    if (clip.left == 0 && clip.right == sprite.width && sprite.width <= 65536)
        WalkWholeRows<Layout>(clip, sprite, op);
    else
        WalkRows<Layout>(clip, sprite, op);
}

// Draws the sprite's top-left corner at (x, y) of dst through op. A sprite
// without data draws nothing; so does one of kind 3 or above unless the
// operation draws those kinds.
template <class Op>
void DrawRuns(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite, const Op& op,
              const Rect* part = nullptr)
{
    if (!sprite || sprite->data.empty() || CSurface::WritesUnseen(dst))
        return;
    const bool wide = IsWideKind(sprite->kind);
    if (wide && !Op::kDrawsWideKinds)
        return;
    SpriteClip clip;
    if (!ClipSprite(dst, x, y, *sprite, part, clip))
        return;
    if (!wide)
        Walk<NarrowLayout>(clip, *sprite, op);
    else if constexpr (Op::kDrawsWideKinds)
        Walk<WideLayout>(clip, *sprite, op);
}

}  // namespace sprite_walk
