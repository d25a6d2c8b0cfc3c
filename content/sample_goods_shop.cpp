#include "content/sample_goods_shop.h"

#include <fstream>
#include <string>
#include <vector>

#include "base/big5.h"
#include "content/game_tables_writer.h"
#include "content/raster_paint.h"
#include "content/sample_files.h"
#include "content/sample_widgets.h"
#include "game/item_record.h"

namespace content {

namespace {

constexpr std::string_view kStyle = "~font c002~~frgb 60,34,14~";
constexpr int32_t kListLeft = 540, kListTop = 250, kListWidth = 250, kRowHeight = 36;

bool WriteShelfList(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu = MenuOnBackground(PaperSheet("面板"_tag, kListLeft, kListTop, kListWidth, 8 * kRowHeight + 40));
    std::string rows;
    for (int32_t i = 0; i < 8; ++i) {
        // Value 1 while the slot holds an item.
        AddCaptionedButton(menu, font, NumberedTag("位00"_tag, i), IndexedId('s', i, 'b', 0), 's', i, kListLeft + 5,
                           kListTop + 5 + i * kRowHeight, 30, kRowHeight - 4, "取", 16)
            .range = 2;
        rows += "%s　%s兩\r\n%s\r\n";
    }
    AddAnchoredLabel(menu, "項目"_tag, "la00"_tag, kListLeft + 40, kListTop + 8, 1, kStyle, rows);
    AddAnchoredLabel(menu, "銀兩"_tag, "la01"_tag, kListLeft + 10, kListTop + 8 * kRowHeight + 15, 1, kStyle,
                     "銀兩 %d");
    menu.sprites.push_back(SolidBlock(24, 24).ToSprite("道01"_tag, 0, 0));
    return WriteMenu(root, "menu\\m50b.menu", menu);
}

// The three messages of each shop kind: arriving, leaving, and one spare.
constexpr std::pair<std::string_view, std::string_view> kMessages[] = {
    {"武", "兵器"}, {"雜", "雜貨"}, {"工", "工藝"}, {"鐵", "修理"}, {"藥", "藥材"}, {"軍", "兵書"},
    {"回", "醫治"}, {"客", "住宿"}, {"校", "操練"}, {"學", "讀書"}, {"酒", "好酒"},
};

bool WriteMessageBox(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu;
    AddCaptionedButton(menu, font, "其他"_tag, "ot0B"_tag, 'o', 0, 0, 0, 300, 100, "", 16);
    AddCaptionedButton(menu, font, "其ok"_tag, "ot1B"_tag, 'o', 1, 60, 65, 80, 26, "確定", 16).state = kWidgetDisabled;
    AddCaptionedButton(menu, font, "其no"_tag, "ot2B"_tag, 'o', 2, 160, 65, 80, 26, "取消", 16).state = kWidgetDisabled;
    int32_t anchor = 0;
    for (const auto& [prefix, goods] : kMessages) {
        const std::string first = big5::FromUtf8(std::string(prefix));
        const Tag base = MakeTag(uint8_t(first[0]), uint8_t(first[1]), '0', '0');
        const std::string texts[3] = {"歡迎光臨，本店" + std::string(goods) + "齊全。", "謝謝光臨，慢走。",
                                      "銀兩 %d，還差 %d。"};
        for (int32_t i = 0; i < 3; ++i, ++anchor)
            AddAnchoredLabel(menu, NumberedTag(base, i),
                             MakeTag('m', 'b', uint8_t('0' + anchor / 10), uint8_t('0' + anchor % 10)), 15, 20, 0,
                             kStyle, texts[i]);
    }
    return WriteMenu(root, "menu\\m40\\m40J.menu", menu);
}

// The smith's repairs: amounts of durability back, at a price.
std::vector<CItemRecord> Repairs()
{
    struct Row {
        const char* name;
        int32_t price, amount, chance;
    } rows[] = {{"小修", 30, 20, 60}, {"大修", 80, 60, 40}, {"翻新", 150, 100, 20}};
    std::vector<CItemRecord> items;
    int32_t number = 0;
    for (const Row& row : rows) {
        CItemRecord item;
        item.m_number = number++;
        item.m_id = MakeTag('r', 'p', '0', uint8_t('0' + item.m_number));
        item.m_name = big5::FromUtf8(row.name);
        item.m_kind = big5::FromUtf8("鐵匠");
        item.m_price = row.price;
        item.m_value = row.amount;
        item.m_text = big5::FromUtf8("修回耐久 " + std::to_string(row.amount) + "||價 %d 兩");
        item.m_chance = row.chance;
        items.push_back(item);
    }
    return items;
}

}  // namespace

bool WriteSampleGoodsShop(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteShelfList(root, font);
    ok = WriteMessageBox(root, font) && ok;
    ok = WriteSampleFile(root, "data\\item\\I_IRON.CSC", ItemCatalogueScript(Repairs())) && ok;
    return ok;
}

}  // namespace content
