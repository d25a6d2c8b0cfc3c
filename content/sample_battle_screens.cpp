/*
 * Builds seven menu files for the battle part of the sample data and draws their pictures in code.
 * A writer function fills a MenuFileData with the buttons, anchors, labels and pictures its screen
 * needs, then hands it to WriteMenu with a path below root. The panel size, the spacing of the
 * choice menus' buttons and the anchor rectangles on the duel and army screens depend on one
 * another, so a change to one means checking the others. The font for the text in the pictures is
 * loaded once and passed down.
 */
#include "content/sample_battle_screens.h"

#include <string>

#include "base/big5.h"
#include "content/raster_paint.h"
#include "content/sample_places.h"
#include "content/sample_widgets.h"

namespace content {

namespace {

constexpr uint16_t kParchment = RGBTo565(226, 206, 160);
constexpr uint16_t kParchmentShade = RGBTo565(196, 168, 116);
constexpr uint16_t kRightTop = RGBTo565(170, 186, 214);
constexpr uint16_t kRightBottom = RGBTo565(120, 136, 172);
constexpr uint16_t kEdge = RGBTo565(120, 72, 30);
constexpr Tag kBackground = "面板"_tag;
constexpr std::string_view kTextStyle = "~font c002~~frgb 60,34,14~";

// Also the size of the panel places on the duel and army screens. Two panels fit across 800
// pixels: 10 to 390 and 410 to 790.
constexpr int32_t kPanelWidth = 380;
constexpr int32_t kPanelHeight = 250;

Canvas Sheet(int32_t width, int32_t height, uint16_t top, uint16_t bottom)
{
    Canvas sheet(width, height);
    VerticalGradient(sheet, 0, 0, width, height, top, bottom);
    Frame(sheet, 0, 0, width, height, 3, kEdge);
    return sheet;
}

// Labels are placed by anchor pictures "b<index>n0".
struct LabelMaker {
    MenuFileData& menu;
    // Counts up with each label, so a menu needs a single LabelMaker; a second one would start at
    // 0 again and repeat the anchor ids.
    int32_t next = 0;
    void operator()(Tag id, int32_t x, int32_t y, int32_t visible, std::string_view utf8Format)
    {
        AddAnchoredLabel(menu, id, IndexedId('b', next++, 'n', 0), x, y, visible, kTextStyle, utf8Format);
    }
};

// A push button with a caption; `index` names its pictures.
void AddButton(MenuFileData& menu, const UnifontGlyphs& font, Tag name, char prefix, int32_t index, int32_t x,
               int32_t y, int32_t width, int32_t height, std::string_view caption, int32_t state = 0)
{
    // The call yields a reference to the new widget, so the state set here is what gets written.
    AddCaptionedButton(menu, font, name, IndexedId(prefix, index, 'b', 0), prefix, index, x, y, width, height, caption,
                       16)
        .state = state;
}

// An invisible rectangle whose place a screen reads (panel and menu anchors).
void AddAnchor(MenuFileData& menu, Tag name, int32_t index, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The index forms the id of the anchor's picture, so it must not repeat within a menu.
    AddPlaceHolder(menu, name, IndexedId('z', index, 'a', 0), x, y, width, height);
}

// An icon of a coloured square with one character.
Sprite Icon(const UnifontGlyphs& font, Tag id, std::string_view character, uint16_t colour)
{
    Canvas icon(36, 36);
    icon.Rect(0, 0, 36, 36, colour);
    Frame(icon, 0, 0, 36, 36, 2, kEdge);
    // A 16-pixel character at y 10 leaves 10 pixels above and below it in the 36-pixel square.
    CentredText(icon, font, 18, 10, character, 16, RGBTo565(255, 255, 255));
    return icon.ToSprite(id);
}

// Both lists need names of exactly two Chinese characters: 6 bytes in UTF-8, of which the icons
// take the first 3, and 4 bytes in Big5, which become a button's Tag.
constexpr std::string_view kOrderNames[7] = {"一般", "強攻", "捨命", "靈活", "忍痛", "全力", "保命"};
constexpr std::string_view kFormationNames[7] = {"無陣", "方圓", "長蛇", "錐形", "鋒矢", "雙排", "鉤形"};

bool WriteSlotPanel(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu =
        MenuOnBackground(Sheet(kPanelWidth, kPanelHeight, kParchment, kParchmentShade).ToSprite(kBackground));
    menu.sprites.push_back(Sheet(kPanelWidth, kPanelHeight, kRightTop, kRightBottom).ToSprite("右方"_tag));
    AddButton(menu, font, "武將"_tag, 'p', 0, 12, 12, 90, 28, "武將");
    // Written disabled, like the five buttons after it and the slider; of the panel's buttons only
    // the first starts enabled.
    AddButton(menu, font, "單挑"_tag, 'p', 1, 12, 48, 36, 36, "令", kWidgetDisabled);
    AddButton(menu, font, "陣形"_tag, 'p', 2, 56, 48, 36, 36, "陣", kWidgetDisabled);
    // The minus and plus buttons keep 6 pixels from the slider: this one ends at 12 + 28 = 40, the
    // track runs from 46 to 246 and the plus starts at 252.
    AddButton(menu, font, "兵00"_tag, 'p', 3, 12, 206, 28, 24, "－", kWidgetDisabled);
    AddButton(menu, font, "兵01"_tag, 'p', 4, 252, 206, 28, 24, "＋", kWidgetDisabled);
    AddButton(menu, font, "捲左"_tag, 'p', 5, 290, 206, 36, 24, "守", kWidgetDisabled);
    AddButton(menu, font, "捲右"_tag, 'p', 6, 332, 206, 36, 24, "攻", kWidgetDisabled);

    constexpr Tag kTrack = "trak"_tag, kThumb = "thmb"_tag;
    Canvas track(200, 24);
    track.Rect(0, 0, 200, 24, RGBTo565(90, 70, 50));
    menu.sprites.push_back(track.ToSprite(kTrack));
    Canvas thumb(10, 24);
    thumb.Rect(0, 0, 10, 24, RGBTo565(250, 230, 150));
    menu.sprites.push_back(thumb.ToSprite(kThumb));
    // One thumb picture serves all four states, the disabled one included, so it is still drawn
    // while the slider is disabled.
    MenuWidget slider = MakeMenuWidget("捲軸"_tag, kWidgetHorizontalBar, 46, 206, kTrack, {kThumb, kThumb, kThumb, kThumb});
    // Range and state are set before push_back, which stores a copy.
    slider.range = 51;
    slider.state = kWidgetDisabled;
    menu.widgets.push_back(slider);
    // As wide as the track; the fill is 16 pixels high with 4 clear rows above and below, which
    // centres it on the track's 24.
    Canvas troops(200, 24);
    troops.Rect(0, 4, 200, 20, RGBTo565(60, 170, 60));
    menu.sprites.push_back(troops.ToSprite("la03"_tag));

    // The digit in an id is one more than the list index: xb1a to xb7a for orders, xa1a to xa7a
    // for formations. The green channel stays in range, at most 40 + 25 * 6 = 190 and 60 + 20 * 6
    // = 180.
    for (int32_t i = 0; i < 7; ++i) {
        menu.sprites.push_back(Icon(font, MakeTag('x', 'b', uint8_t('1' + i), 'a'), kOrderNames[i].substr(0, 3),
                                    RGBTo565(150, 40 + 25 * i, 40)));
        menu.sprites.push_back(Icon(font, MakeTag('x', 'a', uint8_t('1' + i), 'a'), kFormationNames[i].substr(0, 3),
                                    RGBTo565(40, 60 + 20 * i, 150)));
    }
    Canvas frame(96, 120);
    Frame(frame, 0, 0, 96, 120, 2, kEdge);
    // The offsets are positions on the panel: the frame spans y 40 to 160 and the bar under it
    // starts at 166.
    menu.sprites.push_back(frame.ToSprite("位00"_tag, 270, 40));
    Canvas life(96, 8);
    life.Rect(0, 0, 96, 8, RGBTo565(200, 30, 30));
    menu.sprites.push_back(life.ToSprite("生00"_tag, 270, 166));

    LabelMaker label{menu};
    label("武將"_tag, 110, 16, 1, "%s");
    label("主名"_tag, 110, 48, 1, "主公 %s");
    label("官階"_tag, 110, 72, 1, "%s");
    label("資料"_tag, 12, 100, 1, "武藝 %d　防禦 %d\r\n箭術 %d　才智 %d");
    // Visible 0: this word and the number beside it are in the file but start hidden.
    label("兵力"_tag, 12, 180, 0, "兵力");
    label("兵數"_tag, 60, 180, 0, "%d");
    return WriteMenu(root, "menu\\m760.menu", menu);
}

// A full-screen backdrop with a title.
Sprite Backdrop(const UnifontGlyphs& font, std::string_view title)
{
    Canvas sheet = Sheet(800, 600, RGBTo565(120, 90, 60), RGBTo565(60, 40, 24));
    CentredText(sheet, font, 400, 16, title, 24, RGBTo565(255, 230, 160));
    return sheet.ToSprite(kBackground);
}

bool WriteDuelScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu = MenuOnBackground(Backdrop(font, "單挑"));
    AddAnchor(menu, "左位"_tag, 0, 10, 70, kPanelWidth, kPanelHeight);
    AddAnchor(menu, "右位"_tag, 1, 410, 70, kPanelWidth, kPanelHeight);
    // These places are as wide as a choice menu's button, 80, and hold its column of seven: 6 * 30
    // + 28 = 208 of the 212 pixels.
    AddAnchor(menu, "左令"_tag, 2, 60, 130, 80, 212);
    AddAnchor(menu, "右令"_tag, 3, 460, 130, 80, 212);
    return WriteMenu(root, "menu\\m700.menu", menu);
}

bool WriteArmyScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu = MenuOnBackground(Backdrop(font, "城池攻防"));
    const Tag slots[4] = {"左上"_tag, "左下"_tag, "右上"_tag, "右下"_tag};
    const Tag menus[4] = {"令00"_tag, "令01"_tag, "令10"_tag, "令11"_tag};
    for (int32_t i = 0; i < 4; ++i) {
        // The first two slots form the left column and odd indexes the lower row: i = 2 gives
        // (410, 52), the upper right. Upper panels end at 302, lower ones start at 310.
        const int32_t x = i < 2 ? 10 : 410, y = i % 2 ? 310 : 52;
        AddAnchor(menu, slots[i], i, x, y, kPanelWidth, kPanelHeight);
        // Indexes 4 to 7 keep these picture ids apart from the slots' 0 to 3.
        AddAnchor(menu, menus[i], 4 + i, x + 104, y + 10, 80, 212);
    }
    LabelMaker label{menu};
    label("城名"_tag, 20, 20, 1, "%s");
    label("城主"_tag, 140, 20, 1, "城主 %s");
    label("副00"_tag, 280, 20, 1, "副將 %s");
    label("副01"_tag, 400, 20, 1, "副將 %s");
    label("兵力"_tag, 520, 20, 1, "守軍 %d");
    label("我兵"_tag, 660, 20, 1, "攻軍 %d");
    return WriteMenu(root, "menu\\m710.menu", menu);
}

