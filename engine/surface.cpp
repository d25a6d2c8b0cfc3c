/*
 * Owns the RGB565 pixel buffer behind the display and provides the rectangle copies, lines, debug
 * text and BMP export that work on such pixels. The static routines take a SurfaceInfo, a plain
 * view of width, height and pixel pointer, so the target may be this buffer or another block. Blt
 * clips first and then hands over to a row copier that does no bounds checks of its own. Pixel
 * writers ask WritesUnseen before touching anything, which compares the target with the buffer of
 * g_surface. Drawing changes memory alone; the window shows it once Present is called.
 */
#include "engine/surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/bytes.h"
#include "base/format.h"
#include "engine/debug_font.h"
#include "platform/platform.h"

CSurface g_surface;

namespace {

int32_t g_displayWidth = 0;
int32_t g_displayHeight = 0;

// Truncates toward zero, saturating values beyond the 32-bit range.
int32_t TruncSat(double v)
{
    // NaN is the one value unequal to itself. It and the out-of-range values must be caught before
    // the cast, whose result would be undefined for them.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return int32_t(-2147483647 - 1);
    return int32_t(v);
}

// Narrows r in place, even when the answer is false. Rectangles that merely share an edge give
// false, since right and bottom are exclusive.
bool Intersect(Rect& r, const Rect& with)
{
    r.left = std::max(r.left, with.left);
    r.top = std::max(r.top, with.top);
    r.right = std::min(r.right, with.right);
    r.bottom = std::min(r.bottom, with.bottom);
    return r.left < r.right && r.top < r.bottom;
}

}  // namespace

int32_t SetDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel)
{
    (void)bitsPerPixel;  // the window always shows RGB565 scaled to the display
    g_displayWidth = width;
    g_displayHeight = height;
    return 1;
}

int32_t CSurface::Create(int32_t width, int32_t height, bool window, bool fullScreen)
{
    m_fullScreen = fullScreen;
    m_window = window;
    if (window && fullScreen)
        SetDisplayMode(width, height, 16);
    // An odd width grows by one, so 801 becomes 802. The display mode above was given the width as
    // asked.
    width += width & 1;
    m_width = uint32_t(std::max(width, 0));
    m_height = uint32_t(std::max(height, 0));
    m_pixels.assign(size_t(m_width) * m_height, 0);
    // Clearing m_window on failure also keeps Present and Destroy from touching a display that was
    // not created.
    if (window && !plat::CreateDisplay(int32_t(m_width), int32_t(m_height), fullScreen, "ZOV"))
        m_window = false;  // drawing goes on into the buffer; nothing is shown
    return 1;
}

void CSurface::Destroy()
{
    if (m_window) {
        plat::DestroyDisplay();
        if (m_fullScreen)
            SetDisplayMode(0, 0, 0);
    }
    m_window = false;
    m_pixels.clear();
    // clear() alone keeps the capacity; this asks for the memory back. Views taken earlier through
    // Info() must not be used after this.
    m_pixels.shrink_to_fit();
    m_width = m_height = 0;
}

int32_t CSurface::GetInfo(SurfaceInfo& out) const
{
    out = Info();
    return 1;
}

SurfaceInfo CSurface::Info() const
{
    // The view is writable although the method is const. Its pointer holds until Create or Destroy
    // changes the buffer.
    return SurfaceInfo{m_width, m_height, const_cast<uint16_t*>(m_pixels.data())};
}

void CSurface::Blt(const SurfaceInfo& dst, int32_t x, int32_t y, const SurfaceInfo& src, Rect srcRect,
                   bool keyed)
{
    if (srcRect.left == -1 && srcRect.top == -1 && srcRect.right == -1 && srcRect.bottom == -1)
        srcRect = Rect{0, 0, int32_t(src.width), int32_t(src.height)};
    if (!Intersect(srcRect, Rect{0, 0, int32_t(src.width), int32_t(src.height)}))
        return;
    Rect d{x, y, x + (srcRect.right - srcRect.left), y + (srcRect.bottom - srcRect.top)};
    if (!Intersect(d, Rect{0, 0, int32_t(dst.width), int32_t(dst.height)}))
        return;
    // Maps the clipped target back onto the source, so pixels cut off at an edge are skipped there
    // too. With x = -10 and source columns 0..50, d covers 0..40 and s covers 10..50.
    Rect s{d.left - x + srcRect.left, d.top - y + srcRect.top, d.right - x + srcRect.left,
           d.bottom - y + srcRect.top};
    if (keyed)
        CopyRectKeyed(dst, d.left, d.top, src, s);
    else
        CopyRect(dst, d.left, d.top, src, s);
}

