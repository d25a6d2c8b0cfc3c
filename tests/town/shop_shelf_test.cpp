// The shelf every shop draws: rows taken by stock chance, then price order.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/item_record.h"
#include "screens/town/shop_shelf.h"

namespace {

// Checks the shop shelf draw against small hand-made catalogues, and the mapping from widget tags
// to slot numbers. Row builds a catalogue entry with just a name, price and stock chance, and
// DrawShelf fills the shelf from such entries using the shared generator. The tests therefore seed
// that generator or reset its draw count before the call, then compare slots and draws.
CItemRecord Row(const char* name, int32_t price, int32_t chance)
{
    CItemRecord row;
    row.m_name = name;
    row.m_price = price;
    row.m_chance = chance;
    return row;
}

TEST(ShopShelf, OneRowOfFullChanceFillsEverySlot)
{
    const std::vector<CItemRecord> catalogue = {Row("a", 90, 100)};
    std::array<CItemRecord, kShelfSlots> shelf;
    GameSrand(7);
    g_random.ResetDrawCount();
    DrawShelf<CItemRecord>(shelf, catalogue);
    for (const CItemRecord& slot : shelf) {
        EXPECT_EQ(slot.m_present, 1);
        EXPECT_EQ(slot.m_name, "a");
    }
    EXPECT_EQ(g_random.Draws(), 2u * kShelfSlots);  // a row and a per cent for each slot
}

TEST(ShopShelf, NoRowInStockLeavesTheShelfEmptyWithoutDrawing)
{
    for (const std::vector<CItemRecord>& catalogue :
         {std::vector<CItemRecord>{}, std::vector<CItemRecord>{Row("a", 90, 0), Row("b", 10, -5)}}) {
        std::array<CItemRecord, kShelfSlots> shelf;
        // A leftover item in one slot shows that the draw clears old contents even when it places
        // nothing.
        shelf[3].m_present = 1;
        g_random.ResetDrawCount();
        DrawShelf<CItemRecord>(shelf, catalogue);
        for (const CItemRecord& slot : shelf)
            EXPECT_EQ(slot.m_present, 0);
        EXPECT_EQ(g_random.Draws(), 0u);
    }
}

TEST(ShopShelf, DearestFirstEqualPricesInDrawOrder)
{
    // Full chance on each row means no pick is refused, so the replay below stays in step at two
    // values per slot.
    const std::vector<CItemRecord> catalogue = {Row("x", 50, 100), Row("y", 50, 100), Row("z", 70, 100)};
    std::array<CItemRecord, kShelfSlots> shelf;
    GameSrand(123);
    // The rows the generator picks, replayed: the row draw is every other value.
    CGameRandom replay;
    replay.Seed(123);
    std::vector<std::string> drawn;
    for (int32_t i = 0; i < kShelfSlots; ++i) {
        drawn.push_back(catalogue[size_t(replay.Next() % 3)].m_name);
        // Skips the per cent value, which cannot refuse a row of chance 100.
        replay.Next();
    }
    DrawShelf<CItemRecord>(shelf, catalogue);
    // Builds the stable order: z at 70 comes first, then x and y, tied at 50, as drawn. Draws x,
    // z, y, z give z, z, x, y.
    std::vector<std::string> expected;
    for (const std::string& name : drawn)
        if (name == "z")
            expected.push_back(name);
    for (const std::string& name : drawn)
        if (name != "z")
            expected.push_back(name);
    std::vector<std::string> got;
    for (const CItemRecord& slot : shelf)
        got.push_back(slot.m_name);
    EXPECT_EQ(got, expected);
}

TEST(ShopShelf, SlotOfWidget)
{
    EXPECT_EQ(ShelfSlotOfWidget("位00"_tag), 0);
    EXPECT_EQ(ShelfSlotOfWidget("位07"_tag), 7);
    // One past the last slot gives -1, as do a non-digit and a zero tag.
    EXPECT_EQ(ShelfSlotOfWidget("位08"_tag), -1);
    EXPECT_EQ(ShelfSlotOfWidget("位0x"_tag), -1);
    EXPECT_EQ(ShelfSlotOfWidget(0), -1);
}

}  // namespace
