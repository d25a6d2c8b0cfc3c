// A city's internal affairs: the lord moves silver, soldiers and food between
// his purse and the city, spreads its investment over seven areas in 5 %
// units, and appoints or recalls its governor and two officers. A computer
// lord's visit runs the governor rules instead. The screen also ranks every
// city of the board, which shop and venue screens read without loading it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/tag.h"
#include "engine/menu_screen.h"

class CGame;
class CMainDlg;
class CPlayer;
struct Place;

inline constexpr int32_t kAreaCount = 7;
// The area scroll bars, their labels, in table order.
inline constexpr Tag kAreaWidgets[kAreaCount] = {"兵務"_tag, "政治"_tag, "商業"_tag, "旅驛"_tag,
                                                 "財政"_tag, "察舉"_tag, "農墾"_tag};

class CCityAffairsScreen {
public:
    virtual ~CCityAffairsScreen() = default;

    void Init(CMainDlg* mainDlg);
    void Run();
    void Free();

    void LoadAreas();
    void ApplyAreas();
    int32_t GetRemainder();
    void FillPanel();
    void RunGovernorPanel(int32_t warrior, int32_t slot);
    void Draw(const SurfaceInfo& dst);
    void DrawAreaBars(const SurfaceInfo& dst);

    // Every city of the board, best first by value; equal values keep board order.
    void BuildRanking(CGame* game = nullptr);
    static int32_t CompareCities(const Place* a, const Place* b);
    // The rank of the city at a cell; 0 when it is not in the list.
    int32_t FindPosition(int32_t x, int32_t y) const;
    int32_t CountAvailableWarriors();
    bool IsWithinStaffing(int32_t x, int32_t y);
    void ComputerSplitInvestment();
    void ComputerStationWarriors();

    // A city's percentage of an area (0..6 in table order).
    static int32_t& AreaPercent(Place& city, int32_t area);
    // The silver the city brings each round: its district's shop income and
    // its treasury yield, less its post holders' salaries.
    static int32_t EstimateIncome(const Place& city);

    std::vector<Place*> m_positions;
    uint8_t m_bDone = 0;
    Tag m_widget = 0;
    CGame* m_pGame = nullptr;
    Place* m_pCity = nullptr;
    std::string m_officerNames[2];
    int32_t m_nLeadership = 0, m_nPolitics = 0, m_nCommerce = 0, m_nCharm = 0;
    CMainDlg* m_pMainDlg = nullptr;
    CMenuScreen m_screen;  // "menu\m15a.menu"
    int32_t m_nSilverTotal = 0, m_nSoldierTotal = 0, m_nFoodTotal = 0;

private:
    // The widget of the pass into m_widget, by the player's control kind;
    // returns the mouse button that pressed it.
    int32_t TakeAffairsInput(const CPlayer& player);
    int32_t m_nHeldButton = 0;
};

// Rank brackets of the city ranking: the weight of rank r.
int32_t RankBracket(int32_t rank);
