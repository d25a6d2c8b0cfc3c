/*
 * Shows a city's panel frame by frame until one button comes in, then opens the internal affairs
 * if that button asks for them, and returns. Init must run first, since it loads the menu and sets
 * the dialog that Run reads.
 */
#include "screens/manage/city_screen.h"

#include <cstring>

#include "app/main_dlg.h"
#include "base/call_log.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "game/game.h"
#include "screens/manage/city_affairs_screen.h"

void CCityScreen::Init(CMainDlg* mainDlg)
{
    NoteCall("CCityScreen::Init");
    m_pMainDlg = mainDlg;
    CMenuScreen::Init(mainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    LoadMenuFile("menu\\m197.menu");
    if (const Place* city = GetPlaceUnderPlayer(mainDlg->m_game.m_nCurrentPlayer))
        FormatLabel("城名"_tag, PlaceName(*city));
}

void CCityScreen::Run()
{
    NoteCall("CCityScreen::Run");
    CGame& game = m_pMainDlg->m_game;
    const CPlayer* player = game.GetCurrentPlayer();
    if (!player)
        return;
    while (!g_quitFlag) {
        PumpFrameMessage(m_pMainDlg);
        game.DrawFrame(g_surface.Info());
        Draw(g_surface.Info());
        EndFrame();
        Tag widget = 0;
        // A computer lord's choice is made for him. The extra frame puts the widget's new state on
        // screen for the wait.
        if (player->m_control == kControlComputer) {
            widget = "進入"_tag;
            SetWidgetState(widget, 2);
            PumpFrameMessage(m_pMainDlg);
            game.DrawFrame(g_surface.Info());
            Draw(g_surface.Info());
            EndFrame();
            WaitOrKey(500);
        } else {
            widget = TakeScreenInput(*this, player->m_control, int32_t("m197"_tag), m_buttons);
        }
        if (widget == 0)
            continue;
        if (widget == "進入"_tag) {
            CCityAffairsScreen affairs;
            affairs.Init(m_pMainDlg);
            affairs.Run();
            affairs.Free();
        }
        // Either button ends the panel, so leaving the internal affairs does not come back here.
        return;
    }
}
