/*
 * Paints the lord selection, stage choice and board screens in memory and writes them as menu
 * files, a selection animation and portrait collections. WriteSampleStartScreens loads the font
 * first and then runs the writers; those defined here share only the font and the constants, so
 * none of them waits for another's result. A menu writer fills one MenuFileData with sprites,
 * widgets and labels and hands it to WriteMenu. Widgets and labels refer to their sprites by tag,
 * so a tag renamed in one list must be renamed in the others too.
 */
#include "content/sample_start_screens.h"

#include <string>
#include <vector>

#include "base/big5.h"
#include "content/animation_writer.h"
#include "content/menu_writer.h"
#include "content/raster.h"
#include "content/raster_paint.h"
#include "content/sample_cards.h"
#include "content/sample_files.h"
#include "content/sample_map_art.h"
#include "content/sample_net_screens.h"
#include "content/sample_widgets.h"
#include "content/sprite_writer.h"
#include "game/lord_codes.h"

namespace content {

namespace {

constexpr uint16_t kWhite = RGBTo565(255, 255, 255);
// Label texts spell this same ink out as "~frgb 60,34,14~", so a change here needs those strings
// changed as well.
constexpr uint16_t kInk = RGBTo565(60, 34, 14);
constexpr uint16_t kParchment = RGBTo565(234, 214, 166);
constexpr uint16_t kParchmentEdge = RGBTo565(176, 136, 84);
constexpr uint16_t kGold = RGBTo565(236, 196, 96);

// The lords' names as the screens show them (UTF-8), by lord id.
constexpr const char* kLordNames[kLordCount] = {"嚴烈", "蕭雲", "韓瑞", "唐霸", "龐武", "岳明", "霍青", "蘇靖"};
// Indexed by lord id like kLordNames. A list shorter than kLordCount still compiles and leaves
// null pointers at its end, which the string building in WriteStoryLordScreen cannot take.
constexpr const char* kLordLines[kLordCount] = {
    "北方雄主，治軍嚴明。", "江東名門，善於用人。", "中原世家，府庫充盈。", "西涼猛將，勇冠三軍。",
    "山林豪傑，兵強馬壯。", "南國賢君，深得民心。", "邊塞驍騎，來去如風。", "海濱商王，富甲一方。"};

// Used twice: for the "head" block in WritePlayerPanels and for the small lord portraits in
// WarriorPortraits. Sharing the size keeps the picture and its place equal.
constexpr int32_t kPanelPortraitWidth = 44;
constexpr int32_t kPanelPortraitHeight = 52;


// For text stored in a menu file, which is Big5. Captions painted into pictures skip this step:
// CentredText gets the UTF-8 literals as they are.
std::string B5(std::string_view utf8) { return big5::FromUtf8(utf8); }

// The gradient fills the whole canvas, so the frame has to be painted after it or it would be
// covered.
Canvas Backdrop(int32_t width, int32_t height, uint16_t top, uint16_t bottom)
{
    Canvas c(width, height);
    VerticalGradient(c, 0, 0, width, height, top, bottom);
    Frame(c, 0, 0, width, height, 3, kGold);
    return c;
}

Canvas Parchment(int32_t width, int32_t height)
{
    Canvas c(width, height);
    c.Rect(0, 0, width, height, kParchment);
    Frame(c, 0, 0, width, height, 3, kParchmentEdge);
    return c;
}

// A label anchor: an invisible point the label's pen starts from.
Sprite Anchor(Tag id, int32_t x, int32_t y)
{
    // Labels name this sprite's tag to take their position from it; several labels may share one
    // anchor.
    return SolidBlock(1, 1).ToSprite(id, x, y);
}

// A lord standing with his banner, rising `lift` pixels (the selection
// animation's steps), 80 x 130 with its draw offset at the bottom centre.
Canvas LordFigure(const UnifontGlyphs& font, int32_t lord, int32_t lift)
{
    // Height 130 leaves room for the lift: at the largest lift used, 12, base is 116 and the
    // pole's top is at row 6. A lift above 18 would push the pole past the upper edge.
    Canvas c(80, 130);
    const uint16_t colour = LordColour(lord);
    // Kept as a double for the polygon and ellipse points; the rectangles take it cast to int.
    const double base = 128 - lift;
    c.Rect(58, int32_t(base) - 110, 61, int32_t(base), RGBTo565(90, 60, 30));
    c.Rect(61, int32_t(base) - 110, 78, int32_t(base) - 80, colour);
    // The name down the flag, a character a line, dark on a light flag.
    const int32_t light = ((colour >> 11) & 31) * 299 / 31 + ((colour >> 5) & 63) * 587 / 63 + (colour & 31) * 114 / 31;
    // The weights add up to 1000 for white, whatever the channel widths (31 or 63 at most). Full
    // red gives 299 and gets white ink; full red with full green gives 299 + 587 = 886 and gets
    // dark ink.
    const uint16_t ink = light > 600 ? RGBTo565(40, 24, 10) : kWhite;
    const std::string_view name = kLordNames[lord];
    // Characters 12 high at a step of 13 start at base - 109 and base - 96, so two fit on the
    // flag, which ends at base - 80. A third would run over its lower edge.
    int32_t y = int32_t(base) - 109;
    for (size_t at = 0; at < name.size(); y += 13) {
        size_t end = at + 1;
        // UTF-8 continuation bytes have the form 10xxxxxx, so this stops at the next character's
        // first byte. A name of two three-byte characters is cut into bytes 0..2 and 3..5. Since
        // end starts at at + 1, the outer loop moves on even over a stray byte.
        while (end < name.size() && (uint8_t(name[end]) & 0xC0) == 0x80)
            ++end;
        CentredText(c, font, 69, y, name.substr(at, end - at), 12, ink);
        at = end;
    }
    c.Polygon({{22, base}, {54, base}, {46, base - 55}, {30, base - 55}}, colour);
    c.Ellipse({38, base - 66}, 11, 12, RGBTo565(236, 200, 160));
    // Painted after the face, whose ellipse reaches up to base - 78, so that the band covers its
    // top.
    c.Rect(26, int32_t(base) - 80, 50, int32_t(base) - 74, Shade(colour, 60));
    return c;
}

// Builds one action per lord, numbered by lord id, with five steps that raise and lower his
// figure. Steps of all lords lie in one shared list, and each sequence marks out its lord's part
// of it.
Animation SelectionAnimation(const UnifontGlyphs& font)
{
    Animation animation;
    constexpr int32_t kLifts[] = {0, 6, 12, 8, 12};
    for (int32_t d = 0; d < kLordCount; ++d) {
        // Taken before the lord's steps are added, so it is the index of his first one; the list's
        // size after the inner loop is one past his last. Lord 2 gets the range 10 to 15.
        const uint16_t first = uint16_t(animation.stepSprites.size());
        for (int32_t k = 0; k < int32_t(std::size(kLifts)); ++k) {
            // The digits '0' + d and '0' + k hold only for values below 10; more lords or steps
            // than that need another tag scheme.
            animation.sprites.push_back(LordFigure(font, d, kLifts[k]).ToSprite(MakeTag('L', uint8_t('0' + d), 's', uint8_t('0' + k))));
            const Sprite& sprite = animation.sprites.back();
            // Moves the canvas's bottom centre (40, 130) onto the draw point and adds the offset
            // the sprite already has: a sprite offset of (5, 20) would give (-35, -110).
            animation.offsets.push_back({-40 + sprite.offsetX, -130 + sprite.offsetY});
            // Cleared only after the line above has read it, since the offset now lives in the
            // animation's list and would otherwise be held in both places.
            animation.sprites.back().offsetX = animation.sprites.back().offsetY = 0;
            // Each step has a picture of its own, even where a lift repeats, so step and sprite
            // indices run side by side.
            animation.stepSprites.push_back(uint16_t(animation.sprites.size() - 1));
            animation.stepHolds.push_back(2);
        }
        animation.actions.push_back({"AUTO"_tag, uint16_t(d), uint16_t(d)});
        animation.sequences.push_back({1, 0, first, uint16_t(animation.stepSprites.size())});
        animation.directions.push_back({0, uint16_t(d), uint16_t(d + 1)});
    }
    animation.framesPerSecond = 10;
    return animation;
}

// A portrait: a face over the lord's or warrior's colour, with the name below.
Canvas Portrait(const UnifontGlyphs& font, int32_t width, int32_t height, uint16_t colour, std::string_view name)
{
    Canvas c(width, height);
    VerticalGradient(c, 0, 0, width, height, Shade(colour, 110), Shade(colour, 55));
    Frame(c, 0, 0, width, height, 2, kGold);
    const double cx = width / 2.0;
    // The shoulders reach below the canvas: at height 230 the centre is at 207 and the radius 69.
    // They are painted before the face, which lies over them.
    c.Ellipse({cx, height * 0.9}, width * 0.38, height * 0.3, Shade(colour, 40));
    c.Ellipse({cx, height * 0.42}, width * 0.22, height * 0.2, RGBTo565(236, 200, 160));
    // Covers the top of the face: the ellipse begins at 0.22 of the height and this bar spans 0.2
    // to 0.28.
    c.Rect(int32_t(cx - width * 0.22), int32_t(height * 0.2), int32_t(cx + width * 0.22), int32_t(height * 0.28),
           RGBTo565(30, 24, 20));
    // The 180 and 160 wide portraits get the large name, the 72 and 44 wide ones the small one.
    const int32_t size = width >= 120 ? 24 : 12;
    // The band comes after the shoulders so the name stays readable, and stops two rows short of
    // the bottom to leave the frame's lower edge. At height 230 with size 24 it spans rows 200 to
    // 228 and the name starts at 202. It is painted for an empty name too.
    c.Rect(0, height - size - 6, width, height - 2, RGBTo565(40, 24, 12), 24);
    CentredText(c, font, width / 2, height - size - 4, name, size, kWhite);
    return c;
}

// A push button's four pictures (prefix, index) and the button itself.
MenuWidget Button(std::vector<Sprite>& sprites, const UnifontGlyphs& font, Tag name, std::string_view caption,
                  int32_t x, int32_t y, char prefix, int32_t index, Tag base)
{
    // The pictures and the widget meet through prefix and index, so within one menu each button
    // needs a pair of its own. The caller must add the base block itself, 110 x 40 to match the
    // pictures.
    AddButtonPictures(sprites, font, prefix, index, 110, 40, caption, 24);
    return PushButton(name, x, y, base, prefix, index);
}

// --- the lord screens ---------------------------------------------------------------------

bool WriteStoryLordScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu;
    menu.backgroundId = "m010"_tag;
    Canvas background = Backdrop(800, 600, RGBTo565(70, 20, 16), RGBTo565(20, 8, 8));
    CentredText(background, font, 400, 20, "選擇君主", 32, kGold);
    // The sheet covers x 330 to 770 and y 90 to 330; the lords' text anchors at (350, 110) lie 20
    // pixels inside it. Move both together.
    background.Paste(Parchment(440, 240), 330, 90);
    menu.sprites.push_back(background.ToSprite("m010"_tag));
    constexpr Tag kLordBase = "lbas"_tag;
    // The lords' widgets get this block and no picture; at 90 x 150 it has room for an 80 x 130
    // figure of SelectionAnimation.
    menu.sprites.push_back(SolidBlock(90, 150).ToSprite(kLordBase));
    for (int32_t d = 0; d < kLordCount; ++d) {
        menu.widgets.push_back(MakeMenuWidget(NumberedTag("wa00"_tag, d), kWidgetPush,
                                              kStoryLordX + kStoryLordStep * d, kStoryLordY, kLordBase));
        // All lords' anchors lie on the same point, so their texts take the same place on the
        // sheet; only lord 0's label has its flag set at the start.
        menu.sprites.push_back(Anchor(MakeTag('a', 'n', 'c', uint8_t('0' + d)), 350, 110));
        menu.labels.push_back({NumberedTag("wa00"_tag, d), MakeTag('a', 'n', 'c', uint8_t('0' + d)), d == 0,
                               B5(std::string("~font c004~~frgb 60,34,14~~lineh 34~") + kLordNames[d] + "\r\n" +
                                  "~font c002~" + kLordLines[d])});
    }
    // The 200 x 260 place leaves a margin around the 180 x 230 pictures of LordPortraits. Its base
    // sprite may be added after it, because the two are joined by tag.
    MenuWidget head = MakeMenuWidget("頭位"_tag, kWidgetPush, 60, 80, "head"_tag);
    head.state = kWidgetDisabled;
    menu.widgets.push_back(head);
    menu.sprites.push_back(SolidBlock(200, 260).ToSprite("head"_tag));
    constexpr Tag kButtonBase = "sbtn"_tag;
    menu.sprites.push_back(SolidBlock(110, 40).ToSprite(kButtonBase));
    menu.widgets.push_back(Button(menu.sprites, font, "確定"_tag, "確定", 540, 545, 'k', 0, kButtonBase));
    menu.widgets.push_back(Button(menu.sprites, font, "返回"_tag, "返回", 670, 545, 'k', 1, kButtonBase));
    return WriteMenu(root, "menu\\m010.menu", menu);
}

bool WriteFreeLordScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu;
    menu.backgroundId = "m032"_tag;
    Canvas background = Backdrop(800, 600, RGBTo565(20, 40, 70), RGBTo565(8, 14, 30));
    menu.sprites.push_back(background.ToSprite("m032"_tag));
    Canvas title = Backdrop(300, 50, RGBTo565(150, 32, 26), RGBTo565(90, 20, 16));
    CentredText(title, font, 150, 9, "自由模式", 32, kGold);
    menu.sprites.push_back(title.ToSprite("free"_tag));
    menu.widgets.push_back(MakeMenuWidget("自由"_tag, kWidgetPush, 100, 20, "free"_tag, {"free"_tag}));
    menu.widgets.back().state = kWidgetDisabled;  // the free game shows it, the lobby does not
    constexpr Tag kLordBase = "lbas"_tag;
    menu.sprites.push_back(SolidBlock(100, 170).ToSprite(kLordBase));
    constexpr Tag kPlateBase = "plat"_tag;
    menu.sprites.push_back(SolidBlock(100, 24).ToSprite(kPlateBase));
    for (int32_t d = 0; d < kLordCount; ++d) {
        // Four lords a row: lord 5 stands in column 1 of row 1.
        const int32_t x = kFreeLordX + kFreeLordStepX * (d % 4);
        const int32_t y = kFreeLordY + kFreeLordStepY * (d / 4);
        menu.widgets.push_back(MakeMenuWidget(NumberedTag("wa00"_tag, d), kWidgetPush, x, y, kLordBase));
        Canvas plate = Backdrop(100, 24, LordColour(d), Shade(LordColour(d), 50));
        CentredText(plate, font, 50, 4, kLordNames[d], 16, kWhite);
        const Tag plateId = MakeTag('p', 'l', 't', uint8_t('0' + d));
        menu.sprites.push_back(plate.ToSprite(plateId));
        // The lord's block is 170 high, so y + 174 puts the plate 4 pixels below it. The same
        // picture is listed three times, so those states look alike.
        menu.widgets.push_back(MakeMenuWidget(NumberedTag("名00"_tag, d), kWidgetPush, x, y + 174, kPlateBase,
                                              {plateId, plateId, plateId}));
        menu.widgets.back().state = kWidgetDisabled;
    }
    // Repeats the grid of the loop above so that AddLobbyWidgets gets the lords' places; a change
    // to one formula must be made in the other.
    int32_t lordX[kLordCount], lordY[kLordCount];
    for (int32_t d = 0; d < kLordCount; ++d) {
        lordX[d] = kFreeLordX + kFreeLordStepX * (d % 4);
        lordY[d] = kFreeLordY + kFreeLordStepY * (d / 4);
    }
    AddLobbyWidgets(menu, font, lordX, lordY);
    menu.sprites.push_back(Anchor("cap0"_tag, 20, 540));
    menu.labels.push_back({"名00"_tag, "cap0"_tag, 0, B5("~font c002~~frgb 255,240,200~點選君主，再選擇關卡與任務。")});
    constexpr Tag kButtonBase = "sbtn"_tag;
    menu.sprites.push_back(SolidBlock(110, 40).ToSprite(kButtonBase));
    menu.widgets.push_back(Button(menu.sprites, font, "確定"_tag, "確定", 540, 545, 'k', 0, kButtonBase));
    menu.widgets.push_back(Button(menu.sprites, font, "返回"_tag, "返回", 670, 545, 'k', 1, kButtonBase));
    return WriteMenu(root, "menu\\m032.menu", menu);
}

