/*
 * Builds menu screens in memory and writes them out as menu files: each screen function fills a
 * MenuFileData with painted sprites, mouse widgets and text labels, and WriteSampleWarriorScreens
 * turns the results into bytes under a root folder. Rows, sort headers and captions share one text
 * grid, so the byte widths in the label formats have to agree with the pixel positions of the
 * widgets. The page functions set no background and are laid out for the panel that
 * WarriorInfoFrameScreen paints. ValueMainScreen edits that frame's finished data, so a change to
 * the frame's tags or sprite ids reaches the rankings too.
 */
#include "content/sample_warrior_screens.h"

#include <string>
#include <string_view>

#include "base/big5.h"
#include "base/format.h"
#include "content/raster.h"
#include "content/raster_paint.h"
#include "content/sample_files.h"
#include "game/warrior.h"

namespace content {

namespace {

constexpr uint16_t kPanel = RGBTo565(58, 40, 24);
constexpr uint16_t kPanelEdge = RGBTo565(196, 160, 92);
constexpr uint16_t kGold = RGBTo565(232, 188, 72);
constexpr uint16_t kTrack = RGBTo565(36, 24, 14);
constexpr const char* kInk = "~font c002~~frgb 250,240,210~";
constexpr const char* kHeaderInk = "~font c002~~frgb 255,214,120~";
constexpr int32_t kTextLeft = 48;  // columns are counted in bytes of 8 pixels from here
constexpr int32_t kRowWidth = 552, kRowHeight = 36;
constexpr int32_t kHeaderY = 84;

// The array reference takes exactly four characters plus the terminator, so a literal of another
// length does not compile.
constexpr Tag Id(const char (&s)[5]) { return MakeTag(uint8_t(s[0]), uint8_t(s[1]), uint8_t(s[2]), uint8_t(s[3])); }

// Label text is stored as Big5, where a Chinese character takes two bytes. The format widths count
// those bytes: "%-8s" holds four characters.
std::string B5(std::string_view utf8) { return big5::FromUtf8(utf8); }

std::string At(int32_t x, int32_t y) { return "~tpos " + std::to_string(x) + "," + std::to_string(y) + "~"; }

// With its default colour and alpha the block serves as a widget's base shape; the calls with
// kGold and a low alpha give the tints for hover and press.
Canvas Solid(int32_t w, int32_t h, uint16_t colour = RGBTo565(255, 255, 255), int32_t alpha = 32)
{
    Canvas c(w, h);
    c.Rect(0, 0, w, h, colour, alpha);
    return c;
}

Canvas Outline(int32_t w, int32_t h, uint16_t colour, int32_t thickness = 2)
{
    Canvas c(w, h);
    Frame(c, 0, 0, w, h, thickness, colour);
    return c;
}

Canvas Panel(int32_t w, int32_t h)
{
    Canvas c(w, h);
    VerticalGradient(c, 0, 0, w, h, kPanel, Shade(kPanel, 55));
    Frame(c, 0, 0, w, h, 3, kPanelEdge);
    return c;
}

// A button face of a state: filled, a lighter hover, a darker press, grey when disabled.
Canvas Face(int32_t w, int32_t h, int32_t state)
{
    static constexpr uint16_t kTops[4] = {RGBTo565(150, 94, 40), RGBTo565(204, 134, 58), RGBTo565(92, 50, 20), RGBTo565(104, 104, 104)};
    Canvas c(w, h);
    VerticalGradient(c, 0, 0, w, h, kTops[state], Shade(kTops[state], 70));
    Frame(c, 0, 0, w, h, 1, kPanelEdge);
    return c;
}

// A push button with faces for its four states under ids prefix + index + 's' + state.
MenuWidget Button(MenuFileData& menu, Tag name, int32_t x, int32_t y, int32_t w, int32_t h, char prefix, int32_t index)
{
    // Prefix 'P' with index 2 gives "P2s0" to "P2s3" for the faces and "P2b_" for the base. The
    // index is one digit, so it must stay within 0 to 9, and a prefix and index pair must not be
    // used twice in one menu.
    auto id = [&](int32_t state) { return MakeTag(uint8_t(prefix), uint8_t('0' + index), 's', uint8_t('0' + state)); };
    for (int32_t state = 0; state < 4; ++state)
        menu.sprites.push_back(Face(w, h, state).ToSprite(id(state)));
    // The sprites go into the menu here, but the widget is returned unattached so that the caller
    // can alter it before adding it.
    const Tag base = MakeTag(uint8_t(prefix), uint8_t('0' + index), 'b', '_');
    menu.sprites.push_back(Solid(w, h).ToSprite(base));
    MenuWidget widget = MakeMenuWidget(name, kWidgetPush, x, y, base, {id(0), id(1), id(2), id(3)});
    widget.hoverEffect = "移入"_tag;
    widget.clickEffect = "按下"_tag;
    return widget;
}

// A widget that shows only a frame while under the mouse or pressed.
MenuWidget HoverArea(MenuFileData& menu, Tag name, int32_t x, int32_t y, Tag base, Tag hover, Tag pressed)
{
    (void)menu;
    // A sprite id of 0 in the normal and disabled places leaves those states without a picture, so
    // the text under the area stays clear until the mouse arrives.
    MenuWidget widget = MakeMenuWidget(name, kWidgetPush, x, y, base, {0, hover, pressed, 0});
    widget.hoverEffect = "移入"_tag;
    return widget;
}

void AddLabel(MenuFileData& menu, Tag id, std::string text, int32_t visible = 1)
{
    menu.labels.push_back({id, 0, visible, std::move(text)});
}

// Row 0 starts at y 110 and row 5 at 310; with a height of 36 each row leaves a gap of 4 pixels
// before the next.
int32_t RowY(int32_t k) { return kInfoRowTop + kInfoRowStep * k; }
// Turns a byte offset in a label's format into a screen x: Column(35) is 48 + 280 = 328.
int32_t Column(int32_t bytes) { return kTextLeft + 8 * bytes; }

// The six rows, their hover frames and hit shapes.
void AddRows(MenuFileData& menu)
{
    // The three pictures are added once and shared by all six widgets, since the rows are of one
    // size.
    menu.sprites.push_back(Solid(kRowWidth, kRowHeight).ToSprite(Id("rwb_")));
    menu.sprites.push_back(Solid(kRowWidth, kRowHeight, kGold, 6).ToSprite(Id("rwh_")));
    menu.sprites.push_back(Solid(kRowWidth, kRowHeight, kGold, 12).ToSprite(Id("rwp_")));
    for (int32_t k = 0; k < 6; ++k)
        menu.widgets.push_back(HoverArea(menu, NumberedTag("框00"_tag, k), kInfoRowLeft, RowY(k), Id("rwb_"),
                                         Id("rwh_"), Id("rwp_")));
}

// Sort headers over the header captions: each a column of `widths` bytes.
void AddHeaders(MenuFileData& menu, std::initializer_list<int32_t> widths)
{
    // `column` sums the widths passed so far, so each header starts where the last one ended.
    // Widths {8, 10, 5} give x 48, 112 and 192 with pixel widths 64, 80 and 40. The widths must
    // match the caption's format, or the frames drift away from the words.
    int32_t column = 0, n = 0;
    for (int32_t width : widths) {
        const Tag base = MakeTag('h', 'b', uint8_t('0' + n / 10), uint8_t('0' + n % 10));
        const Tag hover = MakeTag('h', 'h', uint8_t('0' + n / 10), uint8_t('0' + n % 10));
        menu.sprites.push_back(Solid(8 * width, 20).ToSprite(base));
        menu.sprites.push_back(Outline(8 * width, 20, kGold, 1).ToSprite(hover));
        // The outline serves both hover and press, so a held header keeps its frame.
        MenuWidget header = HoverArea(menu, NumberedTag("項00"_tag, n), Column(column), kHeaderY, base, hover, hover);
        header.clickEffect = "按下"_tag;
        menu.widgets.push_back(header);
        column += width;
        ++n;
    }
}

std::string Caption(std::string_view format, std::initializer_list<const char*> words)
{
    // The converted words need storage of their own, because the arguments below are views into
    // these strings and the strings have to live until the formatting is done.
    std::vector<std::string> texts;
    for (const char* w : words)
        texts.push_back(B5(w));
    // A second loop is needed: views taken while `texts` was still growing could be left dangling
    // when the vector moves its strings.
    std::vector<FormatArg> args;
    for (const std::string& t : texts)
        args.emplace_back(std::string_view(t));
    return kHeaderInk + At(kTextLeft, kHeaderY + 2) + SafeFormat(format, std::span<const FormatArg>(args));
}

}  // namespace

MenuFileData WarriorInfoFrameScreen()
{
    // The panel leaves the right of the screen free: the shops put their
    // keeper panel and shelf there, beside the list.
    MenuFileData menu;
    // Drawing on this canvas uses panel coordinates, which are 20 less in x and 40 less in y than
    // the screen's, because the sprite is placed at (20, 40).
    Canvas panel = Panel(kInfoPanelWidth, 390);
    // The scroll bar's track is part of the panel.
    panel.Rect(kInfoBarX - 20, 70, kInfoBarX, 310, kTrack);
    menu.sprites.push_back(panel.ToSprite(Id("f000"), 20, 40));
    menu.backgroundId = Id("f000");

    static constexpr const char* kPages[4] = {"基本", "屬性", "經驗", "陣型"};
    static constexpr Tag kPageTabs[4] = {"基本"_tag, "屬性"_tag, "經驗"_tag, "陣型"_tag};
    // All four captions are one label. A word of 4 bytes and 6 spaces make 10 bytes, or 80 pixels,
    // which equals the step between the tabs. Starting at x 52, a word 32 pixels wide is centred
    // at 68, the middle of the first tab (30 + 76 / 2). Changing the step or the spacing alone
    // would break this.
    std::string captions = std::string(kInk) + At(52, 53);
    for (int32_t i = 0; i < 4; ++i) {
        menu.widgets.push_back(Button(menu, kPageTabs[i], 30 + 80 * i, 48, 76, 26, 'P', i));
        captions += B5(kPages[i]) + (i < 3 ? "      " : "");
    }
    AddLabel(menu, Id("tab_"), captions);

    // The lord tabs take clicks only while the screen shows lords (SelectLord).
    constexpr int32_t kLordTabLeft = 362, kLordTabStep = 62;
    // The tabs stand at x 362, 424, 486 and 548, to the right of the last page tab, which ends at
    // 346. Widget and label share a tag, so one number addresses both.
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t x = kLordTabLeft + kLordTabStep * i;
        MenuWidget tab = Button(menu, NumberedTag("主00"_tag, i), x, 48, kLordTabStep - 4, 26, 'L', i);
        // A tab starts disabled, and clearing its fourth state sprite keeps the grey face from
        // being shown meanwhile. Its label starts hidden as well, so the place looks empty.
        tab.state = kWidgetDisabled;
        tab.stateSprites[3] = 0;
        menu.widgets.push_back(tab);
        AddLabel(menu, NumberedTag("主00"_tag, i),
                 std::string(kInk) + "~center~" + At(x + (kLordTabStep - 4) / 2, 53) + "%s", 0);
        static constexpr Tag kStrips[4] = {"ta00"_tag, "tb00"_tag, "tc00"_tag, "td00"_tag};
        // The strip is 62 by 30 at an offset of (-2, -2) from a tab of 58 by 26, so it rings the
        // tab with 2 pixels on each side.
        menu.sprites.push_back(Outline(kLordTabStep, 30, kGold).ToSprite(kStrips[i], x - 2, 46));
    }

