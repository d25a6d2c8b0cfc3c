// The sample data set's stages and game-start screens: every screen has the
// widgets, labels and pictures its code looks for, and a free and a story
// game start on the sample map.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>

#include "app/main_dlg.h"
#include "app/settings.h"
#include "base/big5.h"
#include "content/sample_game_tables.h"
#include "content/sample_map.h"
#include "content/sample_stages.h"
#include "content/sample_turn.h"
#include "content/sample_start_screens.h"
#include "engine/font.h"
#include "engine/surface.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/lord_codes.h"
#include "platform/headless/headless.h"
#include "tests/support/temp_dir.h"

namespace hl = plat::headless;

namespace {

// Writes the complete sample data into a temporary folder, then checks it from two sides. Some
// tests load menus and image sets directly and look for the names the code asks for. Others start
// free or story games through the dialog's CGame and inspect the players, places, pieces and goals
// that result. The board, places and warriors are globals, so tests that start several games reset
// the game and clear the board between them.
class SampleStages : public testing::Test {
protected:
    void SetUp() override
    {
        hl::Reset();
        ASSERT_TRUE(content::WriteSampleGameTables(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleMap(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleStages(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleStartScreens(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleTurnScreens(m_dir.Path()));
        g_surface.Create(800, 600, true, false);
    }

    void ExpectScreen(const char* path, std::initializer_list<Tag> widgets, std::initializer_list<uint32_t> pictures = {},
                      std::initializer_list<uint32_t> labels = {})
    {
        CMenuScreen screen;
        screen.Init(nullptr, &g_surface, nullptr, nullptr, &g_fonts);
        // A failed ASSERT leaves only this helper; the calling test goes on to its next screen.
        ASSERT_EQ(screen.LoadMenuFile(path), 1) << path;
        for (Tag name : widgets)
            EXPECT_NE(screen.FindWidget(name), nullptr) << path << " " << big5::ToUtf8(TagToString(name));
        for (uint32_t id : pictures)
            EXPECT_NE(screen.FindImage(id), nullptr) << path << " " << big5::ToUtf8(TagToString(id));
        for (uint32_t id : labels)
            EXPECT_NE(screen.FindLabel(id), nullptr) << path << " " << big5::ToUtf8(TagToString(id));
    }

    // Starts a game with a key held, so the story's holds run through.
    void Start(int32_t chapter, int32_t stage = 0)
    {
        hl::SetKeyDown(' ', true);
        // The board gets its surface before StartGame, which puts the map and the lords' pieces on
        // it.
        g_board.Init(&g_surface);
        m_dlg->m_game.StartGame(&g_surface, m_dlg.get(), chapter, stage, 0);
        // The key is released at once so that it is not still held when later code reads the
        // keyboard.
        hl::SetKeyDown(' ', false);
    }

    CGame& StartFree(int32_t lord, int32_t stage, int32_t mission)
    {
        // A free game takes its lord, stage and mission from the dialog, so these are set before
        // Start, and chapter 0 is passed.
        m_dlg->m_bFreeGame = 1;
        m_dlg->m_nLord = lord;
        m_dlg->m_nStage = stage;
        m_dlg->m_nMission = mission;
        Start(0);
        return m_dlg->m_game;
    }

    TempDataDir m_dir;
    // Declared after m_dir, so the dialog and its game are destroyed before the data folder is.
    std::unique_ptr<CMainDlg> m_dlg = std::make_unique<CMainDlg>();
};

}  // namespace

TEST_F(SampleStages, ScreensHaveWhatTheirCodeLooksFor)
{
    // For numbered series such as the lords, mostly the first and last entries are checked.
    const Tag lords[] = {"wa00"_tag, "wa01"_tag, "wa02"_tag, "wa03"_tag,
                         "wa04"_tag, "wa05"_tag, "wa06"_tag, "wa07"_tag};
    ExpectScreen("menu\\m010.menu", {"確定"_tag, "返回"_tag, "頭位"_tag, lords[0], lords[7]}, {},
                 {lords[0], lords[7]});
    ExpectScreen("menu\\m032.menu", {"確定"_tag, "返回"_tag, "自由"_tag, "名00"_tag, "名07"_tag, lords[3]}, {},
                 {"名00"_tag});
    ExpectScreen("menu\\m034.menu", {"左鈕"_tag, "右鈕"_tag, "任00"_tag, "任03"_tag}, {"a001"_tag, "a006"_tag},
                 {"a001"_tag, "a006"_tag, "tes1"_tag});
    ExpectScreen("menu\\txtMenu.menu", {}, {}, {"wait"_tag});
    ExpectScreen("menu\\m100.menu", {"wa00"_tag, "wa73"_tag, "BT總"_tag, "BT行"_tag, "BT勝"_tag, "BT地"_tag, "BT系"_tag},
                 {TagFromBytes("底"_b5.view())}, {"關名"_tag, "日期"_tag, "月時"_tag});
    for (const char* panel : {"menu\\m110-00.menu", "menu\\m110-07.menu"})
        ExpectScreen(panel, {"頭位"_tag, "主名"_tag}, {},
                     {"人名"_tag, "名望"_tag, "銀兩"_tag, "士兵"_tag, "糧草"_tag, "城數"_tag, "商數"_tag, "武數"_tag,
                      "生命"_tag});
    ExpectScreen("menu\\board.menu", {}, {}, {"城資"_tag, "店資"_tag, "命運"_tag, "募兵"_tag});
    ExpectScreen("menu\\m200.menu", {"任務"_tag, "座椅"_tag}, {kLordCodes[0], kLordCodes[7]});
    ExpectScreen("menu\\m110-07.menu", {});
    ExpectScreen("menu\\arrw.menu", {"右00"_tag, "下00"_tag, "左00"_tag, "上00"_tag});
    ExpectScreen("menu\\m110.menu", {"位00"_tag, "位06"_tag, "鎖00"_tag, "鎖04"_tag, "放00"_tag, "放01"_tag,
                                       "計謀"_tag, "大位"_tag}, {"k001"_tag});
    CImageSet portraits;
    EXPECT_EQ(CSurface::LoadImageSet(portraits, "rlc\\warrior\\mwarrpic.RLC"), 1);
    EXPECT_NE(CSurface::FindSprite(portraits, "wa07"_tag), nullptr);
    EXPECT_EQ(CSurface::LoadImageSet(portraits, "rlc\\warrior\\warrpic.RLC"), 1);
    EXPECT_NE(CSurface::FindSprite(portraits, "w199"_tag), nullptr);
    EXPECT_NE(CSurface::FindSprite(portraits, "wa07"_tag), nullptr);
    CImageSet smallMap;
    // The small map is named like the map: every free stage has its own.
    for (int32_t stage = 6; stage >= 1; --stage) {
        const std::string path = "rlc\\smap\\A00" + std::to_string(stage) + ".rlc";
        EXPECT_EQ(CSurface::LoadImageSet(smallMap, path), 1) << path;
    }
    EXPECT_NE(CSurface::FindSprite(smallMap, kSmallMapPicture), nullptr);
    EXPECT_NE(CSurface::FindSprite(smallMap, kSmallMapFrame), nullptr);
    EXPECT_EQ(CSurface::LoadImageSet(smallMap, "rlc\\smap\\mapp.rlc"), 1);
    EXPECT_NE(CSurface::FindSprite(smallMap, "c007"_tag), nullptr);
    EXPECT_NE(CSurface::FindSprite(smallMap, "wa07"_tag), nullptr);
    Animation selection;
    CAnimPlayer reader;
    ASSERT_EQ(reader.Load("rla\\m010\\selking.rla", selection, false), 1);
    EXPECT_EQ(selection.directions.size(), 8u);

    // The mission toggles are exclusive.
    CMenuScreen panel;
    panel.Init(nullptr, &g_surface, nullptr, nullptr, &g_fonts);
    panel.LoadMenuFile("menu\\m034.menu");
    // The first mission starts switched on, so pressing the third must both set it and clear the
    // first.
    EXPECT_EQ(panel.GetWidgetValue("任00"_tag), 1);
    panel.PressWidget("任02"_tag, 1);
    EXPECT_EQ(panel.GetWidgetValue("任00"_tag), 0);
    EXPECT_EQ(panel.GetWidgetValue("任02"_tag), 1);
}

TEST_F(SampleStages, EveryRoadOfTheBoardHasItsLineInTheBoardOverview)
{
    // Starting a game is what fills g_places with the sample map; the menu is then loaded
    // separately.
    StartFree(4, 0, 3);
    CMenuScreen overview;
    overview.Init(nullptr, &g_surface, nullptr, nullptr, &g_fonts);
    ASSERT_EQ(overview.LoadMenuFile("menu\\board.menu"), 1);
    for (const Place& place : g_places)
        if (place.kind == kPlaceFieldRoad || place.kind == kPlaceSpecialRoad)
            EXPECT_NE(overview.FindLabel(place.subKind), nullptr) << big5::ToUtf8(TagToString(place.subKind));
}

TEST_F(SampleStages, EveryFreeStageStartsWithFourLordsAndTreasures)
{
    for (int32_t stage : {0, 5}) {
        SCOPED_TRACE(stage);
        CGame& game = StartFree(4, stage, 3);
        ASSERT_EQ(game.m_nPlayerCount, 4);
        std::set<int32_t> lords;
        for (int32_t i = 0; i < 4; ++i) {
            // Collecting the ids in a set shows that no lord plays twice: a duplicate would leave
            // fewer than four.
            lords.insert(game.m_players[i].m_pLord->m_nId);
            ASSERT_NE(g_board.FindPiece(i), nullptr);
            // A piece stores its position as a map point, so it is turned back into a cell before
            // it is compared with the start listed for that player.
            EXPECT_EQ(MapPointToCell(g_board.FindPiece(i)->mapX, g_board.FindPiece(i)->mapY),
                      (CellPos{content::kSampleStarts[size_t(i)].x, content::kSampleStarts[size_t(i)].y}));
        }
        EXPECT_EQ(lords.size(), 4u);
        EXPECT_GE(game.m_treasures.size(), 5u);
        // Mission 3 was chosen, so its slot holds a goal while slot 0 stays at -1, the mark for no
        // goal.
        EXPECT_EQ(game.m_victory[3].m_nKind, 1);
        EXPECT_EQ(game.m_victory[0].m_nKind, -1);
        EXPECT_GT(game.m_nStageLength, 0);
        EXPECT_FALSE(game.m_freeStageNames[5].empty());
        // The next stage starts on the same dialog and global board, so both are emptied first.
        game.ResetGame();
        g_board.Clear();
    }
}

// Tolls and land prices grow with the cities' land prices: at the start of a
// free game no city's or shop's toll and no lot, bought in any lord's city,
// costs a lord his whole purse, and every lord can afford the computer's
// threshold for buying an unowned lot (twice its price).
TEST_F(SampleStages, NoStartingTollOrLotCostsALordHisWholePurse)
{
    CGame& game = StartFree(0, 0, 0);
    int32_t purse = INT32_MAX;
    // The poorest lord's silver is the limit, so what holds for him holds for the others.
    for (int32_t i = 0; i < game.m_nPlayerCount; ++i)
        purse = std::min(purse, game.m_players[i].m_nSilver);
    ASSERT_GT(purse, 0);
    for (const Place& p : g_places) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        if (p.kind == kPlaceCity) {
            // A city without a governor has a negative keeper, which must not be used as an index;
            // its toll is worked out with zero abilities.
            const CWarrior* governor = p.keeper >= 0 ? &g_warriors[p.keeper] : nullptr;
            const int32_t toll = governor ? GetCityToll(p.x, p.y, governor->GetPolitics(), governor->GetCommerce(),
                                                        governor->GetCharm())
                                          : GetCityToll(p.x, p.y, 0, 0, 0);
            EXPECT_GT(toll, 0);
            // Strictly less, so a lord still has silver left after paying.
            EXPECT_LT(toll, purse);
        } else if (p.kind == kPlaceShop && p.subKind == kSubKindEmptyLot) {
            // The price depends on who asks. Askers are owner codes, the lord's number plus one,
            // so they run from 1 and not from 0. Halving the purse matches the threshold of twice
            // the price: with 5000 silver a lot must cost less than 2500.
            for (int32_t asker = 1; asker <= kLordCount; ++asker)
                EXPECT_LT(GetLandPrice(p.x, p.y, asker), purse / 2) << asker;
        } else if (p.kind == kPlaceShop || p.kind == kPlaceSpecialField) {
            // Empty lots were taken by the branch above, so this one sees built shops and special
            // fields.
            EXPECT_LT(GetShopToll(p.x, p.y), purse);
        }
    }
    game.ResetGame();
    g_board.Clear();
}

TEST_F(SampleStages, AStoryStartsForItsChapter)
{
    m_dlg->m_bFreeGame = 0;
    Start(3);
    CGame& game = m_dlg->m_game;
    // The chapter number picks the lord: chapter 3 is played by warrior 3, as player 0.
    EXPECT_EQ(game.m_players[0].m_pLord, &g_warriors[3]);
    EXPECT_EQ(game.m_players[0].m_secondCode, MakeTag('\t', ' ', ' ', ' '));
    EXPECT_GE(game.m_nPlayerCount, 2);
    EXPECT_EQ(game.m_nYear, content::kSampleStartYear);
    EXPECT_FALSE(game.m_stageTexts[0].empty());
    // A story stage keeps its goal in the first slot, unlike a free game, where the slot follows
    // the chosen mission.
    EXPECT_NE(game.m_victory[0].m_nKind, -1);
    for (int32_t i = 0; i < game.m_nPlayerCount; ++i)
        EXPECT_NE(g_board.FindPiece(i), nullptr);
    game.ResetGame();
}

TEST_F(SampleStages, EveryLordHasArmedWarriorsABagOfEachKindAndFormationCards)
{
    CGame& game = StartFree(2, 0, 3);
    for (int32_t i = 0; i < game.m_nPlayerCount; ++i) {
        SCOPED_TRACE(i);
        const CPlayer& player = game.m_players[i];
        const int32_t lord = player.m_pLord->m_nId;
        int32_t warriors = 0, posted = 0;
        for (const CWarrior& w : g_warriors) {
            // The lord belongs to himself, so he is left out and the count covers only his
            // followers.
            if (w.m_nOwner != lord || w.m_nId == lord)
                continue;
            ++warriors;
            posted += w.m_pPost ? 1 : 0;
            // A warrior with a single empty equipment slot fails the test.
            for (const CItemRecord& slot : w.m_equip)
                EXPECT_EQ(slot.m_present, 1) << w.m_nId;
        }
        EXPECT_GE(warriors, 8);
        if (i == 0)  // the lord the player chose holds places of the sample map
            EXPECT_GE(posted, 1);
        std::set<std::string> kinds;
        // Empty bag slots are skipped. The set ignores order and repeats, so the bag may hold
        // several items of a kind but must show exactly these four kinds.
        for (const CItemRecord& item : player.m_bag)
            if (item.m_present)
                kinds.insert(item.m_kind);
        EXPECT_EQ(kinds, (std::set<std::string>{"武器"_b5, "裝備"_b5, "貴裝"_b5, "藥丸"_b5}));
        EXPECT_EQ(player.m_stratagemCards[0].m_number, 22);
        EXPECT_EQ(player.m_stratagemCards[1].m_number, 23);
    }
    game.ResetGame();
}

// Every lord starts a stage short of every goal: a story stage's goal, and each
// of a free stage's four missions (all four read back from its file).
TEST_F(SampleStages, NoLordStartsAStageWithAGoalMet)
{
    CGame& game = m_dlg->m_game;
    const auto expectNoGoalMet = [&] {
        for (int32_t i = 0; i < game.m_nPlayerCount; ++i)
            for (const VictoryCondition& goal : game.m_victory)
                if (goal.m_nKind != -1)
                    EXPECT_FALSE(game.TestCondition(goal, game.m_players[i], i == game.m_nLocalPlayer).met)
                        << "player " << i << " kind " << goal.m_nKind << " value " << goal.m_nValue
                        << " rating " << game.ScaledRating(game.m_players[i]);
    };
    m_dlg->m_bFreeGame = 0;
    for (int32_t stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(stage);
        Start(1, stage);
        // Without a goal in the first slot the check below could pass without testing anything.
        ASSERT_NE(game.m_victory[0].m_nKind, -1);
        expectNoGoalMet();
        game.ResetGame();
        g_board.Clear();
    }
    m_dlg->m_bFreeGame = 1;
    m_dlg->m_nLord = 1;
    for (int32_t stage : {0, 5}) {
        SCOPED_TRACE(stage);
        m_dlg->m_nStage = stage;
        Start(0);
        // Starting a free game sets up the chosen mission and leaves slot 0 at -1 when another is
        // picked, so the goals are read again here to have all four missions in place.
        game.LoadStageVictoryConditions();
        // A known kind in the third slot confirms that the goals really came from the file before
        // they are tested.
        ASSERT_EQ(game.m_victory[2].m_nKind, 5);
        expectNoGoalMet();
        game.ResetGame();
        g_board.Clear();
    }
}