// The same names in the same order as kFreeStageNames in sample_stages.cpp, where the stage files
// and their descriptions are written by that index.
constexpr const char* kStageNames[6] = {"群雄逐鹿", "江東風雲", "北境烽火", "中原會戰", "西陲爭霸", "天下一統"};
// In the order of the four goals Conditions() returns in sample_stages.cpp: silver, cities,
// warriors, rating. Another order would put a caption on the wrong goal.
constexpr const char* kMissionNames[4] = {"累積銀兩", "佔領城池", "招募武將", "君主總評"};

// The stage panel, at (500, 50) on the free lord screen; its coordinates are
// the panel's own.
bool WriteStagePanel(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu;
    menu.backgroundId = "pane"_tag;
    Canvas panel = Parchment(280, 480);
    CentredText(panel, font, 140, 8, "關卡", 24, kInk);
    CentredText(panel, font, 140, 232, "任務", 24, kInk);
    menu.sprites.push_back(panel.ToSprite("pane"_tag));
    for (int32_t s = 0; s < 6; ++s) {
        const Tag id = NumberedTag("a001"_tag, s + 1);
        // Hues 100, 140 and so on to 300 keep the six pictures apart.
        Canvas picture = Backdrop(240, 110, Hsv(100 + 40 * s, 40, 70), Hsv(100 + 40 * s, 60, 35));
        CentredText(picture, font, 120, 43, kStageNames[s], 24, kWhite);
        // All six pictures share the place (20, 40) and end at row 150; the name's anchor follows
        // at 156, on the panel's middle column 140 for "~center~".
        menu.sprites.push_back(picture.ToSprite(id, 20, 40));
        menu.labels.push_back({id, "stgl"_tag, s == 0,
                               B5(std::string("~font c004~~frgb 60,34,14~~center~") + kStageNames[s])});
    }
    menu.sprites.push_back(Anchor("stgl"_tag, 140, 156));
    constexpr Tag kArrowBase = "abas"_tag;
    menu.sprites.push_back(SolidBlock(60, 36).ToSprite(kArrowBase));
    AddButtonPictures(menu.sprites, font, 'r', 0, 60, 36, "<", 24);
    AddButtonPictures(menu.sprites, font, 'r', 1, 60, 36, ">", 24);
    menu.widgets.push_back(PushButton("左鈕"_tag, 20, 192, kArrowBase, 'r', 0));
    menu.widgets.push_back(PushButton("右鈕"_tag, 200, 192, kArrowBase, 'r', 1));

    constexpr Tag kToggleBase = "tbas"_tag;
    menu.sprites.push_back(SolidBlock(240, 30).ToSprite(kToggleBase));
    std::string rules;
    for (int32_t m = 0; m < 4; ++m) {
        const Tag off = MakeTag('m', uint8_t('0' + m), 'o', 'f');
        const Tag on = MakeTag('m', uint8_t('0' + m), 'o', 'n');
        Canvas offFace = Backdrop(240, 30, RGBTo565(120, 90, 60), RGBTo565(80, 60, 40));
        CentredText(offFace, font, 120, 6, kMissionNames[m], 16, RGBTo565(230, 220, 200));
        Canvas onFace = Backdrop(240, 30, RGBTo565(200, 60, 40), RGBTo565(140, 30, 20));
        CentredText(onFace, font, 120, 6, kMissionNames[m], 16, kWhite);
        menu.sprites.push_back(offFace.ToSprite(off));
        menu.sprites.push_back(onFace.ToSprite(on));
        const Tag name = NumberedTag("任00"_tag, m);
        // The rows start at 264, 300, 336 and 372; the last ends at 402, above the description's
        // anchor at 414.
        menu.widgets.push_back(MakeMenuWidget(name, kWidgetToggle, 20, 264 + 36 * m, kToggleBase, {off, on, on, off}));
        // Gives 1 to the toggle the block belongs to and 0 to the other three. For m = 2 the four
        // entries are 0, 0, 1, 0.
        auto entry = [&](int32_t k) { return ScriptEntry('B', NumberedTag("任00"_tag, k), k == m ? 1 : 0); };
        rules += ScriptBlock(name, {entry(0), entry(1), entry(2), entry(3)});
    }
    // Label 0 (applied at load) turns the first mission on; label 1 keeps
    // one mission on at a time.
    menu.labels.push_back({0, 0, 1, ScriptEntry('B', "任00"_tag, 1)});
    // Must follow the loop, since the text holds the blocks of all four toggles only then.
    menu.labels.push_back({1, 0, 1, rules});
    menu.sprites.push_back(Anchor("desc"_tag, 16, 414));
    menu.labels.push_back({"tes1"_tag, "desc"_tag, 1, std::string()});
    return WriteMenu(root, "menu\\m034.menu", menu);
}

