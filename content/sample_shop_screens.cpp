#include "content/sample_shop_screens.h"

#include <string>
#include <tuple>

#include "content/animation_writer.h"
#include "content/raster_paint.h"
#include "content/sample_files.h"
#include "content/sample_map_art.h"
#include "content/sample_places.h"
#include "content/sample_widgets.h"

namespace content {

namespace {

constexpr std::string_view kPanelStyle = "~font c002~~frgb 60,34,14~";
constexpr uint16_t kInk = RGBTo565(60, 34, 14);
constexpr int32_t kHirePanelWidth = 360, kHirePanelHeight = 180;

// The twelve interiors in file order (a .. l), each with its sign.
constexpr std::string_view kInteriorSigns[] = {"武器", "雜貨", "工匠", "卡片", "鐵匠", "藥鋪",
                                               "軍機", "學堂", "校場", "回春", "酒店", "客棧"};

// Where the keeper stands behind the counter (his feet), and the counter: left
// of the panels, right of where the lord walks in.
constexpr int32_t kKeeperX = 430, kKeeperY = 300;
constexpr int32_t kCounterLeft = 330, kCounterTop = 265, kCounterRight = 530, kCounterBottom = 320;

// A room with a wall of the kind's colour, a floor and the sign over the counter.
Sprite InteriorBackground(const UnifontGlyphs& font, int32_t kind)
{
    Canvas room(800, 600);
    const uint16_t wall = Hsv(kind * 30, 30, 80);
    VerticalGradient(room, 0, 0, 800, 260, wall, Shade(wall, 70));
    VerticalGradient(room, 0, 260, 800, 600, Hsv(30, 45, 55), Hsv(30, 50, 35));
    for (int32_t x = 0; x < 800; x += 80)
        room.Rect(x, 260, x + 2, 600, Hsv(30, 50, 30));
    room.Rect(kCounterLeft + 20, 120, kCounterRight - 20, 170, kPaper);
    Frame(room, kCounterLeft + 20, 120, kCounterRight - 20, 170, 3, kPaperEdge);
    CentredText(room, font, (kCounterLeft + kCounterRight) / 2, 129, kInteriorSigns[kind], 32, kInk);
    return room.ToSprite("背景"_tag);
}

// The keeper: a standing figure nodding over two frames, looping.
Animation KeeperAnimation(int32_t kind)
{
    Animation animation;
    animation.framesPerSecond = 2;
    std::vector<Sprite> frames;
    for (int32_t frame = 0; frame < 2; ++frame) {
        Canvas keeper(40, 80);
        keeper.Rect(8, 26, 32, 80, Hsv(kind * 30 + 180, 50, 60));
        keeper.Ellipse({20, 14.0 + frame * 2}, 10, 11, RGBTo565(236, 196, 160));
        frames.push_back(keeper.ToSprite(0, -20, -80));
    }
    AddAnimationAction(animation, "STOP"_tag, frames, 0, kRepeatForever);
    animation.directions.assign(1, {0, 0, 1});
    return animation;
}

bool WriteInterior(const std::filesystem::path& root, const UnifontGlyphs& font, int32_t kind)
{
    MenuFileData menu = MenuOnBackground(InteriorBackground(font, kind));
    menu.sprites.push_back(SolidBlock(1, 1).ToSprite("參00"_tag, kKeeperX, kKeeperY));
    Canvas counter(kCounterRight - kCounterLeft, kCounterBottom - kCounterTop);
    VerticalGradient(counter, 0, 0, counter.Width(), counter.Height(), Hsv(25, 60, 60), Hsv(25, 65, 40));
    Frame(counter, 0, 0, counter.Width(), counter.Height(), 2, Hsv(25, 70, 25));
    menu.sprites.push_back(counter.ToSprite("mask"_tag, kCounterLeft, kCounterTop));
    const std::string letter(1, char('a' + kind));
    return WriteMenu(root, "menu\\m51" + letter + ".menu", menu) &&
           WriteSampleFile(root, "rla\\m51\\m51" + letter + ".rla", AnimationBytes(KeeperAnimation(kind)));
}

// A panel sheet in the upper right of the shop; labels get anchors "pa00"...
struct PanelSheet {
    static constexpr int32_t kLeft = 540, kTop = 10, kWidth = 250;

