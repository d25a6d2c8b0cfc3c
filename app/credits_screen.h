// The credits ("menu\m04\m04d.menu"), opened by "製作" on the system menu:
// over a darkened copy of the screen that was showing, a title boat, nine
// boats each carrying a line of the credits and a last boat sail in from the
// left, stay until the right mouse button is pressed, then sail off to the right.
#pragma once

#include <array>
#include <cstdint>

#include "engine/animation.h"
#include "engine/menu_screen.h"
#include "engine/transition.h"

class CMainDlg;

class CCreditsScreen : public CMenuScreen {
public:
    static constexpr size_t kLineBoats = 9;
    static constexpr size_t kPlaces = kLineBoats + 2;  // the title boat, the nine, the last boat

    struct Place {
        int32_t x = 0;
        int32_t y = 0;
    };

    ~CCreditsScreen() override = default;

    void Load(CMainDlg* parent);
    // Sails in, waits for the right mouse button, sails out; 0.
    int32_t Run();
    void Close();

    void Draw(const SurfaceInfo& dst);
    void SailIn();
    void SailOut();

    TransitionPicture m_backdrop;  // the back buffer at loading, darkened
    std::array<Place, kPlaces> m_places{};
    std::array<CAnimPlayer, kPlaces> m_players;
    Animation m_boatTitle;
    Animation m_boatLine;
    Animation m_boatCompany;
    CMainDlg* m_pParent = nullptr;

private:
    // The centre of a widget's rectangle.
    Place WidgetCentre(Tag name);
    // Frames until every place has reached its target, the speed growing by
    // one pixel a frame.
    void Sail(const std::array<Place, kPlaces>& targets);
    void DrawBoat(const SurfaceInfo& dst, size_t place);
};
