/*
 * Composes the menus for visiting shops, lots and cities, for the toll, recruiting and licences,
 * and the picture sets and licence table that go with them. Each writer fills a SampleScreen,
 * which numbers its buttons, bars, frames and labels to give their sprites distinct tags, and then
 * writes it out once. Names in UTF-8 pass through B5Tag, so the same word in a table yields the
 * same tag for a button, a picture or a table row. WriteSamplePlaceScreens loads the font, runs
 * the writers in turn and reports whether all of them succeeded.
 */
#include "content/sample_places.h"

#include <string>

#include "base/big5.h"
#include "content/raster_paint.h"
#include "content/sample_files.h"
#include "content/sample_game_tables.h"
#include "content/sample_map_art.h"
#include "content/sample_widgets.h"
#include "content/script_writer.h"
#include "engine/menu_screen.h"

namespace content {

namespace {

constexpr Tag kPanel = "面板"_tag;
constexpr std::string_view kTextStyle = "~font c002~~frgb 50,30,10~";

// The twelve shop kinds in licence order.
constexpr const char* kLicenceKinds[12] = {"武器", "雜貨", "工匠", "卡片", "鐵匠", "藥鋪",
                                           "軍機", "學堂", "校場", "回春", "酒店", "客棧"};

// Does at run time what the _tag literal does for constants, so names can come from tables. A
// Chinese character takes two bytes in Big5, so two characters, or one and two digits as in "位07",
// fill the four bytes of a tag.
Tag B5Tag(std::string_view utf8)
{
    return TagFromBytes(big5::FromUtf8(std::string(utf8)));
}

// One screen file being written: a paper sheet, push buttons, toggles, scroll
// bars, picture frames and labels, each with pictures of its own.
class SampleScreen {
public:
    // The font is kept by reference and must outlive the screen.
    SampleScreen(const UnifontGlyphs& font, int32_t x, int32_t y, int32_t width, int32_t height)
        : m_font(font), m_menu(MenuOnBackground(PaperSheet(kPanel, x, y, width, height)))
    {
    }

    // The returned reference points into the menu's widgets, so use it before adding another
    // widget, which may move them.
    MenuWidget& Button(Tag name, std::string_view caption, int32_t x, int32_t y, int32_t width = 100,
                       int32_t height = 32, int32_t state = kWidgetNormal, int32_t kind = kWidgetPush)
    {
        // The count is read here and raised in the next call, so the base and the state pictures
        // share one number. From the eleventh button on, the character runs past '9' (':' for
        // number 10); the tags stay distinct but are no longer digits.
        const Tag base = MakeTag('b', uint8_t('0' + m_buttons), 'b', 'b');
        MenuWidget& widget = AddCaptionedButton(m_menu, m_font, name, base, 'p', m_buttons++, x, y, width, height,
                                                caption, height >= 30 ? 16 : 12);
        // Kind and state are set afterwards, since AddCaptionedButton takes neither.
        widget.kind = kind;
        widget.state = state;
        return widget;
    }

    // A frame whose rectangle places a picture: a disabled widget drawing nothing.
    void PictureFrame(Tag name, int32_t x, int32_t y, int32_t width, int32_t height)
    {
        // The counter goes up with each frame, so two frames of the same size still get separate
        // base sprites.
        AddPlaceHolder(m_menu, name, MakeTag('f', uint8_t('0' + m_frames++), 'f', 'f'), x, y, width, height);
    }

    // A horizontal scroll bar: a groove and a thumb.
    void Bar(Tag name, int32_t x, int32_t y, int32_t width, int32_t range)
    {
        const Tag groove = MakeTag('g', uint8_t('0' + m_bars), 'g', 'g');
        // The increment belongs to this second use: groove and thumb of one bar carry the same
        // number, as in "g0gg" and "t0tt".
        const Tag thumb = MakeTag('t', uint8_t('0' + m_bars++), 't', 't');
        Canvas track(width, 14);
        VerticalGradient(track, 0, 0, width, 14, RGBTo565(120, 100, 70), RGBTo565(90, 70, 50));
        m_menu.sprites.push_back(track.ToSprite(groove));
        Canvas knob(10, 14);
        VerticalGradient(knob, 0, 0, 10, 14, RGBTo565(250, 230, 150), RGBTo565(200, 150, 60));
        m_menu.sprites.push_back(knob.ToSprite(thumb));
        // One thumb serves all four states, so the bar looks the same when hovered, pressed or
        // disabled.
        MenuWidget widget = MakeMenuWidget(name, kWidgetHorizontalBar, x, y, groove, {thumb, thumb, thumb, thumb});
        widget.range = range;
        m_menu.widgets.push_back(widget);
    }

