#include "app/defeat_screen.h"

#include "app/main_dlg.h"
#include "base/format.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/transition.h"

namespace {

constexpr Tag kHiddenCursor = "隱藏"_tag;

void DrawPicture(const SurfaceInfo& info, const CImageSet& set, Tag id)
{
    if (const Sprite* sprite = CSurface::FindSprite(set, id))
        CSurface::DrawSprite(info, sprite->offsetX, sprite->offsetY, sprite);
}

}  // namespace

std::string CDefeatScreen::SceneName(int32_t lordId)
{
    return SafeFormat("wa%0#2i", {FormatArg(lordId)});
}

void CDefeatScreen::Load(CMainDlg* mainDlg)
{
    m_pParent = mainDlg;
    const CPlayer* local = mainDlg ? mainDlg->m_game.GetLocalPlayer() : nullptr;
    const int32_t lordId = local && local->m_pLord ? local->m_pLord->m_nId : 0;
    const std::string name = SceneName(lordId);
    CSurface::LoadImageSet(m_pictures, "rlc\\lose\\" + name + ".rlc");
    m_player.Load("rla\\lose\\" + name + ".rla", m_anim, false);
    m_player.Attach(&m_anim);
    m_player.SetAction("AAAA"_tag);
    PlayRandomMusic({"music\\Mu11.wav"});
    g_inputController = kHiddenCursor;
}

void CDefeatScreen::DrawFrame(const SurfaceInfo& info)
{
    DrawPicture(info, m_pictures, "背景"_tag);
    if (const Sprite* sprite = m_player.GetSprite()) {
        int32_t x = 0;
        int32_t y = 0;
        m_player.GetOffset(x, y);
        CSurface::DrawSprite(info, 400 + x, 300 + y, sprite);
    }
}

void CDefeatScreen::Run()
{
    const SurfaceInfo info = g_surface.Info();
    g_transition.Capture();
    DrawFrame(info);
    g_transition.Play(0);
    // The defeat plays whole: keys do not shorten it.
    while (!g_quitFlag && !m_player.IsDone()) {
        DrawFrame(info);
        g_surface.Present();
        PumpFrameMessage(m_pParent);
    }
    g_transition.Capture();
    DrawPicture(info, m_pictures, "lose"_tag);
    g_transition.Play(0);
    m_player.SetAction("BBBB"_tag);
    while (!g_quitFlag) {
        DrawFrame(info);
        DrawPicture(info, m_pictures, "lose"_tag);
        g_surface.Present();
        PumpFrameMessage(m_pParent);
        if (IsAnyKeyDown())
            return;
    }
}

void CDefeatScreen::Close()
{
    g_inputController = 0;
    CSurface::FreeImageSet(m_pictures);
    m_player.Attach(nullptr);
    CSurface::FreeAnimation(m_anim);
}
