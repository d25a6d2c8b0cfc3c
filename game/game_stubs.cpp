// Operations whose rules are filled in later (the main game loop, the frame
// drawing, the square event of an arrival, and what a game start asks of the
// choice panel, the board overview and the small map); until then they do the
// least that keeps a started game on the screen.
#include "app/main_dlg.h"
#include "engine/frame.h"
#include "game/game.h"

// The board, until any key or mouse button is pressed.
void CGame::RunGameLoop(CMainDlg* dlg)
{
    bool released = false;
    while (!g_quitFlag) {
        PumpFrameMessage(dlg);
        DrawFrame(g_surface.Info());
        EndFrame();
        const bool down = IsAnyKeyDown() != 0;
        if (released && down)
            break;
        released = released || !down;
    }
}

void CGame::DrawFrame(const SurfaceInfo& dst)
{
    ++m_nFrame;
    g_board.StepPieces();
    AnimateIdlePieces();
    g_board.Draw(dst);
}

void CGame::OnArrive() {}

void CChoicePanel::Load(CMainDlg*) {}
void CChoicePanel::Unload() {}
void CBoardOverviewScreen::Open(CMainDlg*) {}
void CBoardOverviewScreen::Close() {}
void CSmallMap::Load(CMainDlg*) {}
void CSmallMap::Unload() {}
