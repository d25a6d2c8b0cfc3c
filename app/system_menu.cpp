/*
 * Runs the system menu as a loop of its own inside the caller. Load must come first: it stores the
 * dialog, builds the widgets from the menu file and fills them from the options. Run then keeps
 * the picture on the back buffer, slides the menu in over it, and polls, draws and hands each
 * answer to Dispatch until that asks to close or g_quitFlag is set. Screens opened by Dispatch run
 * to their end within one pass of that loop. The options live in g_settings, which the widgets
 * show and change and which is written out on leaving.
 */
#include "app/system_menu.h"

#include "app/credits_screen.h"
#include "app/main_dlg.h"
#include "app/records_screen.h"
#include "app/settings.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/save_load_screen.h"
#include "net/net_session.h"
#include "screens/town/card_album.h"

namespace {

constexpr const char* kMenuPath = "menu\\m040.menu";

// The first six name the widgets that hold option values; the last three are entries whose state
// depends on the game.
constexpr Tag kMusic = "音樂"_tag;
constexpr Tag kEffects = "音效"_tag;
constexpr Tag kGameSpeed = "遊戲"_tag;
constexpr Tag kMessageSpeed = "訊息"_tag;
constexpr Tag kVoice = "語音"_tag;
constexpr Tag kComputerBattles = "電腦"_tag;
constexpr Tag kSave = "儲存"_tag;
constexpr Tag kLoad = "讀取"_tag;
constexpr Tag kHandOver = "託管"_tag;

constexpr int32_t kMusicGroup = 1;
constexpr int32_t kEffectGroup = 0;
// The volumes are shown in percent: x 100 / 5000 one way, x 50 back (lossy).
constexpr int32_t kPercentToVolume = 50;

// The step starts at 1 and grows by 2, so n steps cover n squared pixels: 28 steps make 784, and
// the 29th passes 800.
constexpr int32_t kSlideDistance = 800;
constexpr int32_t kSlideStepGain = 2;

constexpr int32_t kSaveMode = 1;
constexpr int32_t kLoadMode = 0;

}  // namespace

// --- the options ---------------------------------------------------------------------

void CSystemMenu::LoadSettings() { LoadSystemSettings(); }

void CSystemMenu::SaveSettings() { SaveSystemSettings(); }

// The division drops the fraction: a stored volume of 1234 shows as 24 percent, and ReadSettings
// would turn that into 1200.
void CSystemMenu::ShowSettings()
{
    SetWidgetValue(kMusic, g_settings.musicVolume * 100 / 5000);
    SetWidgetValue(kEffects, g_settings.effectVolume * 100 / 5000);
    SetWidgetValue(kMessageSpeed, g_settings.messageSpeed);
    SetWidgetValue(kComputerBattles, g_settings.showComputerBattles);
    SetWidgetValue(kVoice, g_settings.voice);
    SetWidgetValue(kGameSpeed, g_settings.gameSpeed);
}

// Takes all six values whichever one moved, so changing any option also rounds both volumes to
// steps of 50.
void CSystemMenu::ReadSettings()
{
    g_settings.musicVolume = GetWidgetValue(kMusic) * kPercentToVolume;
    g_sound.SetGroupVolume(DeviceVolume(g_settings.musicVolume), kMusicGroup);
    g_settings.effectVolume = GetWidgetValue(kEffects) * kPercentToVolume;
    g_sound.SetGroupVolume(DeviceVolume(g_settings.effectVolume), kEffectGroup);
    g_settings.messageSpeed = GetWidgetValue(kMessageSpeed);
    g_settings.showComputerBattles = GetWidgetValue(kComputerBattles);
    g_settings.voice = GetWidgetValue(kVoice);
    g_settings.gameSpeed = GetWidgetValue(kGameSpeed);
}

// --- the screen ------------------------------------------------------------------------

void CSystemMenu::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    Init(mainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    LoadMenuFile(kMenuPath);
    LoadSettings();
    ShowSettings();
}

