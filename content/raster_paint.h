// Painting helpers on the sample data set's canvas (raster.h): gradients,
// frames, skylines and text in GNU Unifont, for pictures that carry words.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "content/raster.h"
#include "content/unifont_faces.h"

namespace content {

// From `topColour` on the first row to `bottomColour` on the last, channel by channel.
void VerticalGradient(Canvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t topColour,
                      uint16_t bottomColour);
// A rectangle's border, `thickness` pixels wide, inside the rectangle.
void Frame(Canvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t thickness, uint16_t colour);
// Every column x from height(x) down to `bottom` (a skyline).
void FillBelow(Canvas& c, const std::function<int32_t(int32_t)>& height, int32_t bottom, uint16_t colour);

// The width of UTF-8 text in Unifont scaled to `size` pixels high.
int32_t TextWidth(const UnifontGlyphs& font, std::string_view utf8, int32_t size);
// UTF-8 text with its top-left at (x, y); anti-aliased edges blend over what is below.
void DrawText(Canvas& c, const UnifontGlyphs& font, int32_t x, int32_t y, std::string_view utf8, int32_t size,
              uint16_t colour);
// The same, centred on x.
void CentredText(Canvas& c, const UnifontGlyphs& font, int32_t x, int32_t y, std::string_view utf8, int32_t size,
                 uint16_t colour);
// Centred text with a one-pixel outline around it.
void OutlinedText(Canvas& c, const UnifontGlyphs& font, int32_t x, int32_t y, std::string_view utf8, int32_t size,
                  uint16_t colour, uint16_t outline);

}  // namespace content
