/*
 * Builds the protocol and connection screens from scratch, and adds the multiplayer parts to a
 * lord screen that the caller is assembling. Each writer paints a background canvas, gathers
 * sprites, widgets and labels in one MenuFileData, and hands it to WriteMenu at the end. The entry
 * point loads the font once and lends it to both writers. Widgets find their pictures by tag, so a
 * sprite's tag has to match the one its widget names.
 */
#include "content/sample_net_screens.h"

#include <string>

#include "base/big5.h"
#include "content/raster.h"
#include "content/raster_paint.h"
#include "content/sample_files.h"
#include "content/sample_widgets.h"

namespace content {

namespace {

constexpr uint16_t kWhite = RGBTo565(255, 255, 255);
constexpr uint16_t kGold = RGBTo565(236, 196, 96);

// The frame is drawn after the gradient, which fills the whole canvas and would otherwise paint
// over it.
Canvas Backdrop(int32_t width, int32_t height)
{
    Canvas c(width, height);
    VerticalGradient(c, 0, 0, width, height, RGBTo565(24, 52, 60), RGBTo565(8, 18, 24));
    Frame(c, 0, 0, width, height, 3, kGold);
    return c;
}

// A widget shown only with its protocol's controls: its pictures in states
// 0..2, none when disabled (the state it has at load).
MenuWidget& HiddenUntilShown(MenuWidget& widget)
{
    // Index 3 is the picture of the disabled state: clearing it hides the widget, while pictures
    // 0..2 stay ready for when it is enabled. The same reference comes back, so a call can wrap
    // AddCaptionedButton.
    widget.stateSprites[3] = 0;
    widget.state = kWidgetDisabled;
    return widget;
}

// A text-entry box over a framed white field drawn on the background.
void AddEditBox(MenuFileData& menu, Canvas& background, Tag name, Tag base, int32_t x, int32_t y, int32_t width,
                int32_t height, bool hidden)
{
    // A visible box's frame becomes part of the background, so the background must not be turned
    // into a sprite before this call.
    if (!hidden) {
        // The gold is left as a border two pixels wide: a 300 x 28 box at (250, 90) gets gold from
        // (248, 88) to (552, 120), and the field then covers the middle.
        background.Rect(x - 2, y - 2, x + width + 2, y + height + 2, kGold);
        background.Rect(x, y, x + width, y + height, RGBTo565(250, 246, 232));
    }
    menu.sprites.push_back(SolidBlock(width, height).ToSprite(base));
    MenuWidget box = MakeMenuWidget(name, kWidgetEdit, x, y, base);
    // A COLORREF has blue in the high byte and red in the low one, so 0x0E223C is RGB (60, 34,
    // 14).
    box.editTextColour = 0x0E223C;       // COLORREF of the ink
    // RGB (250, 246, 232), the same colour as the painted field, so no edge shows between the two.
    box.editBackgroundColour = 0xE8F6FA;  // COLORREF of the field
    if (hidden) {
        // The address field: its frame is a picture shown with the TCP/IP controls.
        Canvas field(width + 4, height + 4);
        field.Rect(0, 0, width + 4, height + 4, kGold);
        field.Rect(2, 2, width + 2, height + 2, RGBTo565(250, 246, 232));
        // The tag is fixed, so a menu has room for one hidden box; a second would add another
        // sprite under the same tag.
        const Tag picture = MakeTag('f', 'l', 'd', '0');
        // The picture is four pixels larger each way than the box, and the offset of -2 spreads
        // that evenly around it.
        menu.sprites.push_back(field.ToSprite(picture, -2, -2));
        box.stateSprites = {picture, picture, picture, 0};
        box.state = kWidgetDisabled;
    }
    menu.widgets.push_back(box);
}

bool WriteProtocolScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    Canvas background = Backdrop(800, 600);
    CentredText(background, font, 400, 120, "多人連線", 32, kGold);
    CentredText(background, font, 400, 176, "請選擇連線方式", 24, RGBTo565(230, 230, 210));
    // The canvas is copied into a sprite here, so all background text has to be painted before
    // this line.
    MenuFileData menu = MenuOnBackground(background.ToSprite("m030"_tag));
    AddCaptionedButton(menu, font, "tcp0"_tag, "pba0"_tag, 'p', 0, 300, 240, 200, 48, "TCP/IP", 24);
    AddCaptionedButton(menu, font, "ipx0"_tag, "pba1"_tag, 'p', 1, 300, 310, 200, 48, "IPX", 24);
    AddCaptionedButton(menu, font, "返回"_tag, "kbas"_tag, 'k', 0, 345, 420, 110, 40, "返回", 24);
    return WriteMenu(root, "menu\\m030.menu", menu);
}

// The TCP/IP and IPX controls occupy the same area (both searches stand at (570, 134)) and all
// start disabled. Enable one group at a time, or they overlap.
bool WriteConnectScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    Canvas background = Backdrop(800, 600);
    CentredText(background, font, 400, 24, "多人連線", 32, kGold);
    const uint16_t text = RGBTo565(230, 230, 210);
    CentredText(background, font, 160, 92, "玩家名稱", 24, text);
    CentredText(background, font, 400, 236, "找到的遊戲", 24, text);
    MenuFileData menu;
    // Only the id is set here. The sprite follows at the end, because the name box still has to
    // paint its frame on the canvas.
    menu.backgroundId = "m031"_tag;