    menu.sprites.push_back(Solid(20, 240).ToSprite(Id("sbb_")));
    for (int32_t state = 0; state < 4; ++state)
        menu.sprites.push_back(Face(20, 24, state).ToSprite(MakeTag('s', 'b', 't', uint8_t('0' + state))));
    // The x works out at 596 and the y at 110, which puts the bar exactly over the track painted
    // in the panel: 576 + 20 and 70 + 40. Move the two together.
    MenuWidget bar = MakeMenuWidget("捲軸"_tag, kWidgetVerticalBar, 20 + kInfoBarX - 20, 110, Id("sbb_"),
                                    {Id("sbt0"), Id("sbt1"), Id("sbt2"), Id("sbt3")});
    menu.widgets.push_back(bar);

    // Portraits (72 x 90) stand on the bottom of this frame, centred, under
    // the rows' right end; a head rises above the frame.
    Canvas frame(96, 78);
    VerticalGradient(frame, 0, 0, 96, 78, RGBTo565(70, 60, 50), RGBTo565(30, 24, 18));
    Frame(frame, 0, 0, 96, 78, 3, kGold);
    // The frame covers y 350 to 428: it begins 4 pixels below the end of the last row and stops 2
    // pixels inside the panel's lower edge.
    menu.sprites.push_back(frame.ToSprite(Id("p001"), 496, 350));
    menu.sprites.push_back(Solid(170, 22).ToSprite(Id("zjb_")));
    // No state pictures are passed, so this is a bare mouse area under the experience label of the
    // same tag, which starts hidden.
    menu.widgets.push_back(MakeMenuWidget("總經"_tag, kWidgetPush, 40, 392, Id("zjb_")));
    AddLabel(menu, "總經"_tag, std::string(kInk) + At(44, 395) + B5("總經驗 %d／%d"), 0);
    return menu;
}

