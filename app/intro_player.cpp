/*
 * Shows the logo, then plays a streamed animation over a panning background. Load reads the step
 * and sound tables and must run before Run; Close releases them afterwards. In Run, DrawFrame
 * paints the current state while Step, called on a timer, looks up the animation's step count in
 * m_steps to set the pan and start sounds. The pan members are the only link between Step and
 * DrawFrame.
 */
#include "app/intro_player.h"

#include <algorithm>
#include <string>

#include "app/main_dlg.h"
#include "app/settings.h"
#include "engine/frame.h"
#include "engine/script_cells.h"
#include "engine/transition.h"
#include "platform/platform.h"

namespace {

constexpr const char* kStepsPath = "data\\ani.csc";
constexpr const char* kSoundsPath = "sound\\aSound.csc";
constexpr const char* kAnimationPath = "rla\\start.rla";
constexpr const char* kBackgroundPath = "rlc\\bg.rlc";
constexpr const char* kLogoPath = "rlc\\vaku.rlc";
constexpr const char* kLogoMusic = "sound\\ani\\vakulogo.wav";
constexpr const char* kIntroMusic = "music\\Mu00.wav";

constexpr Tag kBackgroundId = "背景"_tag;
constexpr Tag kLogoId = "圖層"_tag;
constexpr uint32_t kLogoFrameMs = 10;  // the logo's frames while its sound plays

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenCentreX = 400;
constexpr int32_t kScreenCentreY = 300;
constexpr uint32_t kStepIntervalMs = 50;
constexpr uint32_t kHoldBaseMs = 500;

}  // namespace

void LoadIntroSteps(std::vector<IntroStep>& steps)
{
    std::vector<uint8_t> data;
    if (!plat::ReadFile(kStepsPath, data))
        return;
    // SIZE_MAX means no limit on rows, since they are appended to a vector.
    WalkScriptRows(data, SIZE_MAX, [&](size_t pos, size_t) {
        IntroStep row;
        // The position is a single cell holding two numbers, so it is read into an array and then
        // split into x and y.
        int32_t position[2] = {0, 0};
        pos = ReadScriptFields(data, pos, {row.step, position, row.speed, row.soundId});
        row.x = position[0];
        row.y = position[1];
        steps.push_back(row);
        return pos;
    });
}

void LoadIntroSounds(std::vector<EffectEntry>& sounds)
{
    std::vector<uint8_t> data;
    if (!plat::ReadFile(kSoundsPath, data))
        return;
    WalkScriptRows(data, SIZE_MAX, [&](size_t pos, size_t) {
        uint32_t id = 0;
        std::string path;
        pos = ReadScriptFields(data, pos, {id, path});
        EffectEntry& row = sounds.emplace_back();
        // The row is kept even if its wave fails to load; id 0 marks it, and Close then skips it.
        row.id = g_sound.LoadWave(path, &row.sound) ? id : 0;
        return pos;
    });
}

void CIntroPlayer::Load(CMainDlg* parent)
{
    m_pParent = parent;
    LoadIntroSteps(m_steps);
    LoadIntroSounds(m_sounds);
    m_player.Load(kAnimationPath, m_anim, true);
    m_player.Attach(&m_anim);
    CSurface::LoadImageSet(m_background, kBackgroundPath);
    CSurface::LoadImageSet(m_logo, kLogoPath);
    // Far beyond the left bound: the first step pulls the picture's right
    // edge onto the screen's right edge.
    m_nPanX = -10000;
    m_nPanY = 0;
    m_nPanSpeed = -1;
    // Brings the far-off starting position within bounds before the first frame is drawn.
    Step();
    g_inputController = "隱藏"_tag;
}

void CIntroPlayer::Step()
{
    const int32_t stepsTaken = int32_t(m_player.GetStepsTaken());
    // The match is exact, so a row takes effect only in calls made while the count equals its
    // step.
    const auto row = std::find_if(m_steps.begin(), m_steps.end(),
                                  [stepsTaken](const IntroStep& s) { return s.step == stepsTaken; });
    if (row != m_steps.end()) {
        // Only the pair -1, -1 means no change; a row with x -1 and y 5 sets both.
        if (row->x != -1 || row->y != -1) {
            m_nPanX = row->x;
            m_nPanY = row->y;
        }
        m_nPanSpeed = row->speed;
        PlaySound(row->soundId);
    }
    const Sprite* background = CSurface::FindSprite(m_background, kBackgroundId);
    if (background) {
        m_nPanX += m_nPanSpeed;
        // Keeps the picture covering the screen's width: 2400 pixels wide, it may pan from 800 -
        // 2400 = -1600 to 0. For a picture narrower than the screen the bound is positive, and the
        // second test then sets the pan to 0.
        const int32_t lowest = kScreenWidth - int32_t(background->width);
        if (m_nPanX < lowest)
            m_nPanX = lowest;
        if (m_nPanX > 0)
            m_nPanX = 0;
    }
}

