// The small board of economy_fixture.h with the headless window and sound
// device, a main dialog and a temporary data folder, for the game's screens.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "app/main_dlg.h"
#include "app/settings.h"
#include "content/sample_fonts.h"
#include "content/sample_game_screens.h"
#include "content/sample_sound.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "platform/headless/headless.h"
#include "tests/game/economy_fixture.h"
#include "tests/support/temp_dir.h"

namespace economy_test {

class GameScreens : public SmallBoard {
protected:
    void SetUp() override
    {
        SmallBoard::SetUp();
        plat::headless::Reset();
        g_quitFlag = 0;
        g_surface.Create(800, 600, true, false);
        g_sound.Create(nullptr);
        g_settings.messageSpeed = 2;
        game->m_pMainDlg = &m_dlg;
    }
    void TearDown() override
    {
        g_sound.Release();
        g_surface.Destroy();
        SmallBoard::TearDown();
    }

    // The sample fonts, effects and small screens, loaded as the program does.
    void WriteSampleScreens()
    {
        ASSERT_TRUE(content::WriteSampleCursorAndFonts(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleSoundsAndTables(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleGameScreens(m_dir.Path()));
        m_dlg.LoadFontTable();
        m_dlg.LoadSoundEffects();
    }

    // Writes the last presented frame as a PNG into the test output folder
    // (ZOV_TEST_OUTPUT, else build/test-output below where the test started).
    void CaptureFrame(const std::string& name)
    {
        const char* set = std::getenv("ZOV_TEST_OUTPUT");
        const std::filesystem::path folder =
            set && *set ? std::filesystem::path(set) : m_startFolder / "build" / "test-output";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(plat::headless::WriteLastFramePng((folder / name).string()));
    }

    const std::filesystem::path m_startFolder = std::filesystem::current_path();
    TempDataDir m_dir;
    CMainDlg m_dlg;
};

}  // namespace economy_test