    void Label(uint32_t id, int32_t x, int32_t y, std::string_view utf8Format, int32_t visible = 1)
    {
        // Two digits from the counter keep anchors distinct up to 100 labels a screen: the
        // thirteenth label, number 12, gets "a12n".
        const Tag anchor = MakeTag('a', uint8_t('0' + m_labels / 10), uint8_t('0' + m_labels % 10), 'n');
        ++m_labels;
        AddAnchoredLabel(m_menu, id, anchor, x, y, visible, kTextStyle, utf8Format);
    }

    // Adds a sprite without a widget, for pictures that are looked up by tag.
    void Picture(Tag id, const Canvas& canvas) { m_menu.sprites.push_back(canvas.ToSprite(id)); }

    bool Write(const std::filesystem::path& root, std::string_view path) { return WriteMenu(root, path, m_menu); }

    const UnifontGlyphs& m_font;
    MenuFileData m_menu;

private:
    // The counters start at zero for each screen, so sprite tags repeat between menus but not
    // within one.
    int32_t m_buttons = 0, m_frames = 0, m_bars = 0, m_labels = 0;
};

// A small picture with a name on it.
Canvas NamePlate(const UnifontGlyphs& font, std::string_view utf8, int32_t width, int32_t height, uint16_t colour)
{
    // The caption is 16 pixels high, so (height - 16) / 2 centres it: on a plate 76 high it starts
    // at y 30.
    Canvas c(width, height);
    VerticalGradient(c, 0, 0, width, height, colour, Shade(colour, 50));
    Frame(c, 0, 0, width, height, 2, RGBTo565(60, 40, 20));
    CentredText(c, font, width / 2, (height - 16) / 2, utf8, 16, RGBTo565(255, 255, 240));
    return c;
}

// The visit menus "m193" (an unowned place, a special field, the open menu)
// and "m190" (the lord's own shop, with the upgrade and rebuild).
bool WriteVisitMenus(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    bool ok = true;
    // The first pass writes "m193", the second "m190". Both share one layout, so a change to a
    // common button reaches both menus.
    for (const bool own : {false, true}) {
        SampleScreen s(font, 460, 180, 300, 280);
        s.Label(B5Tag("店標"), 480, 190, own ? "自家店鋪" : "店鋪");
        // The picture frame has a different name in each menu, so code that looks it up must know
        // which of the two is open.
        s.PictureFrame(B5Tag(own ? "店名" : "店位"), 480, 215, 120, 80);
        s.Button(B5Tag("購買"), "購買", 480, 310);
        s.Button(B5Tag("進入"), "進入", 600, 310);
        s.Button(B5Tag("打工"), "打工", 480, 355);
        if (own) {
            s.Button(B5Tag("升級"), "升級", 600, 355);
            s.Button(B5Tag("改建"), "改建", 480, 400);
        }
        s.Button(B5Tag("離開"), "離開", kVisitLeaveX, kVisitLeaveY);
        // Write runs before ok is tested, so a failure in the first pass does not stop the second
        // menu.
        ok = s.Write(root, own ? "menu\\m190.menu" : "menu\\m193.menu") && ok;
    }
    return ok;
}

// A place's picture in the visit menus' 120 x 80 frame: its building as the
// board shows it, on a patch of ground under the sky, its name on a strip.
Canvas PlacePicture(const UnifontGlyphs& font, int32_t buildingKind, std::string_view utf8)
{
    // The strip takes the bottom 18 rows, y 62 to 80. The patch of ground reaches from y 38 to 70,
    // so the strip has to be painted after it to cover its lower edge.
    constexpr int32_t kWidth = 120, kHeight = 80, kStrip = 18;
    Canvas c(kWidth, kHeight);
    VerticalGradient(c, 0, 0, kWidth, kHeight, RGBTo565(178, 214, 236), RGBTo565(226, 238, 232));
    c.Ellipse({kWidth / 2.0, 54}, 60, 16, RGBTo565(124, 164, 84));
    Vec foot;
    // This call also fills in foot, so it must come before the paste that uses it.
    const Canvas house = OneCellHouse(buildingKind, foot);
    // Moves the centre of the footprint to (60, 48), a little above the middle of the ground patch
    // at y 54, whatever the size of the house canvas. With a foot at (40, 70) the canvas is pasted
    // at (20, -22).
    c.Paste(house, kWidth / 2 - int32_t(foot.x), 48 - int32_t(foot.y));
    c.Rect(0, kHeight - kStrip, kWidth, kHeight, RGBTo565(60, 40, 20), 24);
    CentredText(c, font, kWidth / 2, kHeight - kStrip + 1, utf8, 16, RGBTo565(255, 244, 210));
    Frame(c, 0, 0, kWidth, kHeight, 2, kPaperEdge);
    return c;
}

// "mb00": a picture of every shop and venue kind, and of the empty lot, by its Tag.
bool WritePlacePictures(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // The sheet is a token 8 x 8, as this menu serves only to hold pictures.
    SampleScreen s(font, 0, 0, 8, 8);
    // The index doubles as the building kind for OneCellHouse, so the name table must keep the
    // shops first and the venues after them.
    for (int32_t k = 0; k < int32_t(std::size(kSampleBuildingKinds)); ++k)
        s.Picture(B5Tag(kSampleBuildingKinds[k]), PlacePicture(font, k, kSampleBuildingKinds[k]));
    // Kind -1 asks for the empty lot, which has no entry in the name table.
    s.Picture(B5Tag("空地"), PlacePicture(font, -1, "空地"));
    return s.Write(root, "menu\\mb00.menu");
}

// "m192": a keeper asks the toll.
bool WriteTollDemand(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // The keeper's three lines share the spot (300, 310) and the three duel results share (300,
    // 335). At load only the demand is visible; whoever shows another line has to hide the one in
    // its place.
    SampleScreen s(font, 280, 120, 500, 340);
    s.PictureFrame(B5Tag("頭位"), 300, 140, 120, 150);
    s.PictureFrame(B5Tag("店位"), 640, 140, 120, 80);
    s.Label(B5Tag("主名"), 440, 140, "%s 的店");
    s.Label(B5Tag("店長"), 440, 165, "店長 %s");
    s.Label(B5Tag("武藝"), 440, 185, "武藝 %d 防禦 %d");
    s.Label(B5Tag("箭術"), 440, 205, "箭術 %d 智力 %d");
    s.Label(B5Tag("官階"), 440, 225, "官階 %s");
    s.Label(B5Tag("主城"), 440, 245, "屬城 %s");
    s.Label(B5Tag("等級"), 640, 230, "等級 %d");
    s.Label(B5Tag("過路"), 640, 250, "過路 %d");
    s.Label(B5Tag("收入"), 640, 270, "收入 %d");
    s.Label(B5Tag("對00"), 300, 310, "「此路是我開，留下過路費 %d 兩！」");
    s.Label(B5Tag("對01"), 300, 310, "「多謝惠顧。」", 0);
    s.Label(B5Tag("對02"), 300, 310, "「好，那就比劃比劃！」", 0);
    s.Label(B5Tag("失敗"), 300, 335, "%s 單挑落敗，賠了 %d 兩。", 0);
    s.Label(B5Tag("平手"), 300, 335, "%s 與店長平手，付了 %d 兩。", 0);
    s.Label(B5Tag("獲勝"), 300, 335, "%s 單挑獲勝，免付過路費（%d）。", 0);
    s.Button(B5Tag("單挑"), "單挑", 480, kVisitLeaveY);
    // Paying takes the place of the leave button here, which keeps the common way out at the same
    // spot.
    s.Button(B5Tag("繳錢"), "繳錢", kVisitLeaveX, kVisitLeaveY);
    return s.Write(root, "menu\\m192.menu");
}

// The panels opened from a visit menu or the lot's choice stand left of
// x 460 and those menus (x 460..760) right of it: the menu is drawn over its
// open panel, so the two must not overlap. The price panel also keeps above
// y 300, where the turn's whole-program run tells the road services' sheets
// apart.

// "m195": the purchase confirmation and the upgrade panel.
bool WriteBuyPanel(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // Ends at x 440 and y 280, within the limits of 460 and 300 given above. The purchase, level
    // and venue controls all start disabled, so each use of the panel enables only its own.
    SampleScreen s(font, 40, 20, 400, 260);
    s.PictureFrame(B5Tag("圖位"), 140, 40, 200, 130);
    s.Label(B5Tag("價格"), 60, 180, "價格 %d 兩", 0);
    s.Button(B5Tag("買下"), "買下", 320, 210, 100, 32, kWidgetDisabled);
    const char* levels[] = {"二級", "三級", "四級", "五級", "六級"};
    // Five buttons for levels two to six. They start at x 55, 107, 159, 211 and 263, and the last
    // ends at 311, clear of the purchase button at 320.
    for (int32_t i = 0; i < 5; ++i)
        s.Button(B5Tag(levels[i]), levels[i], 55 + 52 * i, 240, 48, 26, kWidgetDisabled);
    // Starts at 12 to skip the shops, so the remaining names are the venues; k - 12 puts the first
    // of them in column 0. This row crosses the picture frame, so the two are not meant to show
    // together.
    for (int32_t k = 12; k < int32_t(std::size(kSampleBuildingKinds)); ++k)
        s.Button(B5Tag(kSampleBuildingKinds[k]), kSampleBuildingKinds[k], 55 + 52 * (k - 12), 40, 48, 26,
                 kWidgetDisabled);
    return s.Write(root, "menu\\m195.menu");
}

// "m196": the twelve shop kinds to build or rebuild into.
bool WriteKindPanel(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // The right edge is at x 450, just left of the menus that start at 460.
    SampleScreen s(font, 20, 130, 430, 300);
    s.PictureFrame(B5Tag("圖位"), 340, 150, 100, 150);
    s.Label(B5Tag("價格"), 335, 320, "價格 %d 兩", 0);
    // Three columns and four rows: kind 7 falls in column 1, row 2, at (140, 238). The last column
    // ends at x 330, which leaves room for the price at 335.
    for (int32_t i = 0; i < 12; ++i)
        s.Button(B5Tag(kSampleBuildingKinds[i]), kSampleBuildingKinds[i], 40 + 100 * (i % 3), 150 + 44 * (i / 3),
                 90, 32);
    return s.Write(root, "menu\\m196.menu");
}

// "m194": the empty lot's choice.
bool WriteLotChoice(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // Covers x 460 to 760, the half of the screen that the purchase and kind panels leave free.
    SampleScreen s(font, 460, 300, 300, 150);
    s.Label(B5Tag("空地"), 480, 310, "空地");
    s.Button(B5Tag("購買"), "購買", 480, 350);
    s.Button(B5Tag("興建"), "興建", 600, 350);
    s.Button(B5Tag("離開"), "離開", kVisitLeaveX, kVisitLeaveY);
    return s.Write(root, "menu\\m194.menu");
}

// "m197": the lord's own or an empty city.
bool WriteCityPanel(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // The name label is a bare "%s", so the text comes entirely from the value supplied when the
    // panel is shown.
    SampleScreen s(font, 460, 300, 300, 150);
    s.Label(B5Tag("城名"), 480, 315, "%s");
    s.Button(B5Tag("進入"), "進入", 480, kVisitLeaveY);
    s.Button(B5Tag("離開"), "離開", kVisitLeaveX, kVisitLeaveY);
    return s.Write(root, "menu\\m197.menu");
}

// "m15a": a city's internal affairs.
bool WriteAffairs(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    SampleScreen s(font, 20, 20, 760, 520);
    s.PictureFrame(B5Tag("城位"), 40, 40, 120, 150);
    const struct {
        const char* id;
        const char* format;
    } info[] = {{"城名", "%s"},        {"城等", "%s"},         {"城主", "城主 %s"},     {"官階", "官階 %s"},
                {"主名", "主公 %s"},   {"武藝", "武 %d 防 %d"}, {"箭術", "箭 %d 智 %d"}, {"統率", "統 %d 政 %d"},
                {"商業", "商 %d 魅 %d"}, {"鬥志", "鬥志 %d"},  {"城人", "人口 %d"},    {"價軍", "軍 %d"},
                {"價政", "政 %d"},      {"價商", "商 %d"},      {"價觀", "觀 %d"},      {"回銀", "每回銀 %d"},
                {"回士", "每回兵 %d"},  {"回糧", "每回糧 %d"}};
    // Three entries to a row: entry 7 goes to column 1, row 2, at (380, 84). The 18 entries fill
    // six rows and end above the bars at y 190.
    for (int32_t i = 0; i < int32_t(std::size(info)); ++i)
        s.Label(B5Tag(info[i].id), 180 + 200 * (i % 3), 40 + 22 * (i / 3), info[i].format);
    const char* areas[] = {"兵務", "政治", "商業", "旅驛", "財政", "察舉", "農墾"};
    // Runs parallel to areas: entry i labels bar i. The percentages need ids of their own, because
    // "商業" is already the id of a label in the table above.
    const char* areaLabels[] = {"內兵", "內政", "內商", "內旅", "內財", "內察", "內農"};
    for (int32_t i = 0; i < 7; ++i) {
        // The doubled percent sign survives formatting as a single one.
        s.Label(B5Tag(areaLabels[i]), 40, 190 + 30 * i, std::string(areas[i]) + " %d%%");
        s.Bar(B5Tag(areas[i]), 160, 190 + 30 * i, 220, 11);
    }
    s.Label(B5Tag("剩餘"), 40, 400, "剩餘 %d%%");
    s.Bar(B5Tag("剩餘"), 160, 400, 220, 21);
    const char* purse[] = {"主銀", "主士", "主糧"};
    const char* cityStores[] = {"城銀", "城士", "城糧"};
    const char* words[] = {"銀", "兵", "糧"};
    // The three arrays go together by index: for each good, the lord's amount on the left, the
    // city's on the right, and 20 pixels below them one bar named after the lord's amount.
    for (int32_t i = 0; i < 3; ++i) {
        s.Label(B5Tag(purse[i]), 420, 190 + 40 * i, std::string("主公") + words[i] + " %d");
        s.Label(B5Tag(cityStores[i]), 640, 190 + 40 * i, std::string("城") + words[i] + " %d");
        s.Bar(B5Tag(purse[i]), 420, 210 + 40 * i, 320, 2);
    }
    s.Label(B5Tag("副00"), 420, 320, "副將 %s");
    s.Label(B5Tag("副01"), 420, 345, "副將 %s");
    s.Button(B5Tag("城主"), "任城主", 420, 380, 90, 28);
    s.Button(B5Tag("副00"), "任副一", 520, 380, 90, 28);
    s.Button(B5Tag("副01"), "任副二", 620, 380, 90, 28);
    s.Button(B5Tag("召00"), "召城主", 420, 420, 90, 28);
    s.Button(B5Tag("召01"), "召副一", 520, 420, 90, 28);
    s.Button(B5Tag("召02"), "召副二", 620, 420, 90, 28);
    s.Button(B5Tag("確定"), "確定", 620, 480);
    // As wide as the area bars (220) but only 4 high. No widget names them; they are stored under
    // their tags alone.
    Canvas red(220, 4), blue(220, 4);
    VerticalGradient(red, 0, 0, 220, 4, RGBTo565(230, 40, 30), RGBTo565(150, 20, 10));
    VerticalGradient(blue, 0, 0, 220, 4, RGBTo565(40, 80, 230), RGBTo565(20, 40, 150));
    s.Picture("red0"_tag, red);
    s.Picture("blue"_tag, blue);
    return s.Write(root, "menu\\m15a.menu");
}

// "m30\m350": recruiting; "m30\m340": the licences; "m50f": the licence pictures.
bool WriteRoadScreens(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // Writes three separate menus. Each has its own SampleScreen, so their counters and sprites do
    // not mix.
    SampleScreen recruit(font, 200, 180, 400, 240);
    recruit.Label(B5Tag("資料"), 220, 215, "兵 %d　名聲 %d　募 %d");
    recruit.Button(B5Tag("捲左"), "<", 220, 260, 30, 20);
    recruit.Bar(B5Tag("捲軸"), 260, 263, 260, 2);
    recruit.Button(B5Tag("捲右"), ">", 530, 260, 30, 20);
    recruit.Button(B5Tag("離開"), "離開", 340, 360, 120, 36);
    bool ok = recruit.Write(root, "menu\\m30\\m350.menu");

    SampleScreen licences(font, 60, 120, 400, 360);
    licences.Label(B5Tag("資料"), 80, 130, "選購 %d 兩　餘 %d 兩");
    // The state is spelled out only because the widget kind follows it in the argument list. As
    // toggles, several licences can be marked before leaving.
    for (int32_t i = 0; i < 12; ++i)
        licences.Button(B5Tag(kLicenceKinds[i]), kLicenceKinds[i], 80 + 120 * (i % 3),
                        160 + 44 * (i / 3), 100, 32, kWidgetNormal, kWidgetToggle);
    licences.Button(B5Tag("離開"), "離開", 300, 440, 120, 36);
    ok = licences.Write(root, "menu\\m30\\m340.menu") && ok;

    // A strip along the foot of the screen: below the licence screen's
    // toggles, and where the holdings screen shows its working list.
    SampleScreen pictures(font, 14, 482, 772, 84);
    for (int32_t i = 0; i < 12; ++i) {
        // Always two digits, so that the tag fills its four bytes: "位00" up to "位11".
        const std::string position = "位" + std::string(1, char('0' + i / 10)) + char('0' + i % 10);
        pictures.PictureFrame(B5Tag(position), 21 + 64 * i, 486, 62, 76);
        // The last letter runs from 'a' to 'l' in the order of kLicenceKinds, so reordering that
        // list changes which picture a tag stands for.
        pictures.Picture(MakeTag('p', '-', '1', uint8_t('a' + i)),
                         NamePlate(font, kLicenceKinds[i], 60, 76, RGBTo565(170, 120, 40)));
    }
    return pictures.Write(root, "menu\\m50f.menu") && ok;
}

}  // namespace

// A row's tag is made from the same name as its toggle on the licence screen, so the two match by
// tag. The order of the cells is the format: adding or moving one shifts the columns for every
// reader.
std::vector<uint8_t> SampleLicenceTable()
{
    ScriptWriter w;
    for (int32_t i = 0; i < 12; ++i) {
        const std::string kind = kLicenceKinds[i];
        w.Int(i);
        w.TagCell(B5Tag(kind));
        w.Text(big5::FromUtf8(kind + "執照"));
        w.Text(big5::FromUtf8("執照"));
        w.Int(0);
        // Prices run 800, 1000, 1200, 1400 and then start again: row 6 costs 1200.
        w.Int(800 + 200 * (i % 4));
        w.Int(0);
        w.Int(0);
        w.Text(big5::FromUtf8("可興建" + kind));
        w.Int(0);
    }
    return w.Finish();
}

// Writes nothing, not even the table, if the font fails to load. After that each step runs
// whatever the earlier ones returned, and one failure makes the result false.
bool WriteSamplePlaceScreens(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteVisitMenus(root, font);
    ok = WritePlacePictures(root, font) && ok;
    ok = WriteTollDemand(root, font) && ok;
    ok = WriteBuyPanel(root, font) && ok;
    ok = WriteKindPanel(root, font) && ok;
    ok = WriteLotChoice(root, font) && ok;
    ok = WriteCityPanel(root, font) && ok;
    ok = WriteAffairs(root, font) && ok;
    ok = WriteRoadScreens(root, font) && ok;
    return WriteSampleFile(root, "data\\item\\I_Perm.csc", SampleLicenceTable()) && ok;
}

}  // namespace content