MenuFileData WarriorInfoBasicPage()
{
    MenuFileData menu;
    AddRows(menu);
    // Equipment slots over the three equipment columns, after the rows so a
    // click on a slot is the slot's.
    menu.sprites.push_back(Solid(80, 32).ToSprite(Id("slb_")));
    menu.sprites.push_back(Outline(80, 32, kGold).ToSprite(Id("slh_")));
    menu.sprites.push_back(Solid(80, 32, kGold, 10).ToSprite(Id("slp_")));
    // The tip keeps one %s open for a text supplied at run time.
    const std::string tip = "~font c002~~frgb 255,250,220~~srgb 1,1,1~%s";
    for (int32_t k = 0; k < 6; ++k) {
        for (int32_t s = 0; s < kEquipSlots; ++s) {
            // Slots are numbered across the rows, three to a row: slot 1 of row 2 is number 7. The
            // first equipment column starts at byte 35 (8 + 10 + 5 + 5 + 5 and two spaces), so the
            // slots stand at x 324, 404 and 484. Each is 80 pixels wide, just the ten bytes of its
            // column, and starts 4 pixels before the text.
            MenuWidget slot = HoverArea(menu, NumberedTag("板00"_tag, k * 3 + s), Column(35 + 10 * s) - 4,
                                        RowY(k) + 2, Id("slb_"), Id("slh_"), Id("slp_"));
            slot.tip = tip;
            slot.clickEffect = "按下"_tag;
            slot.range = 2;  // value 1 while the slot holds an item
            menu.widgets.push_back(slot);
        }
        // name, title, life, fatigue, level, weapon, armour, bow
        AddLabel(menu, NumberedTag("基00"_tag, k),
                 std::string(kInk) + At(kTextLeft, RowY(k) + 10) + "%-8s%-10s%5d%5d%5d  %-10s%-10s%-10s");
    }
    // Headers cover the first five columns; the three equipment captions get none, so they cannot
    // be clicked.
    AddHeaders(menu, {8, 10, 5, 5, 5});
    AddLabel(menu, Id("hdr_"),
             Caption("%-8s%-10s%5s%5s%5s  %-10s%-10s%-10s", {"名字", "官階", "生命", "疲勞", "等級", "武器", "防具", "弓箭"}));
    return menu;
}

