// The fight data files: records, their end rules, bounds and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "content/fight_writer.h"
#include "content/script_writer.h"
#include "tests/battle/fight_fixture.h"

using namespace fight_test;
using content::ScriptWriter;

namespace {

class FightData : public FightFixture {};

// Fills the cells with consecutive numbers from `first`, so the expected value of a cell follows
// from its index: with `first` = 1 the last cell holds kGridCells, which shows that a load reached
// the end of the record.
FormationGrid NumberedGrid(Tag id, int32_t first)
{
    FormationGrid grid;
    grid.id = id;
    for (int32_t n = 0; n < kGridCells; ++n)
        grid.cells[n] = first + n;
    return grid;
}

}  // namespace

TEST_F(FightData, SampleTablesLoadAsWritten)
{
    // The loaders return 1 on success and 0 when a file is refused; the tests below rely on both.
    EXPECT_EQ(m_engine.LoadOrders(), 1);
    EXPECT_EQ(m_engine.LoadFormations(), 1);
    EXPECT_EQ(m_engine.LoadFormationGrids("data\\Fight\\array.csc"), 1);
    EXPECT_EQ(m_engine.LoadCardDefs(), 1);
    const auto orders = content::SampleFightOrders();
    for (int32_t k = 0; k < kFightOrders; ++k) {
        EXPECT_EQ(m_engine.m_orders[k].damage, orders[k].damage);
        EXPECT_EQ(m_engine.m_orders[k].defence, orders[k].defence);
        EXPECT_EQ(m_engine.m_orders[k].gauge, orders[k].gauge);
        EXPECT_EQ(m_engine.m_orders[k].further[1], orders[k].further[1]);
    }
    const auto formations = content::SampleFormations();
    EXPECT_EQ(m_engine.m_formations[3].name, formations[3].name);
    EXPECT_EQ(m_engine.m_formations[6].advantage[0], formations[6].advantage[0]);
    ASSERT_EQ(m_engine.m_grids.size(), 7u);
    EXPECT_EQ(m_engine.m_grids[2].id, "ar02"_tag);
    // Every sample grid has its general and numbers soldiers 1..240.
    for (const FormationGrid& grid : m_engine.m_grids) {
        // In a grid the value -1 marks the general's cell, so it can't distort the maximum taken
        // on the next line.
        EXPECT_EQ(std::count(std::begin(grid.cells), std::end(grid.cells), -1), 1);
        EXPECT_EQ(*std::max_element(std::begin(grid.cells), std::end(grid.cells)), content::kSampleGridSoldiers);
    }
    // The card file comes backwards; every slot lands by its number.
    for (int32_t n = 0; n < kBattleCardDefs; ++n)
        EXPECT_EQ(m_engine.m_cardDefs[n].kind, MakeTag('g', 'c', uint8_t('0' + n / 10), uint8_t('0' + n % 10)));
    EXPECT_EQ(m_engine.m_cardDefs[20].effect, "變陣"_tag);
    EXPECT_EQ(m_engine.m_cardDefs[20].formationCode, "arr1"_tag);
    // The sign has to survive loading, because GetCardValue rolls a negative base value downwards
    // and a positive one upwards.
    EXPECT_EQ(m_engine.m_cardDefs[3].baseValue, -25);
    // The message is stored as a pattern: its %d is still in place after loading.
    EXPECT_EQ(m_engine.m_cardDefs[3].message, std::string("敵將生命 %d 點"_b5));
    EXPECT_EQ(m_engine.m_cardDefs[0].effectName, "ef00"_tag);
}

