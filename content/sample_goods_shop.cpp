/*
 * Turns a fixed table of three repair services into item records and writes them as one catalogue
 * script under the given root.
 */
#include "content/sample_goods_shop.h"

#include <string>
#include <vector>

#include "base/big5.h"
#include "content/game_tables_writer.h"
#include "content/sample_files.h"
#include "game/item_record.h"

namespace content {

namespace {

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
        // The number becomes a single character, giving '0' to '2' for these rows; an eleventh row
        // would run past '9'.
        item.m_id = MakeTag('r', 'p', '0', uint8_t('0' + item.m_number));
        item.m_name = big5::FromUtf8(row.name);
        item.m_kind = big5::FromUtf8("鐵匠");
        item.m_price = row.price;
        item.m_value = row.amount;
        // Only the amount is filled in here, 20 for the first row; the price's %d goes into the
        // record unexpanded.
        item.m_text = big5::FromUtf8("修回耐久 " + std::to_string(row.amount) + "||價 %d 兩");
        item.m_chance = row.chance;
        items.push_back(item);
    }
    return items;
}

}  // namespace

bool WriteSampleGoodsShop(const std::filesystem::path& root)
{
    return WriteSampleFile(root, "data\\item\\I_IRON.CSC", ItemCatalogueScript(Repairs()));
}

}  // namespace content
