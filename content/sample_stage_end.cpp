#include "content/sample_stage_end.h"

#include "base/big5.h"
#include "content/raster_paint.h"
#include "content/sample_files.h"
#include "content/sample_widgets.h"
#include "content/script_writer.h"
#include "engine/menu_screen.h"
#include "engine/surface.h"

namespace content {

namespace {

constexpr uint16_t kInk = RGBTo565(60, 34, 14);
constexpr uint16_t kWhite = RGBTo565(255, 255, 255);

std::string B5(std::string_view utf8) { return big5::FromUtf8(utf8); }
// Row r's toggle and label: 項00 .. 項06.
Tag RowTag(int32_t r)
{
    return ("項00"_tag & 0x00FFFFFF) | (Tag('0' + r) << 24);
}

Canvas Panel(int32_t width, int32_t height)
{
    Canvas c(width, height);
    VerticalGradient(c, 0, 0, width, height, RGBTo565(234, 214, 166), RGBTo565(200, 170, 120));
    Frame(c, 0, 0, width, height, 3, RGBTo565(120, 80, 40));
    return c;
}

// A small disabled widget: an anchor the code finds by name.
MenuWidget Marker(Tag name, int32_t x, int32_t y, Tag base)
{
    MenuWidget widget = MakeMenuWidget(name, kWidgetPush, x, y, base);
    widget.state = kWidgetDisabled;
    return widget;
}

MenuFileData SaveScreen(const UnifontGlyphs& font)
{
    MenuFileData menu;
    Canvas panel = Panel(560, 420);
    CentredText(panel, font, 280, 12, "進度", 24, kInk);
    menu.sprites.push_back(panel.ToSprite("sv00"_tag, 120, 80));
    menu.backgroundId = "sv00"_tag;

    // Seven rows that toggle, with their texts.
    constexpr Tag kRowBase = "srow"_tag;
    menu.sprites.push_back(SolidBlock(480, 26).ToSprite(kRowBase));
    Canvas off(480, 26);
    off.Rect(0, 0, 480, 26, RGBTo565(200, 170, 120), 12);
    Canvas on(480, 26);
    on.Rect(0, 0, 480, 26, RGBTo565(200, 60, 40), 20);
    menu.sprites.push_back(off.ToSprite("sro0"_tag));
    menu.sprites.push_back(on.ToSprite("sro1"_tag));
    for (int32_t r = 0; r < 7; ++r) {
        const int32_t y = 146 + 30 * r;
        menu.widgets.push_back(
            MakeMenuWidget(RowTag(r), kWidgetToggle, 140, y, kRowBase, {"sro0"_tag, "sro1"_tag, "sro1"_tag, "sro0"_tag}));
        menu.labels.push_back({RowTag(r), 0, 1,
                               "~font c002~~tpos 220," + std::to_string(151 + 30 * r) +
                                   "~~frgb 60,34,14~%2i  %s  %s  %i/%i/%i %i:%02i"});
    }
    // The scroll bar keeps the top row within 0..92.
    constexpr Tag kBarBase = "sbar"_tag;
    menu.sprites.push_back(SolidBlock(20, 200).ToSprite(kBarBase));
    Canvas thumb(20, 20);
    thumb.Rect(0, 0, 20, 20, RGBTo565(120, 80, 40));
    menu.sprites.push_back(thumb.ToSprite("sthm"_tag));
    MenuWidget bar = MakeMenuWidget("捲軸"_tag, kWidgetVerticalBar, 640, 170, kBarBase, {"sthm"_tag, "sthm"_tag, "sthm"_tag, "sthm"_tag});
    bar.range = 93;
    menu.widgets.push_back(bar);

    constexpr Tag kButtonBase = "sbtn"_tag;
    menu.sprites.push_back(SolidBlock(80, 30).ToSprite(kButtonBase));
    AddButtonPictures(menu.sprites, font, 'v', 0, 80, 30, "確定", 16);
    AddButtonPictures(menu.sprites, font, 'v', 1, 80, 30, "▲", 16);
    AddButtonPictures(menu.sprites, font, 'v', 2, 80, 30, "▼", 16);
    AddButtonPictures(menu.sprites, font, 'v', 3, 80, 30, "儲存", 16);
    AddButtonPictures(menu.sprites, font, 'v', 4, 80, 30, "讀取", 16);
    menu.widgets.push_back(PushButton("確定"_tag, 580, 440, kButtonBase, 'v', 0));
    menu.widgets.push_back(PushButton("捲上"_tag, 620, 130, kButtonBase, 'v', 1));
    menu.widgets.push_back(PushButton("捲下"_tag, 620, 380, kButtonBase, 'v', 2));
    // The mode marks: disabled until the screen shows the one of its mode.
    for (const auto& [name, index] : {std::pair{"儲存"_tag, 3}, std::pair{"讀取"_tag, 4}}) {
        MenuWidget mark = PushButton(name, 140 + 100 * (index - 3), 440, kButtonBase, 'v', index);
        mark.state = kWidgetDisabled;
        menu.widgets.push_back(mark);
    }
    return menu;
}

MenuFileData RecordsFrame(const UnifontGlyphs& font)
{
    MenuFileData menu;
    Canvas panel = Panel(640, 520);
    CentredText(panel, font, 320, 10, "排行榜", 24, kInk);
    menu.sprites.push_back(panel.ToSprite("rc00"_tag, 80, 40));
    menu.backgroundId = "rc00"_tag;
    menu.sprites.push_back(SolidBlock(4, 4).ToSprite("rbas"_tag));
    for (int32_t k = 0; k < 10; ++k)
        menu.widgets.push_back(Marker(MakeTag('B', 'T', '0', uint8_t('0' + k)), 100, 84 + 46 * k, "rbas"_tag));
    return menu;
}

MenuFileData RecordsRow()
{
    MenuFileData menu;
    Canvas row(600, 40);
    row.Rect(0, 0, 600, 40, RGBTo565(250, 236, 200), 24);
    menu.sprites.push_back(row.ToSprite("rr00"_tag));
    menu.backgroundId = "rr00"_tag;
    menu.sprites.push_back(SolidBlock(4, 4).ToSprite("rrpo"_tag));
    menu.labels.push_back({"紀錄"_tag, "rrpo"_tag, 0,
                           "~font c002~~frgb 60,34,14~~tpos 10,12~%2i. %s  %i  (%i %i %i %i)"});
    Canvas mark(60, 24);
    mark.Rect(0, 0, 60, 24, RGBTo565(200, 40, 30));
    menu.sprites.push_back(mark.ToSprite("rrmk"_tag));
    MenuWidget cleared = MakeMenuWidget("破關"_tag, kWidgetPush, 530, 8, "rrmk"_tag, {"rrmk"_tag, "rrmk"_tag, "rrmk"_tag, 0});
    cleared.state = kWidgetDisabled;
    menu.widgets.push_back(cleared);
    return menu;
}

// The score chart's frame "m104" (its place "參位") and its rows "m1041".
MenuFileData ScoreFrame(const UnifontGlyphs& font)
{
    MenuFileData menu;
    Canvas panel = Panel(600, 320);
    CentredText(panel, font, 300, 10, "勢力比較", 24, kInk);
    menu.sprites.push_back(panel.ToSprite("sc00"_tag, 100, 100));
    menu.backgroundId = "sc00"_tag;
    menu.sprites.push_back(SolidBlock(4, 4).ToSprite("scba"_tag));
    menu.widgets.push_back(Marker("參位"_tag, 110, 150, "scba"_tag));
    return menu;
}

MenuFileData ScoreRows()
{
    MenuFileData menu;
    Canvas bar(200, 14);
    VerticalGradient(bar, 0, 0, 200, 14, RGBTo565(240, 200, 60), RGBTo565(200, 80, 20));
    menu.sprites.push_back(bar.ToSprite("分00"_tag));
    menu.sprites.push_back(SolidBlock(4, 4).ToSprite("srba"_tag));
    menu.sprites.push_back(SolidBlock(60, 60).ToSprite("srpo"_tag));
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t y = 10 + 62 * i;
        const Tag bars = ("分00"_tag & 0x00FFFFFF) | (Tag('0' + i) << 24);
        const Tag portrait = ("位00"_tag & 0x00FFFFFF) | (Tag('0' + i) << 24);
        const Tag row = ("主00"_tag & 0x00FFFFFF) | (Tag('0' + i) << 24);
        menu.widgets.push_back(Marker(bars, 370, y + 36, "srba"_tag));
        menu.widgets.push_back(Marker(portrait, 0, y, "srpo"_tag));
        menu.labels.push_back({row, 0, 0,
                               B5("~font c002~~frgb 60,34,14~~tpos " + std::to_string(170) + "," +
                                  std::to_string(160 + y) +
                                  "~%s  銀%i 兵%i 將%i 城%i 店%i  分數%i")});
    }
    return menu;
}

// The victory-conditions screen: a text per chapter and stage, and the free text.
MenuFileData VictoryScreen(const UnifontGlyphs& font)
{
    MenuFileData menu;
    Canvas panel = Panel(520, 200);
    CentredText(panel, font, 260, 10, "勝利條件", 24, kInk);
    menu.sprites.push_back(panel.ToSprite("vc00"_tag, 140, 180));
    menu.backgroundId = "vc00"_tag;
    const std::string style = "~font c002~~frgb 60,34,14~~tpos 170,240~";
    for (int32_t k = 0; k < 8; ++k)
        for (int32_t n = 0; n < 4; ++n)
            menu.labels.push_back({TagFromBytes("wa" + std::to_string(k) + std::to_string(n)), 0, 0,
                                   style + B5("第" + std::to_string(k + 1) + "章第" + std::to_string(n + 1) +
                                              "關：攻佔敵方城池")});
    menu.labels.push_back({"test"_tag, 0, 0, style});
    return menu;
}

std::vector<uint8_t> DefaultRecords()
{
    static const char* const kNames[10] = {"龍驤", "虎賁", "鷹揚", "豹韜", "熊羆",
                                           "鶴鳴", "鳳翔", "麟趾", "鯤鵬", "雁行"};
    ScriptWriter list;
    for (int32_t k = 0; k < 10; ++k) {
        list.Int(k + 1);
        list.Text(B5(kNames[k]));
        list.Int(1000 - 90 * k);
        for (int32_t counter = 0; counter < 4; ++counter)
            list.Int(10 - k + counter);
    }
    return list.Finish();
}

}  // namespace

bool WriteSampleStageEndScreens(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteMenu(root, "menu\\m04a.menu", SaveScreen(font));
    ok = WriteMenu(root, "menu\\m04\\m04c.menu", RecordsFrame(font)) && ok;
    ok = WriteMenu(root, "menu\\m04\\m04ca.menu", RecordsRow()) && ok;
    ok = WriteSampleFile(root, "data\\script\\list.csc", DefaultRecords()) && ok;
    ok = WriteMenu(root, "menu\\m104.menu", ScoreFrame(font)) && ok;
    ok = WriteMenu(root, "menu\\m1041.menu", ScoreRows()) && ok;
    ok = WriteMenu(root, "menu\\m102.menu", VictoryScreen(font)) && ok;
    return ok;
}

}  // namespace content
