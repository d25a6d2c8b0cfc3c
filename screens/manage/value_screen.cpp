/*
 * Ranks one player's holdings: places are gathered into a city list and a list of everything else,
 * sorted in place by a clicked header and written into six row labels. Load comes first,
 * SelectPlayer then fills the lists, and Run and Draw work on them. Run handles the tabs before
 * the headers, so a page switch takes effect in the same step. Page, sort column and direction are
 * globals that outlive the object and steer the static SortKey. A refill returns to board order;
 * sorting waits for a header click.
 */
#include "screens/manage/value_screen.h"

#include <algorithm>
#include <string>

#include "app/main_dlg.h"
#include "base/big5.h"
#include "engine/screen_input.h"
#include "game/board.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/warrior.h"
#include "screens/manage/city_affairs_screen.h"

int32_t g_valuePage = 0;
Tag g_valueSortColumn = "項00"_tag;
// 0 puts smaller keys first. RunPage flips it before sorting, so the first header click sorts with
// larger keys first.
int32_t g_valueSortDirection = 0;
CMainDlg* g_valueDialog = nullptr;

namespace {

constexpr Tag kPageTabs[3] = {"基本"_tag, "價值"_tag, "商店"_tag};
constexpr Tag kPlayerTab = "主00"_tag;
constexpr Tag kHighlights[4] = {"a城0"_tag, "b城0"_tag, "c城0"_tag, "d城0"_tag};
constexpr Tag kSlider = "捲軸"_tag;
constexpr Tag kColumn = "項00"_tag;  // header and row word
// Headers that accept a click, per page: the 6 of page 1 lets 項00 to 項05 through and drops 項06.
constexpr int32_t kHeaderCounts[3] = {9, 6, 7};
constexpr int32_t kMaxPlayerTabs = 4;
constexpr auto kNoKeeper = "無"_b5;

// The position of a place in the board's place table; -1 for none.
int32_t BoardIndex(const Place* place)
{
    // The range test precedes the subtraction because a pointer difference has a meaning only
    // inside one table; a place held elsewhere counts as -1.
    if (!place || g_places.empty() || place < g_places.data() || place >= g_places.data() + g_places.size())
        return -1;
    return int32_t(place - g_places.data());
}

// A staff or keeper id names a warrior only inside the table.
int32_t StaffId(int32_t id) { return FindWarrior(id) ? id : -1; }

std::string StaffName(int32_t id)
{
    const CWarrior* w = FindWarrior(id);
    return w ? w->m_strName : std::string();
}

struct Attributes {
    int32_t politics = 0, commerce = 0, charm = 0;
};
Attributes AttributesOf(int32_t id)
{
    CWarrior* w = FindWarrior(id);
    return w ? Attributes{w->GetPolitics(), w->GetCommerce(), w->GetCharm()} : Attributes{};
}

// Rows 0..5 of a page show the list from its first row on; rows past its
// end are hidden.
template <class FormatRow>
void ShowRows(CMenuScreen& page, const std::vector<Place*>& list, int32_t firstRow, FormatRow format)
{
    // With firstRow 4 and a list of 7, rows 0 to 2 show entries 4 to 6 and rows 3 to 5 are hidden.
    // Hiding matters because a label past the end is not formatted again.
    for (int32_t r = 0; r < kValueRows; ++r) {
        const Tag row = NumberedTag(kColumn, r);
        const int32_t i = firstRow + r;
        const bool shown = i >= 0 && size_t(i) < list.size();
        page.ShowLabel(row, shown);
        if (shown)
            format(row, *list[size_t(i)]);
    }
}

// Reads the column from the last digit of a header tag: 項07 gives 7. The first two bytes must
// match the header word and the third must be '0', so 項10 or a foreign tag gives -1.
int32_t ColumnIndex(Tag column)
{
    if (TagByte(column, 0) != TagByte(kColumn, 0) || TagByte(column, 1) != TagByte(kColumn, 1) ||
        TagByte(column, 2) != '0')
        return -1;
    const uint8_t digit = TagByte(column, 3);
    return digit >= '0' && digit <= '9' ? digit - '0' : -1;
}

}  // namespace