// --- the board's screens -------------------------------------------------------------------

bool WriteWaitNotice(const std::filesystem::path& root)
{
    MenuFileData menu;
    // One anchor at the origin serves all the notices; each text carries its own place in
    // "~tpos~". The number of "%s" in a text is fixed by what is filled in: two for the stage end,
    // one for a player who left or a lord who fell.
    menu.sprites.push_back(Anchor("wpos"_tag, 0, 0));
    menu.labels.push_back({"wait"_tag, "wpos"_tag, 0,
                           B5("~font c004~~frgb 255,240,200~~srgb 0,0,0~~spos 2,2~~tpos 330,286~請稍候……")});
    // The stage-end notice: the lord's name, then what he achieved.
    menu.labels.push_back({"過關"_tag, "wpos"_tag, 0,
                           B5("~font c004~~frgb 255,230,120~~srgb 0,0,0~~spos 2,2~~tpos 200,270~%s：%s")});
    // A network game ended because a player left (his name).
    menu.labels.push_back({"離線"_tag, "wpos"_tag, 0,
                           B5("~font c004~~frgb 255,200,160~~srgb 0,0,0~~spos 2,2~~tpos 250,286~%s 離開了連線，遊戲結束。")});
    // A fallen lord (his name).
    menu.labels.push_back({"掛點"_tag, "wpos"_tag, 0,
                           B5("~font c004~~frgb 255,200,160~~srgb 0,0,0~~spos 2,2~~tpos 290,286~%s 兵敗身亡，退出了天下之爭！")});
    return WriteMenu(root, "menu\\txtMenu.menu", menu);
}

