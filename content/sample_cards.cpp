#include "content/sample_cards.h"

#include <string>
#include <vector>

#include "base/big5.h"
#include "base/format.h"
#include "content/animation_writer.h"
#include "content/raster_paint.h"
#include "content/sample_files.h"
#include "content/sample_game_tables.h"
#include "content/sample_map.h"
#include "content/sample_fight.h"
#include "content/sample_sound.h"
#include "content/sample_widgets.h"
#include "content/script_writer.h"
#include "content/sprite_writer.h"
#include "content/wave_writer.h"

namespace content {

namespace {

constexpr std::string_view kInk = "~font c002~~frgb 60,34,14~";
constexpr std::string_view kLightInk = "~font c002~~frgb 255,236,180~";
constexpr uint16_t kWhite = RGBTo565(255, 255, 255);
constexpr uint16_t kGold = RGBTo565(240, 200, 80);
constexpr uint16_t kDark = RGBTo565(52, 36, 22);
// The sizes of the gold cards' pictures (the turn's screens write them).
constexpr int32_t kIconWidth = 56, kIconHeight = 76;
constexpr int32_t kLargeWidth = 116, kLargeHeight = 156;

std::string B5(std::string_view utf8) { return big5::FromUtf8(utf8); }
std::string At(int32_t x, int32_t y) { return "~tpos " + std::to_string(x) + "," + std::to_string(y) + "~"; }

void AddLabel(MenuFileData& menu, Tag id, std::string_view utf8Text, int32_t visible = 1)
{
    menu.labels.push_back({id, 0, visible, B5(utf8Text)});
}

// A card slot: an inset of the slot's size, a gold frame under the mouse and
// a darker one pressed; ids prefix 'b', 'n', 'h', 'p'.
void AddSlotPictures(MenuFileData& menu, char prefix, int32_t width, int32_t height, int32_t shade = 20)
{
    auto id = [&](char kind) { return MakeTag(uint8_t(prefix), uint8_t(kind), '_', '_'); };
    menu.sprites.push_back(SolidBlock(width, height).ToSprite(id('b')));
    Canvas inset(width, height);
    inset.Rect(0, 0, width, height, kDark, shade);
    Frame(inset, 0, 0, width, height, 1, kPaperEdge);
    menu.sprites.push_back(inset.ToSprite(id('n')));
    Canvas hover(width, height);
    hover.Rect(0, 0, width, height, kGold, 10);
    Frame(hover, 0, 0, width, height, 2, kGold);
    menu.sprites.push_back(hover.ToSprite(id('h')));
    Canvas pressed(width, height);
    pressed.Rect(0, 0, width, height, kDark, 26);
    Frame(pressed, 0, 0, width, height, 2, kGold);
    menu.sprites.push_back(pressed.ToSprite(id('p')));
}

MenuWidget Slot(Tag name, char prefix, int32_t x, int32_t y)
{
    auto id = [&](char kind) { return MakeTag(uint8_t(prefix), uint8_t(kind), '_', '_'); };
    MenuWidget widget = MakeMenuWidget(name, kWidgetPush, x, y, id('b'), {id('n'), id('h'), id('p'), id('n')});
    widget.hoverEffect = "移入"_tag;
    widget.clickEffect = "按下"_tag;
    return widget;
}

// --- the stratagem cards' pictures ----------------------------------------------------------------

std::vector<Sprite> StratagemCardPictures(const UnifontGlyphs& font)
{
    std::vector<Sprite> sprites;
    for (int32_t n = 0; n < 30; ++n) {
        const uint16_t colour = Hsv(200 + n * 5, 55, 70);
        Canvas icon(kIconWidth, kIconHeight);
        VerticalGradient(icon, 0, 0, kIconWidth, kIconHeight, Shade(colour, 120), Shade(colour, 60));
        Frame(icon, 0, 0, kIconWidth, kIconHeight, 2, RGBTo565(200, 220, 255));
        CentredText(icon, font, kIconWidth / 2, 14, "計謀", 16, kWhite);
        CentredText(icon, font, kIconWidth / 2, 40, std::to_string(n), 16, kGold);
        sprites.push_back(icon.ToSprite(NumberedTag("it00"_tag, n)));
        Canvas large(kLargeWidth, kLargeHeight);
        VerticalGradient(large, 0, 0, kLargeWidth, kLargeHeight, Shade(colour, 120), Shade(colour, 50));
        Frame(large, 0, 0, kLargeWidth, kLargeHeight, 4, RGBTo565(200, 220, 255));
        CentredText(large, font, kLargeWidth / 2, 36, "計謀", 24, kWhite);
        CentredText(large, font, kLargeWidth / 2, 84, std::to_string(n), 32, kGold);
        sprites.push_back(large.ToSprite(NumberedTag("sc00"_tag, n)));
    }
    return sprites;
}

// --- the card hand ----------------------------------------------------------------------------------

// A sheet along the foot of the screen: two rows of six stratagem slots,
// the description right of the first row (left of where the visits put
// their way out), the five gold slots right of the second; the large
// picture's frame "大位" stands above the sheet at the right.
bool WriteCardHand(const std::filesystem::path& root)
{
    constexpr int32_t kLeft = 10, kTop = 400, kStepX = kIconWidth + 6, kStepY = kIconHeight + 2;
    constexpr int32_t kGoldLeft = kLeft + 6 * kStepX + 20;
    MenuFileData menu = MenuOnBackground(PaperSheet("手牌"_tag, kLeft, kTop, 780, 2 * kStepY + 8));
    AddSlotPictures(menu, 'h', kIconWidth + 2, kIconHeight + 2);
    for (int32_t s = 0; s < 12; ++s)
        menu.widgets.push_back(
            Slot(NumberedTag("位00"_tag, s), 'h', kLeft + 7 + kStepX * (s % 6), kTop + 4 + kStepY * (s / 6)));
    for (int32_t g = 0; g < 5; ++g) {
        constexpr Tag base = "位a0"_tag;
        const Tag name = MakeTag(TagByte(base, 0), TagByte(base, 1), 'a', uint8_t('0' + g));
        menu.widgets.push_back(Slot(name, 'h', kGoldLeft + kStepX * g, kTop + 4 + kStepY));
    }
    AddPlaceHolder(menu, "大位"_tag, "lgB0"_tag, 790 - kLargeWidth, kTop - kLargeHeight, kLargeWidth, kLargeHeight);
    AddLabel(menu, "說明"_tag, std::string(kInk) + At(kGoldLeft - 8, kTop + 12) + "%s", 0);
    return WriteMenu(root, "menu\\m50e.menu", menu);
}

// --- the card shop's shelf --------------------------------------------------------------------------

// A sheet at the left: the silver, eight slots of a card (picture, name and
// price) in two columns, and the description of the card carried.
bool WriteCardShelf(const std::filesystem::path& root)
{
    constexpr int32_t kLeft = 8, kTop = 8, kWidth = 324, kRowTop = 38, kSlotWidth = 150;
    constexpr int32_t kStepX = kSlotWidth + 6, kStepY = kIconHeight + 4;
    MenuFileData menu = MenuOnBackground(PaperSheet("面板"_tag, kLeft, kTop, kWidth, 388));
    AddSlotPictures(menu, 's', kSlotWidth, kIconHeight + 2, 6);
    // Names and prices beside the pictures: the first placed, each next one
    // moved from the one before (a full-width space keeps an empty one in place).
    std::string names, prices;
    int32_t lastX = 0, lastY = 0;
    for (int32_t k = 0; k < 8; ++k) {
        const int32_t x = kLeft + 8 + kStepX * (k / 4), y = kRowTop + kStepY * (k % 4);
        MenuWidget slot = Slot(NumberedTag("位00"_tag, k), 's', x, y);
        slot.range = 2;  // value 1 while the slot holds a card
        menu.widgets.push_back(slot);
        const std::string move = At(x - lastX, y - lastY);
        names += (k == 0 ? At(x + kIconWidth + 2, y + 12) : move) + "　%s";
        prices += (k == 0 ? At(x + kIconWidth + 2, y + 40) : move) + "　%s";
        lastX = x;
        lastY = y;
    }
    AddLabel(menu, "卡片"_tag, std::string(kInk) + names);
    AddLabel(menu, "價格"_tag, "~font c002~~frgb 150,60,20~" + prices);
    AddLabel(menu, "銀兩"_tag, std::string(kInk) + At(kLeft + 12, kTop + 8) + "銀兩 %d");
    AddLabel(menu, "說明"_tag, std::string(kInk) + At(kLeft + 12, kRowTop + 4 * kStepY + 4) + "%s", 0);
    return WriteMenu(root, "menu\\m50c.menu", menu);
}

// --- the album ----------------------------------------------------------------------------------------

// Cells the size of a large card picture, five by three right of the tabs.
constexpr int32_t kCellWidth = kLargeWidth, kCellHeight = kLargeHeight;
constexpr int32_t kCellLeft = 150, kCellTop = 24, kCellStepX = 126, kCellStepY = 172;

bool WriteAlbumScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    Canvas page(800, 600);
    VerticalGradient(page, 0, 0, 800, 600, RGBTo565(88, 56, 32), RGBTo565(40, 24, 14));
    Frame(page, 8, 8, 792, 592, 4, kPaperEdge);
    MenuFileData menu = MenuOnBackground(page.ToSprite("冊頁"_tag));
    const std::pair<Tag, std::string_view> tabs[] = {
        {"武將"_tag, "武將"}, {"報數"_tag, "金卡"}, {"計謀"_tag, "計謀"}, {"商店"_tag, "商店"}, {"城池"_tag, "城池"},
    };
    for (int32_t i = 0; i < 5; ++i)
        AddCaptionedButton(menu, font, tabs[i].first, MakeTag('a', 't', uint8_t('0' + i), 'B'), 't', i, 22, 30 + 50 * i,
                           110, 36, tabs[i].second, 16);
    AddCaptionedButton(menu, font, "上頁"_tag, "ap0B"_tag, 'p', 0, 540, 554, 100, 34, "上頁", 16);
    AddCaptionedButton(menu, font, "下頁"_tag, "ap1B"_tag, 'p', 1, 660, 554, 100, 34, "下頁", 16);
    Canvas cell(kCellWidth, kCellHeight);
    cell.Rect(0, 0, kCellWidth, kCellHeight, kDark, 16);
    Frame(cell, 0, 0, kCellWidth, kCellHeight, 1, kPaperEdge);
    menu.sprites.push_back(cell.ToSprite("acB_"_tag));
    // The names under the cells: the first placed, each next one moved from
    // the one before (a full-width space keeps an empty name in its place).
    std::string names;
    for (int32_t i = 0; i < 15; ++i) {
        const int32_t x = kCellLeft + kCellStepX * (i % 5), y = kCellTop + kCellStepY * (i / 5);
        menu.widgets.push_back(MakeMenuWidget(NumberedTag("位00"_tag, i), kWidgetPush, x, y, "acB_"_tag,
                                              {"acB_"_tag, "acB_"_tag, "acB_"_tag, "acB_"_tag}));
        const int32_t dx = i == 0 ? x : i % 5 == 0 ? -4 * kCellStepX : kCellStepX;
        const int32_t dy = i == 0 ? y + kCellHeight - 26 : i % 5 == 0 ? kCellStepY : 0;
        names += "~tpos " + std::to_string(dx) + "," + std::to_string(dy) + "~　%s";
    }
    AddLabel(menu, "武名"_tag, std::string(kInk) + names);
    AddLabel(menu, "頁次"_tag, std::string(kLightInk) + At(kCellLeft, 562) + "收集 %d / %d　　第 %d / %d 頁");
    return WriteMenu(root, "menu\\m04b.menu", menu);
}

// Warrior cards: the frame "卡片" and a picture per warrior, which the
// album draws inside the frame by the two offsets.
std::vector<Sprite> WarriorCards(const UnifontGlyphs& font)
{
    std::vector<Sprite> sprites;
    Canvas frame(kCellWidth, kCellHeight);
    frame.Rect(0, 0, kCellWidth, kCellHeight, RGBTo565(236, 220, 170));
    Frame(frame, 0, 0, kCellWidth, kCellHeight, 4, RGBTo565(170, 120, 40));
    sprites.push_back(frame.ToSprite("卡片"_tag));
    for (int32_t id = 0; id < 200; ++id) {
        // The picture above the name line the album writes at the card's foot.
        Canvas face(kCellWidth - 16, kCellHeight - 44);
        const uint16_t colour = Hsv(id * 37 % 360, 45, 75);
        VerticalGradient(face, 0, 0, face.Width(), face.Height(), Shade(colour, 120), Shade(colour, 70));
        face.Ellipse({50, 40}, 20, 24, RGBTo565(236, 196, 160));
        face.Rect(24, 66, 76, 112, Shade(colour, 50));
        const std::string number = std::to_string(1000 + id).substr(1);
        CentredText(face, font, 50, 88, number, 16, kWhite);
        sprites.push_back(face.ToSprite(TagFromBytes("w" + number), 8, 8));
    }
    return sprites;
}

// Shops and venues by sub-kind, cities by the Tag of their level's name.
std::vector<Sprite> HousePictures(const UnifontGlyphs& font)
{
    std::vector<Sprite> sprites;
    auto picture = [&](Tag id, std::string_view caption, uint16_t colour) {
        Canvas house(kCellWidth, kCellHeight);
        VerticalGradient(house, 0, 0, kCellWidth, kCellHeight, Shade(colour, 120), Shade(colour, 60));
        Frame(house, 0, 0, kCellWidth, kCellHeight, 3, kGold);
        house.Polygon({{14, 70}, {58, 32}, {102, 70}}, RGBTo565(150, 40, 30));
        house.Rect(26, 70, 90, 116, RGBTo565(220, 200, 160));
        house.Rect(50, 88, 66, 116, RGBTo565(90, 50, 20));
        CentredText(house, font, kCellWidth / 2, 126, caption, 16, kWhite);
        sprites.push_back(house.ToSprite(id));
    };
    int32_t n = 0;
    for (const char* kind : kSampleBuildingKinds)
        picture(TagFromBytes(B5(kind)), kind, Hsv(30 + 17 * n++, 40, 70));
    for (const char* level : kCityLevelNames)
        picture(TagFromBytes(B5(level)), level, Hsv(120 + 20 * n++, 35, 60));
    return sprites;
}

std::vector<uint8_t> WarriorNameScript(const std::vector<std::string>& names)
{
    ScriptWriter out;
    for (int32_t id = 0; id < int32_t(names.size()) && id < 200; ++id) {
        const std::string number = std::to_string(1000 + id).substr(1);
        out.Int(id);
        out.TagCell(TagFromBytes("w" + number));
        out.Text(names[size_t(id)]);
    }
    return out.Finish();
}

// --- the stratagem table and the effects' shows -------------------------------------------------

struct StratagemRow {
    int32_t targetKind;
    std::string_view message;  // UTF-8; empty for none
    std::string_view kind;     // "點數", "武將" or "----"
};

// By card number: city cards on another lord's city, the harvests and the
// building on one's own; the theft and the extortion on another lord's
// shop, the two fair-weather cards on one's own; the rest anywhere.
constexpr StratagemRow kStratagemRows[30] = {
    {0, "股市一片長紅！", "點數"},
    {0, "股市重挫！", "點數"},
    {0, "錢莊放款利率升為三分。", "點數"},
    {0, "錢莊放款利率降為一分。", "點數"},
    {0, "彩券之神眷顧。", "----"},
    {1, "城中瘟疫蔓延，||人口減少 %d 人。", "點數"},
    {1, "國庫遭竊，||損失 %d 兩。", "點數"},
    {1, "糧倉大火，||燒毀糧草 %d 石。", "點數"},
    {3, "流民來歸，||人口增加 %d 人。", "點數"},
    {3, "增收賦稅 %d 兩。", "點數"},
    {3, "開墾屯田，||收成糧草 %d 石。", "點數"},
    {3, "大興土木，城池規模擴大。", "點數"},
    {1, "城牆被拆毀，城池規模縮小。", "點數"},
    {2, "順手牽羊，||得到 %s。", "武將"},
    {2, "敲詐勒索，||得到 %d 兩。", "點數"},
    {0, "策反士兵 %d 名。", "點數"},
    {0, "%s 投奔而來。", "武將"},
    {0, "再動一次！", "點數"},
    {0, "", "----"},
    {4, "天降甘霖。", "點數"},
    {4, "乘勝追擊。", "點數"},
    {0, "%s 解甲歸田。", "武將"},
    {0, "%s 學會鶴翼陣。", "武將"},
    {0, "%s 學會魚鱗陣。", "武將"},
    {0, "%s 學會鋒矢陣。", "武將"},
    {0, "%s 學會偃月陣。", "武將"},
    {0, "%s 學會方圓陣。", "武將"},
    {0, "%s 學會長蛇陣。", "武將"},
    {0, "計謀被反轉，||毫無作用！", "點數"},
    {0, "計謀轉向 %s！", "武將"},
};

// The cards whose show has an animation "rla\is\is<number>.rla" (the first
// drawn additively) and, but for the last, a sound named by the card's key.
constexpr int32_t kShownCards[] = {5, 8, 14, 28, 29, 16};

Tag StratagemKeyOf(int32_t number) { return NumberedTag("sc00"_tag, number); }
Tag EffectCodeOf(int32_t number) { return NumberedTag("is00"_tag, number); }

std::vector<uint8_t> StratagemTableScript()
{
    constexpr std::string_view kMessageStyle = "~font c002~~frgb 255,240,160~~srgb 1,1,1~~spos 1,1~";
    ScriptWriter out;
    for (int32_t n = 0; n < 30; ++n) {
        const StratagemRow& row = kStratagemRows[n];
        out.Int(n);
        out.TagCell(StratagemKeyOf(n));
        out.Int(0);
        out.Int(row.targetKind);
        for (int32_t k = 0; k < 4; ++k)
            out.Int(0);
        out.TagCell(EffectCodeOf(n));
        out.Text(row.message.empty() ? std::string() : std::string(kMessageStyle) + B5(row.message));
        out.TagCell(TagFromBytes(B5(row.kind)));
        out.TagCell("喜事"_tag);
    }
    return out.Finish();
}

bool WriteStratagemShows(const std::filesystem::path& root)
{
    bool ok = WriteSampleFile(root, "data\\item\\I_CARDS.CSC", StratagemTableScript());
    for (size_t i = 0; i < std::size(kShownCards); ++i) {
        const int32_t n = kShownCards[i];
        Animation effect = EffectAnimation(n);
        effect.flag = i == 0 ? 1 : 0;
        ok = WriteSampleFile(root, "rla\\is\\" + TagToString(EffectCodeOf(n)) + ".rla", AnimationBytes(effect)) && ok;
        if (i + 1 == std::size(kShownCards))
            continue;
        const float base = 300.0f + 40.0f * float(n % 7);
        const std::vector<int16_t> sound = JoinSounds({SynthTone(base, 120, kSampleRate, 0.35f),
                                                       SynthNoiseBurst(160, kSampleRate, uint32_t(n), 0.25f),
                                                       SynthTone(base * 1.5f, 200, kSampleRate, 0.3f)});
        ok = WriteSampleWave(root, "sound\\is\\" + TagToString(StratagemKeyOf(n)) + ".wav", sound) && ok;
    }
    return ok;
}

}  // namespace

bool WriteStratagemCardPictures(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    const std::vector<Sprite> sprites = StratagemCardPictures(font);
    return WriteSampleFile(root, "rlc\\Card\\cards.RLC", PictureCollectionBytes(sprites));
}

bool WriteSampleCardScreens(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    const std::vector<std::string> names = SampleWarriorNames();
    bool ok = WriteStratagemCardPictures(root, font);
    ok = WriteCardHand(root) && ok;
    ok = WriteStratagemShows(root) && ok;
    ok = WriteCardShelf(root) && ok;
    ok = WriteAlbumScreen(root, font) && ok;
    ok = WriteSampleFile(root, "data\\script\\WARRIORNAME.CSC", WarriorNameScript(names)) && ok;
    const std::vector<Sprite> cards = WarriorCards(font);
    ok = WriteSampleFile(root, "rlc\\Card\\warrcard.RLC", PictureCollectionBytes(cards)) && ok;
    const std::vector<Sprite> houses = HousePictures(font);
    ok = WriteSampleFile(root, "rlc\\Card\\house.RLC", PictureCollectionBytes(houses)) && ok;
    return ok;
}

}  // namespace content
