// The intro: the maker's logo with its sound, then a long animation played
// over a wide background that pans sideways, with sounds fired at given
// animation steps. Played once at start-up and again by the title screen
// after 30 seconds without input; any key cuts it short.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/surface.h"

class CMainDlg;

// One row of "data\ani.csc": what happens when the animation has taken
// `step` steps.
struct IntroStep {
    int32_t step = 0;
    int32_t speed = 0;  // the new pan speed
    int32_t x = 0;      // the new pan position; x and y both -1 leave it alone
    int32_t y = 0;
    int32_t soundId = 0;
};

// Reads "data\ani.csc" (four cells a row: step, position, speed, sound id);
// a missing file gives no rows.
void LoadIntroSteps(std::vector<IntroStep>& steps);
// Reads "sound\aSound.csc" (two cells a row: id, wave path) and loads each
// wave; a row whose sound does not load stays with id 0.
void LoadIntroSounds(std::vector<EffectEntry>& sounds);

class CIntroPlayer {
public:
    CIntroPlayer() = default;
    virtual ~CIntroPlayer() = default;
    CIntroPlayer(const CIntroPlayer&) = delete;
    CIntroPlayer& operator=(const CIntroPlayer&) = delete;

    // Reads the scripts, opens the animation (streamed), loads the pictures,
    // puts the pan at its start and hides the mouse cursor.
    void Load(CMainDlg* parent);
    // The logo, then the animation until it ends or a key is down, then a hold.
    void Run();
    // Frees everything, brings the mouse cursor back and waits until no key is held.
    void Close();

    void ShowLogo();
    void DrawFrame(const SurfaceInfo& dst);
    // Applies the step table's row for the steps taken, then pans.
    void Step();
    void PlaySound(int32_t id);

    std::vector<EffectEntry> m_sounds;
    std::vector<IntroStep> m_steps;
    int32_t m_nPanX = 0;
    int32_t m_nPanY = 0;
    int32_t m_nPanSpeed = 0;
    Animation m_anim;
    CAnimPlayer m_player;
    CImageSet m_background;
    CImageSet m_logo;
    CMainDlg* m_pParent = nullptr;
};