bool WriteConfirmBar(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu;
    // Centred on an 800-pixel screen, 340 + 60 = 400, and just below the lower army panels, which
    // end at 560.
    AddButton(menu, font, "確定"_tag, 'c', 0, 340, 566, 120, 30, "確定");
    // The shops' leave button: disabled in the file, so the battle screens never see it.
    AddButton(menu, font, "離開"_tag, 'c', 1, kVisitLeaveX, kVisitLeaveY, 100, 36, "離開", kWidgetDisabled);
    // Entry 3 is the picture for the disabled state. back() is the button just added, so this line
    // must directly follow that call.
    menu.widgets.back().stateSprites[3] = 0;  // not drawn while disabled
    return WriteMenu(root, "menu\\m132.menu", menu);
}

// A column of seven buttons: the order or formation menu.
bool WriteChoiceMenu(const std::filesystem::path& root, const UnifontGlyphs& font, std::string_view path,
                     const std::string_view (&names)[7], char prefix)
{
    MenuFileData menu;
    for (int32_t i = 0; i < 7; ++i) {
        const std::string big5 = big5::FromUtf8(std::string(names[i]));
        // The four Big5 bytes of the caption name the button. The casts keep bytes of 0x80 and
        // above from turning negative where char is signed.
        AddButton(menu, font, MakeTag(uint8_t(big5[0]), uint8_t(big5[1]), uint8_t(big5[2]), uint8_t(big5[3])), prefix,
                  i, 0, 30 * i, 80, 28, names[i]);
    }
    return WriteMenu(root, path, menu);
}

