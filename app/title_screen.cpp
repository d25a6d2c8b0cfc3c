#include "app/title_screen.h"

#include <iterator>

#include "app/intro_player.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/transition.h"
#include "platform/platform.h"

namespace {

constexpr const char* kTitleMusic = "music\\Mu70.wav";

constexpr Tag kBackgroundId = "背景"_tag;
constexpr Tag kLogoId = "logo"_tag;
constexpr Tag kScrollId = "全部"_tag;
constexpr Tag kDoorFrames[] = {"門01"_tag, "門02"_tag, "門03"_tag};
constexpr Tag kAnnouncementFrames[] = {"報00"_tag, "報01"_tag, "報02"_tag, "報03"_tag};
constexpr Tag kRollerFrames[] = {"捲00"_tag, "捲01"_tag, "捲02"_tag};

constexpr Tag kFirstAnnouncementEffect = "報00"_tag;
constexpr Tag kAnnouncementEffect = "報01"_tag;
constexpr Tag kShakeEffect = "報02"_tag;
constexpr Tag kScrollEffect = "cr01"_tag;

// The version mark: the save file's version letters, in font entry 3, yellow.
constexpr const char* kVersionMark = "V102";
constexpr size_t kVersionFontEntry = 3;
constexpr int32_t kVersionX = 40;
constexpr int32_t kVersionY = 20;

constexpr uint32_t kBobIntervalMs = 50;
constexpr uint32_t kIdleMs = 30000;
constexpr uint32_t kFirstDoorDelayMs = 500;
constexpr uint32_t kDoorFrameMs = 100;
constexpr uint32_t kAnnouncementFrameMs = 500;
constexpr uint32_t kDropFrameMs = 50;
constexpr int32_t kDropSpeedGain = 5;
constexpr uint32_t kShakeFrameMs = 50;
constexpr int32_t kShakeOffsets[] = {-10, 9, -8, 7, -6, 5, -4, 3, -2, 1};
constexpr uint32_t kScrollFrameMs = 30;
constexpr int32_t kScrollStep = 20;

uint32_t Now() { return plat::GetTickCount(); }

// Waits, taking window messages without blocking, until ms have passed since
// `since`; with stopOnKey a key down ends it early. True when a key ended it.
bool HoldUntil(uint32_t since, uint32_t ms, bool stopOnKey)
{
    while (Now() - since < ms) {
        if (stopOnKey && IsAnyKeyDown())
            return true;
        PumpFrameMessage(nullptr);
        plat::Sleep(1);
    }
    return false;
}

}  // namespace

void CTitleScreen::Load(CMainDlg* parent)
{
    m_pParent = parent;
    Init(parent, &g_surface, &g_sound, &g_effects, &g_fonts);
    LoadMenuFile(kTitleMenuPath);
    m_nBobDirection = 0;
    m_nBobOffset = 0;
    g_inputController = 0;
}

bool CTitleScreen::HasWidgetToPress()
{
    for (const MenuWidget& widget : m_widgets)
        if (widget.state != kWidgetDisabled && FindImage(widget.baseSprite) != nullptr)
            return true;
    return false;
}

Tag CTitleScreen::Run()
{
    uint32_t bobTick = Now();
    uint32_t idleTick = bobTick;
    PlayBackgroundMusic(kTitleMusic, true);
    PlayEntrance();
    const SurfaceInfo screen = g_surface.Info();
    while (!g_quitFlag) {
        const Tag chosen = Poll();
        PumpFrameMessage(m_pParent);
        Draw(screen);
        EndFrame();
        if (chosen != 0)
            return chosen;
        if (Now() - bobTick > kBobIntervalMs) {
            StepBob();
            bobTick = Now();
        }
        // Keys and mouse buttons keep the menu awake; moving the mouse does not.
        if (IsAnyKeyDown())
            idleTick = Now();
        if (Now() - idleTick > kIdleMs) {
            ReplayIntro();
            idleTick = Now();
            PlayBackgroundMusic(kTitleMusic, true);
        }
    }
    return 0;
}

void CTitleScreen::ReplayIntro()
{
    CIntroPlayer intro;
    intro.Load(m_pParent);
    intro.Run();
    intro.Close();
}

void CTitleScreen::StepBob()
{
    if (m_nBobDirection == 0) {
        ++m_nBobOffset;
        if (m_nBobOffset > 5)
            m_nBobDirection = 1;
    } else {
        --m_nBobOffset;
        if (m_nBobOffset < -5)
            m_nBobDirection = 0;
    }
}

void CTitleScreen::Draw(const SurfaceInfo& dst)
{
    CMenuScreen::Draw(dst);
    DrawLogo(dst, m_nBobOffset);
    // The mark needs the fourth entry of the font table; with fewer there is none.
    if (g_fonts.size() > kVersionFontEntry)
        g_fonts[kVersionFontEntry].font.DrawText(dst, kVersionX, kVersionY, kVersionMark,
                                                 MakeColorRef(255, 255, 0), 0, 0);
}

