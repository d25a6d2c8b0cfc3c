// Several games in one run of the program, as a person plays them from the
// title: a free game left by "回主", another free game handed over to the
// computers and saved, that save loaded by "進度", then a story. Whatever one
// game leaves behind (pieces, animations, pictures) must not reach the next:
// the sanitizer build reads any of it that was freed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/menu_screen.h"
#include "engine/options.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "game/board.h"
#include "game/save_load_screen.h"
#include "platform/headless/headless.h"
#include "tests/support/game_driver.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_dir.h"

namespace {

namespace hl = plat::headless;

// Clicks the widgets one after another, each once its screen is up and its
// entrance or slide is over.
void ClickInTurn(std::vector<Tag> names)
{
    if (names.empty())
        return;
    const Tag name = names.front();
    names.erase(names.begin());
    hl::When([name] { return CMenuScreen::FindScreenWithWidget(name) != nullptr; },
             [name, names] {
                 hl::AtFrame(hl::FrameCount() + 60, [name, names] {
                     screen_driver::ClickWidget(name);
                     hl::AtFrame(hl::FrameCount() + 10, [names] { ClickInTurn(names); });
                 });
             });
}

TEST(GamesInOneRun, FreeGameTitleFreeGameLoadAndStory)
{
    TempDataDir dir;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path()));
    hl::SetFrameStep(51);  // a walking piece's step a frame
    g_settings.gameSpeed = 2;
    g_settings.showComputerBattles = 0;
    g_surface.Create(800, 600, true, false);
    g_sound.Create(nullptr);
    auto dlg = std::make_unique<CMainDlg>();
    dlg->LoadSoundEffects();
    dlg->LoadFontTable();
    dlg->LoadPlaceAiTable();
    CGame& game = dlg->m_game;

    // Handed over ("託管"): every seat plays itself; a scene waiting for a key
    // gets one. After `rounds` rounds (and the save, when asked) the game is
    // left for the title, as "回主" leaves it.
    int32_t rounds = 0;
    bool save = false;
    int32_t startDay = -1;
    size_t piecesSeen = 0;
    hl::EveryFrame([&] {
        if (rounds == 0 || game.m_phase == kPhaseNone)
            return;
        for (CPlayer& player : game.m_players)
            player.m_control = kControlComputer;
        hl::SetKeyDown(plat::VK_SPACE, g_inputController == "隱藏"_tag);
        const int32_t day = game.m_nYear * 36 + game.m_nMonth * 3 + game.m_nThird;
        if (startDay < 0)
            startDay = day;
        piecesSeen = std::max(piecesSeen, g_board.m_pieces.size());
        if (game.m_phase != kPhaseChoose || day - startDay < rounds)
            return;
        if (save) {
            SavedGame saved;
            CSaveLoadScreen::CaptureGame(*dlg, saved);
            ASSERT_TRUE(plat::WriteFileReplace(SaveSlotPath(0), CSaveLoadScreen::EncodeSave(saved)));
        }
        game.m_bGameOver = 1;
    });
    const auto handOver = [&](int32_t roundsToPlay, bool saveAtEnd) {
        rounds = roundsToPlay;
        save = saveAtEnd;
        startDay = -1;
        piecesSeen = 0;
    };

    // 1. A free game; on his first turn the person leaves it by the system menu.
    handOver(0, false);
    ClickInTurn({"確定"_tag, "BT系"_tag, "回主"_tag});
    EXPECT_TRUE(dlg->DispatchTitleChoice("自由"_tag));
    EXPECT_TRUE(g_board.m_pieces.empty());

    // 2. Another free game, two rounds, saved in the first slot.
    handOver(2, true);
    ClickInTurn({"確定"_tag});
    EXPECT_TRUE(dlg->DispatchTitleChoice("自由"_tag));
    EXPECT_GE(piecesSeen, 4u);
    ASSERT_TRUE(plat::FileExists(SaveSlotPath(0)));

    // 3. That save loaded from the title, a round played.
    handOver(1, false);
    ClickInTurn({"項00"_tag, "確定"_tag});
    EXPECT_TRUE(dlg->DispatchTitleChoice("進度"_tag));
    EXPECT_GE(piecesSeen, 4u);

    // 4. A story, a round played.
    handOver(1, false);
    ClickInTurn({"確定"_tag});
    EXPECT_TRUE(dlg->DispatchTitleChoice("劇情"_tag));
    EXPECT_GE(piecesSeen, 1u);
    EXPECT_TRUE(g_board.m_pieces.empty());
    EXPECT_EQ(g_quitFlag, 0u);

    dlg->FreeSoundEffects();
    dlg->FreeFontTable();
    dlg.reset();
    PlayBackgroundMusic("", false);
    g_sound.Release();
    g_surface.Destroy();
}

}  // namespace
