// The next stage of a story chapter on the sample data set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/main_dlg.h"
#include "app/defeat_screen.h"
#include "app/records_screen.h"
#include "app/settings.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

namespace {

// Each test starts from sample data written to disk and a game already begun on it, with g_board,
// g_surface and g_sound set up as globals that TearDown releases. A test therefore acts on `game`
// directly and then reads its fields or the saved records.
class NextStage : public testing::Test {
protected:
    void SetUp() override
    {
        std::string failed;
        // A fatal failure here ends SetUp, and googletest then skips the test body, so no test
        // runs on missing data.
        ASSERT_TRUE(game_driver::WriteSampleData(m_dir.Path(), &failed)) << failed;
        plat::headless::Reset();
        g_quitFlag = 0;
        g_settings = SystemSettings{};
        g_surface.Create(800, 600, true, false);
        g_sound.Create(nullptr);
        m_dlg->LoadSoundEffects();
        m_dlg->LoadFontTable();
        m_dlg->m_bFreeGame = 0;
        // An arbitrary start tick that marks this game; the tests search the saved records for
        // 4242 to find their own result.
        m_dlg->m_dwStartTick = 4242;
        g_board.Init(&g_surface);
        game.StartGame(&g_surface, m_dlg.get(), 0, 0, 0);
    }
    void TearDown() override
    {
        game.ResetGame();
        g_board.Clear();
        g_sound.Release();
        g_surface.Destroy();
    }

    // The last presented frame as a PNG in the test output folder.
    void Capture(const std::string& name)
    {
        // An unset or an empty variable both fall back to build/test-output under the starting
        // folder.
        const char* set = std::getenv("ZOV_TEST_OUTPUT");
        const std::filesystem::path folder =
            set && *set ? std::filesystem::path(set) : m_startFolder / "build" / "test-output";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(plat::headless::WriteLastFramePng((folder / name).string()));
    }

    // Declared ahead of m_dir, because members are initialised in order and the folder has to be
    // read before the temporary one is set up.
    const std::filesystem::path m_startFolder = std::filesystem::current_path();
    TempDataDir m_dir;
    std::unique_ptr<CMainDlg> m_dlg = std::make_unique<CMainDlg>();
    // Refers into *m_dlg, so it has to stay declared after it.
    CGame& game = m_dlg->m_game;
};

// Sets up a finished first stage with distinct values in it, advances once, and checks what is
// carried over, what is cleared and what is dealt anew.
TEST_F(NextStage, EveryPlayerReturnsWithThreeLicencesAndTheStatisticsAreKept)
{
    ASSERT_GE(game.m_nPlayerCount, 2);
    const int32_t deadline[3] = {game.m_nDeadlineYear, game.m_nDeadlineMonth, game.m_nDeadlineThird};
    CPlayer& first = game.m_players[0];
    // The counters become 10 to 15, so each value in the statistics tells which counter it came
    // from: 13 in table 1 can only be counter 3.
    for (int32_t k = 0; k < 6; ++k)
        first.m_stageCounters[k] = 10 + k;
    CPlayer& second = game.m_players[1];
    // The second player is out of the game but still owns warrior 150. After the advance the
    // player is back in and the warrior has no owner (-1).
    second.m_bInGame = 0;
    second.m_nReleaseFlag = 1;
    const int32_t freed = 150;
    g_warriors[freed].m_nOwner = second.m_pLord->m_nId;
    // With every player set to computer control, the local control expected of player 0 below has
    // to come from the advance itself.
    for (CPlayer& player : game.m_players)
        player.m_control = kControlComputer;

    game.AdvanceToNextStage();

    EXPECT_EQ(game.m_nStage, 1);
    EXPECT_EQ(game.m_bGameOver, 0);
    EXPECT_EQ(game.m_phase, kPhaseChoose);
    EXPECT_EQ(game.m_nCurrentPlayer, 0);
    // Counters 3, 4, 5, 0, 1, 2 into tables 1..6 of column 0; then cleared.
    EXPECT_EQ(game.m_stageStats[1][0], 13);
    EXPECT_EQ(game.m_stageStats[4][0], 10);
    EXPECT_EQ(game.m_stageStats[6][0], 12);
    for (int32_t v : first.m_stageCounters)
        EXPECT_EQ(v, 0);
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        int32_t licences = 0;
        for (const CItemRecord& licence : game.m_players[i].m_licences)
            licences += licence.m_present;
        EXPECT_EQ(licences, 3) << i;
        EXPECT_EQ(game.m_players[i].m_bInGame, 1);
        EXPECT_EQ(game.m_players[i].m_control, i == 0 ? kControlLocal : kControlComputer);
    }
    EXPECT_EQ(g_warriors[freed].m_nOwner, -1);
    EXPECT_EQ(game.m_nDeadlineYear, deadline[0]);
    EXPECT_EQ(game.m_nDeadlineMonth, deadline[1]);
    EXPECT_EQ(game.m_nDeadlineThird, deadline[2]);
    // The result is in the records.
    CRecordsScreen records;
    records.LoadRecords();
    bool found = false;
    for (const ChartRecord& record : records.m_records)
        found = found || record.m_nStartTick == 4242;
    EXPECT_TRUE(found);
}

// Stages count from 0, so 3 is the fourth. The statistics go into column 3, but the stage number
// stays and the game ends instead of moving on.
TEST_F(NextStage, WinningTheFourthStageRecordsItAndEndsTheGame)
{
    game.m_nStage = 3;
    game.m_players[0].m_stageCounters[3] = 7;
    g_settings.messageSpeed = 2;
    // The ending's last page on the sample data.
    game.AdvanceToNextStage();
    Capture("ending_last_page.png");
    EXPECT_EQ(game.m_bGameOver, 1);
    EXPECT_EQ(game.m_nStage, 3);
    EXPECT_EQ(game.m_stageStats[1][3], 7);
    CRecordsScreen records;
    records.LoadRecords();
    bool cleared = false;
    // Both conditions must hold for the same record; a cleared record of another game does not
    // count.
    for (const ChartRecord& record : records.m_records)
        cleared = cleared || (record.m_nStartTick == 4242 && record.m_nCleared == 1);
    EXPECT_TRUE(cleared);
}

}  // namespace

namespace {

TEST_F(NextStage, TheDefeatSceneOfTheSampleData)
{
    CDefeatScreen defeat;
    defeat.Load(m_dlg.get());
    EXPECT_FALSE(defeat.m_anim.sprites.empty());
    // Run does not return until the scene ends, so the picture and the key press have to come from
    // a callback registered beforehand. It waits until the animation player is done and more than
    // five frames have been shown.
    plat::headless::EveryFrame([&] {
        if (defeat.m_player.IsDone() && plat::headless::FrameCount() > 5) {
            Capture("defeat.png");
            plat::headless::SetKeyDown('A', true);
        }
    });
    defeat.Run();
    // Released so that the held key does not reach beyond this scene.
    plat::headless::SetKeyDown('A', false);
    defeat.Close();
}

}  // namespace
