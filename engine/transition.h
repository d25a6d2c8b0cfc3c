// Full-screen transitions from the picture the back buffer held at Capture to
// the one it holds at Play. The effects draw straight into g_surface, present
// every frame themselves (at least 20 ms apart, taking no window messages) and
// run to the end before the caller goes on.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/surface.h"

// An owned copy of a pixel block.
struct TransitionPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint16_t> pixels;  // empty: no picture

    bool Empty() const { return pixels.empty(); }
    SurfaceInfo Info() { return {width, height, pixels.data()}; }
    void CopyFrom(const SurfaceInfo& block);
    void Free();
};

class CScreenTransition {
public:
    enum Kind : int32_t {
        kCrossFade = 0,
        kFadeThroughBlack = 1,
        kSlideRows = 2,
        kBlinds = 3,
        kSpreadTiles = 4,
        kMosaic = 5,
        kKindCount = 6,
    };

    // Keeps a copy of the back buffer as the old picture.
    void Capture();
    // Plays the effect from the captured picture to the back buffer as it is
    // now; a kind outside 0..5 picks one at random. Ends with the new picture
    // presented and both copies freed. Without a capture (or after the buffer
    // changed size) nothing happens.
    void Play(int32_t kind);
    // Plays one of the listed kinds, picked at random.
    void PlayRandom(std::initializer_list<int32_t> kinds);

    bool HasCapture() const { return !m_old.Empty(); }

    void CrossFade();
    void FadeThroughBlack();
    void SlideRows();
    void Blinds();
    void SpreadTiles();
    void Mosaic();

private:
    TransitionPicture m_old;
    TransitionPicture m_new;
};

// dst = blend(dst, picture, k) for every pixel of the picture's size; k 0..31.
void BlendPictures(const SurfaceInfo& dst, const SurfaceInfo& picture, uint32_t k);
// Blocks of n x n pixels, each blended at 15/32 toward the picture's pixel at
// the block's centre; n below 2 copies the picture.
void DrawMosaic(const SurfaceInfo& dst, const SurfaceInfo& picture, int32_t n);

extern CScreenTransition g_transition;
