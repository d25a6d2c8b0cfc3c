// The title screen, the program's main menu ("menu\m000.menu"): an entrance
// (a door opens, four announcement frames, the logo drops and shakes, a
// scroll unrolls), then the menu with the logo bobbing and the version mark
// in the corner. Its widgets end it: the one activated is the Tag returned.
// After 30 seconds without a key or mouse button the intro plays again.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/menu_screen.h"

class CMainDlg;

inline constexpr const char* kTitleMenuPath = "menu\\m000.menu";

class CTitleScreen : public CMenuScreen {
public:
    ~CTitleScreen() override = default;

    // Initialises the screen with the program's tables, loads its file, sets
    // the bob to rest and gives the cursor back to the local mouse.
    void Load(CMainDlg* parent);
    // The entrance and the menu: the Tag of the widget activated, or 0 when
    // the window was closed.
    Tag Run();
    void PlayEntrance();
    // One frame of the menu.
    void Draw(const SurfaceInfo& dst);
    // Whether some widget can be clicked (one not disabled, with a hit shape):
    // a damaged screen file leaves none, and the menu could never be left.
    bool HasWidgetToPress();

    int32_t m_nBobDirection = 0;  // 0 while the offset rises, 1 while it falls
    int32_t m_nBobOffset = 0;     // the logo's vertical offset, -6..6 while bobbing
    CMainDlg* m_pParent = nullptr;

private:
    // One step of the bob: up to 6 and down to -6, a pixel at a time.
    void StepBob();
    // "背景" at (0, 0) and the picture at its own place; frames of the entrance.
    void DrawScene(const SurfaceInfo& dst, Tag picture);
    // The logo at its own place moved down by dy.
    void DrawLogo(const SurfaceInfo& dst, int32_t dy);
    // The entrance's phases. OpenDoor answers whether a key hurried it.
    bool OpenDoor();
    void Announce(bool hurried);
    void DropLogo();
    void ShakeLogo();
    void UnrollScroll();
    void ReplayIntro();
};