void CTitleScreen::DrawScene(const SurfaceInfo& dst, Tag picture)
{
    CSurface::DrawSprite(dst, 0, 0, FindImage(kBackgroundId));
    if (const Sprite* sprite = picture != 0 ? FindImage(picture) : nullptr)
        CSurface::DrawSprite(dst, sprite->offsetX, sprite->offsetY, sprite);
}

void CTitleScreen::DrawLogo(const SurfaceInfo& dst, int32_t dy)
{
    if (const Sprite* logo = FindImage(kLogoId))
        CSurface::DrawSprite(dst, logo->offsetX, logo->offsetY + dy, logo);
}

// --- the entrance -----------------------------------------------------------------

void CTitleScreen::PlayEntrance()
{
    const SurfaceInfo screen = g_surface.Info();
    g_transition.Capture();
    const uint32_t start = Now();
    DrawScene(screen, kDoorFrames[0]);
    g_transition.PlayRandom({CScreenTransition::kCrossFade, CScreenTransition::kSpreadTiles,
                             CScreenTransition::kBlinds});
    HoldUntil(start, kFirstDoorDelayMs, false);

    const bool hurried = OpenDoor();
    Announce(hurried);
    while (IsAnyKeyDown()) {
        PumpFrameMessage(nullptr);
        plat::Sleep(1);
    }

    if (FindImage(kLogoId)) {
        DropLogo();
        ShakeLogo();
    }
    UnrollScroll();
}

// The door's three frames, 100 ms each; a key ends it at once. True when hurried.
bool CTitleScreen::OpenDoor()
{
    const SurfaceInfo screen = g_surface.Info();
    for (Tag frame : kDoorFrames) {
        const uint32_t shown = Now();
        DrawScene(screen, frame);
        EndFrame();
        if (HoldUntil(shown, kDoorFrameMs, true) || IsAnyKeyDown())
            return true;
    }
    return false;
}

// The announcement's four frames with their sounds, 500 ms each or until a
// key is down; a hurried entrance, or a key after a frame, ends it there.
void CTitleScreen::Announce(bool hurried)
{
    const SurfaceInfo screen = g_surface.Info();
    for (size_t k = 0; k < std::size(kAnnouncementFrames); ++k) {
        PlayEffect(k == 0 ? kFirstAnnouncementEffect : kAnnouncementEffect);
        const uint32_t shown = Now();
        DrawScene(screen, kAnnouncementFrames[k]);
        EndFrame();
        HoldUntil(shown, kAnnouncementFrameMs, true);
        if (hurried || IsAnyKeyDown())
            return;
    }
}

// The logo falls from above the top edge, 1, 6, 11 … pixels a frame of 50 ms,
// and stops exactly at its own place. Its frames take no messages until their
// time is up, and no key shortens it.
void CTitleScreen::DropLogo()
{
    const SurfaceInfo screen = g_surface.Info();
    const Sprite* logo = FindImage(kLogoId);
    const int32_t place = logo->offsetY;
    int32_t y = -int32_t(logo->height);
    int32_t speed = 1;
    while (!g_quitFlag) {
        const uint32_t shown = Now();
        DrawScene(screen, 0);
        CSurface::DrawSprite(screen, logo->offsetX, y, logo);
        EndFrame();
        if (y == place)
            return;
        while (Now() - shown < kDropFrameMs)
            plat::Sleep(1);
        PumpFrameMessage(nullptr);
        y = y + speed < place ? y + speed : place;
        speed += kDropSpeedGain;
    }
}

// Ten frames of 50 ms shaking the logo through -10, 9, -8 … 1; the bob then
// goes on from offset 1, rising.
void CTitleScreen::ShakeLogo()
{
    const SurfaceInfo screen = g_surface.Info();
    PlayEffect(kShakeEffect);
    for (size_t k = 0; k < std::size(kShakeOffsets) && !g_quitFlag; ++k) {
        const uint32_t shown = Now();
        DrawScene(screen, 0);
        DrawLogo(screen, m_nBobOffset);
        EndFrame();
        m_nBobOffset = kShakeOffsets[k];
        m_nBobDirection = k % 2 == 0 ? 1 : 0;
        HoldUntil(shown, kShakeFrameMs, false);
    }
}

// The scroll unrolls from the right: the picture "全部" is revealed 20
// columns a frame, the roller moving left along its edge.
void CTitleScreen::UnrollScroll()
{
    const SurfaceInfo screen = g_surface.Info();
    const Sprite* scroll = FindImage(kScrollId);
    const int32_t width = scroll ? int32_t(scroll->width) : 0;
    for (int32_t x = 0; x < width && !g_quitFlag; x += kScrollStep) {
        const uint32_t shown = Now();
        if (!IsEffectPlaying(kScrollEffect))
            PlayEffect(kScrollEffect);
        DrawScene(screen, 0);
        DrawLogo(screen, m_nBobOffset);
        CSurface::DrawSpritePart(screen, scroll->offsetX, scroll->offsetY, scroll,
                                 Rect{width - x, 0, width, int32_t(scroll->height)});
        if (const Sprite* roller = FindImage(kRollerFrames[x % 3]))
            CSurface::DrawSprite(screen, roller->offsetX - (x - width), roller->offsetY, roller);
        EndFrame();
        StepBob();
        HoldUntil(shown, kScrollFrameMs, false);
    }
}