// Page and column together select the figure, so one header means different things: column 5 is
// population on page 0 and shop income on page 2. A pair without a case gives 0 for each place.
int32_t CValueScreen::SortKey(const Place& place)
{
    const int32_t column = ColumnIndex(g_valueSortColumn);
    if (column == 0)
        return BoardIndex(&place);
    // The keeper's attributes enter the page 1 figures. DrawValueRows passes the same ones, so the
    // sorted order agrees with the numbers on screen.
    const Attributes governor = AttributesOf(place.keeper);
    switch (g_valuePage) {
    case 0:
        switch (column) {
        case 1: return place.level;
        // Posts sort by warrior id, not by the name shown; vacant ones share -1 and keep their
        // list order among themselves.
        case 2: return StaffId(place.keeper);
        case 3: return StaffId(place.officer1);
        case 4: return StaffId(place.officer2);
        case 5: return place.population;
        case 6: return place.treasury;
        case 7: return place.soldiers;
        case 8: return place.food;
        default: return 0;
        }
    case 1:
        switch (column) {
        case 1: return GetMilitaryValue(place.x, place.y);
        case 2: return GetPoliticalValue(place.x, place.y, governor.politics);
        case 3: return GetCommercialValue(place.x, place.y, governor.commerce);
        case 4: return GetTourismValue(place.x, place.y, governor.charm);
        default: return 0;
        }
    case 2:
        switch (column) {
        case 1: return BoardIndex(g_board.FindPlace(place.homeX, place.homeY));
        case 2: return place.level;
        case 3: return StaffId(place.keeper);
        case 4: return GetShopToll(place.x, place.y);
        case 5: return GetShopIncome(place.x, place.y);
        case 6: return GetShopPrice(place.x, place.y);
        default: return 0;
        }
    default: return 0;
    }
}

