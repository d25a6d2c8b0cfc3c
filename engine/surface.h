// The 800x600 RGB565 back buffer and the drawing routines that write pixels
// through a SurfaceInfo, so they draw alike into the buffer, a saved copy of
// it or any other pixel block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SurfaceInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t* pixels = nullptr;  // top-down rows, width pixels each, no gap

    uint16_t* Row(uint32_t y) const { return pixels + size_t(y) * width; }
};

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// The whole source, for CSurface::Blt.
inline constexpr Rect kWholeRect{-1, -1, -1, -1};

// 8-bit red, green and blue packed as (r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3.
constexpr uint16_t RGBTo565(uint32_t r, uint32_t g, uint32_t b)
{
    return uint16_t((r & 0xF8) << 8 | (g & 0xFC) << 3 | (b & 0xFF) >> 3);
}

// A COLORREF (0x00BBGGRR) packed to RGB565.
constexpr uint16_t ColorRefTo565(uint32_t colour)
{
    return RGBTo565(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

constexpr uint32_t MakeColorRef(uint32_t r, uint32_t g, uint32_t b)
{
    return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16;
}

// Switches the display mode: width and height both 0 restore the desktop mode.
// Here the display is a window; the switch records the size asked.
int32_t SetDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel);

struct Sprite;
struct Animation;
class CAnimPlayer;
class CImageSet;

class CSurface {
public:
    CSurface() = default;
    virtual ~CSurface() = default;
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // Builds the buffer (width rounded up to even), black; opens the window
    // when `window` is set (the program's window; tests pass false).
    int32_t Create(int32_t width, int32_t height, bool window, bool fullScreen);
    void Destroy();
    int32_t GetInfo(SurfaceInfo& out) const;
    SurfaceInfo Info() const;

    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    bool HasWindow() const { return m_window; }

    static void Blt(const SurfaceInfo& dst, int32_t x, int32_t y, const SurfaceInfo& src, Rect srcRect,
                    bool keyed);
    static void CopyRect(const SurfaceInfo& dst, int32_t x, int32_t y, const SurfaceInfo& src,
                         const Rect& clippedSrc);
    static void CopyRectKeyed(const SurfaceInfo& dst, int32_t x, int32_t y, const SurfaceInfo& src,
                              const Rect& clippedSrc);
    static void DrawLine(const SurfaceInfo& dst, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         uint32_t colour);
    // Debug text in a small built-in ASCII font; shadow 0 draws no shadow.
    void DrawText(int32_t x, int32_t y, std::string_view text, uint32_t colour, uint32_t shadow);
    // Copies the whole buffer to the window.
    void Present();
    // True when dst's pixels lie in the back buffer and its frames are seen
    // by no one (plat::FramesAreSeen() false: headless whole games). Every
    // routine that writes pixels through a SurfaceInfo then writes nothing,
    // leaving the buffer as it was; all else a drawing does (animation steps,
    // random draws, layout) goes on alike. Writes into other blocks go on.
    static bool WritesUnseen(const SurfaceInfo& dst);
    static int32_t SaveBMP(const SurfaceInfo& block, std::string_view fileName);
    // The 24-bit BMP image of a block, as SaveBMP writes it.
    static std::vector<uint8_t> EncodeBMP(const SurfaceInfo& block);

    // --- sprites and picture collections ---------------------------------------
    // Reads one sprite record. A record that is short, or whose rows do not lie
    // within its data and width, is refused: false, out untouched, in failed.
    static bool ReadSprite(class ByteReader& in, Sprite& out);
    // A count and that many sprite records, replacing the set's sprites; false
    // (the set as it was) when any record is refused.
    static bool ReadImageSet(class ByteReader& in, CImageSet& set);
    // Reads a picture collection (".rlc") into the set: 1, or 0 when the file
    // does not open or is refused (the set is then as it was).
    static int32_t LoadImageSet(CImageSet& set, std::string_view fileName);
    // The first sprite, in set order, with the given id; null when none.
    static Sprite* FindSprite(CImageSet& set, uint32_t id);
    static const Sprite* FindSprite(const CImageSet& set, uint32_t id);
    // Draws the sprite's top-left corner at (x, y), clipped to dst; the sprite's
    // own offset is not applied. Null or a sprite without data draws nothing.
    static void DrawSprite(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite);
    // Frees the line table and data and zeroes every field.
    static void FreeSprite(Sprite& sprite);
    // Frees every sprite of the set and the array: the set is empty.
    static void FreeImageSet(CImageSet& set);

    // --- sprite drawing variants -------------------------------------------------
    // Like DrawSprite, in a grey tone (red = blue = g, green = g + 17).
    static void DrawSpriteGrey(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite);
    // Every covered pixel, alpha ones too, in one colour. Kinds 0..2 only.
    static void DrawSpriteSilhouette(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite,
                                     uint16_t colour);
    // Adds the sprite's colours to the destination, each channel saturating. Kinds 0..2 only.
    static void DrawSpriteAdditive(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite);
    // Like DrawSprite, darkened by level / 32.
    static void DrawSpriteDarkened(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite,
                                   uint32_t level);
    // At a global opacity (its low 16 bits): 0 draws nothing, 1..30 blend at
    // opacity / 32 (kinds 0..2 only), 31 and above draw as DrawSprite does.
    static void DrawSpriteAlpha(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite,
                                uint32_t opacity);
    // Like DrawSprite, limited to the part rectangle given in sprite coordinates.
    static void DrawSpritePart(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite, Rect part);
    // Blends the rectangle toward colour by alpha / 32, the alpha taken as 16
    // bits and capped at 15.
    static void FillRectBlend(const SurfaceInfo& dst, int32_t left, int32_t top, int32_t right, int32_t bottom,
                              uint16_t colour, uint32_t alpha);
    // Takes about 1/16 off every channel of every pixel of the block.
    static void DarkenPixels(const SurfaceInfo& dst);
    // DarkenPixels, (passes & 0xFFFF) times.
    static void Darken(const SurfaceInfo& dst, uint32_t passes);

    // --- animations ------------------------------------------------------------------
    // Frees every sprite and table of the animation and zeroes the record.
    static void FreeAnimation(Animation& animation);
    // A streamed effect's frame: the player's sprite now at (x, y) moved by
    // its offset, added to the picture when the animation's flag is set,
    // drawn plainly otherwise; then the frame is freed.
    static void DrawEffectFrame(const SurfaceInfo& dst, CAnimPlayer& player, const Animation& animation, int32_t x,
                                int32_t y);
    // FreeAnimation on every element, then the array is emptied.
    static void FreeAnimationArray(std::vector<Animation>& animations);

private:
    bool m_fullScreen = false;
    bool m_window = false;
    uint32_t m_height = 0;
    uint32_t m_width = 0;
    std::vector<uint16_t> m_pixels;
};

extern CSurface g_surface;
