/*
 * Trades fame for soldiers with a slider. Init notes the fame at entry and must come before Run,
 * which sets the player's fame anew from that figure in every frame and adds the soldiers once,
 * when he leaves.
 */
#include "screens/manage/recruit_screen.h"

#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "game/game.h"

namespace {

constexpr Tag kSlider = "捲軸"_tag;

}  // namespace

void CRecruitScreen::Init(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    m_pGame = &mainDlg->m_game;
    OpenProgramScreen(m_screen, mainDlg, "menu\\m30\\m350.menu");
    const CPlayer* player = m_pGame->GetCurrentPlayer();
    m_nFameAtEntry = player ? player->m_nFame : 0;
    m_nAmount = 0;
    // One more than the fame, so that all of it can be spent: with 20 points the amounts are 0 to
    // 20.
    m_screen.SetWidgetRange(kSlider, m_nFameAtEntry + 1);
    m_screen.SetWidgetValue(kSlider, 0);
}

void CRecruitScreen::Draw(const SurfaceInfo& dst)
{
    const CPlayer* player = m_pGame->GetCurrentPlayer();
    m_screen.FormatLabel("資料"_tag, player->m_nSoldiers, player->m_nFame, m_nAmount);
    m_screen.Draw(dst);
}

void CRecruitScreen::Run()
{
    CPlayer* player = m_pGame->GetCurrentPlayer();
    if (!player)
        return;
    bool done = false;
    while (!g_quitFlag && !done) {
        PumpFrameMessage(m_pMainDlg);
        const Tag widget = TakeScreenInput(m_screen, player->m_control, int32_t("m350"_tag), m_screen.m_buttons);
        m_nAmount = m_screen.GetWidgetValue(kSlider);
        if (widget == "離開"_tag) {
            done = true;
            player->m_nSoldiers += m_nAmount;
        }
        // Reckoned from the fame at entry, so moving the slider back returns points: from 20, an
        // amount of 5 leaves 15 and an amount of 2 leaves 18.
        player->m_nFame = m_nFameAtEntry - m_nAmount;
        Draw(g_surface.Info());
        EndFrame();
    }
}
