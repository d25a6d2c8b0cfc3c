// The shops' item-script reader: the ten cells of a row, the durability cell
// by script kind, and a damaged script keeping the complete rows before the
// damage.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/script_writer.h"
#include "platform/platform.h"
#include "game/item_catalogue.h"
#include "tests/support/temp_dir.h"

namespace {

void Row(content::ScriptWriter& out, int32_t number, int32_t price)
{
    out.Int(number);
    out.TagCell("sv01"_tag);
    out.Text("name");
    out.Text("kind");
    out.Int(40);
    out.Int(price);
    out.TagCell("疲勞"_tag);
    out.Int(-20);
    out.Text("text %d");
    out.Int(70);
}

}  // namespace

TEST(ItemCatalogue, ReadsCompleteRowsUntilTheFirstCellOutOfPlace)
{
    TempDataDir dir;
    std::filesystem::create_directories("data/item");
    content::ScriptWriter out;
    Row(out, 0, 10);
    Row(out, 1, 20);
    out.Int(2);
    out.Text("not an item code");  // the third row breaks off at its second cell
    ASSERT_TRUE(plat::WriteFileReplace("data\\item\\i_hotel.csc", out.Finish()));

    const std::vector<CItemRecord> services = LoadItemCatalogue("data\\item\\i_hotel.csc", DurabilityCell::MaximumOnly);
    ASSERT_EQ(services.size(), 2u);
    const CItemRecord& row = services[1];
    EXPECT_EQ(row.m_number, 1);
    EXPECT_EQ(row.m_id, "sv01"_tag);
    EXPECT_EQ(row.m_name, "name");
    EXPECT_EQ(row.m_kind, "kind");
    EXPECT_EQ(row.m_maxWear, 40);
    EXPECT_EQ(row.m_wear, 0);
    EXPECT_EQ(row.m_price, 20);
    EXPECT_EQ(row.m_attribute, "疲勞"_tag);
    EXPECT_EQ(row.m_value, -20);
    EXPECT_EQ(row.m_text, "text %d");
    EXPECT_EQ(row.m_chance, 70);
    EXPECT_EQ(LoadItemCatalogue("data\\item\\i_hotel.csc", DurabilityCell::MaximumAndCurrent)[0].m_wear, 40);

    EXPECT_TRUE(LoadItemCatalogue("data\\item\\none.csc", DurabilityCell::MaximumOnly).empty());
    // A script cut inside a cell keeps the rows before it.
    content::ScriptWriter whole;
    Row(whole, 0, 10);
    Row(whole, 1, 20);
    std::vector<uint8_t> bytes = whole.Finish();
    bytes.resize(bytes.size() - 3);
    ASSERT_TRUE(plat::WriteFileReplace("data\\item\\i_army.csc", bytes));
    EXPECT_EQ(LoadItemCatalogue("data\\item\\i_army.csc", DurabilityCell::MaximumOnly).size(), 1u);
}
