// The save and load screen on a small screen file: the slot list, scrolling,
// 確定 with and without a row, and a load of an empty slot.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_dlg.h"
#include "base/bytes.h"
#include "content/menu_writer.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "game/save_load_screen.h"
#include "platform/headless/headless.h"
#include "tests/engine/menu_fixtures.h"
#include "tests/support/game_driver.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_dir.h"

namespace {

Tag Row(int32_t r) { return ("項00"_tag & 0x00FFFFFF) | (Tag('0' + r) << 24); }

class SaveScreen : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        g_quitFlag = 0;
        g_surface.Create(800, 600, true, false);
        std::filesystem::create_directories("save");
        content::MenuFileData file;
        file.sprites = {menu_test::SolidSprite("BASE"_tag, 20, 20, 0xFFFF),
                        menu_test::SolidSprite("BAR "_tag, 20, 200, 0xFFFF)};
        file.widgets.push_back(content::MakeMenuWidget("確定"_tag, kWidgetPush, 700, 500, "BASE"_tag));
        MenuWidget bar = content::MakeMenuWidget("捲軸"_tag, kWidgetVerticalBar, 600, 100, "BAR "_tag);
        bar.range = 93;
        file.widgets.push_back(bar);
        for (int32_t r = 0; r < kSaveRows; ++r) {
            file.widgets.push_back(content::MakeMenuWidget(Row(r), kWidgetToggle, 100, 150 + 30 * r, "BASE"_tag));
            file.labels.push_back({Row(r), 0, 0, "%i|%s|%s|%i-%i-%i %i:%i"});
        }
        menu_test::WriteGameFile("menu\\m04a.menu", content::MenuFileBytes(file));
    }
    void TearDown() override { g_surface.Destroy(); }

    std::string RowText(CSaveLoadScreen& screen, int32_t r)
    {
        std::string text;
        for (const MarkupRun& run : screen.m_screen.FindLabel(Row(r))->textObject.Runs())
            text += run.text;
        return text;
    }

    TempDataDir m_dir;
    std::unique_ptr<CMainDlg> m_dlg = std::make_unique<CMainDlg>();
};

TEST_F(SaveScreen, EmptySlotsShowTheirNumbersInYellowAndFilledSlotsTheirFile)
{
    {
        CSaveLoadScreen screen;
        screen.Open(m_dlg.get());
        for (int32_t r = 0; r < kSaveRows; ++r) {
            EXPECT_EQ(RowText(screen, r), (r < 9 ? " " : "") + std::to_string(r + 1));
            const auto& runs = screen.m_screen.FindLabel(Row(r))->textObject.Runs();
            ASSERT_FALSE(runs.empty());
            EXPECT_EQ(runs[0].style.textColour, 0x00FFFFu);  // red 255, green 255
        }
    }
    // A file with the mark, mode and lord name, dated by its file time.
    ByteWriter file;
    file.U32("V101"_tag);
    file.LenString("M");
    file.LenString("L");
    ASSERT_TRUE(plat::WriteFileReplace("save\\save02.dat", file.Data()));
    ASSERT_TRUE(plat::WriteFileReplace("save\\save03.dat", std::vector<uint8_t>{'X', 'X', 'X', 'X'}));
    plat::LocalFileTime time;
    ASSERT_TRUE(plat::GetFileLocalTime("save\\save02.dat", time));
    CSaveLoadScreen screen;
    screen.Open(m_dlg.get());
    EXPECT_EQ(RowText(screen, 2), "3|M|L|" + std::to_string(time.year) + "-" + std::to_string(time.month) + "-" +
                                      std::to_string(time.day) + " " + std::to_string(time.hour) + ":" +
                                      std::to_string(time.minute));
    EXPECT_EQ(RowText(screen, 3), " 4");  // not a save file: an empty slot

    // Scrolling moves the numbers; a row past the last slot shows its number only.
    screen.m_screen.SetWidgetValue("捲軸"_tag, 92);
    screen.FillSlotList();
    EXPECT_EQ(RowText(screen, 0), "93");
    EXPECT_EQ(RowText(screen, 6), "99");
}

TEST_F(SaveScreen, ConfirmWithoutARowOrOnAnEmptySlotChangesNothing)
{
    CSaveLoadScreen screen;
    screen.Open(m_dlg.get());
    plat::headless::AtFrame(plat::headless::FrameCount() + 2, [] { screen_driver::ClickWidget("確定"_tag); });
    EXPECT_EQ(screen.Run(1), "確定"_tag);
    EXPECT_TRUE(std::filesystem::is_empty("save"));

    // Load mode, row 1 toggled on, its slot empty: nothing is loaded.
    screen.m_screen.SetWidgetValue(Row(1), 1);
    plat::headless::AtFrame(plat::headless::FrameCount() + 2, [] { screen_driver::ClickWidget("確定"_tag); });
    EXPECT_EQ(screen.Run(0), "確定"_tag);

    // The window closed: 0.
    plat::headless::AtFrame(plat::headless::FrameCount() + 2, [] { g_quitFlag = 1; });
    EXPECT_EQ(screen.Run(0), 0u);
    g_quitFlag = 0;
}

}  // namespace

