/*
 * Writes the sample content tables into a temporary directory, loads them through a new CGame and
 * checks the loaded records. The loaders take no path and return nothing that is checked, so the
 * files must be written first and a bad load shows only in the values read afterwards. Those
 * values sit in two places: members of the game object, and globals such as g_warriors,
 * g_storeTable and g_levelTable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <set>
#include <string>

#include "content/sample_game_tables.h"
#include "game/game.h"
#include "game/lord_codes.h"
#include "tests/support/temp_dir.h"

namespace {

// A readable Big5 name: not empty, and no character the conversion lost.
void ExpectReadable(const std::string& name)
{
    EXPECT_FALSE(name.empty());
    // A plain byte search is enough, because the second byte of a Big5 character starts at 0x40
    // and '?' is 0x3F, so half a character cannot match.
    EXPECT_EQ(name.find('?'), std::string::npos) << name;
}

}  // namespace

TEST(SampleTables, LoadWhole)
{
    TempDataDir dir;
    ASSERT_TRUE(content::WriteSampleGameTables(dir.Path()));
    auto game = std::make_unique<CGame>();
    game->LoadWeaponTable();
    game->LoadGoodsTables();
    game->LoadCardTable();
    game->LoadPillTable();
    game->LoadStockTrendTable();
    game->LoadWarriorTable();
    game->LoadTitleTable();
    game->LoadFamousTable();
    game->LoadStoreTable();
    game->LoadExpTiredTable();
    game->LoadLevelTable();

    EXPECT_EQ(game->m_weapons[0].m_name, std::string("木劍"_b5));
    EXPECT_EQ(game->m_weaponsMore[0].m_kind, std::string("弓箭"_b5));
    EXPECT_EQ(game->m_weaponsMore[29].m_number, 29);
    // The lists are held by pointer so that the loop can tell by address which one it is in.
    for (const auto* catalogue : {&game->m_weapons, &game->m_goods, &game->m_works}) {
        for (const CItemRecord& item : *catalogue) {
            ExpectReadable(item.m_name);
            // Armour ("裝備") never wears out.
            if (catalogue == &game->m_goods)
                EXPECT_EQ(item.m_maxWear, -1);
            else
                EXPECT_GT(item.m_maxWear, 0);
            // New items start unworn. For goods this means both values are -1.
            EXPECT_EQ(item.m_wear, item.m_maxWear);
            EXPECT_GT(item.m_value, 0);
        }
    }
    for (const CItemRecord& pill : game->m_pills) {
        ExpectReadable(pill.m_name);
        EXPECT_TRUE(pill.m_attribute == "生命"_tag || pill.m_attribute == "疲勞"_tag);
    }
    for (int32_t n = 0; n < kGoldCardCount; ++n) {
        EXPECT_EQ(game->m_cards[n].m_number, n);
        EXPECT_EQ(game->m_cards[n].m_kind, std::string(kCardGold));
        ExpectReadable(game->m_cards[n].m_name);
    }
    for (int32_t n = 0; n < kStratagemCardCount; ++n) {
        EXPECT_EQ(game->m_stratagemCards[n].m_number, n);
        EXPECT_EQ(game->m_stratagemCards[n].m_kind, std::string(kCardStratagem));
    }
    EXPECT_EQ(game->m_stratagemCards[28].m_name, std::string("反轉"_b5));
    EXPECT_EQ(game->m_stratagemCards[29].m_name, std::string("反制"_b5));

    // Sets drop duplicates, so a final size equal to kWarriorCount proves that no two warriors
    // share a name or a portrait.
    std::set<std::string> names;
    std::set<Tag> portraits;
    for (int32_t id = 0; id < kWarriorCount; ++id) {
        const CWarrior& w = g_warriors[id];
        EXPECT_EQ(w.m_nId, id);
        EXPECT_EQ(w.m_nOwner, -1);
        ExpectReadable(w.m_strName);
        names.insert(w.m_strName);
        portraits.insert(w.m_portrait);
        if (id < kLordCount) {
            // Lords take the first warrior ids, and the code table must agree with them in both
            // directions: id to code through the name's bytes, and code back to id.
            EXPECT_EQ(TagFromBytes(w.m_strName), kLordCodes[id]);
            EXPECT_EQ(LordIdFromCode(w.m_originLord), id);
        }
    }
    EXPECT_EQ(names.size(), size_t(kWarriorCount));
    EXPECT_EQ(portraits.size(), size_t(kWarriorCount));

    for (const CTitleEntry& title : game->m_titles)
        ExpectReadable(title.m_strName);
    std::set<Tag> kinds;
    for (const StoreRecord& store : g_storeTable) {
        kinds.insert(store.m_buildingKind);
        EXPECT_GE(store.m_nCategory, 0);
        EXPECT_LE(store.m_nCategory, 3);
    }
    // One distinct kind per row, so no building kind is listed twice.
    EXPECT_EQ(kinds.size(), size_t(kStoreRows));
    EXPECT_TRUE(kinds.count("賭場"_tag));
    EXPECT_EQ(g_levelTable[8].m_nExpNeeded, 999);
    EXPECT_EQ(game->m_expTired[7][3], -4);
    EXPECT_EQ(game->m_famous[9][1], -1);
    // The entries of a row must total exactly 100, so changing one means balancing it with
    // another.
    for (const auto& row : g_stockTrendTable)
        EXPECT_EQ(std::accumulate(std::begin(row), std::end(row), 0), 100);
}