void CIntroPlayer::PlaySound(int32_t id)
{
    const auto row = std::find_if(m_sounds.begin(), m_sounds.end(),
                                  [id](const EffectEntry& e) { return e.id == uint32_t(id); });
    // An id that is not in the table plays nothing. The volume is taken from the settings each
    // time a sound starts.
    if (row != m_sounds.end())
        g_sound.Play(&row->sound, DeviceVolume(g_settings.effectVolume), false);
}

void CIntroPlayer::DrawFrame(const SurfaceInfo& dst)
{
    // Clears the last frame to black, since the background may be missing or leave parts
    // uncovered. The count assumes that the rows of pixels follow each other without gaps.
    std::fill_n(dst.pixels, size_t(dst.width) * dst.height, uint16_t(0));
    if (const Sprite* background = CSurface::FindSprite(m_background, kBackgroundId))
        CSurface::DrawSprite(dst, m_nPanX + background->offsetX, m_nPanY + background->offsetY, background);
    if (Sprite* frame = m_player.GetSprite()) {
        int32_t offsetX = 0, offsetY = 0;
        m_player.GetOffset(offsetX, offsetY);
        CSurface::DrawSprite(dst, kScreenCentreX + offsetX, kScreenCentreY + offsetY, frame);
        // The animation is streamed, so each frame is released here, and only after it has been
        // drawn.
        CSurface::FreeSprite(*frame);
    }
}

void CIntroPlayer::ShowLogo()
{
    // The sound starts before the fade, so the fade is part of the time the logo stays.
    PlayBackgroundMusic(kLogoMusic, false);
    g_transition.Capture();
    if (const Sprite* logo = CSurface::FindSprite(m_logo, kLogoId))
        CSurface::DrawSprite(g_surface.Info(), logo->offsetX, logo->offsetY, logo);
    g_transition.Play(CScreenTransition::kCrossFade);
    // The logo stays for as long as its sound plays (without a device nothing
    // plays); the window is served and the logo presented meanwhile, so a
    // close request ends the wait.
    while (!g_quitFlag && g_sound.IsPlaying(&g_musicSound)) {
        PumpFrameMessage(nullptr);
        g_surface.Present();
        plat::Sleep(kLogoFrameMs);
    }
}

void CIntroPlayer::Run()
{
    ShowLogo();
    PlayBackgroundMusic(kIntroMusic, true);
    const SurfaceInfo screen = g_surface.Info();
    g_transition.Capture();
    DrawFrame(screen);
    g_transition.Play(CScreenTransition::kCrossFade);

    m_player.RestartTiming();
    // Taken after the logo and the fade, so their time does not count towards the first pan step.
    uint32_t stepTick = plat::GetTickCount();
    while (!g_quitFlag && !m_player.IsDone()) {
        DrawFrame(screen);
        g_surface.Present();
        PumpFrameMessage(m_pParent);
        if (IsAnyKeyDown())
            break;
        const uint32_t now = plat::GetTickCount();
        // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x30
        // gives 64, which is over 50, so a step is due.
        if (now - stepTick > kStepIntervalMs) {
            stepTick = now;
            Step();
        }
    }
    // The hold follows whether the animation ended or a key cut it.
    WaitOrKey(kHoldBaseMs);
}

void CIntroPlayer::Close()
{
    // Sounds are freed while their rows still exist. Both tables are then emptied, because Load
    // appends to them and would otherwise double the rows when the intro is played again.
    for (EffectEntry& row : m_sounds) {
        if (row.id != 0)
            g_sound.FreeSound(&row.sound);
    }
    m_sounds.clear();
    m_steps.clear();
    g_inputController = 0;
    CSurface::FreeImageSet(m_background);
    CSurface::FreeImageSet(m_logo);
    // The stream is closed before the animation it feeds is freed.
    m_player.CloseStream();
    CSurface::FreeAnimation(m_anim);
    // The key that cut the intro short must not reach the next screen.
    while (IsAnyKeyDown()) {
        PumpFrameMessage(nullptr);
        EndFrame();
    }
}