// The order of the tests matters. With no game running the first test disables loading too, and
// the second enables it again; the network test comes last so that it overrides both.
void CSystemMenu::SetEntryStates()
{
    const CGame& game = m_pMainDlg->m_game;
    const bool networkGame = g_netSession.m_pPlay3A != nullptr;
    if (game.m_phase != kPhaseChoose || game.m_nCurrentPlayer != 0) {
        SetWidgetState(kSave, kWidgetDisabled);
        SetWidgetState(kLoad, kWidgetDisabled);
    }
    if (game.m_phase == kPhaseNone) {
        SetWidgetState(kLoad, kWidgetNormal);
        SetWidgetState(kHandOver, kWidgetDisabled);
    }
    if (networkGame) {
        SetWidgetState(kHandOver, kWidgetDisabled);
        // A game loaded on one machine would break the game they share.
        SetWidgetState(kLoad, kWidgetDisabled);
    }
}

void CSystemMenu::DrawFrame()
{
    const SurfaceInfo screen = g_surface.Info();
    CSurface::Blt(screen, 0, 0, m_saved.Info(), kWholeRect, false);
    PumpFrameMessage(m_pMainDlg);
    Draw(screen);
    EndFrame();
}

// The origin found on entry is the resting place, so the menu file's position must already be set.
void CSystemMenu::SlideIn()
{
    const int32_t place = m_originY;
    int32_t step = 1;
    SetOrigin(m_originX, place + kSlideDistance);
    while (!g_quitFlag) {
        DrawFrame();
        const int32_t y = m_originY - step;
        step += kSlideStepGain;
        // The 29th step would overshoot, from 16 pixels below to 41 above, so it is cut to the
        // exact place. Run's loop draws the menu there first.
        if (y <= place) {
            SetOrigin(m_originX, place);
            return;
        }
        SetOrigin(m_originX, y);
    }
}

void CSystemMenu::SlideOut()
{
    const int32_t gone = m_originY + kSlideDistance;
    int32_t step = 1;
    while (!g_quitFlag && m_originY <= gone) {
        DrawFrame();
        SetOrigin(m_originX, m_originY + step);
        step += kSlideStepGain;
    }
}

Tag CSystemMenu::Run()
{
    // Must precede the slide, since each frame repaints this picture to erase the menu's previous
    // position.
    m_saved.CopyFrom(g_surface.Info());
    SlideIn();
    SetEntryStates();

    const SurfaceInfo screen = g_surface.Info();
    Tag result = 0;
    while (!g_quitFlag) {
        CSurface::Blt(screen, 0, 0, m_saved.Info(), kWholeRect, false);
        const Tag chosen = Poll();
        PumpFrameMessage(m_pMainDlg);
        Draw(screen);
        EndFrame();
        // Set before Dispatch, which replaces it only for the load entry; a closing window leaves
        // the last value.
        result = chosen;
        if (Dispatch(chosen, result))
            break;
    }
    // Reached on quitting too, so changed options are still written; SlideOut then draws no
    // frames.
    SaveSettings();
    SlideOut();
    m_saved.Free();
    return result;
}

// Returning false keeps the menu open, as after the album, records, credits or saving.
bool CSystemMenu::Dispatch(Tag chosen, Tag& result)
{
    switch (chosen) {
    case "卡片"_tag: {
        CCardAlbum album;
        album.Load(m_pMainDlg);
        album.Run();
        album.Unload();
        return false;
    }
    case "排行"_tag: {
        CRecordsScreen records;
        records.Load(m_pMainDlg);
        records.Run();
        records.Close();
        return false;
    }
    case "製作"_tag: {
        CCreditsScreen credits;
        credits.Load(m_pMainDlg);
        credits.Run();
        credits.Close();
        return false;
    }
    case kSave: {
        CSaveLoadScreen saves;
        saves.Open(m_pMainDlg);
        saves.Run(kSaveMode);
        saves.Close();
        return false;
    }
    case kLoad: {
        CSaveLoadScreen saves;
        saves.Open(m_pMainDlg);
        const bool loaded = saves.Run(kLoadMode) == "載入"_tag;
        saves.Close();
        // "讀取" is answered only for a game that was loaded: a close of the
        // window inside the load screen must not start one.
        result = loaded ? kLoad : 0;
        return loaded;
    }
    case "確定"_tag:
    case "回主"_tag:
        return true;
    case kHandOver:
        // Without a local player nothing is handed over, but the menu still closes with this
        // answer.
        if (CPlayer* local = m_pMainDlg->m_game.GetLocalPlayer())
            local->m_control = kControlComputer;
        return true;
    default:
        break;
    }
    // An option moved, or a scroll bar is being dragged: the options follow
    // at once, so the volumes change while the slider moves.
    if (chosen != 0 || m_draggedWidget != 0)
        ReadSettings();
    return false;
}
