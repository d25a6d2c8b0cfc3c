// The holdings screen. Stand-in until the holdings screen is built: the
// current lord and his warriors on the warrior information screen beside his
// item bag, with an item in hand; a right press leaves when nothing is held.
#include "app/main_dlg.h"
#include "engine/frame.h"
#include "game/game.h"
#include "screens/manage/item_bag_panel.h"
#include "screens/manage/warrior_info_screen.h"

void CGame::RunHoldingsScreen()
{
    const CPlayer* player = GetCurrentPlayer();
    if (!player || !player->m_pLord)
        return;
    CWarriorInfoScreen info;
    CItemBagPanel bag;
    CItemRecord held;
    info.Init(m_pMainDlg, m_nCurrentPlayer, this);
    info.SelectLord(m_nCurrentPlayer);
    bag.Init(m_pMainDlg, this);
    info.FillList(player->m_pLord->m_nId, kListLordAndAll);
    while (!g_quitFlag && !m_bGameOver) {
        PumpFrameMessage(m_pMainDlg);
        const SurfaceInfo dst = g_surface.Info();
        DrawFrame(dst);
        info.RunWithMode(&held, 0);
        // Decided on the right press itself, before the bag's input of the
        // frame: another machine may take a later frame's bag click in the
        // frame it takes the press.
        const bool close = info.m_bClose && !held.m_present;
        info.m_bClose = 0;
        info.DrawFrame(dst);
        if (!close)
            bag.Step(&held);
        bag.DrawDescription(dst);
        bag.DrawHover(held, dst);
        EndFrame();
        if (close)
            break;
    }
    bag.m_bagScreen.Unload();
    info.Free();
}
