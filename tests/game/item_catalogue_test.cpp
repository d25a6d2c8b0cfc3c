// The goods shops' item scripts: rows as written, complete rows only.
#include <gtest/gtest.h>

#include "content/game_tables_writer.h"
#include "game/item_catalogue.h"

namespace {

// Two rows are sent through the writer and read back. Input without rows gives an empty list, not
// an error.
TEST(ItemCatalogue, ReadsTheRowsWrittenAndKeepsOnlyCompleteOnes)
{
    std::vector<CItemRecord> rows(2);
    for (int32_t i = 0; i < 2; ++i) {
        rows[size_t(i)].m_number = i;
        rows[size_t(i)].m_id = "I000"_tag + uint32_t(i);
        rows[size_t(i)].m_name = "n" + std::to_string(i);
        rows[size_t(i)].m_kind = "k";
        // Wear and price differ between the rows, so a value read from the wrong row is noticed.
        rows[size_t(i)].m_maxWear = 40 + i;
        rows[size_t(i)].m_price = 90 + i;
        rows[size_t(i)].m_attribute = "武增"_tag;
        rows[size_t(i)].m_value = 3;
        rows[size_t(i)].m_text = "%d";
        rows[size_t(i)].m_chance = 50;
    }
    std::vector<uint8_t> script = content::ItemCatalogueScript(rows);
    const std::vector<CItemRecord> read = ReadItemCatalogue(script);
    // Asserted, since the loop indexes both rows.
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].m_id, rows[i].m_id);
        EXPECT_EQ(read[i].m_name, rows[i].m_name);
        EXPECT_EQ(read[i].m_maxWear, rows[i].m_maxWear);
        EXPECT_EQ(read[i].m_wear, rows[i].m_maxWear) << "one cell fills both durabilities";
        EXPECT_EQ(read[i].m_price, rows[i].m_price);
        EXPECT_EQ(read[i].m_attribute, rows[i].m_attribute);
        EXPECT_EQ(read[i].m_chance, 50);
        // The writer is given no value for this field; a record just read starts with 0.
        EXPECT_EQ(read[i].m_present, 0);
    }
    // Cut inside the second row: the first stays.
    script.resize(script.size() - 8);
    // The last 8 bytes are gone, so the second row lacks its end and is dropped whole, not
    // returned half filled.
    EXPECT_EQ(ReadItemCatalogue(script).size(), 1u);
    EXPECT_TRUE(ReadItemCatalogue({}).empty());
    EXPECT_TRUE(LoadItemCatalogue("data\\item\\none.csc").empty());
}

}  // namespace
