/*
 * Lays out the bank, the lottery ticket and its drawing, stock trading and the appointment of
 * ranks. Each writer starts a Screen on a paper sheet, adds labels and buttons through it and
 * other sprites and widgets straight to its menu, then passes that menu to WriteMenu. Rows of like
 * widgets get tags from Numbered, and where they look alike they share one set of pictures. The
 * labels hold printf-style fields, so their order and types are a contract with whoever fills them
 * in.
 */
#include "content/sample_road_screens.h"

#include <string>

#include "content/raster_paint.h"
#include "content/sample_widgets.h"

namespace content {

namespace {

// The same colour as in kTextStyle, there for labels and here for captions painted into pictures;
// change both together.
constexpr uint16_t kInk = RGBTo565(60, 34, 14);
constexpr Tag kPanel = "面板"_tag;
constexpr std::string_view kTextStyle = "~font c002~~frgb 60,34,14~";

// A screen under construction on a paper sheet: labels get anchors of their own.
struct Screen {
    Screen(int32_t x, int32_t y, int32_t width, int32_t height)
        : menu(MenuOnBackground(PaperSheet(kPanel, x, y, width, height)))
    {
    }

    MenuFileData menu;
    // Counts the labels of this screen; two digits in the anchor tag allow for 100.
    int32_t anchors = 0;

