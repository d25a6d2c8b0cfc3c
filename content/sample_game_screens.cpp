#include "content/sample_game_screens.h"

#include "content/raster_paint.h"
#include "content/sample_widgets.h"

namespace content {

namespace {

constexpr Tag kPanel = "面板"_tag;
constexpr std::string_view kTextStyle = "~font c002~~frgb 60,34,14~";

// A label whose pen stands at (x, y): the anchor picture "an<index>0" carries the point.
void AddLabel(MenuFileData& menu, Tag id, int32_t index, int32_t x, int32_t y, int32_t visible,
              std::string_view utf8Format)
{
    AddAnchoredLabel(menu, id, IndexedId('a', index, 'n', 0), x, y, visible, kTextStyle, utf8Format);
}

// The notice of a place's events. Work: "打00" while a warrior is chosen,
// "打01" with the result (name, wage, attribute 1, gain 1, attribute 2, gain
// 2: the second attribute is trained down, so its gain shows with its sign,
// as a loss). Treasures: "寶銀", "寶糧", "寶名", "寶卡", "寶箱" (one value each), "寶gm"
// (no free card slot), "寶dm" (no free bag slot). "離開": an unpaid warrior
// leaves (warrior, lord).
bool WriteWorkNotice(const std::filesystem::path& root)
{
    MenuFileData menu = MenuOnBackground(PaperSheet(kPanel, 220, 220, 360, 150));
    AddLabel(menu, "打00"_tag, 0, 250, 280, 0, "選一位武將前去打工……");
    AddLabel(menu, "打01"_tag, 1, 250, 250, 0, "%s 打工歸來，賺得銀兩 %d。\r\n%s經驗 %+d\r\n%s經驗 %+d");
    AddLabel(menu, "收費"_tag, 2, 250, 280, 0, "計謀生效：店主反付過路費 %d 兩！");
    const struct {
        Tag id;
        std::string_view text;
    } notices[] = {
        {"寶銀"_tag, "拾得寶物！\r\n銀兩增加 %d。"},
        {"寶糧"_tag, "拾得寶物！\r\n糧草增加 %d。"},
        {"寶名"_tag, "拾得寶物！\r\n名望再增加 %d。"},
        {"寶卡"_tag, "拾得寶物！\r\n得到報數卡「%s」。"},
        {"寶箱"_tag, "拾得寶箱！\r\n得到「%s」。"},
        {"寶gm"_tag, "拾得報數卡，\r\n可惜手上已無空位。"},
        {"寶dm"_tag, "拾得寶箱，\r\n可惜行囊已滿。"},
        {"離開"_tag, "庫銀不足，無法支付俸祿，\r\n%s 離開了 %s。"},
        // The appointment screen's boxes: done, not enough fame, title at its limit.
        {"封官"_tag, "%s 受封為「%s」！"},
        {"封名"_tag, "%s 的名望不足，無法封官。"},
        {"封等"_tag, "%s 的官位已無法再升。"},
    };
    int32_t index = 2;
    for (const auto& notice : notices)
        AddLabel(menu, notice.id, index++, 250, 260, 0, notice.text);
    // The toll's result boxes.
    AddLabel(menu, "收費"_tag, index++, 250, 270, 0, "計謀生效：城主反付過路費 %d 兩！");
    AddLabel(menu, "失敗"_tag, index++, 250, 270, 0, "%s 攻城失敗，賠付 %d 兩。");
    AddLabel(menu, "平手"_tag, index++, 250, 270, 0, "%s 與守軍不分勝負，付過路費 %d 兩。");
    AddLabel(menu, "獲勝"_tag, index++, 250, 270, 0, "%s 攻下城池！守軍退出 %d 路。");
    return WriteMenu(root, "menu\\m1b0.menu", menu);
}

// A button of the yes/no box that its question enables: disabled, and then
// neither drawn nor hit (a poll keeps a disabled widget as it is).
MenuWidget HiddenUntilAsked(MenuWidget widget)
{
    widget.state = kWidgetDisabled;
    widget.stateSprites[3] = 0;
    return widget;
}

// The yes/no box: the counter question "反轉" (acting lord, card name), the
// dismissal "解聘" (warrior's name), "是00", "否00".
bool WriteCounterBox(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu = MenuOnBackground(PaperSheet(kPanel, 200, 200, 400, 220));
    // Hidden until the question is asked: the box also asks about dismissals.
    AddLabel(menu, "反轉"_tag, 0, 230, 230, 0, "%s 對你使用了「%s」！\r\n要用反制計謀回應嗎？");
    AddLabel(menu, "解聘"_tag, 1, 230, 230, 0, "要解聘 %s 嗎？");
    constexpr Tag kButtonBase = "qbtn"_tag;
    constexpr int32_t kWidth = 120, kHeight = 36;
    menu.sprites.push_back(SolidBlock(kWidth, kHeight).ToSprite(kButtonBase));
    const struct {
        Tag name;
        std::string_view caption;
    } buttons[] = {{"是00"_tag, "是"}, {"否00"_tag, "否"}};
    for (int32_t i = 0; i < 2; ++i) {
        AddButtonPictures(menu.sprites, font, 'q', i, kWidth, kHeight, buttons[i].caption, 24);
        menu.widgets.push_back(HiddenUntilAsked(PushButton(buttons[i].name, 250 + 180 * i, 310, kButtonBase, 'q', i)));
    }
    // The owner's answer to an attack on his city.
    AddLabel(menu, "作戰"_tag, 1, 230, 230, 0, "%s 遭到攻擊！\r\n迎擊，還是棄城？");
    const struct {
        Tag name;
        std::string_view caption;
    } defence[] = {{"迎擊"_tag, "迎擊"}, {"棄城"_tag, "棄城"}};
    for (int32_t i = 0; i < 2; ++i) {
        AddButtonPictures(menu.sprites, font, 'q', 2 + i, kWidth, kHeight, defence[i].caption, 24);
        menu.widgets.push_back(HiddenUntilAsked(PushButton(defence[i].name, 250 + 180 * i, 362, kButtonBase, 'q', 2 + i)));
    }
    return WriteMenu(root, "menu\\m1ba.menu", menu);
}

}  // namespace

bool WriteSampleGameScreens(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteWorkNotice(root);
    ok = WriteCounterBox(root, font) && ok;
    return ok;
}

}  // namespace content
