/*
 * Paints and assembles the common parts of sample menus: buttons with four faces, paper sheets,
 * invisible-by-default placeholders and labels tied to an anchor. Pictures and widgets are linked
 * by id alone: AddButtonPictures and PushButton derive the same ids from a prefix and an index,
 * and AddCaptionedButton calls both so that they agree. The finished data is turned into bytes and
 * stored by WriteMenu.
 */
#include "content/sample_widgets.h"

#include <string>
#include <utility>

#include "base/big5.h"
#include "content/raster_paint.h"
#include "content/sample_files.h"

namespace content {

namespace {

constexpr uint16_t kWhite = RGBTo565(255, 255, 255);

// One row of the table below; the row number is the widget state that ButtonFace receives, so the
// order of the rows matters.
struct ButtonLook {
    uint16_t top, bottom, border, text;
};
// Normal, hover, pressed and disabled.
constexpr ButtonLook kButtonLooks[4] = {
    {RGBTo565(158, 96, 42), RGBTo565(108, 58, 24), RGBTo565(204, 162, 82), RGBTo565(255, 232, 160)},
    {RGBTo565(204, 134, 58), RGBTo565(150, 90, 36), RGBTo565(255, 224, 124), RGBTo565(255, 255, 255)},
    {RGBTo565(92, 50, 20), RGBTo565(124, 72, 30), RGBTo565(204, 162, 82), RGBTo565(255, 220, 140)},
    {RGBTo565(112, 112, 112), RGBTo565(82, 82, 82), RGBTo565(150, 150, 150), RGBTo565(172, 172, 172)},
};

}  // namespace

Canvas ButtonFace(const UnifontGlyphs& font, int32_t width, int32_t height, std::string_view caption,
                  int32_t textSize, int32_t state)
{
    // The state indexes the table unchecked and must be 0 to 3.
    const ButtonLook& look = kButtonLooks[state];
    Canvas face(width, height);
    VerticalGradient(face, 0, 0, width, height, look.top, look.bottom);
    Frame(face, 0, 0, width, height, 2, look.border);
    // A pressed caption moves one pixel right and down. With height 28 and text size 16 it is
    // drawn from y 6, and from y 7 when pressed.
    const int32_t press = state == 2 ? 1 : 0;
    CentredText(face, font, width / 2 + press, (height - textSize) / 2 + press, caption, textSize, look.text);
    return face;
}

Sprite PaperSheet(Tag id, int32_t x, int32_t y, int32_t width, int32_t height)
{
    Canvas sheet(width, height);
    VerticalGradient(sheet, 0, 0, width, height, kPaper, kPaperShade);
    Frame(sheet, 0, 0, width, height, 3, kPaperEdge);
    return sheet.ToSprite(id, x, y);
}

Canvas SolidBlock(int32_t width, int32_t height)
{
    Canvas block(width, height);
    block.Rect(0, 0, width, height, kWhite);
    return block;
}

void AddButtonPictures(std::vector<Sprite>& sprites, const UnifontGlyphs& font, char prefix, int32_t index,
                       int32_t width, int32_t height, std::string_view caption, int32_t textSize)
{
    for (int32_t state = 0; state < 4; ++state)
        sprites.push_back(
            ButtonFace(font, width, height, caption, textSize, state).ToSprite(IndexedId(prefix, index, 's', state)));
}

// Adds no pictures itself: the four ids point at nothing until AddButtonPictures has run with the
// same prefix and index on the same menu.
MenuWidget PushButton(Tag name, int32_t x, int32_t y, Tag base, char prefix, int32_t index)
{
    MenuWidget widget = MakeMenuWidget(name, kWidgetPush, x, y, base,
                                       {IndexedId(prefix, index, 's', 0), IndexedId(prefix, index, 's', 1),
                                        IndexedId(prefix, index, 's', 2), IndexedId(prefix, index, 's', 3)});
    widget.hoverEffect = "移入"_tag;
    widget.clickEffect = "按下"_tag;
    return widget;
}

MenuWidget& AddCaptionedButton(MenuFileData& menu, const UnifontGlyphs& font, Tag name, Tag base, char prefix,
                               int32_t index, int32_t x, int32_t y, int32_t width, int32_t height,
                               std::string_view caption, int32_t textSize)
{
    menu.sprites.push_back(SolidBlock(width, height).ToSprite(base));
    AddButtonPictures(menu.sprites, font, prefix, index, width, height, caption, textSize);
    menu.widgets.push_back(PushButton(name, x, y, base, prefix, index));
    // The reference points into the widget vector, so use it before another widget is added;
    // growth of the vector would leave it dangling.
    return menu.widgets.back();
}

// Disabled and without state pictures, the widget reserves a name and a place that can be given a
// look later.
MenuWidget PlaceHolder(Tag name, int32_t x, int32_t y, Tag base)
{
    MenuWidget widget = MakeMenuWidget(name, kWidgetPush, x, y, base);
    widget.state = kWidgetDisabled;
    return widget;
}

void AddPlaceHolder(MenuFileData& menu, Tag name, Tag base, int32_t x, int32_t y, int32_t width, int32_t height)
{
    menu.sprites.push_back(SolidBlock(width, height).ToSprite(base));
    menu.widgets.push_back(PlaceHolder(name, x, y, base));
}

void AddAnchoredLabel(MenuFileData& menu, uint32_t id, Tag anchor, int32_t x, int32_t y, int32_t visible,
                      std::string_view style, std::string_view utf8Format)
{
    // The label takes its place from this one-pixel sprite, which carries the coordinates, so the
    // anchor tag has to be unique within the menu.
    menu.sprites.push_back(SolidBlock(1, 1).ToSprite(anchor, x, y));
    menu.labels.push_back({id, anchor, visible, big5::FromUtf8(std::string(style) + std::string(utf8Format))});
}

MenuFileData MenuOnBackground(Sprite background)
{
    MenuFileData menu;
    // The id has to be read before the sprite is moved into the list on the next line.
    menu.backgroundId = background.id;
    menu.sprites.push_back(std::move(background));
    return menu;
}

bool WriteMenu(const std::filesystem::path& root, std::string_view path, const MenuFileData& menu)
{
    return WriteSampleFile(root, path, MenuFileBytes(menu));
}

}  // namespace content
