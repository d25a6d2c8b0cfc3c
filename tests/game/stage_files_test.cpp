/*
 * Builds small stage files with StageFileWriter, feeds them to the readers of CGame and checks
 * what lands in the game, in g_warriors and on g_board. The fixture makes a new game and clears
 * those globals before a test; Players has to come after that, since it seats lords in the new
 * game, and the readers run last. One table of write, read and check steps covers single records,
 * while the other tests cover a missing file, cut and altered bytes, the random placing of
 * treasures and the two stage lists read from disk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "content/sample_files.h"
#include "content/stage_writer.h"
#include "game/game.h"
#include "tests/support/temp_dir.h"

namespace {

using content::StageFileWriter;
using content::StageHoldings;
using content::StageWarrior;

// A fresh game: warriors with their ids and no owner, named catalogues, and
// a 6 x 6 board whose cells are all walkable.
class StageFiles : public testing::Test {
protected:
    void SetUp() override { Reset(); }

    // Also called in the middle of a test, between cases and between damaged files. g_warriors and
    // g_board are globals that outlive m_game, so a new CGame alone would still see the owners and
    // pieces of the reading before.
    void Reset()
    {
        m_game = std::make_unique<CGame>();
        for (int32_t id = 0; id < kWarriorCount; ++id) {
            g_warriors[id] = CWarrior{};
            g_warriors[id].m_nId = id;
            g_warriors[id].m_nOwner = -1;
        }
        for (int32_t i = 0; i < kWeaponCount; ++i)
            m_game->m_weapons[i].m_name = "weapon" + std::to_string(i);
        for (int32_t i = 0; i < kGoodsCount; ++i)
            m_game->m_goods[i].m_name = "goods" + std::to_string(i);
        for (int32_t i = 0; i < kBowCount; ++i)
            m_game->m_weaponsMore[i].m_name = "bow" + std::to_string(i);
        g_board.m_pieces.clear();
        // The squares used by the cases, up to (3, 4), have to lie on this board.
        g_board.SetGridSize(6, 6);
        for (Cell& cell : g_board.m_cells)
            cell.walkable = 1;
    }

    // Players 0.. with lords 0.. and the given stage values.
    void Players(std::initializer_list<int32_t> stageValues)
    {
        // Each seat i gets warrior i as its lord. The argument count becomes both the player count
        // and the lords in play, so Players({2, 1}) means two players, with stage value 2 for
        // player 0 and 1 for player 1.
        int32_t i = 0;
        for (int32_t value : stageValues) {
            m_game->m_players[i].m_pLord = &g_warriors[i];
            m_game->m_players[i].m_nStageValue = value;
            ++i;
        }
        m_game->m_nPlayerCount = m_game->m_nLordsInPlay = i;
    }

    std::unique_ptr<CGame> m_game;
    // The working folder of the test: files written under "." go here, and the loaders find them
    // by the same relative path.
    TempDataDir m_dir;
};

// A grade ends up in m_nTitle and a level in m_nLevel. The weapon is an index into the weapon
// catalogue, -1 for none; the remaining fields keep the defaults of StageWarrior until a case sets
// them.
StageWarrior Warrior(int32_t id, int32_t grade = 0, int32_t level = 0, int32_t weapon = -1)
{
    StageWarrior w;
    w.id = id;
    w.grade = grade;
    w.level = level;
    w.weapon = weapon;
    return w;
}

}  // namespace

TEST_F(StageFiles, Records)
{
    // One row of the table: write fills the file, read prepares the game and calls the reader
    // under test, check looks at the result. The steps share nothing but the game and the globals.
    struct Case {
        const char* what;
        std::function<void(StageFileWriter&)> write;
        std::function<void(CGame&, const std::vector<uint8_t>&)> read;
        std::function<void(CGame&)> check;
    };
    const Case cases[] = {
        {"lord 3 reads RSM4 and lord 4 RSM3",
         [](StageFileWriter& f) {
             f.Key("RTAX"_tag);
             // The two records differ only in silver, 444 against 333, which tells which one was
             // read. The rising values after it show a shifted cell: the release flag must be 5,
             // the title 6 and the level 7. Title and level go to the warrior with the lord's id,
             // here 3, not to the lord seated at player 0.
             f.Record("RSM3"_tag, {0, 444, 1, 2, 3, 4, 5, 6, 7});
             f.Record("RSM4"_tag, {0, 333, 1, 2, 3, 4, 5, 6, 7});
             f.Key("RTAY"_tag);
         },
         [](CGame& g, const std::vector<uint8_t>& d) {
             g.ReadStartingResources(d, 3, 0);
             g.ReadStartingResources(d, 4, 1);
         },
         [](CGame& g) {
             EXPECT_EQ(g.m_players[0].m_nSilver, 333);
             EXPECT_EQ(g.m_players[1].m_nSilver, 444);
             EXPECT_EQ(g.m_players[0].m_nReleaseFlag, 5);
             EXPECT_EQ(g_warriors[3].m_nTitle, 6);
             EXPECT_EQ(g_warriors[3].m_nLevel, 7);
         }},
        {"the shared pool fills stage values 2 and 1 in player order",
         [](StageFileWriter& f) {
             // Player 0 has stage value 2 and takes 10 and 11, player 1 has 1 and takes 12.
             // Warrior 13 is left over: it stays without an owner but becomes available. A single
             // call serves both players.
             StageHoldings pool;
             for (int32_t id : {10, 11, 12, 13})
                 pool.warriors.push_back(Warrior(id));
             f.Holdings(-2, pool);
         },
         [](CGame& g, const std::vector<uint8_t>& d) { g.ReadPlayerHoldings(d, -2, 0); },
         [](CGame&) {
             EXPECT_EQ(g_warriors[10].m_nOwner, 0);
             EXPECT_EQ(g_warriors[11].m_nOwner, 0);
             EXPECT_EQ(g_warriors[12].m_nOwner, 1);
             EXPECT_EQ(g_warriors[13].m_nOwner, -1);
             EXPECT_EQ(g_warriors[13].m_bAvailable, 1);
         }},
        {"RTW7 then RTW3 leaves one kind-3 condition and ten names",
         [](StageFileWriter& f) {
             // Both conditions go to slot 0, so the later kind 3 replaces the 7 and slot 1 stays
             // at -1. The city names are kept apart from the slots and survive; names not given
             // read "----".
             std::vector<content::StageCondition> conditions(2);
             conditions[0].kind = 7;
             conditions[0].cities = {"C1", "C2"};
             conditions[1].kind = 3;
             conditions[1].value = 5;
             f.Conditions(conditions);
         },
         [](CGame& g, const std::vector<uint8_t>& d) { g.ReadVictoryConditions(d); },
         [](CGame& g) {
             EXPECT_EQ(g.m_victory[0].m_nKind, 3);
             EXPECT_EQ(g.m_victory[0].m_nValue, 5);
             EXPECT_EQ(g.m_victory[1].m_nKind, -1);
             EXPECT_EQ(g.m_namedCities[0], "C1");
             EXPECT_EQ(g.m_namedCities[1], "C2");
             EXPECT_EQ(g.m_namedCities[9], "----");
         }},
        {"RTW7's ten names follow the key cell's own value",
         [](StageFileWriter& f) {
             f.Key("RTWX"_tag);
             // The 99 belongs to the key cell and must not be taken for the first name, which
             // would push C1 to index 1. The names are written with a closing zero byte that must
             // not show up in the strings read.
             f.Record("RTW7"_tag, {99});
             for (int32_t i = 1; i <= 10; ++i)
                 f.Raw().ValueBytes("C" + std::to_string(i) + '\0');
             f.Key("RTWY"_tag);
         },
         [](CGame& g, const std::vector<uint8_t>& d) { g.ReadVictoryConditions(d); },
         [](CGame& g) {
             EXPECT_EQ(g.m_victory[0].m_nKind, 7);
             for (int32_t i = 0; i < 10; ++i)
                 EXPECT_EQ(g.m_namedCities[i], "C" + std::to_string(i + 1));
         }},
        {"the next stage caps the story player's silver before adding",
         [](StageFileWriter& f) {
             content::StageLord lord;
             lord.lordId = 0;
             lord.silver = 3000;
             lord.soldiers = 10;
             lord.food = 100;
             lord.releaseFlag = 1;
             lord.grade = 5;
             f.Resources({&lord, 1});
         },
         [](CGame& g, const std::vector<uint8_t>& d) {
             // Silver 80000 is cut to 50000 and then gains 3000, giving 53000; food 30000 is cut
             // to 20000 and gains 100, giving 20100. Adding first and cutting afterwards would
             // give 50000 and 20000. Soldiers are simply 5 + 10 = 15, and the file's release flag
             // and grade are not taken over.
             g.m_players[0].m_nSilver = 80000;
             g.m_players[0].m_nSoldiers = 5;
             g.m_players[0].m_nFood = 30000;
             g.ReadLordResources(d, 0, 0);
         },
         [](CGame& g) {
             EXPECT_EQ(g.m_players[0].m_nSilver, 53000);
             EXPECT_EQ(g.m_players[0].m_nSoldiers, 15);
             EXPECT_EQ(g.m_players[0].m_nFood, 20100);
             EXPECT_EQ(g.m_players[0].m_nReleaseFlag, 0);
             EXPECT_EQ(g_warriors[0].m_nTitle, 0);
         }},
        {"the story player's warriors keep what they have at the next stage",
         [](StageFileWriter& f) {
             // Both warriors have the same record in the file, so a difference afterwards comes
             // from the seat alone.
             f.Holdings(0, {{Warrior(20, 1, 1, 3)}, {}});
             f.Holdings(1, {{Warrior(21, 1, 1, 3)}, {}});
         },
         [](CGame& g, const std::vector<uint8_t>& d) {
             // Warrior 20 goes to lord 0 and 21 to lord 1, with equal values that all differ from
             // the file. Seat 0 must keep title 4, level 6, the gain of 9 and weapon7; seat 1 must
             // end with the file's 1, 1 and weapon3 and a gain of 0.
             for (int32_t id : {20, 21}) {
                 g_warriors[id].m_nOwner = id - 20;
                 g_warriors[id].m_nTitle = 4;
                 g_warriors[id].m_nLevel = 6;
                 g_warriors[id].m_inc[kMartial] = 9;
                 g_warriors[id].m_equip[kEquipWeapon] = g.m_weapons[7];
                 g_warriors[id].m_equip[kEquipWeapon].m_present = 1;
             }
             g.ReadLordAssets(d, 0, 0);
             g.ReadLordAssets(d, 1, 1);
         },
         [](CGame&) {
             const CWarrior& kept = g_warriors[20];
             EXPECT_EQ(kept.m_nTitle, 4);
             EXPECT_EQ(kept.m_nLevel, 6);
             EXPECT_EQ(kept.m_inc[kMartial], 9);
             EXPECT_EQ(kept.m_equip[kEquipWeapon].m_name, "weapon7");
             const CWarrior& reset = g_warriors[21];
             EXPECT_EQ(reset.m_nTitle, 1);
             EXPECT_EQ(reset.m_nLevel, 1);
             EXPECT_EQ(reset.m_inc[kMartial], 0);
             EXPECT_EQ(reset.m_equip[kEquipWeapon].m_name, "weapon3");
         }},
        {"an RSP1 before RSP0 is not found",
         [](StageFileWriter& f) {
             // Player 0 is looked up first and the lookup does not turn back, so the RSP1 record
             // lying before RSP0 is missed. Player 0 still stands on (3, 4), and player 1 gets no
             // piece although two players are in the game.
             f.Record("RSP1"_tag, {1, 1, 2});
             f.Record("RSP0"_tag, {3, 4, 1});
         },
         [](CGame& g, const std::vector<uint8_t>& d) { g.PlaceStartSquares(d); },
         [](CGame&) {
             ASSERT_NE(g_board.FindPiece(0), nullptr);
             EXPECT_EQ(MapPointToCell(g_board.FindPiece(0)->mapX, g_board.FindPiece(0)->mapY), (CellPos{3, 4}));
             EXPECT_EQ(g_board.FindPiece(1), nullptr);
         }},
        {"RTIX texts land swapped; a cell of another type is passed over",
         [](StageFileWriter& f) {
             // The first cell after the key belongs to index 1 and the second to index 0. The
             // integer in second place is no text, so index 0 keeps what it had.
             f.Key("RTIX"_tag);
             f.Raw().Text("first");
             f.Raw().Int(7);
         },
         [](CGame& g, const std::vector<uint8_t>& d) {
             g.m_stageTexts[0] = "kept";
             g.ReadStageTexts(d);
         },
         [](CGame& g) {
             EXPECT_EQ(g.m_stageTexts[1], "first");
             EXPECT_EQ(g.m_stageTexts[0], "kept");
         }},
        {"catalogue indexes outside their catalogue act as -1; warrior ids outside 0..199 are skipped",
         [](StageFileWriter& f) {
             // kWeaponCount is the first index past the catalogue and -7 lies below -1; both must
             // act as no item, while bow 5 is valid and must still arrive.
             StageWarrior w = Warrior(30, 2, 3, kWeaponCount);
             w.equipment = -7;
             w.bow = 5;
             StageHoldings holdings{{w, Warrior(200), Warrior(-1)}, {{"RSAE"_tag, 99}, {"RSAN"_tag, 2}}};
             f.Holdings(2, holdings);
         },
         [](CGame& g, const std::vector<uint8_t>& d) {
             // The slots are marked as filled beforehand, so that the checks can tell a slot
             // emptied by the reader from one it never touched.
             g_warriors[30].m_equip[kEquipWeapon].m_present = 1;
             g_warriors[30].m_equip[kEquipArmour].m_present = 1;
             g.ReadPlayerHoldings(d, 2, 1);
         },
         [](CGame& g) {
             const CWarrior& w = g_warriors[30];
             // The owner is the lord id 2, not the seat 1, while the bag below is that of seat 1.
             EXPECT_EQ(w.m_nOwner, 2);
             EXPECT_EQ(w.m_equip[kEquipWeapon].m_present, 0);
             EXPECT_EQ(w.m_equip[kEquipArmour].m_present, 0);
             EXPECT_EQ(w.m_equip[kEquipBow].m_name, "bow5");
             EXPECT_EQ(w.m_equip[kEquipBow].m_present, 1);
             // Warrior 199 would have changed if id 200 had been clamped to the last warrior
             // instead of skipped.
             EXPECT_EQ(g_warriors[199].m_bAvailable, 0);
             EXPECT_EQ(g.m_players[1].m_bag[0].m_name, "weapon2");  // the goods index 99 gave nothing
             EXPECT_EQ(g.m_players[1].m_bag[1].m_present, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same two players. Reset has to come before Players, since it
        // replaces the game that Players fills.
        Reset();
        Players({2, 1});
        StageFileWriter file;
        c.write(file);
        c.read(*m_game, file.Finish());
        c.check(*m_game);
    }
}

TEST_F(StageFiles, AMissingFileChangesNothingButTheTreasures)
{
    // Each value set here differs from a fresh game, so a reader that ran on empty data and wrote
    // defaults would be noticed.
    Players({2, 1});
    m_game->m_players[0].m_nSilver = 77;
    g_warriors[40].m_nOwner = 1;
    m_game->m_victory[0] = {3, 4};
    m_game->m_treasures.push_back({1, 1, "銀兩"_tag});
    m_game->m_nFreeStage = 2;
    m_game->LoadUserStage();
    EXPECT_EQ(m_game->m_players[0].m_nSilver, 77);
    EXPECT_EQ(g_warriors[40].m_nOwner, 1);
    EXPECT_EQ(m_game->m_victory[0].m_nKind, 3);
    EXPECT_TRUE(m_game->m_treasures.empty());
    EXPECT_EQ(g_board.FindPiece(0), nullptr);
}

TEST_F(StageFiles, DamagedFilesEndCleanly)
{
    // A whole stage, cut at every length, and with bytes changed: every
    // reader runs to its end without reading outside the data.
    StageFileWriter file;
    content::StageLord lord;
    lord.lordId = 0;
    lord.silver = 100;
    file.Resources({&lord, 1});
    file.Holdings(0, {{Warrior(20, 1, 1, 2)}, {{"RSAE"_tag, 1}, {"RSAG"_tag, 0}}});
    file.Holdings(-1, {{Warrior(21)}, {}});
    const content::StageStart starts[] = {{1, 1, 0}, {2, 2, 1}};
    file.StartSquares(starts);
    // One count for each kind of treasure: 1 + 1 gives the two treasures expected from the
    // undamaged file.
    file.Treasures({1, 0, 0, 0, 1});
    file.Texts("story", "~font");
    std::vector<content::StageCondition> conditions(1);
    conditions[0].kind = 0;
    conditions[0].value = 9;
    file.Conditions(conditions);
    const std::vector<uint8_t> whole = file.Finish();

    // Runs the readers over the same bytes, starting from a fresh game each time so that no damage
    // carries over to the next round.
    auto readAll = [&](const std::vector<uint8_t>& data) {
        Reset();
        Players({2, 1});
        m_game->ReadStartingResources(data, 0, 0);
        m_game->ReadPlayerHoldings(data, 0, 0);
        m_game->ReadPlayerHoldings(data, -1, 0);
        m_game->PlaceStartSquares(data);
        m_game->ScatterTreasures(data);
        m_game->ReadStageTexts(data);
        m_game->ReadVictoryConditions(data);
    };
    // The undamaged file goes first and is checked: it shows that the readers find their records,
    // without which the damaged rounds would prove little.
    readAll(whole);
    EXPECT_EQ(m_game->m_players[0].m_nSilver, 100);
    EXPECT_EQ(g_warriors[20].m_nOwner, 0);
    EXPECT_EQ(m_game->m_treasures.size(), 2u);
    EXPECT_EQ(m_game->m_stageTexts[0], "story");
    EXPECT_EQ(m_game->m_victory[0].m_nValue, 9);
    // Lengths 0, 3, 6 and so on, starting with an empty file. The contents are not checked after a
    // cut; the readers only have to return.
    for (size_t cut = 0; cut < whole.size(); cut += 3)
        readAll(std::vector<uint8_t>(whole.begin(), whole.begin() + ptrdiff_t(cut)));
    // A fixed start value and its own generator, apart from the game's, make every run damage the
    // same bytes. Unsigned arithmetic wraps at 32 bits, as the generator needs.
    uint32_t flip = 12345;
    for (int32_t round = 0; round < 200; ++round) {
        std::vector<uint8_t> damaged = whole;
        for (int32_t n = 0; n < 4; ++n) {
            flip = flip * 1103515245u + 12345u;
            // The lowest bits of such a generator repeat quickly, so the position comes from bit 8
            // upwards and the new value from bits 20 to 27. The first step gives 3554416254:
            // position 13884438 modulo the file size, value 61.
            damaged[(flip >> 8) % damaged.size()] = uint8_t(flip >> 20);
        }
        readAll(damaged);
    }
}

TEST_F(StageFiles, TreasuresDrawFreeWalkableCells)
{
    // A 3 x 2 board walkable on (1, 0), (2, 1) and (0, 1), with player 0 on
    // (1, 0): the draws repeat until a free cell comes up.
    g_board.SetGridSize(3, 2);
    for (Cell& cell : g_board.m_cells)
        cell.walkable = 0;
    for (CellPos p : {CellPos{1, 0}, CellPos{2, 1}, CellPos{0, 1}})
        g_board.GetCell(p.x, p.y)->walkable = 1;
    // (1, 0) is walkable but taken, which leaves exactly two free cells for two treasures.
    g_board.AddPiece(0, 1, 0, nullptr);
    StageFileWriter file;
    file.Treasures({0, 2, 0, 0, 0});
    const std::vector<uint8_t> data = file.Finish();

    // The game's generator and the replay get the same seed, so the replay foresees the draws of
    // ScatterTreasures without using up any of them.
    GameSrand(99);
    CGameRandom replay;
    replay.Seed(99);
    std::vector<CellPos> expected;
    uint64_t draws = 0;
    while (expected.size() < 2) {
        // Values in braces are evaluated from left to right, so x is drawn before y, in the order
        // the game has to follow. Swapping the two would foresee other cells.
        CellPos p{replay.Next() % 3, replay.Next() % 2};
        // A refused cell costs its two draws as well, so the count below also shows that the game
        // tries exactly as often as the replay.
        draws += 2;
        // The second treasure must not land on the first, hence the comparison with the cell
        // already chosen.
        const bool free = (p == CellPos{2, 1} || p == CellPos{0, 1}) &&
                          (expected.empty() || !(expected[0] == p));
        if (free)
            expected.push_back(p);
    }
    const uint64_t before = g_random.Draws();
    m_game->ScatterTreasures(data);
    ASSERT_EQ(m_game->m_treasures.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((CellPos{m_game->m_treasures[i].m_nX, m_game->m_treasures[i].m_nY}), expected[i]);
        EXPECT_EQ(m_game->m_treasures[i].m_kind, "糧草"_tag);
        EXPECT_NE(g_board.FindPiece(kTreasurePieceBase + int32_t(i)), nullptr);
    }
    EXPECT_EQ(g_random.Draws() - before, draws);

    // Fewer free cells than treasures, and no cells at all: the draws end.
    StageFileWriter many;
    // Five are asked for and two fit. The earlier two are given up first, which frees (2, 1) and
    // (0, 1) again; otherwise no cell would be left.
    many.Treasures({5, 0, 0, 0, 0});
    m_game->ScatterTreasures(many.Finish());
    EXPECT_EQ(m_game->m_treasures.size(), 2u);
    // With a width of 0 a draw modulo the width would divide by zero, so the reader has to stop
    // before its first draw. The old treasures go all the same.
    g_board.SetGridSize(0, 0);
    const uint64_t none = g_random.Draws();
    m_game->ScatterTreasures(data);
    EXPECT_TRUE(m_game->m_treasures.empty());
    EXPECT_EQ(g_random.Draws(), none);
}

TEST_F(StageFiles, StageLists)
{
    std::vector<CStageEntry> rows(34);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].m_strName = "stage" + std::to_string(i);
        // The slot value tells rows apart: row 9 holds 9 % 8 = 1.
        rows[i].m_lordSlots[0] = int32_t(i % 8);
        rows[i].m_nStartYear = 190;
        rows[i].m_nStartThird = 2;
        rows[i].m_nDeadlineThird = 1;
    }
    content::WriteSampleFile(".", "data\\stage\\stage.csc", content::StageListBytes(rows));
    m_game->LoadStageList();
    EXPECT_EQ(m_game->m_stages[31].m_strName, "stage31");
    EXPECT_EQ(m_game->m_stages[9].m_lordSlots[0], 1);
    EXPECT_EQ(m_game->m_stages[9].m_nStartYear, 190);
    // The rows were given thirds 2 and 1, but the thirds do not survive the trip through the list
    // and read back as 0.
    EXPECT_EQ(m_game->m_stages[9].m_nStartThird, 0);
    EXPECT_EQ(m_game->m_stages[9].m_nDeadlineThird, 0);

    // The free stages: names of every row, dates of the chosen row only; an
    // "03" cell ends the walk.
    std::vector<content::FreeStageRow> free(3);
    // The order is name, start year, month and third, then the deadline's year, month and third.
    // Row 1 therefore starts in 201, 2, 1 and ends in 202, 3, 2.
    for (int32_t i = 0; i < 3; ++i)
        free[size_t(i)] = {"free" + std::to_string(i), 200 + i, 2, 1, 201 + i, 3, 2};
    std::vector<uint8_t> list = content::MultiStageListBytes(free);
    // Rows laid out by hand as number, a zero, name and six dates, because the special cell has to
    // sit inside a row.
    content::ScriptWriter cut;
    for (int32_t i = 0; i < 2; ++i) {
        cut.Int(i);
        cut.Int(0);
        cut.Text("cut" + std::to_string(i));
        // Placed between the name and the dates of row 1: the name is still read, the dates no
        // longer.
        if (i == 1)
            cut.Words2(7, 7);
        for (int32_t v : {300, 4, 0, 301, 5, 0})
            cut.Int(v);
    }
    content::WriteSampleFile(".", "data\\stage\\MULTISTAGE.CSC", list);
    // Chooses row 1, counted from 0; the second load below uses the same choice.
    m_game->m_nFreeStage = 1;
    m_game->LoadMultiStageList();
    EXPECT_EQ(m_game->m_freeStageNames[2], "free2");
    EXPECT_EQ(m_game->m_nYear, 201);
    EXPECT_EQ(m_game->m_nMonth, 2);
    EXPECT_EQ(m_game->m_nThird, 1);
    EXPECT_EQ(m_game->m_nDeadlineYear, 202);
    EXPECT_EQ(m_game->m_nDeadlineThird, 2);

    // Loaded into the same game on purpose. Had the walk gone on, the year would be 300; 201 is
    // left from the first load, and so is the name "free2", since the loader does not clear what
    // it does not reach.
    content::WriteSampleFile(".", "data\\stage\\MULTISTAGE.CSC", cut.Finish());
    m_game->LoadMultiStageList();
    EXPECT_EQ(m_game->m_freeStageNames[1], "cut1");
    EXPECT_EQ(m_game->m_nYear, 201);  // the walk ended before row 1's dates
    EXPECT_EQ(m_game->m_freeStageNames[2], "free2");
}