// The board's head-up display and story panel: the strip along the top with
// the stage name, the date, the part of the month and the five buttons; the
// story panel "底" and a picture per chapter and stage on widgets
// "wa00".."wa73" (never drawn by the board screen: they are disabled).
bool WriteBoardScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu;
    Canvas strip(800, 24);
    VerticalGradient(strip, 0, 0, 800, 24, RGBTo565(90, 40, 24), RGBTo565(40, 16, 10));
    strip.Rect(0, 22, 800, 24, kGold);
    menu.sprites.push_back(strip.ToSprite("hudb"_tag));
    menu.backgroundId = "hudb"_tag;
    constexpr struct {
        Tag name;
        const char* caption;
    } kButtons[] = {{"BT總"_tag, "總覽"}, {"BT行"_tag, "股市"}, {"BT勝"_tag, "勝利"}, {"BT地"_tag, "地圖"},
                    {"BT系"_tag, "系統"}};
    constexpr Tag kButtonBase = "hbtn"_tag;
    menu.sprites.push_back(SolidBlock(54, 20).ToSprite(kButtonBase));
    // A step of 58 leaves 4 pixels between buttons 54 wide: they start at 506 and the fifth ends
    // at 792, inside the 800 wide strip.
    for (int32_t i = 0; i < int32_t(std::size(kButtons)); ++i) {
        AddButtonPictures(menu.sprites, font, 'h', i, 54, 20, kButtons[i].caption, 16);
        menu.widgets.push_back(PushButton(kButtons[i].name, 506 + 58 * i, 1, kButtonBase, 'h', i));
    }
    menu.sprites.push_back(Anchor("hud0"_tag, 8, 4));
    menu.sprites.push_back(Anchor("hud1"_tag, 220, 4));
    menu.sprites.push_back(Anchor("hud2"_tag, 340, 4));
    const std::string style = "~font c002~~frgb 255,236,180~~srgb 0,0,0~~spos 1,1~";
    // The placeholders' types and order bind whoever fills these labels: a string, two numbers
    // (year, then month), a string.
    menu.labels.push_back({"關名"_tag, "hud0"_tag, 1, B5(style + "%s")});
    menu.labels.push_back({"日期"_tag, "hud1"_tag, 1, B5(style + "第%d年%d月")});
    menu.labels.push_back({"月時"_tag, "hud2"_tag, 1, B5(style + "%s")});

    Canvas panel = Parchment(760, 220);
    // Placed at (20, 360), it reaches to (780, 580). The chapter pictures at (36, 376) lie 16
    // pixels inside its corner.
    menu.sprites.push_back(panel.ToSprite(TagFromBytes(B5("底")), 20, 360));
    constexpr Tag kBase = "wbas"_tag;
    menu.sprites.push_back(SolidBlock(4, 4).ToSprite(kBase));
    // A chapter takes the name and colour of the lord with its number, which agrees with
    // StoryStageList, where chapter c has lord c in slot 0.
    for (int32_t chapter = 0; chapter < kLordCount; ++chapter) {
        for (int32_t stage = 0; stage < 4; ++stage) {
            const Tag id = MakeTag('s', 'p', uint8_t('0' + chapter), uint8_t('0' + stage));
            Canvas picture = Backdrop(190, 190, Shade(LordColour(chapter), 90), Shade(LordColour(chapter), 35));
            CentredText(picture, font, 95, 40, kLordNames[chapter], 32, kWhite);
            CentredText(picture, font, 95, 110, "第" + std::to_string(stage + 1) + "關", 24, kGold);
            menu.sprites.push_back(picture.ToSprite(id, 36, 376));
            // Chapter 7, stage 3 gives "wa73". Both numbers must stay single digits to fit the
            // tag's four bytes. The widget sits at (0, 0) because the picture carries its place in
            // its own offset.
            MenuWidget widget = MakeMenuWidget(TagFromBytes("wa" + std::to_string(chapter) + std::to_string(stage)),
                                               kWidgetPush, 0, 0, kBase, {id});
            widget.state = kWidgetDisabled;
            menu.widgets.push_back(widget);
        }
    }
    return WriteMenu(root, "menu\\m100.menu", menu);
}