    // A label whose pen stands at (x, y).
    void Label(Tag id, int32_t x, int32_t y, int32_t visible, std::string_view utf8Format)
    {
        const Tag anchor = MakeTag('a', 'n', uint8_t('0' + anchors / 10), uint8_t('0' + anchors % 10));
        ++anchors;
        AddAnchoredLabel(menu, id, anchor, x, y, visible, kTextStyle, utf8Format);
    }
    // A push button with pictures of its own (prefix and index name them).
    void Button(const UnifontGlyphs& font, Tag name, int32_t x, int32_t y, int32_t width, int32_t height,
                std::string_view caption, char prefix, int32_t index)
    {
        // Prefix and index form the sprite tags, so each pair may be used once per screen. Buttons
        // 30 or more high get the larger caption.
        AddCaptionedButton(menu, font, name, MakeTag('b', uint8_t(prefix), uint8_t('0' + index), 'B'), prefix, index,
                           x, y, width, height, caption, height >= 30 ? 24 : 16);
    }
    // A place-holder widget: its block gives a rectangle, it is never hit nor drawn.
    void Place(Tag name, Tag base, int32_t x, int32_t y) { menu.widgets.push_back(PlaceHolder(name, x, y, base)); }
};

// Two digits after a two-byte Big5 head: "買07".
Tag Numbered(Tag head, int32_t a, int32_t b)
{
    // The first byte of a tag is its lowest, so the mask keeps the two-byte character and the
    // digits replace bytes three and four: "注00" with 2 and 7 becomes "注27". Both numbers must lie
    // in 0..9.
    return Tag((uint32_t(head) & 0xFFFF) | uint32_t('0' + a) << 16 | uint32_t('0' + b) << 24);
}

// The ten ball pictures "ba00".."ba09".
void AddBalls(std::vector<Sprite>& sprites, const UnifontGlyphs& font)
{
    // Steps of 36 degrees spread the ten colours round the hue circle. The light disc goes over
    // the coloured one and leaves a ring five pixels wide, and the digit comes last.
    for (int32_t d = 0; d < 10; ++d) {
        Canvas ball(32, 32);
        ball.Ellipse({16, 16}, 15, 15, Hsv(d * 36, 70, 90));
        ball.Ellipse({16, 16}, 10, 10, RGBTo565(250, 250, 240));
        CentredText(ball, font, 16, 8, std::to_string(d), 16, kInk);
        sprites.push_back(ball.ToSprite(MakeTag('b', 'a', '0', uint8_t('0' + d))));
    }
}

bool WriteBank(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    Screen s(200, 180, 400, 240);
    s.Label("資料"_tag, 230, 200, 1, "錢莊　月息 %d%%\r\n銀兩 %d\r\n存款 %d");
    constexpr Tag kTrack = "trak"_tag;
    s.menu.sprites.push_back(SolidBlock(260, 20).ToSprite(kTrack));
    for (int32_t state = 0; state < 4; ++state) {
        Canvas thumb(14, 24);
        // The brightness falls with the state: 95, 85, 75, 65.
        VerticalGradient(thumb, 0, 0, 14, 24, Hsv(40, 60, 95 - state * 10), Hsv(40, 70, 60));
        Frame(thumb, 0, 0, 14, 24, 1, kPaperEdge);
        // The thumb is 24 high on a track of 20, so the offset of -2 lets it stand out equally
        // above and below.
        s.menu.sprites.push_back(thumb.ToSprite(IndexedId('t', 0, 's', state), 0, -2));
    }
    MenuWidget bar = MakeMenuWidget("捲軸"_tag, kWidgetHorizontalBar, 270, 300, kTrack,
                                    {IndexedId('t', 0, 's', 0), IndexedId('t', 0, 's', 1),
                                     IndexedId('t', 0, 's', 2), IndexedId('t', 0, 's', 3)});
    bar.range = 1;
    s.menu.widgets.push_back(bar);
    // The arrows end at x 264 and begin again at 536, which leaves six pixels on either side of
    // the track from 270 to 530.
    s.Button(font, "捲左"_tag, 236, 298, 28, 24, "<", 'l', 0);
    s.Button(font, "捲右"_tag, 536, 298, 28, 24, ">", 'r', 0);
    s.Button(font, "離開"_tag, 340, 360, 120, 36, "離開", 'x', 0);
    return WriteMenu(root, "menu\\m30\\m300.menu", s.menu);
}

bool WriteTicketScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    Screen s(120, 100, 560, 400);
    s.Label("年月"_tag, 150, 120, 1, "樂透　%d 年 %d 月開獎");
    s.Label("銀兩"_tag, 150, 146, 1, "頭獎彩金 %d　可用銀兩 %d");
    AddBalls(s.menu.sprites, font);
    constexpr Tag kToggleBase = "tgB0"_tag;
    s.menu.sprites.push_back(SolidBlock(30, 30).ToSprite(kToggleBase));
    // One picture for each digit and state, 30 in all; the three rows of toggles share them.
    for (int32_t d = 0; d < 10; ++d)
        for (int32_t state = 0; state < 3; ++state) {
            Canvas face(30, 30);
            // State 2 is a chosen number, state 1 the pointer over it, state 0 plain paper.
            const uint16_t fill = state == 2 ? Hsv(0, 70, 85) : state == 1 ? Hsv(40, 30, 100) : kPaper;
            face.Rect(0, 0, 30, 30, fill);
            Frame(face, 0, 0, 30, 30, 1, kPaperEdge);
            CentredText(face, font, 15, 7, std::to_string(d), 16, kInk);
            s.menu.sprites.push_back(face.ToSprite(MakeTag('t', 'g', uint8_t('0' + d), uint8_t('0' + state))));
        }
    constexpr Tag kPlaceBase = "plB0"_tag;
    s.menu.sprites.push_back(SolidBlock(32, 32).ToSprite(kPlaceBase));
    // Rows count from 1, so the toggles are "注10" to "注39" and the rows stand at y 200, 280 and
    // 360.
    for (int32_t row = 1; row <= 3; ++row) {
        const int32_t y = 120 + row * 80;
        for (int32_t d = 0; d < 10; ++d) {
            const Tag off = MakeTag('t', 'g', uint8_t('0' + d), '0'), hover = MakeTag('t', 'g', uint8_t('0' + d), '1'),
                      on = MakeTag('t', 'g', uint8_t('0' + d), '2');
            s.menu.widgets.push_back(
                MakeMenuWidget(Numbered("注00"_tag, row, d), kWidgetToggle, 150 + d * 34, y, kToggleBase, {off, hover, on, off}));
        }
        // Four places for the row's chosen balls. They are 32 high against 30 for the toggles, so
        // y - 1 centres them on the row.
        for (int32_t k = 0; k < 4; ++k)
            s.Place(Numbered("位00"_tag, row, k), kPlaceBase, 510 + k * 38, y - 1);
    }
    s.Button(font, "離開"_tag, 340, 440, 120, 36, "離開", 'x', 0);
    return WriteMenu(root, "menu\\m30\\m320.menu", s.menu);
}

bool WriteDrawingScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    Screen s(150, 110, 500, 380);
    s.Label("期數"_tag, 180, 130, 1, "第 %d 期樂透開獎");
    AddBalls(s.menu.sprites, font);
    // Adding i to the top byte turns the last '0' into '0' to '3'. These one-pixel sprites draw
    // nothing of note; their offsets mark four positions, at x 300, 350, 400 and 450.
    for (int32_t i = 0; i < 4; ++i)
        s.menu.sprites.push_back(SolidBlock(1, 1).ToSprite(Tag(uint32_t("參00"_tag) + (uint32_t(i) << 24)), 300 + i * 50, 170));
    s.Label("頭獎"_tag, 180, 230, 1, "頭獎每注 %d");
    s.Label("二獎"_tag, 420, 230, 1, "二獎每注 %d");
    s.Label("資料"_tag, 180, 260, 1,
            "頭獎：%s %s %s %s\r\n\r\n\r\n\r\n二獎：%s %s %s %s");
    // Has the same line breaks as the label above but starts 20 lower, so each row of counts falls
    // under the names of its own prize. Change the breaks in both labels or in neither.
    s.Label("中注"_tag, 180, 280, 1, "注數：%d %d %d %d\r\n\r\n\r\n\r\n注數：%d %d %d %d");
    return WriteMenu(root, "menu\\m30\\m32a.menu", s.menu);
}