MenuFileData WarriorInfoOtherPages()
{
    MenuFileData menu;
    AddRows(menu);
    // One set of ten headers serves all three pages, which works because their formats share the
    // same columns: 8 bytes, then nine times 5. A page with other widths would need its own
    // headers.
    AddHeaders(menu, {8, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    const std::string numbers = "%-8s%5d%5d%5d%5d%5d%5d%5d%5d%5d";
    for (int32_t k = 0; k < 6; ++k) {
        const std::string at = std::string(kInk) + At(kTextLeft, RowY(k) + 10);
        // Three labels lie on the same spot in each row, and the attribute one starts visible.
        // Whoever changes the page has to hide one set and show another, captions included, or the
        // texts overlap.
        AddLabel(menu, NumberedTag("屬00"_tag, k), at + numbers);
        AddLabel(menu, NumberedTag("經00"_tag, k), at + numbers, 0);
        // name, the seven formations, salary, post
        AddLabel(menu, NumberedTag("陣00"_tag, k), at + "%-8s%5s%5s%5s%5s%5s%5s%5s%5d %s", 0);
    }
    // The last caption is 4 bytes right-aligned in 5, so it starts at byte 49. The formation rows
    // print a space and then the post after 48 bytes, which also starts at 49.
    const char* format = "%-8s%5s%5s%5s%5s%5s%5s%5s%5s%5s";
    AddLabel(menu, "屬性"_tag,
             Caption(format, {"名字", "武藝", "防禦", "箭術", "才智", "統率", "政治", "商業", "魅力", "鬥志"}));
    AddLabel(menu, "經驗"_tag,
             Caption(format, {"名字", "武經", "防經", "箭經", "才經", "統經", "政經", "商經", "魅經", "鬥經"}), 0);
    AddLabel(menu, "陣型"_tag,
             Caption(format, {"名字", "無陣", "方圓", "長蛇", "錐形", "鋒矢", "雙排", "鉤形", "薪俸", "駐地"}), 0);
    return menu;
}

MenuFileData ItemBagScreen()
{
    MenuFileData menu;
    menu.sprites.push_back(Panel(760, 112).ToSprite(Id("b000"), 20, 438));
    menu.backgroundId = Id("b000");
    menu.sprites.push_back(Solid(118, 28).ToSprite(Id("bsb_")));
    menu.sprites.push_back(Solid(118, 28, kTrack).ToSprite(Id("bs0_")));
    menu.sprites.push_back(Outline(118, 28, kGold).ToSprite(Id("bs1_")));
    menu.sprites.push_back(Solid(118, 28, kGold, 12).ToSprite(Id("bs2_")));
    for (int32_t k = 0; k < 12; ++k) {
        // Twelve slots fill two rows of six with 4 pixels between them: slot 7 lands at x 152, y
        // 478. The second row ends at y 506, above the description line at 514.
        const int32_t x = 30 + 122 * (k % 6), y = 446 + 32 * (k / 6);
        MenuWidget slot = MakeMenuWidget(NumberedTag("位00"_tag, k), kWidgetPush, x, y, Id("bsb_"),
                                         {Id("bs0_"), Id("bs1_"), Id("bs2_"), Id("bs0_")});
        slot.hoverEffect = "移入"_tag;
        slot.clickEffect = "按下"_tag;
        slot.range = 2;  // value 1 while the slot holds an item
        menu.widgets.push_back(slot);
        // The text is centred on x + 59, half of the slot's 118 pixels, and stays hidden at first,
        // as an empty slot has no name to show.
        AddLabel(menu, NumberedTag("字00"_tag, k), std::string(kInk) + "~center~" + At(x + 59, y + 6) + "%s", 0);
    }
    AddLabel(menu, "說明"_tag, "~font c002~~frgb 255,230,160~" + At(34, 514) + "%s", 0);
    // The held item's icon: the bag panel centres it on the mouse and writes the name over it.
    Canvas icon(100, 28);
    VerticalGradient(icon, 0, 0, 100, 28, RGBTo565(120, 70, 30), RGBTo565(70, 40, 16));
    Frame(icon, 0, 0, 100, 28, 2, kGold);
    menu.sprites.push_back(icon.ToSprite("道01"_tag));
    return menu;
}

// --- the holdings screen ---------------------------------------------------------------

namespace {

// The right-hand column beside the warrior list: the two halves' tabs, the
// lord's figure (drawn by the screen at its foot point) and the list buttons.
constexpr int32_t kColumnLeft = 628, kColumnWidth = 166;

std::string Centred(int32_t x, int32_t y, std::string_view utf8)
{
    return std::string(kInk) + "~center~" + At(x, y) + B5(utf8);
}

// The caption is a label with its own id, "cH0_" for prefix 'H' and index 0, apart from the
// button's tag. Like Button, it needs an index of one digit.
void AddCaptionedButton(MenuFileData& menu, Tag name, std::string_view utf8, int32_t x, int32_t y, char prefix,
                        int32_t index, int32_t w = 76, int32_t h = 28)
{
    menu.widgets.push_back(Button(menu, name, x, y, w, h, prefix, index));
    AddLabel(menu, MakeTag('c', uint8_t(prefix), uint8_t('0' + index), '_'), Centred(x + w / 2, y + 6, utf8));
}

}  // namespace

MenuFileData HoldingsLordPanel()
{
    MenuFileData menu;
    Canvas back(800, 600);
    VerticalGradient(back, 0, 0, 800, 600, RGBTo565(44, 30, 18), RGBTo565(18, 12, 8));
    Frame(back, kColumnLeft, 4, kColumnLeft + kColumnWidth, 240, 3, kPanelEdge);
    // The figure's frame: the screen stands the lord's piece on its floor.
    VerticalGradient(back, kColumnLeft + 8, 44, kColumnLeft + kColumnWidth - 8, 152, RGBTo565(96, 80, 60),
                     RGBTo565(52, 42, 30));
    Frame(back, kColumnLeft + 8, 44, kColumnLeft + kColumnWidth - 8, 152, 2, kGold);
    menu.sprites.push_back(back.ToSprite(Id("h000")));
    menu.backgroundId = Id("h000");
    // The first two widgets: the figure stands over them.
    AddCaptionedButton(menu, "城池"_tag, "城池", kColumnLeft + 6, 10, 'H', 0);
    AddCaptionedButton(menu, "武將"_tag, "武將", kColumnLeft + 84, 10, 'H', 1);
    static constexpr Tag kLists[4] = {"道具"_tag, "卡片"_tag, "許可"_tag, "解聘"_tag};
    static constexpr const char* kCaptions[4] = {"道具", "卡片", "許可", "解聘"};
    // The four buttons form a grid of two by two: i = 3 gives x 712, y 198. Their indices start at
    // 2 because the tabs above already own the ids for 0 and 1.
    for (int32_t i = 0; i < 4; ++i)
        AddCaptionedButton(menu, kLists[i], kCaptions[i], kColumnLeft + 6 + 78 * (i % 2), 164 + 34 * (i / 2), 'H',
                           2 + i);
    return menu;
}

MenuFileData HoldingsTotalsScreen()
{
    MenuFileData menu;
    menu.sprites.push_back(Panel(kColumnWidth, 150).ToSprite(Id("t000"), kColumnLeft, 244));
    menu.backgroundId = Id("t000");
    static constexpr Tag kTotals[8] = {"銀兩"_tag, "兵力"_tag, "糧草"_tag, "城收"_tag,
                                       "城兵"_tag, "主收"_tag, "錢莊"_tag, "行票"_tag};
    static constexpr const char* kWords[8] = {"銀兩", "兵力", "糧草", "城收", "城兵", "主收", "錢莊", "行票"};
    for (int32_t i = 0; i < 8; ++i)
        AddLabel(menu, kTotals[i], std::string(kInk) + At(kColumnLeft + 12, 252 + 17 * i) + B5(kWords[i]) + " %d");
    return menu;
}

MenuFileData DismissalOverlay()
{
    MenuFileData menu;
    // Takes the same place and size as the item bag's panel, below the list, which leaves the
    // warriors' rows free to be clicked.
    menu.sprites.push_back(Panel(760, 112).ToSprite(Id("d000"), 20, 438));
    menu.backgroundId = Id("d000");
    AddLabel(menu, Id("dis_"), std::string(kHeaderInk) + "~center~" + At(400, 470) + B5("解聘武將"));
    AddLabel(menu, Id("dit_"), Centred(400, 500, "點選上方名單中的武將，確認後即解聘離隊"));
    return menu;
}

// --- the value rankings --------------------------------------------------------------------

MenuFileData ValueMainScreen()
{
    // The copy already holds the panel, scroll bar, portrait frame and player tabs; the steps
    // below change it by tag, so those tags have to match the frame's.
    MenuFileData menu = WarriorInfoFrameScreen();
    // The frame's page tabs become the rankings' three, its lord tabs the player tabs.
    static constexpr Tag kWarriorTabs[4] = {"基本"_tag, "屬性"_tag, "經驗"_tag, "陣型"_tag};
    std::erase_if(menu.widgets, [](const MenuWidget& w) {
        return w.name == kWarriorTabs[3] || w.name == "總經"_tag;
    });
    // Renaming in place keeps each tab's position and pictures, so the second and third tabs still
    // stand under the second and third captions.
    for (MenuWidget& w : menu.widgets) {
        if (w.name == kWarriorTabs[1])
            w.name = "價值"_tag;
        else if (w.name == kWarriorTabs[2])
            w.name = "商店"_tag;
    }
    // The old caption line has to go before the new one is added under the same id, or the menu
    // would hold two.
    std::erase_if(menu.labels, [](const MenuLabelRecord& l) { return l.id == Id("tab_") || l.id == "總經"_tag; });
    std::string captions = std::string(kInk) + At(52, 53);
    for (const char* word : {"基本", "價值", "商店"})
        captions += B5(word) + "      ";
    AddLabel(menu, Id("tab_"), captions);
    // The highlight of the chosen player: a gold frame round his tab.
    static constexpr Tag kStrips[4] = {"ta00"_tag, "tb00"_tag, "tc00"_tag, "td00"_tag};
    static constexpr Tag kLights[4] = {"a城0"_tag, "b城0"_tag, "c城0"_tag, "d城0"_tag};
    // The pictures are kept and merely get the ids of the rankings' highlight: "ta00" becomes
    // "a城0", and so on for the other three.
    for (Sprite& sprite : menu.sprites)
        for (int32_t i = 0; i < 4; ++i)
            if (sprite.id == kStrips[i])
                sprite.id = kLights[i];
    return menu;
}

namespace {

// A rankings page: sort headers of `widths` bytes over their captions, and
// the six rows' labels, hidden until the screen fills them.
MenuFileData ValuePage(std::initializer_list<int32_t> widths, std::string_view captionFormat,
                       std::initializer_list<const char*> captions, std::string_view rowFormat)
{
    MenuFileData menu;
    // The header widgets and the row labels below both use 項 numbers; they do not collide here
    // because widgets and labels are kept in separate lists.
    AddHeaders(menu, widths);
    AddLabel(menu, Id("hdr_"), Caption(captionFormat, captions));
    for (int32_t k = 0; k < 6; ++k)
        AddLabel(menu, NumberedTag("項00"_tag, k),
                 std::string(kInk) + At(kTextLeft, RowY(k) + 10) + std::string(rowFormat), 0);
    return menu;
}

}  // namespace

MenuFileData ValueBasicPage()
{
    // Caption and row formats differ for the level: "%-5s" heads "%3d" and two spaces, both 5
    // bytes, so the names after it stay in line. The whole row takes 60 bytes, or 480 pixels.
    return ValuePage({8, 5, 7, 7, 7, 7, 7, 6, 6}, "%-8s%-5s%-7s%-7s%-7s%7s%7s%6s%6s",
                     {"城池", "等級", "太守", "副將", "副將", "人口", "金庫", "兵力", "糧草"},
                     "%-8s%3d  %-7s%-7s%-7s%7d%7d%6d%6d");
}

MenuFileData ValueValuesPage()
{
    // Six widths stand against eight captions, so the last two columns have a heading but no
    // header to click.
    return ValuePage({8, 5, 5, 5, 5, 8}, "%-8s%5s%5s%5s%5s%8s%6s%6s",
                     {"城池", "軍事", "政治", "商業", "觀光", "收入", "兵源", "糧產"}, "%-8s%5d%5d%5d%5d%8d%6d%6d");
}

MenuFileData ValueShopPage()
{
    return ValuePage({12, 8, 5, 8, 7, 7, 8}, "%-12s%-8s%-5s%-8s%7s%7s%8s",
                     {"種類", "所屬", "等級", "店長", "過路", "收入", "價格"}, "%-12s%-8s%3d  %-8s%7d%7d%8d");
}

bool WriteSampleWarriorScreens(const std::filesystem::path& root)
{
    bool ok = WriteSampleFile(root, "menu\\m140\\m140.menu", MenuFileBytes(WarriorInfoFrameScreen()));
    // The write stands before `&& ok` so that it runs even after an earlier failure; the other
    // order would skip every file after the first one that failed. The result is true when all the
    // writes succeeded.
    ok = WriteSampleFile(root, "menu\\m140\\m141.menu", MenuFileBytes(WarriorInfoBasicPage())) && ok;
    ok = WriteSampleFile(root, "menu\\m140\\m142.menu", MenuFileBytes(WarriorInfoOtherPages())) && ok;
    ok = WriteSampleFile(root, "menu\\m50a.menu", MenuFileBytes(ItemBagScreen())) && ok;
    ok = WriteSampleFile(root, "menu\\m130.menu", MenuFileBytes(HoldingsLordPanel())) && ok;
    ok = WriteSampleFile(root, "menu\\m131.menu", MenuFileBytes(HoldingsTotalsScreen())) && ok;
    ok = WriteSampleFile(root, "menu\\m50g.menu", MenuFileBytes(DismissalOverlay())) && ok;
    ok = WriteSampleFile(root, "menu\\m150\\m150.menu", MenuFileBytes(ValueMainScreen())) && ok;
    ok = WriteSampleFile(root, "menu\\m150\\m151.menu", MenuFileBytes(ValueBasicPage())) && ok;
    ok = WriteSampleFile(root, "menu\\m150\\m152.menu", MenuFileBytes(ValueValuesPage())) && ok;
    ok = WriteSampleFile(root, "menu\\m150\\m153.menu", MenuFileBytes(ValueShopPage())) && ok;
    return ok;
}

}  // namespace content