// From the title: a save of the whole-game driver is listed in slot 1 and,
// toggled and confirmed, loads onto the board, which runs on the loaded game.
TEST(SaveScreenSample, ADriverSaveLoadsFromTheTitle)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    const game_driver::Result saved =
        game_driver::PlayFreeGame({5, 4, 2, dir.Path(), {}, -1, dir.Path() / "save" / "save00.dat"});
    ASSERT_FALSE(saved.saveFailed);

    plat::headless::Reset();
    g_quitFlag = 0;
    g_surface.Create(800, 600, true, false);
    g_sound.Create(nullptr);
    auto dlg = std::make_unique<CMainDlg>();
    dlg->LoadSoundEffects();
    dlg->LoadFontTable();
    CSaveLoadScreen screen;
    screen.Open(dlg.get());
    EXPECT_FALSE(screen.m_slots[0].m_strMode.empty());
    EXPECT_TRUE(screen.m_slots[1].m_strMode.empty());
    screen.Close();

    bool onBoard = false;
    plat::headless::AtFrame(plat::headless::FrameCount() + 3, [] { screen_driver::ClickWidget(Row(0)); });
    plat::headless::AtFrame(plat::headless::FrameCount() + 8, [] { screen_driver::ClickWidget("確定"_tag); });
    plat::headless::EveryFrame([&] {
        if (dlg->m_game.m_phase != kPhaseNone && g_board.FindPiece(0) != nullptr && !onBoard) {
            onBoard = true;
            plat::headless::AtFrame(plat::headless::FrameCount() + 5, [] { g_quitFlag = 1; });
        }
    });
    dlg->DispatchTitleChoice("進度"_tag);
    EXPECT_TRUE(onBoard);
    EXPECT_EQ(dlg->m_game.m_nPlayerCount, 4);
    // The board is cleared after the loaded game.
    EXPECT_EQ(g_board.FindPiece(0), nullptr);
    const char* set = std::getenv("ZOV_TEST_OUTPUT");
    const std::filesystem::path folder = set && *set ? std::filesystem::path(set) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    plat::headless::WriteLastFramePng((folder / "loaded_game.png").string());
    g_quitFlag = 0;
    dlg->FreeSoundEffects();
    dlg->FreeFontTable();
    g_sound.Release();
}

// The sample screen's arrows turn a page of seven rows, so the automatic save
// in the last slot can be reached and is listed; its mode marks are no buttons
// (neither is drawn or hit until the screen's mode enables one).
TEST(SaveScreenSample, TheArrowsTurnPagesDownToTheAutomaticSave)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    plat::headless::Reset();
    g_quitFlag = 0;
    g_surface.Create(800, 600, true, false);
    ByteWriter file;
    file.U32("V102"_tag);
    file.LenString("AUTO");
    file.LenString("LORD");
    ASSERT_TRUE(plat::WriteFileReplace("save\\save98.Dat", file.Data()));

    auto dlg = std::make_unique<CMainDlg>();
    CSaveLoadScreen screen;
    screen.Open(dlg.get());
    EXPECT_GE(screen.m_screen.FindWidget("儲存"_tag)->state, kWidgetDisabled);
    EXPECT_GE(screen.m_screen.FindWidget("讀取"_tag)->state, kWidgetDisabled);
    int32_t x = 0, y = 0;
    EXPECT_FALSE(screen_driver::HitPoint(screen.m_screen, "讀取"_tag, x, y));
    for (int32_t page = 0; page < 14; ++page)
        screen_driver::ClickWidget("捲下"_tag);
    screen_driver::ClickWidget("捲上"_tag);
    screen_driver::ClickWidget("捲下"_tag);
    screen_driver::ClickWidget("確定"_tag);
    EXPECT_EQ(screen.Run(0), "確定"_tag);
    EXPECT_EQ(screen.m_screen.GetWidgetValue("捲軸"_tag), 92);
    std::string last;
    for (const MarkupRun& run : screen.m_screen.FindLabel(Row(6))->textObject.Runs())
        last += run.text;
    EXPECT_NE(last.find("99"), std::string::npos) << last;
    EXPECT_NE(last.find("AUTO"), std::string::npos) << last;
    // The load mode's mark is its title now, and still no button.
    EXPECT_EQ(screen.m_screen.FindWidget("讀取"_tag)->state, kWidgetNormal);
    EXPECT_GE(screen.m_screen.FindWidget("儲存"_tag)->state, kWidgetDisabled);
    screen.Close();
    g_surface.Destroy();
}