void CSurface::CopyRect(const SurfaceInfo& dst, int32_t x, int32_t y, const SurfaceInfo& src,
                        const Rect& clippedSrc)
{
    if (WritesUnseen(dst))
        return;
    const size_t count = size_t(clippedSrc.right - clippedSrc.left);
    for (int32_t row = clippedSrc.top; row < clippedSrc.bottom; ++row) {
        const uint16_t* from = src.Row(uint32_t(row)) + clippedSrc.left;
        uint16_t* to = dst.Row(uint32_t(y + row - clippedSrc.top)) + x;
        // memmove, because source and target may be the same block and overlap within a row.
        std::memmove(to, from, count * sizeof(uint16_t));
    }
}

void CSurface::CopyRectKeyed(const SurfaceInfo& dst, int32_t x, int32_t y, const SurfaceInfo& src,
                             const Rect& clippedSrc)
{
    if (WritesUnseen(dst))
        return;
    const int32_t count = clippedSrc.right - clippedSrc.left;
    for (int32_t row = clippedSrc.top; row < clippedSrc.bottom; ++row) {
        const uint16_t* from = src.Row(uint32_t(row)) + clippedSrc.left;
        uint16_t* to = dst.Row(uint32_t(y + row - clippedSrc.top)) + x;
        for (int32_t i = 0; i < count; ++i)
            if (from[i] != 0)
                to[i] = from[i];
    }
}

void CSurface::DrawLine(const SurfaceInfo& dst, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        uint32_t colour)
{
    const uint16_t pixel = ColorRefTo565(colour);
    const int32_t width = int32_t(dst.width);
    const int32_t height = int32_t(dst.height);
    if (width <= 0 || height <= 0 || WritesUnseen(dst))
        return;

    // The box between the end points, the larger coordinate excluded.
    Rect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    // A vertical or horizontal line would otherwise give an empty box and be rejected below.
    if (x1 == x2)
        box.right = box.left + 1;
    if (y1 == y2)
        box.bottom = box.top + 1;
    if (!Intersect(box, Rect{0, 0, width, height}))
        return;

    // A vertical line gets a huge slope in place of a division by zero, so dividing by k later
    // moves x by almost nothing. For a single point k is 0, but the box test has already put it
    // inside, so no clip divides by it.
    const double k = (x1 == x2) ? (double(y2) - double(y1)) * 10000000.0
                                 : (double(y2) - double(y1)) / (double(x2) - double(x1));
    // Each clip reads the coordinates as they stand; new values come from the
    // end points as given.
    const int32_t ox1 = x1, oy1 = y1, ox2 = x2, oy2 = y2;
    // From (-10, 0) to (10, 20), k is 1: x1 becomes 0 and y1 becomes 20 - 10 = 10.
    if (x1 < 0) {
        x1 = 0;
        y1 = oy2 - TruncSat(double(ox2) * k);
    } else if (x1 > width - 1) {
        x1 = width - 1;
        y1 = oy2 - TruncSat((double(ox2) - (width - 1)) * k);
    }
    if (x2 < 0) {
        x2 = 0;
        y2 = oy1 - TruncSat(double(ox1) * k);
    } else if (x2 > width - 1) {
        x2 = width - 1;
        y2 = oy1 + TruncSat((double(width - 1) - ox1) * k);
    }
    // The y clips come second because the x clips may have moved y1 or y2.
    if (y1 < 0) {
        y1 = 0;
        x1 = ox2 - TruncSat(double(oy2) / k);
    } else if (y1 > height - 1) {
        y1 = height - 1;
        x1 = ox2 - TruncSat((double(oy2) - (height - 1)) / k);
    }
    if (y2 < 0) {
        y2 = 0;
        x2 = ox1 - TruncSat(double(oy1) / k);
    } else if (y2 > height - 1) {
        y2 = height - 1;
        x2 = ox1 + TruncSat((double(height - 1) - oy1) / k);
    }
    // Rounding and the saturated values can still leave an end outside, and the loops below write
    // without bounds checks.
    x1 = std::clamp(x1, 0, width - 1);
    x2 = std::clamp(x2, 0, width - 1);
    y1 = std::clamp(y1, 0, height - 1);
    y2 = std::clamp(y2, 0, height - 1);

    const int32_t dx = std::abs(x1 - x2);
    const int32_t dy = std::abs(y1 - y2);
    // Steps along the longer axis from its smaller end, so both ends are drawn and no gap appears.
    // With dx = 4, dy = 2 and y rising from 0, err starts at 1 and the five pixels get y = 0, 1,
    // 1, 2, 2.
    if (dy <= dx) {
        int32_t x = x1 < x2 ? x1 : x2, y = x1 < x2 ? y1 : y2;
        const int32_t yEnd = x1 < x2 ? y2 : y1;
        const int32_t yStep = yEnd > y ? 1 : -1;
        int32_t err = dy / 2;
        for (int32_t i = 0; i <= dx; ++i, ++x) {
            dst.Row(uint32_t(y))[x] = pixel;
            err += dy;
            if (err > dx / 2) {
                err -= dx;
                y += yStep;
            }
        }
    } else {
        int32_t y = y1 < y2 ? y1 : y2, x = y1 < y2 ? x1 : x2;
        const int32_t xEnd = y1 < y2 ? x2 : x1;
        const int32_t xStep = xEnd > x ? 1 : -1;
        int32_t err = dx / 2;
        for (int32_t i = 0; i <= dy; ++i, ++y) {
            dst.Row(uint32_t(y))[x] = pixel;
            err += dx;
            if (err > dy / 2) {
                err -= dy;
                x += xStep;
            }
        }
    }
}

