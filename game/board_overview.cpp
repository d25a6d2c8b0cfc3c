/*
 * Polls the resting mouse and turns the board place under it into a filled menu panel and a set of
 * marked cells. Run does the work once a frame: a moved pointer restarts the timer, hides the
 * panel and drops the marks, while a rested one has the panel placed, its labels refilled and its
 * marks rebuilt each time. Draw paints what Run left behind, from the point kept in m_lastMouse.
 * Open has to come first, since the labels and the background belong to the menu it loads.
 */
#include "game/board_overview.h"

#include <algorithm>

#include "app/main_dlg.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/board.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/player.h"
#include "game/warrior.h"
#include "platform/platform.h"

namespace {

constexpr int32_t kBoardTop = 24;
constexpr int32_t kBoardBottom = 463;
constexpr Tag kChoicePanelPicture = "k001"_tag;
constexpr auto kNobody = "　無　"_b5;
constexpr auto kNoGovernor = "無"_b5;

// The view borrows the warrior's own string, so use it before his name can change.
std::string_view NameOr(const CWarrior* warrior, std::string_view none)
{
    return warrior ? std::string_view(warrior->m_strName) : none;
}

}  // namespace

void CBoardOverviewScreen::Open(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    Init(mainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    LoadMenuFile("menu\\board.menu");
    m_bShown = 0;
}

void CBoardOverviewScreen::Close()
{
    m_marks.clear();
    Unload();
}

void CBoardOverviewScreen::Run()
{
    int32_t x = 0, y = 0;
    plat::GetCursorPos(x, y);
    const bool still = x == m_lastMouse[0] && y == m_lastMouse[1];
    // A pointer resting outside these rows is treated like a moving one: its timer restarts every
    // frame.
    if (still && x >= 0 && x <= 799 && y >= kBoardTop && y <= kBoardBottom) {
        // Unsigned subtraction keeps the elapsed time right when the tick counter wraps past zero.
        if (plat::GetTickCount() - m_dwStillSince <= kOverviewRestMs)
            return;
        if (g_inputController != kControlLocal)
            return;
        if (m_pMainDlg) {
            CMenuScreen& panel = m_pMainDlg->m_game.m_choicePanel.m_screen;
            if (panel.HitTestSprite(panel.FindImage(kChoicePanelPicture), 0, 0, x, y))
                return;
        }
        PositionPanel(x, y);
        m_bShown = DrawPlaceInfo(x, y);
        return;
    }
    m_lastMouse[0] = x;
    m_lastMouse[1] = y;
    m_dwStillSince = plat::GetTickCount();
    m_bShown = 0;
    ClearPlaces();
}

void CBoardOverviewScreen::Draw(const SurfaceInfo& dst)
{
    if (!m_bShown)
        return;
    // DrawPlaceInfo returns 1 even where no place lies, and then leaves the previous place's
    // labels as they were, so the place is looked up again before painting.
    const CellPos cell = g_board.MouseToCell(m_lastMouse[0], m_lastMouse[1]);
    if (g_board.FindPlace(cell.x, cell.y))
        CMenuScreen::Draw(dst);
}

void CBoardOverviewScreen::PositionPanel(int32_t x, int32_t y)
{
    const Sprite* background = FindImage(m_backgroundId);
    if (!background) {
        SetOrigin(x, y);
        return;
    }
    const int32_t w = int32_t(background->width);
    const int32_t h = int32_t(background->height);
    // With a 200 by 100 background, the point (500, 350) gives the origin (300, 250) and (100,
    // 100) gives (100, 140).
    SetOrigin(x <= 400 ? x : x - w, y <= 300 ? y + 40 : y - h);
}

void CBoardOverviewScreen::AddPlace(int32_t x, int32_t y)
{
    const bool known = std::any_of(m_marks.begin(), m_marks.end(),
                                   [&](const RouteNode& node) { return node.x == x && node.y == y; });
    if (!known) {
        RouteNode node;
        node.x = x;
        node.y = y;
        m_marks.push_back(node);
    }
    // push_back may move the list's storage, so the board is given the current address and count
    // after each mark.
    g_board.SetRoute(m_marks.data(), int32_t(m_marks.size()), -1);
}

// The board's marks are cleared only when they are this panel's: the choice
// panel marks where a pointed die or card leads after this step, in every
// frame, and clearing them here would keep them from ever being drawn.
void CBoardOverviewScreen::ClearPlaces()
{
    if (m_marks.empty())
        return;
    m_marks.clear();
    g_board.SetRoute(nullptr, 0, 0);
}

void CBoardOverviewScreen::MarkFrontLine(const Place& place)
{
    // A place of size 3 at (10, 5) marks (10, 8), (11, 8), (12, 8) with orientation 0, otherwise
    // (13, 5), (13, 6), (13, 7).
    for (int32_t i = 0; i < place.size; ++i) {
        if (place.orientation == 0)
            AddPlace(place.x + i, place.y + place.size);
        else
            AddPlace(place.x + place.size, place.y + i);
    }
}

int32_t CBoardOverviewScreen::DrawPlaceInfo(int32_t x, int32_t y)
{
    const CellPos cell = g_board.MouseToCell(x, y);
    Place* found = g_board.FindPlace(cell.x, cell.y);
    if (!found)
        return 1;
    // Marking hands the list to the board, which never touches the places,
    // but take a copy so nothing below depends on that.
    const Place place = *found;
    ShowLabel(kOverviewCityLabel, 0);
    ShowLabel(kOverviewShopLabel, 0);
    for (Tag road : kOverviewRoadLabels)
        ShowLabel(road, 0);
    // Run comes here every frame, so the last frame's marks go before new ones are gathered; only
    // a city gathers any.
    ClearPlaces();

    const std::string_view nobody = kNobody.view();
    const CWarrior* owner = FindOwnerLord(place.ownerCode);
    const CWarrior* keeper = FindWarrior(place.keeper);
    if (place.kind == kPlaceCity) {
        // The toll is worked out from the keeper's attributes, so a city without one shows 0.
        const int32_t toll = keeper ? GetCityToll(place.x, place.y, keeper->GetPolitics(), keeper->GetCommerce(),
                                                  keeper->GetCharm())
                                    : 0;
        ShowLabel(kOverviewCityLabel, 1);
        MarkFrontLine(place);
        int32_t count = 0;
        for (size_t i = 0; i < g_places.size(); ++i) {
            const Place district = g_places[i];
            // A place counts as the city's district when its home cell is the city's own.
            if (district.homeX != place.x || district.homeY != place.y)
                continue;
            ++count;
            MarkFrontLine(district);
        }
        FormatLabel(kOverviewCityLabel, PlaceName(place), NameOr(owner, nobody), count,
                    NameOr(keeper, kNoGovernor.view()), place.soldiers, toll);
    } else if (place.kind == kPlaceShop || place.kind == kPlaceSpecialField) {
        ShowLabel(kOverviewShopLabel, 1);
        const MapDef* def = g_board.FindMapDef(place.kind, place.subKind);
        const Place* home = g_board.FindPlace(place.homeX, place.homeY);
        const bool emptyLot = place.subKind == kSubKindEmptyLot;
        int32_t price = 0;
        if (m_pMainDlg) {
            CGame& game = m_pMainDlg->m_game;
            price = emptyLot ? game.GetLandPriceFor(cell.x, cell.y) : game.GetPurchasePrice(cell.x, cell.y);
        }
        // An empty lot or an unowned shop shows a toll of 0.
        const int32_t toll = !emptyLot && place.ownerCode != 0 ? GetShopToll(cell.x, cell.y) : 0;
        FormatLabel(kOverviewShopLabel, def ? std::string_view(def->name) : std::string_view(), NameOr(owner, nobody),
                    home ? PlaceName(*home) : std::string_view(), NameOr(keeper, nobody), price, toll);
    } else {
        ShowLabel(place.subKind, 1);
    }
    return 1;
}