bool WriteCityInfoBox(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // The offsets put the sheet at x 170 to 630 and y 120 to 420; the positions below count from
    // the same origin as these offsets, not from the sheet's corner.
    MenuFileData menu = MenuOnBackground(Sheet(460, 300, kParchment, kParchmentShade).ToSprite(kBackground, 170, 120));
    AddAnchor(menu, "頭位"_tag, 0, 190, 140, 110, 140);
    AddButton(menu, font, "作戰"_tag, 'o', 0, 300, 370, 110, 32, "攻城");
    AddButton(menu, font, "繳錢"_tag, 'o', 1, 440, 370, 110, 32, "繳過路費");
    LabelMaker label{menu};
    label("城名"_tag, 320, 140, 1, "%s");
    label("等級"_tag, 460, 140, 1, "%s");
    label("主名"_tag, 320, 164, 1, "主公 %s");
    label("城主"_tag, 460, 164, 1, "城主 %s");
    label("官階"_tag, 320, 188, 1, "%s");
    label("武藝"_tag, 320, 212, 1, "武藝 %d　防禦 %d");
    label("箭術"_tag, 320, 236, 1, "箭術 %d　才智 %d");
    label("人口"_tag, 190, 290, 1, "人口 %d");
    label("銀兩"_tag, 330, 290, 1, "銀兩 %d");
    label("士兵"_tag, 190, 314, 1, "士兵 %d");
    label("糧草"_tag, 330, 314, 1, "糧草 %d");
    label("副00"_tag, 470, 290, 0, "副將 %s");
    label("副01"_tag, 470, 314, 0, "副將 %s");
    // The three messages share one place and start hidden; showing two at once would print them
    // over each other.
    label("對00"_tag, 190, 342, 0, "過路費 %d 兩：繳錢，還是攻城？");
    label("對01"_tag, 190, 342, 0, "已繳過路費。");
    label("對02"_tag, 190, 342, 0, "兩軍交戰中……");
    return WriteMenu(root, "menu\\m191.menu", menu);
}

}  // namespace

bool WriteSampleBattleScreens(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    // Returns before the first menu is written, so without the font no file is replaced.
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteSlotPanel(root, font);
    // The call stands before && so that it runs even after a failure; with ok first, one failed
    // file would keep the later ones from being written.
    ok = WriteDuelScreen(root, font) && ok;
    ok = WriteArmyScreen(root, font) && ok;
    ok = WriteConfirmBar(root, font) && ok;
    ok = WriteChoiceMenu(root, font, "menu\\m720.menu", kOrderNames, 'r') && ok;
    ok = WriteChoiceMenu(root, font, "menu\\m730.menu", kFormationNames, 'f') && ok;
    ok = WriteCityInfoBox(root, font) && ok;
    return ok;
}

}  // namespace content
