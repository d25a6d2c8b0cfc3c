/*
 * Slides eleven boats across a darkened picture of the previous screen by changing one shared
 * array of positions, m_places. Load takes each boat's resting place from a menu widget, so it
 * must come before Run. Run then calls SailIn, draws frames until the right button is seen, and
 * calls SailOut. Both hand their end positions to Sail, which moves the places while Draw reads
 * them each frame. Close frees what Load took.
 */
#include "app/credits_screen.h"

#include <algorithm>

#include "engine/font.h"
#include "engine/frame.h"
#include "engine/sound.h"

namespace {

constexpr const char* kMenuPath = "menu\\m04\\m04d.menu";
constexpr const char* kBoatTitlePath = "rla\\m04\\boat-01.rla";
constexpr const char* kBoatLinePath = "rla\\m04\\boat-02.rla";
constexpr const char* kBoatCompanyPath = "rla\\m04\\boat-03.rla";

constexpr Tag kTitleWidget = "標題"_tag;
constexpr Tag kCompanyWidget = "公司"_tag;
constexpr size_t kTitlePlace = 0;
constexpr size_t kCompanyPlace = CCreditsScreen::kPlaces - 1;

constexpr uint32_t kDarkenPasses = 12;
constexpr int32_t kSailDistance = 800;
constexpr int32_t kTextRise = 10;  // the text's pen stands this far above the boat's centre
constexpr int32_t kRightButton = 2;

// "BT00" … "BT08" and "TX00" … "TX08": the name with its last character the digit k.
constexpr Tag WithDigit(Tag name, size_t k) { return name + (uint32_t(k) << 24); }

}  // namespace

CCreditsScreen::Place CCreditsScreen::WidgetCentre(Tag name)
{
    const Rect r = GetWidgetRect(name);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void CCreditsScreen::Load(CMainDlg* parent)
{
    m_pParent = parent;
    Init(parent, &g_surface, &g_sound, &g_effects, &g_fonts);
    LoadMenuFile(kMenuPath);
    m_players[kTitlePlace].Load(kBoatTitlePath, m_boatTitle, false);
    m_players[1].Load(kBoatLinePath, m_boatLine, false);
    m_players[kCompanyPlace].Load(kBoatCompanyPath, m_boatCompany, false);

    m_players[kTitlePlace].Attach(&m_boatTitle);
    m_places[kTitlePlace] = WidgetCentre(kTitleWidget);
    for (size_t k = 0; k < kLineBoats; ++k) {
        // The nine line boats share one animation but each has its own player, so m_boatLine is
        // freed just once in Close.
        m_players[k + 1].Attach(&m_boatLine);
        m_places[k + 1] = WidgetCentre(WithDigit("BT00"_tag, k));
    }
    m_players[kCompanyPlace].Attach(&m_boatCompany);
    m_places[kCompanyPlace] = WidgetCentre(kCompanyWidget);

    // Taken before this screen draws anything, while the surface still shows the screen it was
    // opened from.
    m_backdrop.CopyFrom(g_surface.Info());
    CSurface::Darken(m_backdrop.Info(), kDarkenPasses);
}

void CCreditsScreen::Close()
{
    CSurface::FreeAnimation(m_boatTitle);
    CSurface::FreeAnimation(m_boatLine);
    CSurface::FreeAnimation(m_boatCompany);
    m_backdrop.Free();
    Unload();
}

void CCreditsScreen::DrawBoat(const SurfaceInfo& dst, size_t place)
{
    CAnimPlayer& player = m_players[place];
    // A player without a current sprite draws nothing; otherwise the frame's own offset is added
    // to the boat's place.
    if (const Sprite* boat = player.GetSprite()) {
        int32_t offsetX = 0, offsetY = 0;
        player.GetOffset(offsetX, offsetY);
        CSurface::DrawSprite(dst, m_places[place].x + offsetX, m_places[place].y + offsetY, boat);
    }
}

void CCreditsScreen::Draw(const SurfaceInfo& dst)
{
    if (!m_backdrop.Empty())
        CSurface::Blt(dst, 0, 0, m_backdrop.Info(), kWholeRect, false);
    // The title boat sails with the others, at its place plus its offset.
    DrawBoat(dst, kTitlePlace);
    for (size_t k = 0; k < kLineBoats; ++k) {
        const Place& place = m_places[k + 1];
        DrawBoat(dst, k + 1);
        // Every line rides on its boat, marked visible or not.
        if (MenuLabel* label = FindLabel(WithDigit("TX00"_tag, k))) {
            label->textObject.SetPen(place.x, place.y - kTextRise);
            label->textObject.Draw(dst);
        }
    }
    DrawBoat(dst, kCompanyPlace);
}

void CCreditsScreen::Sail(const std::array<Place, kPlaces>& targets)
{
    const SurfaceInfo screen = g_surface.Info();
    int32_t speed = 1;
    while (!g_quitFlag) {
        PumpFrameMessage(m_pParent);
        // Drawing comes before moving, so the places reached in the last step are not shown here;
        // after SailIn, the first Draw in Run shows them.
        Draw(screen);
        EndFrame();
        bool arrived = true;
        for (size_t i = 0; i < kPlaces; ++i) {
            // The speeds 1, 2, 3 and so on add up: after 39 frames a boat has gone 780 pixels, and
            // the 40th step would make it 820, so min stops it at exactly 800. The arrival test
            // needs that exact match.
            m_places[i].x = std::min(m_places[i].x + speed, targets[i].x);
            arrived = arrived && m_places[i].x == targets[i].x;
        }
        if (arrived)
            return;
        ++speed;
    }
}

void CCreditsScreen::SailIn()
{
    // The targets are copied before the shift, because m_places holds the resting positions only
    // until then.
    const std::array<Place, kPlaces> targets = m_places;
    for (Place& place : m_places)
        place.x -= kSailDistance;
    Sail(targets);
}

void CCreditsScreen::SailOut()
{
    std::array<Place, kPlaces> targets = m_places;
    for (Place& target : targets)
        target.x += kSailDistance;
    Sail(targets);
}

int32_t CCreditsScreen::Run()
{
    const SurfaceInfo screen = g_surface.Info();
    SailIn();
    while (!g_quitFlag) {
        Draw(screen);
        EndFrame();
        Poll();
        if (m_buttons == kRightButton)
            break;
        PumpFrameMessage(m_pParent);
    }
    // After a quit request this returns at once, since Sail tests g_quitFlag before its first
    // frame.
    SailOut();
    return 0;
}
