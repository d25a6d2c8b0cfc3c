// Pieces the sample data set's screens share: push buttons with their four
// state pictures, plain blocks for hit shapes and anchors, and the writing
// of a screen file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/tag.h"
#include "content/menu_writer.h"
#include "content/raster.h"
#include "content/unifont_faces.h"

namespace content {

// A picture id of four ASCII characters: a prefix, an index and a state digit.
constexpr Tag IndexedId(char a, int32_t index, char c, int32_t state)
{
    return MakeTag(uint8_t(a), uint8_t('0' + index), uint8_t(c), uint8_t('0' + state));
}

// A button's picture in state 0..3 (normal, hover, pressed, disabled) with its caption.
Canvas ButtonFace(const UnifontGlyphs& font, int32_t width, int32_t height, std::string_view caption,
                  int32_t textSize, int32_t state);
// The sample screens' paper and its frame.
inline constexpr uint16_t kPaper = RGBTo565(234, 214, 166);
inline constexpr uint16_t kPaperEdge = RGBTo565(150, 98, 44);
inline constexpr uint16_t kPaperShade = RGBTo565(206, 178, 124);
// A framed sheet of paper of the given size standing at (x, y), as picture `id`.
Sprite PaperSheet(Tag id, int32_t x, int32_t y, int32_t width, int32_t height);
// A white rectangle (hit shapes, label anchors).
Canvas SolidBlock(int32_t width, int32_t height);
// A push button's four state pictures, ids prefix/index/'s'/state.
void AddButtonPictures(std::vector<Sprite>& sprites, const UnifontGlyphs& font, char prefix, int32_t index,
                       int32_t width, int32_t height, std::string_view caption, int32_t textSize);
// A push button showing the pictures of AddButtonPictures, with the hover and click effects.
MenuWidget PushButton(Tag name, int32_t x, int32_t y, Tag base, char prefix, int32_t index);
// A push button with a base block of its size and four captioned state
// pictures of its own (ids prefix/index/'s'/state). The widget is returned to
// set its state or kind.
MenuWidget& AddCaptionedButton(MenuFileData& menu, const UnifontGlyphs& font, Tag name, Tag base, char prefix,
                               int32_t index, int32_t x, int32_t y, int32_t width, int32_t height,
                               std::string_view caption, int32_t textSize);
// A disabled widget, never hit nor drawn: its rectangle is a place the screen reads.
MenuWidget PlaceHolder(Tag name, int32_t x, int32_t y, Tag base);
// The same with a block of the given size as its base picture.
void AddPlaceHolder(MenuFileData& menu, Tag name, Tag base, int32_t x, int32_t y, int32_t width, int32_t height);
// A label whose pen stands at (x, y), where its 1 x 1 anchor picture lies;
// its text is the style and then the format, in Big5.
void AddAnchoredLabel(MenuFileData& menu, uint32_t id, Tag anchor, int32_t x, int32_t y, int32_t visible,
                      std::string_view style, std::string_view utf8Format);
// A screen holding its background picture.
MenuFileData MenuOnBackground(Sprite background);
bool WriteMenu(const std::filesystem::path& root, std::string_view path, const MenuFileData& menu);

}  // namespace content