// A player's panel, below the head-up display at (200 x seat, 0): the lord's
// portrait (drawn by the game, "wa00".."wa07" of the warrior pictures) under
// the widget "頭位", his name on "主名" and his figures in three rows.
bool WritePlayerPanels(const std::filesystem::path& root, const UnifontGlyphs&)
{
    // The font goes unused here because no text is painted into the panels: the figures are
    // labels. Lords get a file each since the panel's colour is theirs.
    bool ok = true;
    for (int32_t lord = 0; lord < kLordCount; ++lord) {
        MenuFileData menu;
        Canvas panel = Backdrop(198, 58, Shade(LordColour(lord), 70), Shade(LordColour(lord), 30));
        // Row 25 lies just below the 24 high strip of WriteBoardScreen; 198 wide at x 1 leaves a
        // pixel free on both sides of a 200 wide seat.
        menu.sprites.push_back(panel.ToSprite("pnl0"_tag, 1, 25));
        menu.backgroundId = "pnl0"_tag;
        menu.sprites.push_back(SolidBlock(kPanelPortraitWidth, kPanelPortraitHeight).ToSprite("head"_tag));
        menu.sprites.push_back(SolidBlock(90, 16).ToSprite("name"_tag));
        menu.widgets.push_back(MakeMenuWidget("頭位"_tag, kWidgetPush, 4, 28, "head"_tag));
        menu.widgets.push_back(MakeMenuWidget("主名"_tag, kWidgetPush, 52, 28, "name"_tag));
        const std::string style = "~font c000~~frgb 255,255,255~~srgb 0,0,0~~spos 1,1~";
        constexpr struct {
            Tag id;
            int32_t x, y;
            const char* format;
        } kLabels[] = {{"人名"_tag, 52, 29, "~font c002~%s"}, {"生命"_tag, 144, 31, "命%d"},
                       {"銀兩"_tag, 52, 47, "銀%d"},           {"士兵"_tag, 112, 47, "兵%d"},
                       {"糧草"_tag, 154, 47, "糧%d"},          {"名望"_tag, 52, 63, "望%d"},
                       {"城數"_tag, 100, 63, "城%d"},          {"商數"_tag, 133, 63, "商%d"},
                       {"武數"_tag, 166, 63, "武%d"}};
        for (int32_t i = 0; i < int32_t(std::size(kLabels)); ++i) {
            const Tag anchor = MakeTag('p', 'a', uint8_t('0' + i / 10), uint8_t('0' + i % 10));
            menu.sprites.push_back(Anchor(anchor, kLabels[i].x, kLabels[i].y));
            // The shared style comes first so that a format can override it, as the name's does
            // with font c002.
            menu.labels.push_back({kLabels[i].id, anchor, 1, B5(style + kLabels[i].format)});
        }
        // The write stands before "&& ok", so one failed panel does not keep the remaining ones
        // from being written.
        ok = WriteMenu(root, "menu\\m110-0" + std::to_string(lord) + ".menu", menu) && ok;
    }
    return ok;
}

