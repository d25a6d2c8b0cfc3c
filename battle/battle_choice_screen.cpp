/*
 * Runs the choosing on a battle screen and then the agreement between machines. ChooseAndAgree
 * loops over drawing and polling until the person confirms, then the host gathers both sides while
 * other machines wait for its answer. The derived screen keeps the choices and handles them in the
 * hooks called from these loops.
 */
#include "battle/battle_choice_screen.h"

#include "app/main_dlg.h"
#include "battle/battle_panels.h"
#include "engine/frame.h"
#include "game/game.h"
#include "net/net_session.h"

CGame& CBattleChoiceScreen::Game() const { return m_pMainDlg->m_game; }

int32_t CBattleChoiceScreen::IsShown() const { return IsFightShown(m_nHumanSide); }

void CBattleChoiceScreen::LoadScreens(std::string_view mainPath)
{
    LoadBattleScreen(m_main, m_pMainDlg, mainPath);
    LoadBattleScreen(m_confirm, m_pMainDlg, "menu\\m132.menu");
}

void CBattleChoiceScreen::LoadPanel(CMenuScreen& panel, Tag anchor, bool rightSide)
{
    LoadBattleScreen(panel, m_pMainDlg, "menu\\m760.menu");
    const Rect r = m_main.GetWidgetRect(anchor);
    // The anchor is added to the origin the menu already has, so this must run once per load.
    panel.SetOrigin(panel.m_originX + r.left, panel.m_originY + r.top);
    if (rightSide)
        panel.m_backgroundId = kRightPanelBackground;
}

bool CBattleChoiceScreen::ChooseAndAgree()
{
    if (m_nHumanSide != -1)
        RunChoice();
    // Also called without a person here, because such a machine still needs the agreed sides.
    AgreeOverNetwork(m_nHumanSide != -1 && !g_quitFlag);
    return !g_quitFlag;
}

void CBattleChoiceScreen::RunChoice()
{
    const SurfaceInfo dst = g_surface.Info();
    while (!g_quitFlag) {
        Draw(dst);
        EndFrame();
        m_main.Poll();
        PollPanels();
        // Confirming an incomplete side is ignored and the choosing goes on.
        if (m_confirm.Poll() && SideChosen())
            break;
        PumpFrameMessage(m_pMainDlg);
    }
}

void CBattleChoiceScreen::AgreeOverNetwork(bool choiceMade)
{
    if (!g_netSession.m_pPlay3A)
        return;
    const bool host = g_netSession.m_bHost != 0;
    StartGathering();
    if (choiceMade) {
        if (host)
            GatherSide(m_nHumanSide);
        else
            SendOwnSide();
    }
    // Every side no machine's person plays is the computer's: the host writes
    // it, also beside a person of its own (else it would wait for ever).
    for (int32_t side = 0; side < 2; ++side) {
        const CPlayer* player = SidePlayer(side);
        if (host && (!player || player->m_control == kControlComputer))
            GatherSide(side);
    }
    const SurfaceInfo dst = g_surface.Info();
    while (!g_quitFlag) {
        Draw(dst);
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
        // Tried once a frame, so the window stays responsive while waiting.
        if (host ? GatherSent() : TakeAgreed())
            break;
    }
}