void CSurface::DrawText(int32_t x, int32_t y, std::string_view text, uint32_t colour, uint32_t shadow)
{
    const SurfaceInfo info = Info();
    if (WritesUnseen(info))
        return;
    // The shadow goes first so that the text covers it where they overlap.
    if (shadow != 0)
        DrawDebugText(info, x + 1, y + 1, text, ColorRefTo565(shadow));
    DrawDebugText(info, x, y, text, ColorRefTo565(colour));
}

void CSurface::Present()
{
    if (m_window)
        plat::Present(m_pixels.data(), int32_t(m_width), int32_t(m_height));
}

bool CSurface::WritesUnseen(const SurfaceInfo& dst)
{
    // One unsigned comparison tells whether dst starts inside the buffer.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(dst.pixels) -
                             reinterpret_cast<uintptr_t>(g_surface.m_pixels.data());
    // A pointer below the buffer wraps to a huge offset and fails the test, as does any pointer
    // while the buffer is empty.
    return offset < g_surface.m_pixels.size() * sizeof(uint16_t) && !plat::FramesAreSeen();
}

std::vector<uint8_t> CSurface::EncodeBMP(const SurfaceInfo& block)
{
    // BMP rows are padded to a multiple of 4 bytes: width 2 needs 6 bytes and takes 8.
    const uint32_t stride = (block.width * 3 + 3) & ~3u;
    const uint32_t imageSize = block.height * stride;
    ByteWriter w;
    w.Bytes(std::string_view("BM"));
    // The pixels follow 54 bytes of headers: 14 for the file and 40 for the picture.
    w.U32(54 + imageSize);
    w.U16(0);
    w.U16(0);
    w.U32(54);
    w.U32(40);
    w.U32(block.width);
    w.U32(block.height);
    w.U16(1);
    w.U16(24);
    w.U32(0);
    w.U32(imageSize);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    // A positive BMP height means the bottom row comes first. The test before the decrement ends
    // this unsigned loop properly, and a height of 0 writes no rows.
    for (uint32_t row = block.height; row-- > 0;) {
        const uint16_t* p = block.Row(row);
        for (uint32_t x = 0; x < block.width; ++x) {
            // Bytes go out as blue, green, red. Each channel is shifted to the top of its byte
            // with low bits zero, so full blue 31 becomes 248, not 255.
            w.U8(uint8_t((p[x] & 0x1F) << 3));
            w.U8(uint8_t(((p[x] >> 5) & 0x3F) << 2));
            w.U8(uint8_t((p[x] >> 8) & 0xF8));
        }
        w.Zeros(stride - block.width * 3);
    }
    return w.Take();
}

int32_t CSurface::SaveBMP(const SurfaceInfo& block, std::string_view fileName)
{
    const std::vector<uint8_t> bytes = EncodeBMP(block);
    if (!plat::WriteFileReplace(fileName, bytes)) {
        plat::MessageBox(SafeFormat("No save %s", {fileName}), "");
        return 0;
    }
    return 1;
}
