#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/data_folder.h"
#include "app/main_dlg.h"
#include "engine/frame.h"
#include "platform/headless/headless.h"
#include "tests/engine/menu_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

const char* const kStartupFiles[] = {"sound\\effect.csc", "font\\font.csc", "data\\script\\placeAI.CSC",
                                     "menu\\m000.menu"};

// Runs the program's start in the temporary folder (with its own instance
// lock) and returns the message boxes it showed.
std::vector<std::string> StartProgram(const TempDataDir& dir, int32_t expectedStatus)
{
    setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    plat::headless::Reset();
    CGameApp app;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.m_nExitStatus, expectedStatus);
    return plat::headless::MessageBoxLog();
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(DataFolder, StartedInAnEmptyFolderItSaysWhereAndWhatAndEndsAtOnce)
{
    TempDataDir dir;
    const std::vector<std::string> boxes = StartProgram(dir, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Contains(boxes[0], dir.Path().string())) << boxes[0];
    EXPECT_TRUE(Contains(boxes[0], "\"sound\\effect.csc\" is missing")) << boxes[0];
    EXPECT_TRUE(Contains(boxes[0], "bash scripts/play.sh")) << boxes[0];
    EXPECT_TRUE(Contains(boxes[0], "中找不到檔案 sound\\effect.csc")) << boxes[0];
    EXPECT_EQ(plat::headless::DisplayWidth(), 0);  // no window was opened
    EXPECT_EQ(plat::headless::FrameCount(), 0u);
}

TEST(DataFolder, EachStartupFileIsNamedWhenItAloneIsMissing)
{
    for (const char* missing : kStartupFiles) {
        TempDataDir dir;
        for (const char* path : kStartupFiles)
            if (path != missing)
                menu_test::WriteGameFile(path, {});
        EXPECT_EQ(FindMissingStartupFile(), missing);
        const std::vector<std::string> boxes = StartProgram(dir, 1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(Contains(boxes[0], std::string("\"") + missing + "\" is missing")) << boxes[0];
    }
    TempDataDir full;
    for (const char* path : kStartupFiles)
        menu_test::WriteGameFile(path, {});
    EXPECT_EQ(FindMissingStartupFile(), "");
}

// Every start-up file there but the title's screen file damaged: the intro
// runs on what there is, and the title, with no button to press, ends the
// program with the message instead of waiting for ever.
TEST(DataFolder, ATitleWithoutButtonsEndsTheProgramWithTheMessage)
{
    TempDataDir dir;
    for (const char* path : kStartupFiles)
        menu_test::WriteGameFile(path, {});
    menu_test::WriteGameFile("menu\\m000.menu", std::vector<uint8_t>(40, 0xEE));
    const std::vector<std::string> boxes = StartProgram(dir, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Contains(boxes[0], "\"menu\\m000.menu\" is damaged or incomplete")) << boxes[0];
    EXPECT_TRUE(Contains(boxes[0], "已損壞或不完整")) << boxes[0];
    EXPECT_EQ(g_quitFlag, 0u);  // it ended by itself
    EXPECT_EQ(plat::headless::DisplayWidth(), 0);  // and shut down
}
