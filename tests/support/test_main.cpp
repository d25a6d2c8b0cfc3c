// Test entry. ctest runs each test case in its own process, so the game's
// global state never leaks from one case into another.
#include <gtest/gtest.h>

#include "app/main_dlg.h"
#include "engine/frame.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The main window's handling of closing and painting, as the program
    // installs it at start-up.
    g_windowMessageHandler = &CMainDlg::DispatchWindowMessage;
    return RUN_ALL_TESTS();
}