    AddEditBox(menu, background, "建ed"_tag, "nbox"_tag, 250, 90, 300, 28, false);

    // The TCP/IP controls: a caption, the address box, the search, this machine's address.
    Canvas tcpCaption(140, 28);
    CentredText(tcpCaption, font, 70, 2, "主機位址", 24, text);
    menu.sprites.push_back(tcpCaption.ToSprite("tcpc"_tag));
    menu.sprites.push_back(SolidBlock(140, 28).ToSprite("cbas"_tag));
    menu.widgets.push_back(MakeMenuWidget("tcp1"_tag, kWidgetPush, 90, 140, "cbas"_tag, {"tcpc"_tag, "tcpc"_tag, "tcpc"_tag}));
    HiddenUntilShown(menu.widgets.back());
    AddEditBox(menu, background, "edit"_tag, "abox"_tag, 250, 140, 300, 28, true);
    HiddenUntilShown(AddCaptionedButton(menu, font, "tcp0"_tag, "sba0"_tag, 's', 0, 570, 134, 110, 40, "搜尋", 24));
    menu.sprites.push_back(SolidBlock(300, 20).ToSprite("tbas"_tag));
    // A widget without pictures: its block gives the address line a rectangle, and the label below
    // carries the same tag and starts hidden.
    menu.widgets.push_back(MakeMenuWidget("tcp2"_tag, kWidgetPush, 250, 176, "tbas"_tag));
    menu.widgets.back().state = kWidgetDisabled;
    AddAnchoredLabel(menu, "tcp2"_tag, "tcpa"_tag, 250, 178, 0, "~font c002~~frgb 200,230,240~", "本機位址：%s");

    // The IPX controls: a caption and the search.
    Canvas ipxCaption(300, 28);
    CentredText(ipxCaption, font, 150, 2, "IPX 區域網路", 24, text);
    menu.sprites.push_back(ipxCaption.ToSprite("ipxc"_tag));
    menu.sprites.push_back(SolidBlock(300, 28).ToSprite("ibas"_tag));
    menu.widgets.push_back(MakeMenuWidget("ipx1"_tag, kWidgetPush, 250, 140, "ibas"_tag, {"ipxc"_tag, "ipxc"_tag, "ipxc"_tag}));
    HiddenUntilShown(menu.widgets.back());
    HiddenUntilShown(AddCaptionedButton(menu, font, "ipx0"_tag, "sba1"_tag, 's', 1, 570, 134, 110, 40, "搜尋", 24));

    // The four session rows: toggles, one on at a time; a found session's
    // name on the row's label.
    menu.sprites.push_back(SolidBlock(440, 34).ToSprite("rbas"_tag));
    Canvas rowOff(440, 34), rowHover(440, 34), rowOn(440, 34);
    VerticalGradient(rowOff, 0, 0, 440, 34, RGBTo565(234, 214, 166), RGBTo565(206, 178, 124));
    Frame(rowOff, 0, 0, 440, 34, 2, RGBTo565(150, 98, 44));
    Frame(rowHover, 0, 0, 440, 34, 2, kWhite);
    VerticalGradient(rowOn, 0, 0, 440, 34, RGBTo565(250, 220, 120), RGBTo565(220, 170, 60));
    Frame(rowOn, 0, 0, 440, 34, 3, RGBTo565(160, 40, 20));
    menu.sprites.push_back(rowOff.ToSprite("row0"_tag));
    menu.sprites.push_back(rowHover.ToSprite("row1"_tag));
    menu.sprites.push_back(rowOn.ToSprite("row2"_tag));
    std::string rules;
    for (int32_t i = 0; i < 4; ++i) {
        const Tag row = NumberedTag("底00"_tag, i);
        // Rows stand at y 276, 320, 364 and 408; each is 34 high, which leaves a gap of 10.
        const int32_t y = 276 + 44 * i;
        menu.widgets.push_back(MakeMenuWidget(row, kWidgetToggle, 180, y, "rbas"_tag,
                                              {"row0"_tag, "row1"_tag, "row2"_tag, "row0"_tag}));
        AddAnchoredLabel(menu, row, MakeTag('r', 'l', 'b', uint8_t('0' + i)), 196, y + 8, 0,
                         "~font c002~~frgb 60,34,14~", "%s");
        // Entry k of row i's block is 1 only for the row itself: row 1 gets 0, 1, 0, 0, so
        // choosing it switches the other three off.
        auto entry = [&](int32_t k) { return ScriptEntry('B', NumberedTag("底00"_tag, k), k == i ? 1 : 0); };
        rules += ScriptBlock(row, {entry(0), entry(1), entry(2), entry(3)});
    }
    // One label entry carries the blocks of all four rows, so it is added after the loop has
    // collected them.
    menu.labels.push_back({1, 0, 1, rules});

