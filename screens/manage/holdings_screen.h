// The holdings screen: a lord's whole estate on one screen. His figure and
// the totals of silver, soldiers and food with the expected incomes; beside
// them the warrior list (or, on "城池", the value rankings) and one working
// list: the item bag, the card hand, the licences, or the warrior list in
// dismissal mode. CGame::RunHoldingsScreen runs it for the current player.
#pragma once

#include <cstdint>
#include <vector>

#include "base/tag.h"
#include "engine/menu_screen.h"
#include "engine/surface.h"

class CGame;
class CMainDlg;
class CWarrior;
struct Place;

// Screen keys of the lord panel's and the exit screen's relayed input.
inline constexpr Tag kHoldingsPanelKey = "m130"_tag;
inline constexpr int32_t kHoldingsExitKey = 132;

// The working lists of the lower half.
enum HoldingsList : int32_t { kHoldItems = 0, kHoldCards = 1, kHoldLicences = 2, kHoldDismiss = 3 };

// Where the lord's figure stands on the screen (the foot of its picture).
inline constexpr int32_t kHoldingsFigureX = 711, kHoldingsFigureY = 140;

// The estate figures the totals screen shows.
struct HoldingsTotals {
    int32_t silver = 0;         // purse and the cities' treasuries
    int32_t soldiers = 0;       // his and the cities'
    int32_t food = 0;           // his and the cities'
    int32_t cityIncome = 0;     // the cities' yields and their districts' buildings, less staff salaries
    int32_t citySoldiers = 0;   // the cities' soldier yields
    int32_t lordIncome = 0;     // his other buildings, less the salaries of warriors without a post
    int32_t deposit = 0;        // in the bank
    int32_t stocks = 0;         // shares at today's prices
};

class CHoldingsScreen {
public:
    CHoldingsScreen() = default;
    virtual ~CHoldingsScreen() = default;
    CHoldingsScreen(const CHoldingsScreen&) = delete;
    CHoldingsScreen& operator=(const CHoldingsScreen&) = delete;

    // Loads the three screens, turns the lord's piece to face the viewer,
    // fills the lists and formats the totals; warrior list, item bag.
    void Fill(CMainDlg* mainDlg, CGame* game);
    // One input step on the lord panel: true when "解聘" was chosen.
    bool Step();
    void Draw(const SurfaceInfo& dst);
    // The panel with the lord's figure over its first two widgets.
    void DrawLordPanel(const SurfaceInfo& dst);
    // Gives the piece its direction back and unloads the screens.
    void Free();

    // The totals of a player of the game.
    static HoldingsTotals ComputeTotals(CGame& game, int32_t player);

    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
    CMenuScreen m_lordPanel;    // "menu\m130.menu"
    CMenuScreen m_totals;       // "menu\m131.menu"
    CMenuScreen m_dismissal;    // "menu\m50g.menu"
    int32_t m_nPlayer = -1;     // whose estate (the current player at Fill)
    uint16_t m_savedDirection = 0;
    std::vector<CWarrior*> m_warriors;
    std::vector<Place*> m_cities;
    std::vector<Place*> m_places;
    uint8_t m_bValueMode = 0;
    int32_t m_nListKind = kHoldItems;
};