TEST_F(FightData, RecordsBeyondTheTablesAreNotRead)
{
    // Eight orders and eight formations: the eighth is left out.
    std::vector<FightOrder> orders(8);
    std::vector<FormationDef> formations(8);
    for (int32_t k = 0; k < 8; ++k) {
        // Each record carries its own index, so 106 and "f6" in slot 6 prove that the first seven
        // records were stored in file order. The surplus eighth doesn't make the load fail.
        orders[size_t(k)].damage = 100 + k;
        formations[size_t(k)].name = "f" + std::to_string(k);
    }
    WriteFile("data\\fight\\fight.csc", content::FightOrdersScript(orders));
    WriteFile("data\\fight\\arrdef.csc", content::FormationsScript(formations));
    EXPECT_EQ(m_engine.LoadOrders(), 1);
    EXPECT_EQ(m_engine.LoadFormations(), 1);
    EXPECT_EQ(m_engine.m_orders[6].damage, 106);
    EXPECT_EQ(m_engine.m_formations[6].name, "f6");

    // Twenty taunt categories: eighteen slots.
    std::vector<TauntCategory> taunts(20);
    for (int32_t k = 0; k < 20; ++k) {
        // The two digits come from k, so k = 17 gives "ta17", the last category that fits, and k =
        // 18 gives "ta18", the first one dropped.
        taunts[size_t(k)].id = MakeTag('t', 'a', uint8_t('0' + k / 10), uint8_t('0' + k % 10));
        taunts[size_t(k)].lines = {"a||b"};
    }
    WriteFile("data\\fight\\fTalk.csc", content::TauntsScript(taunts));
    EXPECT_EQ(m_engine.LoadTaunts(), 1);
    EXPECT_EQ(m_engine.m_taunts[17].id, "ta17"_tag);
    EXPECT_EQ(m_engine.FindTaunt("ta18"_tag), nullptr);
    // A "||" in a taunt line becomes a line break (CR LF) on loading.
    EXPECT_EQ(m_engine.m_taunts[0].lines.at(0), "a\r\nb");
}

TEST_F(FightData, EndRulesOfTheGridAndCardFiles)
{
    // A grid record cut short ends the file: the whole grid before it stays,
    // the short one and anything after are not read.
    ScriptWriter grids;
    for (const FormationGrid& grid : {NumberedGrid("g000"_tag, 1)}) {
        grids.TagCell(grid.id);
        for (int32_t cell : grid.cells)
            grids.Int(cell);
    }
    // This record is one cell short, so the tag of "g002" stands where its last number is due. The
    // load still returns 1, since the file ends early but no cell is damaged.
    grids.TagCell("g001"_tag);
    for (int32_t n = 0; n < kGridCells - 1; ++n)
        grids.Int(7);
    grids.TagCell("g002"_tag);
    for (int32_t n = 0; n < kGridCells; ++n)
        grids.Int(8);
    WriteFile("data\\Fight\\array.csc", grids.Finish());
    EXPECT_EQ(m_engine.LoadFormationGrids("data\\Fight\\array.csc"), 1);
    ASSERT_EQ(m_engine.m_grids.size(), 1u);
    EXPECT_EQ(m_engine.m_grids[0].cells[kGridCells - 1], kGridCells);

    // Card slots: one in range is taken; 35 (or -1) ends the file.
    for (int32_t bad : {35, -1}) {
        // A fresh engine for each bad number, so that slots filled in the first pass can't satisfy
        // the checks of the second.
        CFightEngine engine;
        BattleCardDef def;
        def.kind = "gc07"_tag;
        def.effect = "生命"_tag;
        def.baseValue = 9;
        // The valid slot 8 comes after the bad one: if a bad number were merely skipped, slot 8
        // would be filled, and its kind of 0 shows that reading stopped.
        const std::pair<int32_t, BattleCardDef> slots[] = {{7, def}, {bad, def}, {8, def}};
        WriteFile("data\\fight\\i_card2.csc", content::BattleCardsScript(slots));
        EXPECT_EQ(engine.LoadCardDefs(), 1);
        EXPECT_EQ(engine.m_cardDefs[7].kind, "gc07"_tag);
        EXPECT_EQ(engine.m_cardDefs[7].baseValue, 9);
        EXPECT_EQ(engine.m_cardDefs[8].kind, 0u) << bad;
    }
}