bool WriteTradingScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    Screen s(40, 20, 720, 560);
    constexpr int32_t kTop = 70, kStep = 30;
    // One line a stock, level with its buttons: 18-pixel lines 12 apart.
    std::string list = "~lineh 12~股　　現價　持股　均價　漲跌";
    for (int32_t i = 0; i < 15; ++i)
        list += "\r\n" + std::string(i < 9 ? " " : "") + std::to_string(i + 1) + "    %6d %6d %6d %+5d";
    // Starts one step above the first button so that the heading takes that line. Each line then
    // advances 18 + 12 = 30, equal to kStep, and stock i lands at y 74 + 30 * i, four below the
    // top of its buttons.
    s.Label("資料"_tag, 70, kTop + 4 - kStep, 1, list);
    s.Label("總計"_tag, 70, 540, 1, "股票總值 %d　餘銀 %d");
    constexpr Tag kChartBase = "chB0"_tag;
    s.menu.sprites.push_back(SolidBlock(20, 24).ToSprite(kChartBase));
    s.menu.sprites.push_back(SolidBlock(50, 24).ToSprite("bbB0"_tag));
    // Drawn once for each caption; the fifteen rows below refer to the same pictures.
    AddButtonPictures(s.menu.sprites, font, 'b', 0, 50, 24, "買", 16);
    AddButtonPictures(s.menu.sprites, font, 'v', 0, 50, 24, "賣", 16);
    for (int32_t i = 0; i < 15; ++i) {
        const int32_t y = kTop + i * kStep;
        // Tags count from 0 while the list shows numbers from 1: the stock printed as 13 has
        // "畫12", "買12" and "賣12".
        s.Place(Numbered("畫00"_tag, i / 10, i % 10), kChartBase, 520, y);
        s.menu.widgets.push_back(PushButton(Numbered("買00"_tag, i / 10, i % 10), 580, y, "bbB0"_tag, 'b', 0));
        s.menu.widgets.push_back(PushButton(Numbered("賣00"_tag, i / 10, i % 10), 640, y, "bbB0"_tag, 'v', 0));
    }
    s.Button(font, "離開"_tag, 600, 530, 120, 36, "離開", 'x', 0);
    return WriteMenu(root, "menu\\m30\\m330.menu", s.menu);
}

bool WriteAppointScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    Screen s(180, 90, 440, 420);
    s.Label("名望"_tag, 210, 110, 1, "封官　名望 %d");
    std::string table = "官位　　　名望　帶兵";
    // Eight rows of a name and two numbers, so the label needs 24 values, in row order.
    for (int32_t t = 1; t <= 8; ++t)
        table += "\r\n%-10s %5d %6d";
    s.Label("資料"_tag, 210, 140, 1, table);
    s.Button(font, "封官"_tag, 230, 440, 120, 36, "封官", 'a', 0);
    s.Button(font, "離開"_tag, 450, 440, 120, 36, "離開", 'x', 0);
    return WriteMenu(root, "menu\\m30\\m310.menu", s.menu);
}

}  // namespace

// Without the font no screen is written. Otherwise each writer runs even after an earlier failure,
// because its call stands before "&& ok".
bool WriteSampleRoadScreens(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteBank(root, font);
    ok = WriteTicketScreen(root, font) && ok;
    ok = WriteDrawingScreen(root, font) && ok;
    ok = WriteTradingScreen(root, font) && ok;
    ok = WriteAppointScreen(root, font) && ok;
    return ok;
}

}  // namespace content
