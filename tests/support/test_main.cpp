// Test entry. ctest runs each test case in its own process; the sanitizer
// build also runs the cases in shards of one process each, so that what a
// game leaves behind shows in the cases after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/main_dlg.h"
#include "app/startup_tables.h"
#include "game/data_tables.h"
#include "engine/frame.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "tests/support/screen_driver.h"

namespace {

// Each case starts as the program does: a fresh machine (clock, input, a
// sound device and its log, no edit-box painter), the start-up tables not yet
// read, and the main window's handling of closing and painting, as the
// program installs it at start-up. A quit ends the program, so no case
// inherits one. The games' own state is not touched here: a case must find
// it as the previous game left it, as the program's next game would.
class ProgramStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        plat::headless::Reset();
        plat::headless::SetAudioDeviceMissing(false);
        plat::headless::ClearAudioLog();
        plat::SetEditBoxPainter(nullptr);
        std::fill(std::begin(g_storeTable), std::end(g_storeTable), StoreRecord{});
        std::fill(std::begin(g_levelTable), std::end(g_levelTable), LevelEntry{});
        std::fill(&g_stockTrendTable[0][0], &g_stockTrendTable[0][0] + std::size(g_stockTrendTable) * std::size(g_stockTrendTable[0]), 0);
        std::fill(&g_placeAiTable[0][0], &g_placeAiTable[0][0] + std::size(g_placeAiTable) * 4, 0);
        screen_driver::Forget();
        g_windowMessageHandler = &CMainDlg::DispatchWindowMessage;
        g_quitFlag = 0;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ProgramStart);
    return RUN_ALL_TESTS();
}
