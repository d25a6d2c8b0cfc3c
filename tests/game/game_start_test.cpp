/*
 * Generates a small free stage in a temporary folder and checks what the game makes of it on each
 * way into play: a new free game, a loaded game, the opening of its sub-objects and a network
 * start. The fixture writes the tables, map and stage files and sets the choices on the dialog;
 * the game is then started through that dialog, and the tests read the outcome from the CGame
 * object and from globals such as g_places, g_warriors and g_board. Random draws go through
 * g_random, so the order and number of draws are checked as well as the values. Since those
 * globals outlive a test, state that matters is set or reset before a start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/main_dlg.h"
#include "base/random.h"
#include "content/map_writer.h"
#include "content/sample_files.h"
#include "content/sample_game_tables.h"
#include "content/stage_writer.h"
#include "engine/surface.h"
#include "game/game.h"
#include "game/lord_codes.h"
#include "net/net_session.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/game/random_fixture.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_dir.h"

namespace {

// The root is the current directory, so the files land where the relative paths of this test, such
// as save\\showCard.dat, also point.
void Write(std::string_view path, const std::vector<uint8_t>& bytes)
{
    content::WriteSampleFile(".", path, bytes);
}

// The sample tables, an 8 x 8 walkable map with places owned by every lord,
// and the files of free stage 0: every lord's
// resources and two warriors each, start squares, two treasures, a condition
// of each kind 0..3, and the calendar 190/1/0 to 191/1/0.
class GameStart : public testing::Test {
protected:
    // The order of the places matters to the tests: the city is place 0 and lord k's shop is place
    // k + 1, which makes nine places for eight lords. Files are written before any start, and the
    // dialog's choices come last.
    void SetUp() override
    {
        plat::headless::Reset();
        ASSERT_TRUE(content::WriteSampleGameTables("."));
        content::MapFile map = content::MapFile::Blank(8, 8);
        for (Cell& cell : map.cells)
            cell.walkable = 1;
        // The player's lord 2 owns a city; lord k owns the shop at (k, 7).
        Place city = content::BlankPlace(kPlaceCity, kPlaceCity, 0, 0, 2);
        // An owner code is the lord's id plus one, which leaves 0 to mean that nobody owns the
        // place.
        city.ownerCode = 2 + 1;
        map.places = {city};
        for (int32_t k = 0; k < kLordCount; ++k) {
            Place shop = content::BlankPlace(kPlaceShop, "武器"_tag, k, 7);
            shop.ownerCode = k + 1;
            map.places.push_back(shop);
        }
        Write("data\\map\\A001.map", content::MapFileBytes(map));
        std::vector<MapDef> defs;
        // One definition for each level of both sub-kinds, from 0 to kMaxPlaceLevel inclusive. A
        // city is its own kind, while the other sub-kind belongs to the shops.
        for (Tag subKind : {kPlaceCity, "武器"_tag}) {
            for (int32_t level = 0; level <= kMaxPlaceLevel; ++level) {
                MapDef def;
                def.kind = subKind == kPlaceCity ? kPlaceCity : kPlaceShop;
                def.subKind = subKind;
                def.name = "N";
                defs.push_back(def);
            }
        }
        Write(kMapDefPath, content::MapDefScriptBytes(defs));
        // A start writes the album into this folder, so it is made beforehand.
        std::filesystem::create_directories("save");

        content::StageFileWriter user;
        std::vector<content::StageLord> lords;
        for (int32_t id = 0; id < kLordCount; ++id) {
            content::StageLord lord;
            lord.lordId = id;
            // Each lord gets a different sum, 1000 for lord 0 up to 8000 for lord 7, so a player's
            // silver shows whose resources he was given.
            lord.silver = 1000 * (id + 1);
            lord.stageValue = 2;
            lords.push_back(lord);
        }
        user.Resources(lords);
        for (int32_t id = 0; id < kLordCount; ++id) {
            content::StageHoldings holdings;
            for (int32_t k = 0; k < 2; ++k) {
                content::StageWarrior w;
                // Lord 0 gets warriors 10 and 11, lord 7 gets 24 and 25: no warrior is dealt
                // twice, and none has an id from 0 to 7, which are the lords themselves.
                w.id = 10 + 2 * id + k;
                holdings.warriors.push_back(w);
            }
            holdings.things = {{"RSAG"_tag, id}, {"RSAE"_tag, id}};
            user.Holdings(id, holdings);
        }
        Write("data\\stage\\MUSER01.CSC", user.Finish());

        content::StageFileWriter stage;
        const content::StageStart starts[] = {{1, 3, 0}, {3, 3, 1}, {5, 3, 2}, {7, 3, 3}};
        stage.StartSquares(starts);
        // The entries add up to two, the number of treasures AFreeGame expects on the board.
        stage.Treasures({1, 0, 0, 0, 1});
        std::vector<content::StageCondition> conditions(4);
        // Condition k has kind k, so the kind left in a slot after the start tells which condition
        // survived.
        for (int32_t k = 0; k < 4; ++k)
            conditions[size_t(k)] = {k, 100 + k, {}};
        stage.Conditions(conditions);
        Write("data\\stage\\A001.CSC", stage.Finish());

        const content::FreeStageRow rows[] = {{"first", 190, 1, 0, 191, 1, 0}};
        Write("data\\stage\\MULTISTAGE.CSC", content::MultiStageListBytes(rows));

        g_surface.Create(800, 600, true, false);
        // Lord 2 is the one who owns the city, and mission 1 selects the condition in slot 1.
        m_dlg->m_bFreeGame = 1;
        m_dlg->m_nLord = 2;
        m_dlg->m_nStage = 0;
        m_dlg->m_nMission = 1;
    }

    // The board must have its surface before StartGame puts pieces on it. The last argument is 0
    // for a game on this machine alone; the network test passes 1.
    void Start()
    {
        g_board.Init(&g_surface);
        m_dlg->m_game.StartGame(&g_surface, m_dlg.get(), 0, 0, 0);
    }

    // Declared before the dialog, so the folder exists when the dialog is built and is removed
    // only after the dialog is destroyed.
    TempDataDir m_dir;
    std::unique_ptr<CMainDlg> m_dlg = std::make_unique<CMainDlg>();
};

// What a start decides, to compare two starts.
std::string Digest(CGame& game)
{
    // Per player the string holds the lord's id (-1 without a lord), the silver, the first die and
    // the steps of the first gold card; then come the treasure squares. The draw count goes last,
    // so two starts that look alike but drew a different number of times still differ.
    std::string out;
    for (int32_t i = 0; i < game.m_nPlayerCount; ++i) {
        const CPlayer& p = game.m_players[i];
        out += std::to_string(p.m_pLord ? p.m_pLord->m_nId : -1) + "/" + std::to_string(p.m_nSilver) + "/" +
               std::to_string(p.m_dice[0].m_nValue) + "/" + std::to_string(p.m_goldCards[0].m_steps) + " ";
    }
    for (const TreasureSpot& spot : game.m_treasures)
        out += std::to_string(spot.m_nX) + "," + std::to_string(spot.m_nY) + " ";
    return out + std::to_string(g_random.Draws());
}

}  // namespace

TEST_F(GameStart, AFreeGame)
{
    Start();
    CGame& game = m_dlg->m_game;
    EXPECT_EQ(game.m_phase, kPhaseChoose);
    // Asserted, because the loops below index the players up to 4.
    ASSERT_EQ(game.m_nPlayerCount, 4);
    std::set<int32_t> lords;
    for (int32_t i = 0; i < 4; ++i) {
        ASSERT_NE(game.m_players[i].m_pLord, nullptr);
        lords.insert(game.m_players[i].m_pLord->m_nId);
        EXPECT_EQ(game.m_players[i].m_control, i == 0 ? kControlLocal : kControlComputer);
        EXPECT_EQ(game.m_players[i].m_lordCode, LordCodeOf(game.m_players[i].m_pLord->m_nId));
        EXPECT_NE(g_board.FindPiece(i), nullptr);
        EXPECT_EQ(game.m_players[i].m_nSilver, 1000 * (game.m_players[i].m_pLord->m_nId + 1));
    }
    // A set drops duplicates, so a size of four proves that no lord was given to two players.
    EXPECT_EQ(lords.size(), 4u);
    EXPECT_EQ(game.m_players[0].m_pLord->m_nId, 2);
    EXPECT_EQ(game.m_players[1].m_strName, "電腦"_b5.view());

    // The mission chosen is the one condition left; 190/1/0 to 191/1/0.
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(game.m_victory[k].m_nKind, k == 1 ? 1 : -1) << k;
    EXPECT_EQ(game.m_nYear, 190);
    // A month has three thirds, so the twelve months from 190/1/0 to 191/1/0 make 36.
    EXPECT_EQ(game.m_nStageLength, 36);
    EXPECT_EQ(game.m_treasures.size(), 2u);
    EXPECT_EQ(game.m_freeStageNames[0], "first");

    // A place of a lord nobody plays is free; a played lord's place gets his
    // first idle warrior as keeper.
    ASSERT_EQ(g_places.size(), 9u);
    EXPECT_EQ(g_places[0].ownerCode, 3);
    for (int32_t k = 0; k < kLordCount; ++k) {
        const Place& shop = g_places[size_t(k) + 1];
        const bool played = lords.count(k) != 0;
        EXPECT_EQ(shop.ownerCode, played ? k + 1 : 0) << k;
        if (played) {
            ASSERT_GE(shop.keeper, 0) << k;
            // Keeper and post must agree in both directions: the place names the warrior, and his
            // post is the index of that place, k + 1 because the city comes first.
            EXPECT_EQ(g_warriors[shop.keeper].m_nOwner, k);
            EXPECT_EQ(g_warriors[shop.keeper].m_pPost.Index(), k + 1);
        } else {
            EXPECT_EQ(shop.keeper, -1) << k;
        }
    }
    for (int32_t id = 0; id < kLordCount; ++id)
        EXPECT_EQ(g_warriors[id].m_nOwner, id);

    // The seed was logged, and the album of the local player written.
    std::vector<uint8_t> log;
    EXPECT_TRUE(plat::ReadFile("DebugFile.txt", log));
    std::vector<uint8_t> album;
    EXPECT_TRUE(plat::ReadFile("save\\showCard.dat", album));

    game.ResetGame();
    EXPECT_EQ(game.m_phase, kPhaseNone);
}

// Each pass sets the clock, the tick generator and the draw counter to the same values before
// starting. Without the counter's reset the second digest would include the first game's draws and
// differ. The game and the board are emptied at the end of a pass so that nothing carries over.
TEST_F(GameStart, OneSeedGivesOneGame)
{
    std::string digests[2];
    for (std::string& digest : digests) {
        plat::headless::SetClock(123456);
        g_tickRandom.SetSum(0);
        g_random.ResetDrawCount();
        Start();
        digest = Digest(m_dlg->m_game);
        m_dlg->m_game.ResetGame();
        g_board.Clear();
    }
    EXPECT_EQ(digests[0], digests[1]);
}

TEST_F(GameStart, ALoadedGameIsPrepared)
{
    CGame& game = m_dlg->m_game;
    // This condition is set only to be dropped: after the preparation slot 2 must be empty, with
    // kind -1.
    game.m_victory[2] = {3, 3};
    game.m_nYear = 190;
    game.m_nMonth = 1;
    game.m_nDeadlineYear = 190;
    game.m_nDeadlineMonth = 4;
    game.m_nThird = game.m_nDeadlineThird = 0;
    game.PrepareLoadedGame(&g_surface, m_dlg.get(), 0);
    EXPECT_EQ(game.m_phase, kPhaseChoose);
    // Start is not called here, so the names can only have been filled in by PrepareLoadedGame.
    EXPECT_FALSE(game.m_weapons[0].m_name.empty());
    EXPECT_FALSE(g_warriors[9].m_strName.empty());
    EXPECT_EQ(game.m_victory[2].m_nKind, -1);
    // From 190/1/0 to 190/4/0 is three months of three thirds: 9.
    EXPECT_EQ(game.m_nStageLength, 9);
    game.ResetGame();
    EXPECT_EQ(game.m_phase, kPhaseNone);
}

// The draws of a game's sub-objects, in lockstep order: the jackpot, one
// start price a stock, twenty daily moves, the bank's rate.
TEST_F(GameStart, TheSubObjectsDrawInTheirOrder)
{
    CGame& game = m_dlg->m_game;
    game.LoadStockTrendTable();
    game.m_nPlayerCount = 2;
    game.m_players[0].m_nSilver = 300;
    game.m_players[1].m_nSilver = 200;
    GameSrand(77);
    g_random.ResetDrawCount();
    // A separate generator that continues from the current state, so the coming draws can be
    // foretold without advancing g_random. It has to be taken after the seeding.
    CGameRandom replay = random_test::Foresee();
    game.OpenGameScreens(m_dlg.get());

    // The jackpot lies between 500 and 999. This one step also leaves replay in the state from
    // which the stock market drew.
    EXPECT_EQ(game.m_lottery.m_nJackpot, replay.Next() % 500 + 500);
    // The same market opened and moved twenty days from the state after the jackpot.
    const uint64_t draws = g_random.Draws();
    GameSrand(replay.State());
    g_random.ResetDrawCount();
    CStockMarket market;
    market.Open(nullptr);
    for (int32_t day = 0; day < 20; ++day)
        market.UpdateDaily();
    for (int32_t i = 0; i < kMarketStocks; ++i)
        EXPECT_TRUE(std::equal(std::begin(market.m_stocks[i].m_history), std::end(market.m_stocks[i].m_history),
                               std::begin(game.m_stockMarket.m_stocks[i].m_history)))
            << i;
    // The bank's rate is the last draw.
    EXPECT_EQ(game.m_bank.m_nRate, g_random.Next() % 3 + 1);
    // The Next call for the bank's rate above counts as a draw too, so the replay falls short of
    // the real opening by the jackpot's single draw.
    EXPECT_EQ(g_random.Draws(), draws - 1);  // all but the jackpot's
    game.ResetGame();
}

// Six players are listed but four are taken. Entry 1 bears the computer's name and becomes a
// computer player, entry 2 asks for lord 9 and gets none, and entry 3 has the id 33 of this
// machine and becomes the local player.
TEST(NetworkStart, TakesFourPlayersAtMostAndOnlyLordsZeroToSeven)
{
    TempDataDir dir;
    plat::headless::Reset();
    g_surface.Create(800, 600, true, false);
    net_test::FakeTransport transport;
    g_netSession.m_pPlay3A = &transport;
    g_netSession.m_dpidLocal = 33;
    g_netSync.m_players.clear();
    for (int32_t i = 0; i < 6; ++i) {
        g_netSync.m_players.push_back({i == 1 ? std::string("電腦"_b5.view()) : "p", i == 2 ? 9 : i, uint32_t(30 + i), i, ""});
        if (i != 3)  // every other machine's seed of the start
            transport.incoming.push_back(net_test::Message(uint32_t(30 + i), "種子"_tag, {i}));
    }
    auto dlg = std::make_unique<CMainDlg>();
    // Set so that the test can see a network start clear it.
    dlg->m_bFreeGame = 1;
    g_board.Init(&g_surface);
    dlg->m_game.StartGame(&g_surface, dlg.get(), 0, 0, 1);
    CGame& game = dlg->m_game;
    EXPECT_EQ(dlg->m_bFreeGame, 0);
    EXPECT_EQ(game.m_nPlayerCount, 4);
    EXPECT_EQ(game.m_nLocalPlayer, 3);
    EXPECT_EQ(game.m_players[2].m_pLord, nullptr);
    EXPECT_EQ(game.m_players[0].m_control, kControlRemote);
    EXPECT_EQ(game.m_players[1].m_control, kControlComputer);
    EXPECT_EQ(game.m_players[3].m_control, kControlLocal);
    // The transport is a local object, so the global session must let go of it before the test
    // returns.
    g_netSession.m_pPlay3A = nullptr;
}