// The board overview panel: a parchment with the facts of a city, of a shop
// or special field, or a road service's line.
bool WriteBoardOverview(const std::filesystem::path& root)
{
    MenuFileData menu;
    menu.sprites.push_back(Parchment(230, 124).ToSprite("bovw"_tag));
    menu.backgroundId = "bovw"_tag;
    // City, shop and road texts all start from this one anchor, so two labels shown together would
    // print over each other.
    menu.sprites.push_back(Anchor("bova"_tag, 10, 8));
    const std::string style = "~font c002~~frgb 60,34,14~~lineh 2~";
    // City and shop texts differ in their placeholders: the second line ends in a number for a
    // city but in a string for a shop. Values filled in for one do not suit the other.
    menu.labels.push_back({"城資"_tag, "bova"_tag, 0,
                           B5(style + "%s\r\n君主：%s　轄地：%d\r\n太守：%s\r\n兵力：%d\r\n過路費：%d")});
    menu.labels.push_back({"店資"_tag, "bova"_tag, 0,
                           B5(style + "%s\r\n君主：%s　主城：%s\r\n店長：%s\r\n價格：%d\r\n過路費：%d")});
    constexpr struct {
        Tag id;
        const char* text;
    } kRoads[] = {{"命運"_tag, "命運之路\r\n命運難測，吉凶自知。"}, {"名望"_tag, "名望之路\r\n路過者名望有所增減。"},
                  {"生命"_tag, "生命之路\r\n君主生命有所增減。"},   {"恢復"_tag, "恢復之路\r\n武將疲勞得以恢復。"},
                  {"能力"_tag, "能力之路\r\n武將能力有所增減。"},   {"金卡"_tag, "金卡之路\r\n可得一張金卡。"},
                  {"錢莊"_tag, "錢莊\r\n存錢、借錢之處。"},         {"封官"_tag, "封官\r\n為武將謀取官職。"},
                  {"樂透"_tag, "樂透\r\n買彩券，試手氣。"},         {"行票"_tag, "行票\r\n買賣股票之處。"},
                  {"商許"_tag, "商許\r\n購買開店許可。"},           {"募兵"_tag, "募兵\r\n招募士兵之處。"}};
    // These texts have no placeholders and can be shown as they stand.
    for (const auto& road : kRoads)
        menu.labels.push_back({road.id, "bova"_tag, 0, B5(style + road.text)});
    return WriteMenu(root, "menu\\board.menu", menu);
}