TEST_F(FightData, DamagedFilesAreRefusedAndTheTablesKept)
{
    // These loads must succeed, because the values remembered below are what the tables are
    // compared with after the refused loads. The grids are deliberately not loaded, so their table
    // starts empty.
    ASSERT_EQ(m_engine.LoadOrders(), 1);
    ASSERT_EQ(m_engine.LoadFormations(), 1);
    ASSERT_EQ(m_engine.LoadCardDefs(), 1);
    const int32_t damage = m_engine.m_orders[2].damage;
    const std::string name = m_engine.m_formations[5].name;
    const int32_t base = m_engine.m_cardDefs[9].baseValue;

    struct File {
        const char* path;
        std::function<int32_t()> load;
    };
    const File files[] = {
        {"data\\fight\\fight.csc", [&] { return m_engine.LoadOrders(); }},
        {"data\\fight\\arrdef.csc", [&] { return m_engine.LoadFormations(); }},
        {"data\\fight\\i_card2.csc", [&] { return m_engine.LoadCardDefs(); }},
        {"data\\Fight\\array.csc", [&] { return m_engine.LoadFormationGrids("data\\Fight\\array.csc"); }},
    };
    // Different tables written under each name: a load that wrongly went through
    // would change the table.
    std::vector<FightOrder> orders(7, FightOrder{1, 0, 99, 99, 99, {}});
    std::vector<FormationDef> formations(7, FormationDef{1, "x", {}});
    std::vector<std::pair<int32_t, BattleCardDef>> cards;
    for (int32_t n = 0; n < kBattleCardDefs; ++n)
        cards.push_back({n, BattleCardDef{.baseValue = 77}});
    // Same order as `files`: the loop below uses one index for both, so an entry added to one
    // needs its partner in the other.
    const std::vector<uint8_t> whole[] = {content::FightOrdersScript(orders), content::FormationsScript(formations),
                                          content::BattleCardsScript(cards),
                                          content::FormationGridsScript(std::vector<FormationGrid>(2))};
    for (size_t f = 0; f < std::size(files); ++f) {
        // The end offset past the end of the file, and a last cell cut short.
        std::vector<uint8_t> bytes = whole[f];
        bytes[0] += 10;
        WriteFile(files[f].path, bytes);
        EXPECT_EQ(files[f].load(), 0) << files[f].path;
        for (size_t cut : {1, 3}) {
            // The first four bytes hold the end offset. It is rewritten to the shortened size so
            // that header and file agree and only the incomplete last cell can cause the refusal.
            // Unlike the grid record that lacks a whole cell, this makes the load return 0.
            bytes.assign(whole[f].begin(), whole[f].end() - ptrdiff_t(cut));
            const uint32_t end = uint32_t(bytes.size());
            std::memcpy(bytes.data(), &end, 4);
            WriteFile(files[f].path, bytes);
            EXPECT_EQ(files[f].load(), 0) << files[f].path << " cut " << cut;
        }
    }
    // Loads of damaged files changed nothing; the grids were refused whole.
    EXPECT_EQ(m_engine.m_orders[2].damage, damage);
    EXPECT_EQ(m_engine.m_formations[5].name, name);
    EXPECT_EQ(m_engine.m_cardDefs[9].baseValue, base);
    // The cuts touch only the second grid, so an empty table shows that the intact first grid
    // wasn't kept either.
    EXPECT_TRUE(m_engine.m_grids.empty());

    // A short file, and one that does not exist, are refused too.
    const uint8_t tiny[] = {3, 0};
    WriteFile("data\\fight\\fight.csc", tiny);
    EXPECT_EQ(m_engine.LoadOrders(), 0);
    // The loop above left a damaged file under this name, so it has to be removed to test a
    // missing one.
    std::filesystem::remove(m_dir.Path() / "data" / "fight" / "arrdef.csc");
    EXPECT_EQ(m_engine.LoadFormations(), 0);
    EXPECT_EQ(m_engine.m_formations[5].name, name);
}
