#include "content/sample_turn.h"

#include <array>
#include <string>
#include <vector>

#include "content/menu_writer.h"
#include "content/raster.h"
#include "content/raster_paint.h"
#include "content/sample_files.h"
#include "content/sample_widgets.h"
#include "content/sprite_writer.h"
#include "content/unifont_faces.h"
#include "screens/town/choice_panel.h"

namespace content {

namespace {

constexpr int32_t kSlotW = 56, kSlotH = 76;
constexpr int32_t kLargeW = 116, kLargeH = 156;
constexpr int32_t kDiceLeft = 16, kCardsLeft = 164, kSlotStep = 66;
constexpr Rect kPreview{664, 300, 664 + kLargeW + 2, 300 + kLargeH + 2};
constexpr uint16_t kPanel = RGBTo565(58, 40, 24);
constexpr uint16_t kPanelEdge = RGBTo565(196, 160, 92);
constexpr uint16_t kIvory = RGBTo565(246, 238, 214);
constexpr uint16_t kInk = RGBTo565(40, 24, 12);
constexpr uint16_t kGold = RGBTo565(232, 188, 72);
constexpr uint16_t kGoldDark = RGBTo565(150, 104, 30);
constexpr uint16_t kPip = RGBTo565(176, 30, 30);

// A picture id of four ASCII characters.
constexpr Tag Id(const char (&s)[5]) { return MakeTag(uint8_t(s[0]), uint8_t(s[1]), uint8_t(s[2]), uint8_t(s[3])); }

// A framed card face with a caption, `scale` 1 small, 2 large.
Canvas Face(const UnifontGlyphs& font, int32_t w, int32_t h, uint16_t top, uint16_t bottom, uint16_t edge,
            const std::string& caption, uint16_t ink, int32_t textSize)
{
    Canvas face(w, h);
    VerticalGradient(face, 0, 0, w, h, top, bottom);
    Frame(face, 0, 0, w, h, 2, edge);
    CentredText(face, font, w / 2, (h - textSize) / 2, caption, textSize, ink);
    return face;
}

std::vector<Sprite> CardPictures(const UnifontGlyphs& font)
{
    std::vector<Sprite> sprites;
    for (int32_t n = 0; n < 12; ++n) {
        const std::string number = std::to_string(n + 1);
        sprites.push_back(Face(font, kSlotW, kSlotH, kIvory, Shade(kIvory, 80), kPip, number, kPip, 32)
                              .ToSprite(NumberedTag(Id("id00"), n)));
        sprites.push_back(Face(font, kLargeW, kLargeH, kIvory, Shade(kIvory, 80), kPip, number, kPip, 64)
                              .ToSprite(NumberedTag(Id("ic00"), n)));
    }
    return sprites;
}

std::vector<Sprite> GoldCardPictures(const UnifontGlyphs& font)
{
    std::vector<Sprite> sprites;
    for (int32_t n = 0; n < 35; ++n) {
        const std::string number = std::to_string(n);
        sprites.push_back(Face(font, kSlotW, kSlotH, kGold, kGoldDark, kIvory, "金" + number, kInk, 16)
                              .ToSprite(NumberedTag(Id("ih00"), n)));
        // The large picture of the sample catalogue's card n ("gc00".."gc34").
        sprites.push_back(Face(font, kLargeW, kLargeH, kGold, kGoldDark, kIvory, "金卡" + number, kInk, 24)
                              .ToSprite(NumberedTag(Id("gc00"), n)));
    }
    for (int32_t n = 0; n < 12; ++n) {
        Canvas figure(48, 40);
        OutlinedText(figure, font, 24, 4, std::to_string(n + 1), 32, kIvory, kInk);
        // Placed by its own offset over the lower part of the large card.
        sprites.push_back(figure.ToSprite(NumberedTag(Id("pb00"), n), (kLargeW - 48) / 2, kLargeH - 52));
    }
    return sprites;
}

// A toggle showing the pictures of AddButtonPictures.
MenuWidget Toggle(Tag name, int32_t x, int32_t y, Tag base, char prefix, int32_t index)
{
    MenuWidget widget = PushButton(name, x, y, base, prefix, index);
    widget.kind = kWidgetToggle;
    return widget;
}

MenuFileData ChoicePanel(const UnifontGlyphs& font)
{
    MenuFileData menu;
    Canvas panel(800, 600 - kChoicePanelTop + 8);
    VerticalGradient(panel, 0, 8, 520, panel.Height(), kPanel, Shade(kPanel, 60));
    Frame(panel, 0, 8, 520, panel.Height(), 3, kPanelEdge);
    menu.sprites.push_back(panel.ToSprite(Id("k001"), 0, kChoicePanelTop - 8));
    menu.backgroundId = Id("k001");
    menu.sprites.push_back(SolidBlock(kSlotW + 2, kSlotH + 6).ToSprite(Id("slot")));
    menu.sprites.push_back(SolidBlock(kSlotW, 16).ToSprite(Id("lock")));
    menu.sprites.push_back(SolidBlock(72, 36).ToSprite(Id("butn")));
    menu.sprites.push_back(SolidBlock(kLargeW + 2, kLargeH + 2).ToSprite(Id("big_")));

    // Slot frames: the panel draws the dice and cards over them.
    for (int32_t state = 0; state < 4; ++state) {
        Canvas frame(kSlotW + 2, kSlotH + 6);
        Frame(frame, 0, 4, kSlotW + 2, kSlotH + 6, 1, state == 3 ? Shade(kPanelEdge, 40) : kPanelEdge);
        menu.sprites.push_back(frame.ToSprite(MakeTag('s', 'l', 's', uint8_t('0' + state))));
    }
    const int32_t slotY = kChoicePanelTop + 8;
    for (int32_t slot = 0; slot < 7; ++slot) {
        const int32_t x = slot < 2 ? kDiceLeft + slot * kSlotStep : kCardsLeft + (slot - 2) * kSlotStep;
        MenuWidget widget = MakeMenuWidget(HandSlotTag(slot), kWidgetPush, x, slotY, Id("slot"),
                                           {Id("sls0"), Id("sls1"), Id("sls2"), Id("sls3")});
        widget.hoverEffect = "移入"_tag;
        widget.clickEffect = "按下"_tag;
        menu.widgets.push_back(widget);
    }
    // The locks: "鎖" while the card is free, a red "已鎖" while locked; the
    // hover overlay is only a bright rim, so the state under it shows.
    AddButtonPictures(menu.sprites, font, 'L', 0, kSlotW, 16, "鎖", 16);  // off, hover overlay, on, disabled
    for (Sprite& sprite : menu.sprites) {
        if (sprite.id == IndexedId('L', 0, 's', 1)) {
            Canvas rim(kSlotW, 16);
            Frame(rim, 0, 0, kSlotW, 16, 2, RGBTo565(255, 236, 130));
            sprite = rim.ToSprite(sprite.id);
        } else if (sprite.id == IndexedId('L', 0, 's', 2)) {
            Canvas locked(kSlotW, 16);
            VerticalGradient(locked, 0, 0, kSlotW, 16, RGBTo565(210, 60, 40), RGBTo565(140, 24, 16));
            Frame(locked, 0, 0, kSlotW, 16, 1, RGBTo565(255, 200, 120));
            CentredText(locked, font, kSlotW / 2, 0, "已鎖", 16, RGBTo565(255, 255, 255));
            sprite = locked.ToSprite(sprite.id);
        }
    }
    for (int32_t k = 0; k < 5; ++k)
        menu.widgets.push_back(Toggle(CardLockTag(k), kCardsLeft + k * kSlotStep, slotY + kSlotH + 10, Id("lock"), 'L', 0));
    AddButtonPictures(menu.sprites, font, 'B', 0, 72, 36, "計謀", 16);
    menu.widgets.push_back(PushButton(kChoiceStratagem, 530, slotY + 4, Id("butn"), 'B', 0));
    // "放00" and "放01" are pressed by the game only; they show nothing.
    menu.widgets.push_back(MakeMenuWidget(kChoiceRefresh, kWidgetPush, 0, 0, Id("butn")));
    menu.widgets.push_back(MakeMenuWidget(kChoiceRefreshStratagem, kWidgetPush, 0, 0, Id("butn")));
    menu.widgets.push_back(MakeMenuWidget(kChoicePreview, kWidgetPush, kPreview.left, kPreview.top, Id("big_")));
    // The dice and cards are drawn while "放01" is in state 3.
    menu.labels.push_back({0, 0, 1,
                           ScriptEntry('B', kChoiceRefresh, kWidgetDisabled) + " " +
                               ScriptEntry('B', kChoiceRefreshStratagem, kWidgetDisabled) + " " +
                               ScriptEntry('B', kChoicePreview, kWidgetDisabled)});
    return menu;
}

// An arrow of the walk: a diamond in its direction's own colour (so the
// whole-program tests can find it on the board), lighter while hovered,
// darker while pressed; a disabled arrow is hidden.
Canvas ArrowFace(const UnifontGlyphs& font, uint16_t colour, std::string_view caption, int32_t state)
{
    const uint16_t fill = state == 1 ? Mix(colour, RGBTo565(255, 255, 255), 12) : state == 2 ? Shade(colour, 60) : colour;
    Canvas face(44, 44);
    face.Polygon({{22, 0}, {44, 22}, {22, 44}, {0, 22}}, Shade(colour, 40));
    face.Polygon({{22, 3}, {41, 22}, {22, 41}, {3, 22}}, fill);
    OutlinedText(face, font, 22, 14, caption, 16, RGBTo565(255, 255, 255), RGBTo565(0, 0, 0));
    return face;
}

MenuFileData Arrows(const UnifontGlyphs& font)
{
    MenuFileData menu;
    menu.sprites.push_back(SolidBlock(44, 44).ToSprite(Id("arrw")));
    // Right and down lead to the lower right and lower left on screen, left
    // and up to the upper left and upper right.
    static constexpr const char* kCaptions[4] = {"右", "下", "左", "上"};
    static constexpr int32_t kOffsets[4][2] = {{40, 20}, {-40, 20}, {-40, -20}, {40, -20}};
    static constexpr Tag kNames[4] = {"右00"_tag, "下00"_tag, "左00"_tag, "上00"_tag};
    for (int32_t d = 0; d < 4; ++d) {
        std::array<uint32_t, 4> states{};
        for (int32_t state = 0; state < 3; ++state) {
            states[size_t(state)] = IndexedId('A', d, 's', state);
            menu.sprites.push_back(ArrowFace(font, kArrowColours[d], kCaptions[d], state).ToSprite(states[size_t(state)]));
        }
        MenuWidget arrow = MakeMenuWidget(kNames[d], kWidgetPush, kArrowCentreX + kOffsets[d][0] - 22,
                                          kArrowCentreY + kOffsets[d][1] - 22, Id("arrw"), states);
        arrow.hoverEffect = "移入"_tag;
        arrow.clickEffect = "按下"_tag;
        menu.widgets.push_back(arrow);
    }
    return menu;
}

}  // namespace

bool WriteSampleTurnScreens(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteMenu(root, "menu\\m110.menu", ChoicePanel(font));
    ok = WriteMenu(root, "menu\\arrw.menu", Arrows(font)) && ok;
    ok = WriteSampleFile(root, "rlc\\Card\\card.RLC", PictureCollectionBytes(CardPictures(font))) && ok;
    ok = WriteSampleFile(root, "rlc\\Card\\cardg.RLC", PictureCollectionBytes(GoldCardPictures(font))) && ok;
    return ok;
}

}  // namespace content