bool WriteMissionScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu;
    Canvas banner = Backdrop(520, 130, RGBTo565(150, 32, 26), RGBTo565(80, 14, 10));
    CentredText(banner, font, 260, 33, "任務完成", 64, kGold);
    menu.sprites.push_back(banner.ToSprite("bann"_tag));
    menu.sprites.push_back(SolidBlock(520, 130).ToSprite("bbas"_tag));
    MenuWidget mission = MakeMenuWidget("任務"_tag, kWidgetPush, 140, 230, "bbas"_tag, {"bann"_tag});
    mission.state = kWidgetDisabled;
    menu.widgets.push_back(mission);
    Canvas throne(240, 300);
    throne.Rect(20, 0, 220, 200, RGBTo565(120, 30, 20));
    Frame(throne, 20, 0, 220, 200, 8, kGold);
    // The seat overlaps the back by rows 180 to 200 and is painted later to stand in front of it.
    throne.Rect(0, 180, 240, 300, RGBTo565(100, 60, 20));
    Frame(throne, 0, 180, 240, 300, 6, kGold);
    menu.sprites.push_back(throne.ToSprite("thrn"_tag));
    menu.sprites.push_back(SolidBlock(240, 300).ToSprite("tbas"_tag));
    MenuWidget seat = MakeMenuWidget("座椅"_tag, kWidgetPush, 40, 150, "tbas"_tag, {"thrn"_tag});
    seat.state = kWidgetDisabled;
    menu.widgets.push_back(seat);
    // The portraits are sprites without a widget, tagged by lord code. At (80, 170) and 160 wide
    // they are centred on the throne, which spans x 40 to 280.
    for (int32_t lord = 0; lord < kLordCount; ++lord)
        menu.sprites.push_back(Portrait(font, 160, 200, LordColour(lord), kLordNames[lord]).ToSprite(kLordCodes[lord], 80, 170));
    return WriteMenu(root, "menu\\m200.menu", menu);
}