    explicit PanelSheet(int32_t height) : menu(MenuOnBackground(PaperSheet("面板"_tag, kLeft, kTop, kWidth, height))) {}

    void Text(Tag id, int32_t x, int32_t y, std::string_view utf8Format)
    {
        AddAnchoredLabel(menu, id, MakeTag('p', 'a', uint8_t('0' + labels / 10), uint8_t('0' + labels % 10)), x, y, 1,
                         kPanelStyle, utf8Format);
        ++labels;
    }
    // The appoint and recall buttons at the sheet's foot.
    void KeeperButtons(const UnifontGlyphs& font, int32_t y)
    {
        AddCaptionedButton(menu, font, "店長"_tag, "bk0B"_tag, 'k', 0, kLeft + 15, y, 110, 30, "任命店長", 16);
        AddCaptionedButton(menu, font, "召回"_tag, "bk1B"_tag, 'k', 1, kLeft + 135, y, 100, 30, "召回", 16);
    }

    MenuFileData menu;
    int32_t labels = 0;
};

// The keeper panel and the shelf stand in a column right of the warrior
// list (whose panel ends at x 620), above the bag (from y 438).
constexpr int32_t kColumnLeft = 626, kColumnWidth = 168;
constexpr int32_t kKeeperTop = 4, kKeeperHeight = 252;
constexpr int32_t kShelfTop = 260, kShelfHeight = 174, kShelfRowHeight = 18;

bool WriteKeeperPanel(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu = MenuOnBackground(PaperSheet("面板"_tag, kColumnLeft, kKeeperTop, kColumnWidth, kKeeperHeight));
    constexpr int32_t left = kColumnLeft + 10, top = kKeeperTop + 10;
    AddPlaceHolder(menu, "頭位"_tag, "hdB0"_tag, left, top, 80, 100);
    AddCaptionedButton(menu, font, "店長"_tag, "bk0B"_tag, 'k', 0, left + 88, top + 8, 60, 30, "任命", 16);
    AddCaptionedButton(menu, font, "召回"_tag, "bk1B"_tag, 'k', 1, left + 88, top + 48, 60, 30, "召回", 16);
    // Where the owning shop puts its message box: over the middle of the warrior list.
    AddPlaceHolder(menu, "對位"_tag, "msB0"_tag, 170, 150, 300, 100);
    const std::pair<Tag, std::string_view> labels[] = {
        {"店長"_tag, "店長 %s"},
        {"主公"_tag, "主公 %s"},
        {"主城"_tag, "主城 %s"},
        {"其他"_tag, "等級 %d\r\n過路 %d\r\n收入 %d\r\n商價 %d"},
    };
    for (int32_t i = 0; i < int32_t(std::size(labels)); ++i)
        AddAnchoredLabel(menu, labels[i].first, MakeTag('p', 'a', '0', uint8_t('0' + i)), left, top + 106 + 18 * i, 1,
                         kPanelStyle, labels[i].second);
    return WriteMenu(root, "menu\\m510.menu", menu);
}

// The venues' titles, one shown at a time (all disabled in the file).
constexpr std::pair<Tag, std::string_view> kVenueTitles[] = {
    {"戲台"_tag, "戲台"}, {"狩獵"_tag, "狩獵"}, {"賭場"_tag, "賭場"}, {"賽豬"_tag, "賽豬"},
    {"牧場"_tag, "牧場"}, {"傭兵"_tag, "傭兵"}, {"才人"_tag, "才人"},
};

bool WriteInfoPanel(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    PanelSheet sheet(300);
    for (size_t i = 0; i < std::size(kVenueTitles); ++i) {
        const int32_t index = int32_t(i);
        AddCaptionedButton(sheet.menu, font, kVenueTitles[i].first, MakeTag('b', 't', uint8_t('0' + index), 'B'), 't',
                           index, PanelSheet::kLeft + 15, PanelSheet::kTop + 12, 220, 32, kVenueTitles[i].second, 24);
        // One title shows: the others are not drawn while disabled.
        sheet.menu.widgets.back().state = kWidgetDisabled;
        sheet.menu.widgets.back().stateSprites[3] = 0;
    }
    Canvas frame(80, 100);
    frame.Rect(0, 0, 80, 100, kPaperShade);
    Frame(frame, 0, 0, 80, 100, 2, kPaperEdge);
    sheet.menu.sprites.push_back(frame.ToSprite("人頭"_tag, PanelSheet::kLeft + 15, PanelSheet::kTop + 55));
    sheet.Text("店長"_tag, 645, 70, "店長 %s");
    sheet.Text("主名"_tag, 645, 95, "主公 %s");
    sheet.Text("主城"_tag, 645, 120, "主城 %s");
    sheet.Text("過路"_tag, 555, 175, "過路 %d");
    sheet.Text("收入"_tag, 555, 200, "收入 %d");
    sheet.Text("商價"_tag, 555, 225, "商價 %d");
    sheet.KeeperButtons(font, 265);
    return WriteMenu(root, "menu\\m40\\m40h.menu", sheet.menu);
}

// The shelf: eight rows "位00".."位07" of name and price (one label "項目"
// of 24 texts: name, price, description each; the list has no room for the
// descriptions), the silver, and the carried item's picture "道01".
bool WriteShelfList(const std::filesystem::path& root)
{
    MenuFileData menu = MenuOnBackground(PaperSheet("面板"_tag, kColumnLeft, kShelfTop, kColumnWidth, kShelfHeight));
    constexpr int32_t left = kColumnLeft + 6, top = kShelfTop + 7;
    // Rows hit by their block, drawn by nothing but the list's text.
    for (int32_t slot = 0; slot < 8; ++slot) {
        AddPlaceHolder(menu, NumberedTag("位00"_tag, slot), MakeTag('s', 'l', '0', uint8_t('0' + slot)), left,
                       top + kShelfRowHeight * slot, kColumnWidth - 12, kShelfRowHeight - 1);
        menu.widgets.back().state = kWidgetNormal;
        menu.widgets.back().range = 2;  // value 1 while the slot holds an item
    }
    // Name padded to six characters, the price right-aligned; the description is
    // taken and not shown.
    std::string rows;
    for (int32_t slot = 0; slot < 8; ++slot)
        rows += slot == 0 ? "%-12s%6s%.0s" : "\r\n%-12s%6s%.0s";
    AddAnchoredLabel(menu, "項目"_tag, "la00"_tag, left + 4, top + 1, 1, kPanelStyle, rows);
    AddAnchoredLabel(menu, "銀兩"_tag, "la01"_tag, left + 4, top + 8 * kShelfRowHeight + 4, 1, kPanelStyle,
                     "銀兩 %d");
    Canvas icon(32, 32);
    icon.Rect(0, 0, 32, 32, kPaperShade);
    Frame(icon, 0, 0, 32, 32, 2, kPaperEdge);
    menu.sprites.push_back(icon.ToSprite("道01"_tag, 0, 0));
    return WriteMenu(root, "menu\\m50b.menu", menu);
}

// The speech balloon "賭賽" at the file's origin, its tail at the lower
// right (the talk screen stands it above and left of the speaker's piece).
void AddBalloon(MenuFileData& menu)
{
    constexpr int32_t kWidth = 260, kHeight = 84, kTail = 40;
    Canvas balloon(kWidth + kTail, kHeight + kTail);
    balloon.Polygon({{kWidth - 70.0, kHeight - 4.0}, {kWidth - 30.0, kHeight - 4.0}, {kWidth + kTail - 4.0,
                      kHeight + kTail - 4.0}},
                    kPaperEdge);
    balloon.Ellipse({kWidth / 2.0, kHeight / 2.0}, kWidth / 2.0, kHeight / 2.0, kPaperEdge);
    balloon.Polygon({{kWidth - 66.0, kHeight - 8.0}, {kWidth - 34.0, kHeight - 8.0}, {kWidth + kTail - 10.0,
                      kHeight + kTail - 10.0}},
                    kPaper);
    balloon.Ellipse({kWidth / 2.0, kHeight / 2.0}, kWidth / 2.0 - 3, kHeight / 2.0 - 3, kPaper);
    menu.sprites.push_back(SolidBlock(kWidth, kHeight).ToSprite("tkB0"_tag));
    menu.sprites.push_back(balloon.ToSprite("tks0"_tag));
    MenuWidget widget = MakeMenuWidget("賭賽"_tag, kWidgetPush, 0, 0, "tkB0"_tag,
                                       {"tks0"_tag, "tks0"_tag, "tks0"_tag, 0});
    widget.state = kWidgetDisabled;
    menu.widgets.push_back(widget);
}

// The shops' message box, at the keeper panel's "對位": three messages of
// each kind, all hidden in the file, and the box "其他" with "其ok", "其no".
bool WriteMessageBox(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu;
    AddCaptionedButton(menu, font, "其他"_tag, "mx0B"_tag, 'x', 0, 0, 0, 300, 100, "", 16).state = kWidgetDisabled;
    // "是" and "否" are not drawn while disabled, as the goods and service shops keep them.
    for (const auto& [name, base, index, x, caption] : {std::tuple{"其ok"_tag, "mx1B"_tag, 1, 150, "是"},
                                                        std::tuple{"其no"_tag, "mx2B"_tag, 2, 225, "否"}}) {
        MenuWidget& button = AddCaptionedButton(menu, font, name, base, 'x', index, x, 68, 60, 26, caption, 16);
        button.state = kWidgetDisabled;
        button.stateSprites[3] = 0;
    }
    struct Messages {
        Tag first;
        std::string_view texts[3];
    };
    static constexpr Messages kMessages[] = {
        {"武00"_tag, {"歡迎光臨兵器鋪！", "客官慢走。", "這件要價 %d 兩。"}},
        {"雜00"_tag, {"歡迎光臨雜貨鋪！", "客官慢走。", "這件要價 %d 兩。"}},
        {"工00"_tag, {"歡迎光臨工匠坊！", "客官慢走。", "這件要價 %d 兩。"}},
        {"鐵00"_tag, {"歡迎光臨鐵匠鋪！", "客官慢走。", "修理要價 %d 兩。"}},
        {"藥00"_tag, {"歡迎光臨藥鋪！", "客官保重。", "這帖要價 %d 兩。"}},
        {"軍00"_tag, {"軍機處研習兵法。", "願將軍運籌帷幄。", "費用 %d 兩。"}},
        {"回00"_tag, {"回春堂，妙手回春。", "保重身體。", "診金 %d 兩。"}},
        {"客00"_tag, {"客官住店嗎？", "客官慢走。", "房錢 %d 兩。"}},
        {"校00"_tag, {"校場操練，強身健體。", "下回再來操練。", "費用 %d 兩。"}},
        {"學00"_tag, {"學堂講學，增長才智。", "學無止境。", "束脩 %d 兩。"}},
        {"酒00"_tag, {"客官喝一杯吧！", "客官慢走。", "酒錢 %d 兩。"}},
        {"卡00"_tag, {"歡迎光臨卡片屋！", "客官慢走。", "這張要價 %d 兩。"}},
    };
    int32_t anchor = 0;
    for (const Messages& kind : kMessages)
        for (int32_t i = 0; i < 3; ++i, ++anchor)
            AddAnchoredLabel(menu, NumberedTag(kind.first, i),
                             MakeTag('m', 'l', uint8_t('0' + anchor / 10), uint8_t('0' + anchor % 10)), 15, 15, 0,
                             kPanelStyle, kind.texts[i]);
    // The talk screen's balloon (shown alone there) and the theatre's
    // questions and results; a disabled widget of this file draws nothing.
    AddBalloon(menu);
    AddAnchoredLabel(menu, "戲00"_tag, "mt00"_tag, 15, 15, 0, kPanelStyle, "請選一位將領登台觀戲。");
    AddAnchoredLabel(menu, "戲01"_tag, "mt01"_tag, 15, 15, 0, kPanelStyle, "%s看戲心有所得，\r\n魅力經驗增加 %d 點。");
    AddAnchoredLabel(menu, "狩00"_tag, "mt02"_tag, 15, 15, 0, kPanelStyle, "請選一位將領入林狩獵。");
    AddAnchoredLabel(menu, "狩01"_tag, "mt03"_tag, 15, 15, 0, kPanelStyle, "%s滿載而歸，\r\n武藝經驗增加 %d 點。");
    for (MenuWidget& widget : menu.widgets)
        widget.stateSprites[3] = 0;
    return WriteMenu(root, "menu\\m40\\m40J.menu", menu);
}

// The hire panel, drawn at the meeting's "武位": the warrior's portrait and
// figures, "聘請" and "加入" (disabled until he is chosen).
bool WriteHirePanel(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu = MenuOnBackground(PaperSheet("面板"_tag, 0, 0, kHirePanelWidth, kHirePanelHeight));
    Canvas frame(80, 100);
    frame.Rect(0, 0, 80, 100, kPaperShade);
    Frame(frame, 0, 0, 80, 100, 2, kPaperEdge);
    menu.sprites.push_back(frame.ToSprite("人頭"_tag, 10, 10));
    const std::pair<Tag, std::string_view> labels[] = {
        {"武將"_tag, "%s"},        {"官階"_tag, "官階 %s"},
        {"薪水"_tag, "薪水 %d"},   {"價錢"_tag, "價錢 %d"},
        {"資料"_tag, "武藝 %d　箭術 %d　才智 %d　統率 %d\r\n政治 %d　商業 %d　魅力 %d　鬥志 %d"},
    };
    for (int32_t i = 0; i < int32_t(std::size(labels)); ++i)
        AddAnchoredLabel(menu, labels[i].first, MakeTag('h', 'a', '0', uint8_t('0' + i)), i < 4 ? 100 : 10,
                         i < 4 ? 15 + 25 * i : 125, 1, kPanelStyle, labels[i].second);
    AddCaptionedButton(menu, font, "聘請"_tag, "hb0B"_tag, 'h', 0, 250, 15, 100, 30, "聘請", 16);
    AddCaptionedButton(menu, font, "加入"_tag, "hb1B"_tag, 'h', 1, 250, 55, 100, 30, "加入", 16).state =
        kWidgetDisabled;
    return WriteMenu(root, "menu\\m40\\m40g1.menu", menu);
}

// The meeting: a sheet with the text, the hire panel's place and "離開". Its
// paper reaches (750, 420) but not (210, 300), which is how the whole-program
// tests tell it from the other boxes with "離開" at the same place.
bool WriteMeeting(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    constexpr int32_t kLeft = 215, kTop = 90;
    MenuFileData menu = MenuOnBackground(PaperSheet("面板"_tag, kLeft, kTop, 545, 370));
    AddAnchoredLabel(menu, "對話"_tag, "ma00"_tag, kLeft + 20, kTop + 20, 1, kPanelStyle,
                     "%s的一位武將前來求見，願為主公效力。");
    AddPlaceHolder(menu, "武位"_tag, "mwB0"_tag, kLeft + 20, kTop + 60, kHirePanelWidth, kHirePanelHeight);
    AddCaptionedButton(menu, font, "離開"_tag, "mb0B"_tag, 'm', 0, kVisitLeaveX, kVisitLeaveY, 100, 36, "離開", 16);
    return WriteMenu(root, "menu\\m40\\m40k.menu", menu);
}

}  // namespace

bool WriteSampleShopScreens(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteKeeperPanel(root, font);
    ok = WriteInfoPanel(root, font) && ok;
    ok = WriteHirePanel(root, font) && ok;
    ok = WriteMeeting(root, font) && ok;
    ok = WriteShelfList(root) && ok;
    ok = WriteMessageBox(root, font) && ok;
    for (int32_t kind = 0; kind < int32_t(std::size(kInteriorSigns)); ++kind)
        ok = WriteInterior(root, font, kind) && ok;
    return ok;
}

}  // namespace content
