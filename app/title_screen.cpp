#include "app/title_screen.h"

#include "engine/frame.h"
#include "platform/platform.h"

void CTitleScreen::Load(CMainDlg*)
{
    g_inputController = 0;
}

Tag CTitleScreen::Run()
{
    while (!g_quitFlag) {
        PumpFrameMessage(nullptr);
        EndFrame();
        plat::Sleep(15);
    }
    return "結束"_tag;
}

void CTitleScreen::Unload() {}
