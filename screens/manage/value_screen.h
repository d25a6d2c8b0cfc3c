// The value rankings: one player's cities and other buildings with their
// figures on three pages ("基本", "價值", "商店"), a tab per player, column
// headers that sort and a slider over six rows. The holdings screen steps and
// draws it while its "城池" tab is on.
#pragma once

#include <cstdint>
#include <vector>

#include "base/tag.h"
#include "engine/menu_screen.h"
#include "engine/surface.h"

class CGame;
class CMainDlg;
struct Place;

// Screen key of the rankings' relayed input.
inline constexpr int32_t kValueScreenKey = 150;
// Keys of the three pages' column headers.
inline constexpr Tag kValuePageKeys[3] = {"m151"_tag, "m152"_tag, "m153"_tag};
inline constexpr int32_t kValueRows = 6;

// Kept for the whole run of the program: the page (0 "基本", 1 "價值",
// 2 "商店"), the sort column Tag and direction (1: larger keys first), and
// the dialog the comparator reads incomes through.
extern int32_t g_valuePage;
extern Tag g_valueSortColumn;
extern int32_t g_valueSortDirection;
extern CMainDlg* g_valueDialog;

class CValueScreen {
public:
    CValueScreen() = default;
    virtual ~CValueScreen() = default;
    CValueScreen(const CValueScreen&) = delete;
    CValueScreen& operator=(const CValueScreen&) = delete;

    // Loads the four screens at (0, 0), empties the lists, slider range 0,
    // no player selected. The game is the dialog's unless one is given.
    void Load(CMainDlg* mainDlg, CGame* game = nullptr);
    // Shows a player's estate (ignored unless a player of the game): the
    // lists refilled in board order, the slider back at the top.
    void SelectPlayer(int32_t player);
    // One input step of the current player.
    void Run();
    void Draw(const SurfaceInfo& dst);
    void Unload();

    // The lord's cities and his other places, in board order; then the
    // slider for the current page.
    void FillLists(int32_t lordId);
    // Sorts a list by the page's key of the sort column (a column the page
    // does not sort by leaves it as it is), equal keys in list order.
    static void SortPlaces(std::vector<Place*>& places);
    // The sort key of a place on the current page and column.
    static int32_t SortKey(const Place& place);

    int32_t m_nFirstRow = 0;
    int32_t m_nPlayer = -1;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
    CMenuScreen m_mainScreen;   // "menu\m150\m150.menu"
    CMenuScreen m_basicPage;    // "menu\m150\m151.menu"
    CMenuScreen m_valuePage;    // "menu\m150\m152.menu"
    CMenuScreen m_shopPage;     // "menu\m150\m153.menu"
    std::vector<Place*> m_cities;
    std::vector<Place*> m_buildings;

private:
    CMenuScreen& PageScreen();
    // Slider over a list of `count`: enabled with count - 5 positions from
    // `enableAt` entries on, else range 0 and disabled.
    void SetSlider(size_t count, size_t enableAt);
    void RunPage(int32_t headers);
    void DrawRows(const SurfaceInfo& dst);
    void DrawValueRows(const SurfaceInfo& dst);
    void DrawShopRows(const SurfaceInfo& dst);
};