// --- pictures -------------------------------------------------------------------------------------

bool WritePictures(const std::filesystem::path& root, std::string_view path, const std::vector<Sprite>& sprites)
{
    return WriteSampleFile(root, path, PictureCollectionBytes(sprites));
}

// These large portraits have the same tags as the small ones in WarriorPortraits, so the two sets
// must stay in separate files.
std::vector<Sprite> LordPortraits(const UnifontGlyphs& font)
{
    std::vector<Sprite> sprites;
    for (int32_t lord = 0; lord < kLordCount; ++lord)
        sprites.push_back(Portrait(font, 180, 230, LordColour(lord), kLordNames[lord]).ToSprite(NumberedTag("wa00"_tag, lord)));
    return sprites;
}

// One small portrait per warrior, by his picture Tag "w000".."w199", and the
// lords' panel portraits "wa00".."wa07", whose draw offsets put them on the
// left of their player panels (the game draws seat p's at offset + (200 p -
// 345, 244)).
std::vector<Sprite> WarriorPortraits(const UnifontGlyphs& font)
{
    std::vector<Sprite> sprites;
    // For seat p the offsets come out at x = 349 + 200p - 345 = 200p + 4 and y = -216 + 244 = 28,
    // which is the place of the "head" block in WritePlayerPanels.
    for (int32_t lord = 0; lord < kLordCount; ++lord)
        sprites.push_back(Portrait(font, kPanelPortraitWidth, kPanelPortraitHeight, LordColour(lord), "")
                              .ToSprite(NumberedTag("wa00"_tag, lord), 345 + 4, 28 - 244));
    for (int32_t id = 0; id < 200; ++id) {
        // Adding 1000 and dropping the first digit pads with zeros: 7 becomes "1007" and then
        // "007". This works for ids up to 999.
        const std::string number = std::to_string(1000 + id).substr(1);
        const Tag tag = TagFromBytes("w" + number);
        // The first ids are the lords themselves, in line with WriteLords, whose warriors start at
        // 8. The hue steps by 37 degrees an id, so neighbours differ clearly and none of the 200
        // hues repeats.
        const std::string name = id < kLordCount ? kLordNames[id] : "#" + number;
        // Screens centre a portrait on the bottom of its frame, at (400, 300)
        // less the frame's own place: the offsets stand it there.
        sprites.push_back(Portrait(font, 72, 90, Hsv(id * 37 % 360, 45, 75), name).ToSprite(tag, 400 - 36, 300 - 90));
    }
    // A place without a keeper shows this one.
    sprites.push_back(Portrait(font, 72, 90, RGBTo565(150, 150, 150), "無").ToSprite("wad0"_tag, 400 - 36, 300 - 90));
    return sprites;
}

}  // namespace

bool WriteSampleStartScreens(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    // Without the font nothing is written at all, as most screens need it for their captions.
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteStoryLordScreen(root, font);
    // Each writer is called before ok is tested, so a failure is remembered but the remaining
    // files are still written. With the operands swapped, the first failure would skip everything
    // after it.
    ok = WriteFreeLordScreen(root, font) && ok;
    ok = WriteStagePanel(root, font) && ok;
    ok = WriteWaitNotice(root) && ok;
    ok = WriteBoardScreen(root, font) && ok;
    ok = WritePlayerPanels(root, font) && ok;
    ok = WriteMissionScreen(root, font) && ok;
    ok = WriteBoardOverview(root) && ok;
    ok = WriteSampleFile(root, "rla\\m010\\selking.rla", AnimationBytes(SelectionAnimation(font))) && ok;
    ok = WritePictures(root, "rlc\\warrior\\mwarrpic.RLC", LordPortraits(font)) && ok;
    ok = WritePictures(root, "rlc\\warrior\\warrpic.RLC", WarriorPortraits(font)) && ok;
    ok = WriteStratagemCardPictures(root, font) && ok;
    return ok;
}

}  // namespace content