    AddCaptionedButton(menu, font, "建立"_tag, "kba0"_tag, 'k', 0, 215, 520, 110, 40, "建立", 24);
    AddCaptionedButton(menu, font, "加入"_tag, "kba1"_tag, 'k', 1, 345, 520, 110, 40, "加入", 24);
    AddCaptionedButton(menu, font, "返回"_tag, "kba2"_tag, 'k', 2, 475, 520, 110, 40, "返回", 24);
    // The canvas is complete only now; the sprite goes to the front of the list, ahead of the
    // pictures gathered earlier.
    menu.sprites.insert(menu.sprites.begin(), background.ToSprite("m031"_tag));
    return WriteMenu(root, "menu\\m031.menu", menu);
}

}  // namespace

// Appends to the menu and writes nothing itself. The array references fix the length at eight, so
// a shorter coordinate table does not compile.
void AddLobbyWidgets(MenuFileData& menu, const UnifontGlyphs& font, const int32_t (&lordX)[8], const int32_t (&lordY)[8])
{
    Canvas title(300, 50);
    VerticalGradient(title, 0, 0, 300, 50, RGBTo565(26, 110, 130), RGBTo565(16, 60, 80));
    Frame(title, 0, 0, 300, 50, 3, kGold);
    CentredText(title, font, 150, 9, "多人連線", 32, kGold);
    menu.sprites.push_back(title.ToSprite("mult"_tag));
    // The base picture "free" is not added here, so the caller's menu has to supply it.
    menu.widgets.push_back(MakeMenuWidget("多人"_tag, kWidgetPush, 100, 20, "free"_tag, {"mult"_tag}));
    menu.widgets.back().state = kWidgetDisabled;
    AddAnchoredLabel(menu, "ip名"_tag, "ipcp"_tag, 20, 540, 0, "~font c002~~frgb 255,240,200~",
                     "點選君主；人人選好後，由主機選定關卡與任務，按確定開始。");

    // A seat: a dark plate below the lord with the holder's name and address.
    Canvas plate(100, 34);
    VerticalGradient(plate, 0, 0, 100, 34, RGBTo565(40, 40, 48), RGBTo565(16, 16, 20));
    Frame(plate, 0, 0, 100, 34, 1, kGold);
    menu.sprites.push_back(plate.ToSprite("seat"_tag));
    menu.sprites.push_back(SolidBlock(100, 34).ToSprite("sbas"_tag));
    for (int32_t d = 0; d < 8; ++d) {
        const Tag seat = NumberedTag("ip00"_tag, d);
        // The plate's place follows from the lord's: a lord at y 100 has his seat at y 274, with
        // the text 4 right of and 2 below its corner.
        const int32_t x = lordX[d], y = lordY[d] + 174;
        menu.widgets.push_back(MakeMenuWidget(seat, kWidgetPush, x, y, "sbas"_tag, {"seat"_tag, "seat"_tag, "seat"_tag}));
        menu.widgets.back().state = kWidgetDisabled;
        AddAnchoredLabel(menu, seat, MakeTag('i', 'p', 'a', uint8_t('0' + d)), x + 4, y + 2, 0,
                         "~font c000~~frgb 255,240,200~~lineh 1~", "%s\r\n%s");
    }
}

// If the font cannot be loaded, neither screen is written and the result is false.
bool WriteSampleNetScreens(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteProtocolScreen(root, font);
    // The call stands before "&& ok" so that this screen is written even when the first one
    // failed.
    ok = WriteConnectScreen(root, font) && ok;
    return ok;
}

}  // namespace content