void CValueScreen::SortPlaces(std::vector<Place*>& places)
{
    // Keys once per place: the figures walk the board.
    std::vector<std::pair<int32_t, Place*>> keyed;
    keyed.reserve(places.size());
    for (Place* place : places)
        keyed.emplace_back(SortKey(*place), place);
    const bool larger = g_valueSortDirection == 1;
    // Both comparisons are strict, as the sort requires, and equal keys keep their order in either
    // direction: keys 3, 5, 3 with larger first give the 5, then the two 3s as they stood.
    std::stable_sort(keyed.begin(), keyed.end(), [larger](const auto& a, const auto& b) {
        return larger ? a.first > b.first : a.first < b.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        places[i] = keyed[i].second;
}

void CValueScreen::Load(CMainDlg* mainDlg, CGame* game)
{
    m_pMainDlg = mainDlg;
    g_valueDialog = mainDlg;
    // A game passed in wins over the dialog's own; with neither, m_pGame stays null, which the
    // later methods test for.
    m_pGame = game ? game : mainDlg ? &mainDlg->m_game : nullptr;
    OpenProgramScreen(m_mainScreen, mainDlg, "menu\\m150\\m150.menu");
    OpenProgramScreen(m_basicPage, mainDlg, "menu\\m150\\m151.menu");
    OpenProgramScreen(m_valuePage, mainDlg, "menu\\m150\\m152.menu");
    OpenProgramScreen(m_shopPage, mainDlg, "menu\\m150\\m153.menu");
    m_cities.clear();
    m_buildings.clear();
    // Needs the main screen opened above, since the slider is one of its widgets.
    m_mainScreen.SetWidgetRange(kSlider, 0);
    m_nFirstRow = 0;
    m_nPlayer = -1;
}

void CValueScreen::Unload()
{
    m_mainScreen.Unload();
    m_basicPage.Unload();
    m_valuePage.Unload();
    m_shopPage.Unload();
}

// Callers pass an enableAt of 6 or 7, which keeps count - 5 at 1 or more when enabled: 9 entries
// give a range of 4. An enableAt below 6 could set a range of zero or less.
void CValueScreen::SetSlider(size_t count, size_t enableAt)
{
    const bool enabled = count >= enableAt;
    m_mainScreen.SetWidgetRange(kSlider, enabled ? int32_t(count) - 5 : 0);
    m_mainScreen.SetWidgetState(kSlider, enabled ? kWidgetNormal : kWidgetDisabled);
}

// Stores pointers into g_places, not copies: the figures stay current, but whatever moves that
// table's elements leaves the lists stale until the next fill.
void CValueScreen::FillLists(int32_t lordId)
{
    m_cities.clear();
    m_buildings.clear();
    for (Place& place : g_places) {
        // An owner code is the lord's id plus one, so lord 4 owns the places with code 5.
        if (place.ownerCode != lordId + 1)
            continue;
        (place.kind == kPlaceCity ? m_cities : m_buildings).push_back(&place);
    }
    // More than six cities here, six or more on a tab: the tabs' rule lets a
    // list of exactly six scroll by one.
    if (g_valuePage == 2)
        SetSlider(m_buildings.size(), 6);
    else
        SetSlider(m_cities.size(), 7);
}

void CValueScreen::SelectPlayer(int32_t player)
{
    // An index outside the game or beyond the tabs is dropped before anything changes, so the
    // previous player's lists stay up.
    if (!m_pGame || player < 0 || player >= m_pGame->m_nPlayerCount || player >= kMaxPlayerTabs)
        return;
    m_mainScreen.SetWidgetValue(kSlider, 0);
    m_nPlayer = player;
    const CPlayer* chosen = m_pGame->GetPlayer(player);
    // A player without a lord searches with -2, which becomes owner code -1; passing -1 would
    // instead match places with code 0.
    FillLists(chosen && chosen->m_pLord ? chosen->m_pLord->m_nId : -2);
    for (int32_t i = 0; i < m_pGame->m_nPlayerCount && i < kMaxPlayerTabs; ++i)
        m_mainScreen.SetWidgetState(NumberedTag(kPlayerTab, i), kWidgetHover);
}

CMenuScreen& CValueScreen::PageScreen()
{
    switch (g_valuePage) {
    case 1: return m_valuePage;
    case 2: return m_shopPage;
    default: return m_basicPage;
    }
}

void CValueScreen::Run()
{
    const CPlayer* current = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    const Tag control = current ? current->m_control : kControlComputer;
    const Tag widget = TakeScreenInput(m_mainScreen, control, kValueScreenKey, ScreenRelay::WidgetsAndPressButton);
    m_nFirstRow = m_mainScreen.GetWidgetValue(kSlider);
    for (int32_t page = 0; page < 3; ++page) {
        if (widget == 0 || widget != kPageTabs[page])
            continue;
        g_valuePage = page;
        if (page == 2)
            SetSlider(m_buildings.size(), 6);
        else
            SetSlider(m_cities.size(), 6);
    }
    for (int32_t i = 0; i < kMaxPlayerTabs; ++i)
        if (widget != 0 && widget == NumberedTag(kPlayerTab, i))
            SelectPlayer(i);
    // Comes after the tabs so that a page chosen in this step has its own headers read. The clamp
    // keeps the table lookup in range, as g_valuePage is a global that other code can write.
    RunPage(kHeaderCounts[std::clamp(g_valuePage, 0, 2)]);
}

void CValueScreen::RunPage(int32_t headers)
{
    // The headers cross under their page's own key: the main screen's event
    // of the frame would otherwise be taken by the wrong screen.
    const CPlayer* current = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    const Tag control = current ? current->m_control : kControlComputer;
    CMenuScreen& page = PageScreen();
    const Tag widget = TakeScreenInput(page, control, int32_t(kValuePageKeys[std::clamp(g_valuePage, 0, 2)]),
                                       ScreenRelay::WidgetsAndPressButton);
    const int32_t column = ColumnIndex(widget);
    if (column < 0 || column >= headers)
        return;
    g_valueSortColumn = widget;
    // One direction serves all columns and flips on each accepted click, even when the column
    // changes. From 0, a click on 項05 sorts larger first and a following click on 項07 sorts
    // smaller first.
    g_valueSortDirection ^= 1;
    SortPlaces(g_valuePage == 2 ? m_buildings : m_cities);
}

void CValueScreen::Draw(const SurfaceInfo& dst)
{
    m_mainScreen.Draw(dst);
    if (m_nPlayer >= 0 && m_nPlayer < kMaxPlayerTabs)
        if (const Sprite* light = m_mainScreen.FindImage(kHighlights[m_nPlayer]))
            CSurface::DrawSprite(dst, m_mainScreen.m_originX + light->offsetX,
                                 m_mainScreen.m_originY + light->offsetY, light);
    for (int32_t i = 0; m_pGame && i < m_pGame->m_nPlayerCount && i < kMaxPlayerTabs; ++i) {
        const CPlayer* player = m_pGame->GetPlayer(i);
        MenuLabel* label = m_mainScreen.FindLabel(NumberedTag(kPlayerTab, i));
        if (!player || !label)
            continue;
        m_mainScreen.FormatLabel(label->id, std::string_view(player->m_pLord ? player->m_pLord->m_strName : ""));
        label->textObject.SetPen(m_mainScreen.m_originX, m_mainScreen.m_originY);
        label->textObject.Draw(dst);
    }
    // These calls set label text and visibility without painting. The page draw below must follow
    // them, or the rows would appear with their previous text.
    switch (g_valuePage) {
    case 1: DrawValueRows(dst); break;
    case 2: DrawShopRows(dst); break;
    default: DrawRows(dst); break;
    }
    PageScreen().Draw(dst);
}

void CValueScreen::DrawRows(const SurfaceInfo&)
{
    ShowRows(m_basicPage, m_cities, m_nFirstRow, [this](Tag row, const Place& city) {
        const std::string name = PlaceName(city);
        const std::string governor = StaffName(city.keeper), first = StaffName(city.officer1),
                          second = StaffName(city.officer2);
        // Levels are stored from 0 and shown from 1.
        m_basicPage.FormatLabel(row, std::string_view(name), city.level + 1, std::string_view(governor),
                                std::string_view(first), std::string_view(second), city.population, city.treasury,
                                city.soldiers, city.food);
    });
}

void CValueScreen::DrawValueRows(const SurfaceInfo&)
{
    ShowRows(m_valuePage, m_cities, m_nFirstRow, [this](Tag row, const Place& city) {
        const Attributes governor = AttributesOf(city.keeper);
        const std::string name = PlaceName(city);
        m_valuePage.FormatLabel(row, std::string_view(name), GetMilitaryValue(city.x, city.y),
                                GetPoliticalValue(city.x, city.y, governor.politics),
                                GetCommercialValue(city.x, city.y, governor.commerce),
                                GetTourismValue(city.x, city.y, governor.charm),
                                CCityAffairsScreen::EstimateIncome(city), GetCitySoldierYield(city.x, city.y),
                                GetCityFoodYield(city.x, city.y));
    });
}

void CValueScreen::DrawShopRows(const SurfaceInfo&)
{
    const CPlayer* current = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    const int32_t askerCode = current && current->m_pLord ? current->m_pLord->m_nId + 1 : 0;
    ShowRows(m_shopPage, m_buildings, m_nFirstRow, [this, askerCode](Tag row, const Place& place) {
        const MapDef* def = g_board.FindMapDef(place.kind, place.subKind);
        const Place* home = g_board.FindPlace(place.homeX, place.homeY);
        const std::string kind = def ? def->name : std::string();
        const std::string homeName = home ? PlaceName(*home) : std::string();
        const CWarrior* keeper = FindWarrior(place.keeper);
        const std::string keeperName = keeper ? keeper->m_strName : std::string(kNoKeeper.view());
        int32_t toll = 0, income = 0, price = 0;
        // An empty lot shows zero toll and income and the land price for the current player's
        // owner code; a building shows its keeper's toll, its income and the game's purchase
        // price.
        if (place.subKind == kSubKindEmptyLot) {
            price = GetLandPrice(place.x, place.y, askerCode);
        } else {
            const Attributes a = AttributesOf(place.keeper);
            toll = ComputeShopToll(place.x, place.y, a.politics, a.commerce, a.charm);
            income = GetShopIncome(place.x, place.y);
            price = m_pGame ? m_pGame->GetPurchasePrice(place.x, place.y) : 0;
        }
        m_shopPage.FormatLabel(row, std::string_view(kind), std::string_view(homeName), place.level + 1,
                               std::string_view(keeperName), toll, income, price);
    });
}
