/*
 * Builds, sorts and ranks lists of warrior pointers, and loads and unloads the three menu screens
 * that show them. Begin saves and resets the global page, sort column and direction, and End puts
 * them back, so work on a list belongs between the two; Init and Free wrap the same pair around
 * loading the screens. The fill functions replace m_list and set the scroll range to match.
 * PickRanked then sorts that list through the shared globals, while SelectLord refills it for a
 * lord tab.
 */
#include "screens/manage/warrior_info_screen.h"

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/font.h"
#include "engine/sound.h"
#include "game/board.h"
#include "game/game.h"
#include "game/warrior.h"
#include "screens/manage/warrior_info_names.h"

using namespace warrior_info;

namespace {

// The page and column a picker's key sorts by; false for a key of no column.
bool SortKeyOf(Tag key, int32_t& page, Tag& column)
{
    // The position in this table gives the column, shifted by one because column 0 has no key
    // here: "生命" at index 1 sorts by Column(2) of page 0.
    static constexpr Tag kBasic[] = {"官階"_tag, "生命"_tag, "疲勞"_tag, "等級"_tag};
    for (int32_t i = 0; i < 4; ++i) {
        if (key == kBasic[i]) {
            page = 0;
            column = Column(i + 1);
            return true;
        }
    }
    for (int32_t i = 0; i < kAttributeCount; ++i) {
        // Both key tables are read with the same index, so an attribute's base value and its
        // experience share a column number and differ only in the page, 1 or 2.
        if (key == kBaseKeys[i] || key == kExpKeys[i]) {
            page = key == kBaseKeys[i] ? 1 : 2;
            column = Column(i + 1);
            return true;
        }
    }
    if (key == "戰鬥"_tag || key == "單挑"_tag) {
        page = 4;
        column = Column(key == "戰鬥"_tag ? 1 : 2);
        return true;
    }
    return false;
}

}  // namespace

void CWarriorInfoScreen::Begin(CMainDlg* dlg, CGame* game)
{
    m_pMainDlg = dlg;
    m_pGame = game ? game : (dlg ? &dlg->m_game : nullptr);
    m_nFirstRow = 0;
    m_nLordTab = -1;
    // The globals are saved before the lines below overwrite them. Calling Begin twice without End
    // would save the reset values and lose the caller's.
    m_nSavedPage = g_infoPage;
    m_savedColumn = g_warriorSortColumn;
    m_nSavedDescending = g_warriorSortDescending;
    g_infoPage = 0;
    g_warriorSortColumn = Column(0);
    g_warriorSortDescending = 0;
}

// When several of these objects are in use, the one begun last has to end first, or the globals
// are left with an inner object's values.
void CWarriorInfoScreen::End()
{
    m_list.clear();
    m_list.shrink_to_fit();
    g_infoPage = m_nSavedPage;
    g_warriorSortColumn = m_savedColumn;
    g_warriorSortDescending = m_nSavedDescending;
}

void CWarriorInfoScreen::Init(CMainDlg* dlg, int32_t player, CGame* game)
{
    Begin(dlg, game);
    // A player of -1 is replaced only when there is a game; otherwise it stays -1.
    m_nPlayer = player == -1 && m_pGame ? m_pGame->m_nCurrentPlayer : player;
    m_bClose = 0;
    CMenuScreen* screens[] = {&m_frameScreen, &m_basicPage, &m_otherPages};
    const char* files[] = {"menu\\m140\\m140.menu", "menu\\m140\\m141.menu", "menu\\m140\\m142.menu"};
    for (int32_t i = 0; i < 3; ++i) {
        screens[i]->Init(dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        screens[i]->LoadMenuFile(files[i]);
        screens[i]->SetOrigin(0, 0);
    }
    m_list.clear();
    // Comes after the loading loop because the scroll bar is a widget of the frame screen's file.
    SetScrollRange(0);
}

void CWarriorInfoScreen::Free()
{
    End();
    m_frameScreen.Unload();
    m_basicPage.Unload();
    m_otherPages.Unload();
}

void CWarriorInfoScreen::MoveOrigins(int32_t dx)
{
    for (CMenuScreen* screen : {&m_frameScreen, &m_basicPage, &m_otherPages})
        screen->SetOrigin(screen->m_originX + dx, screen->m_originY);
}

void CWarriorInfoScreen::SetScrollRange(int32_t range)
{
    m_frameScreen.SetWidgetRange(kScrollBar, range);
    m_frameScreen.SetWidgetState(kScrollBar, range > 0 ? 0 : 3);
}

// A chosen lord tab takes precedence over the key. Without a tab, or when its player has no lord,
// the key is read as a warrior id, and an id outside the table gives null.
CWarrior* CWarriorInfoScreen::ListLord(int32_t key) const
{
    if (m_nLordTab >= 0 && m_pGame) {
        const CPlayer* player = m_pGame->IsPlayerIndex(m_nLordTab) ? &m_pGame->m_players[m_nLordTab] : nullptr;
        if (player && player->m_pLord)
            return player->m_pLord;
    }
    return WarriorById(key);
}

void CWarriorInfoScreen::FillList(int32_t key, int32_t mode)
{
    m_list.clear();
    CWarrior* lord = ListLord(key);
    // The lord is kept out of this test so that the modes which put him first don't list him a
    // second time.
    auto owned = [&](const CWarrior& w) { return w.m_nOwner == key && &w != lord; };
    // Walks the global table in order, so a freshly filled list stands in table order until
    // something sorts it. The list holds pointers into that table and owns nothing.
    auto addEach = [&](auto&& take) {
        for (CWarrior& w : g_warriors)
            if (take(w))
                m_list.push_back(&w);
    };
    switch (mode) {
    case kListIdle:
    case kListLordAndIdle:
        if (mode == kListLordAndIdle && lord)
            m_list.push_back(lord);
        addEach([&](const CWarrior& w) { return key == kEveryWarriorKey || (owned(w) && !w.m_pPost); });
        break;
    case kListAll:
    case kListLordAndAll:
    case kListAllAgain:
        if (mode == kListLordAndAll && lord)
            m_list.push_back(lord);
        addEach(owned);
        break;
    case kListOtherLords:
        if (m_pGame) {
            // Bounded by the array size as well as by the player count, so an oversized count
            // can't run past m_players.
            for (int32_t i = 0; i < m_pGame->m_nPlayerCount && i < kMaxPlayers; ++i) {
                CPlayer& player = m_pGame->m_players[i];
                if (player.m_bInGame && player.m_pLord && player.m_pLord->m_nId != key)
                    m_list.push_back(player.m_pLord);
            }
        }
        break;
    case kListFree:
        addEach([](const CWarrior& w) { return w.m_nOwner == -1 && w.m_bAvailable != 0; });
        break;
    case kListPosted:
        addEach([&](const CWarrior& w) { return owned(w) && w.m_pPost; });
        break;
    case kListPromotable:
        // Tests the owner directly instead of using owned, which is what lets the lord himself
        // into this mode.
        addEach([&](const CWarrior& w) { return w.m_nOwner == key && w.m_nTitle < w.m_nLevel; });
        break;
    default:
        break;
    }
    const int32_t count = int32_t(m_list.size());
    SetScrollRange(count >= kRowsShown ? count - 5 : 0);
}

void CWarriorInfoScreen::FillListFromPlace(int32_t x, int32_t y)
{
    m_list.clear();
    // With all false the loop stops after the keeper, even when the keeper's id names nobody, so
    // the two officers are never taken in his stead.
    auto addStaff = [&](const Place& place, bool all) {
        for (int32_t id : {place.keeper, place.officer1, place.officer2}) {
            if (CWarrior* w = WarriorById(id))
                m_list.push_back(w);
            if (!all)
                break;
        }
    };
    // The keepers of the district of a home city with one owner. The cities
    // themselves are left out: a city names itself as its home, and its
    // governor is counted with its staff.
    auto addKeepers = [&](int32_t homeX, int32_t homeY, int32_t ownerCode) {
        for (const Place& other : g_places)
            if (other.kind != kPlaceCity && other.homeX == homeX && other.homeY == homeY &&
                other.ownerCode == ownerCode)
                addStaff(other, false);
    };
    if (const Place* place = g_board.FindPlace(x, y)) {
        const Place here = *place;
        // A city gives its full staff and then the keepers of its district under the same owner. A
        // place of another kind gives the staff of its home city, if that city has the same owner,
        // and then the keepers of the whole district, its own among them.
        if (here.kind == kPlaceCity) {
            addStaff(here, true);
            addKeepers(here.x, here.y, here.ownerCode);
        } else {
            const Place* city = g_board.FindPlace(here.homeX, here.homeY);
            if (city && city->ownerCode == here.ownerCode)
                addStaff(*city, true);
            addKeepers(here.homeX, here.homeY, here.ownerCode);
        }
    }
    const int32_t count = int32_t(m_list.size());
    // Seven warriors give range 2, first rows 0 and 1: the second position shows rows 1 to 6, the
    // end of the list.
    SetScrollRange(count > kRowsShown ? count - 5 : 0);
    m_nFirstRow = 0;
}

// An empty list returns before the sort globals are changed and before a random number is drawn.
CWarrior* CWarriorInfoScreen::PickRanked(Tag key, int32_t rank)
{
    if (m_list.empty())
        return nullptr;
    // The sort direction turns both kinds of rank into a count from the front: rank 2 sorts
    // descending and takes the second highest, rank -2 sorts ascending and takes the second
    // lowest.
    g_warriorSortDescending = rank >= 0 ? 1 : 0;
    int32_t page = 0;
    Tag column = 0;
    if (SortKeyOf(key, page, column)) {
        g_infoPage = page;
        g_warriorSortColumn = column;
    }
    SortWarriors(m_list.data(), m_list.data() + m_list.size());
    const int32_t count = int32_t(m_list.size());
    // The list is already sorted here, so the warrior a given random number picks depends on the
    // key's order too.
    if (rank == 0)
        return m_list[size_t(GameRand() % count)];
    // Widened to 64 bits because the lowest int32 has no positive counterpart.
    const int64_t n = rank < 0 ? -int64_t(rank) : int64_t(rank);
    return n <= count ? m_list[size_t(n - 1)] : nullptr;
}

void CWarriorInfoScreen::SelectLord(int32_t player)
{
    if (!m_pGame || !m_pGame->IsPlayerIndex(player))
        return;
    // Set before FillList, because ListLord reads the tab to find the lord who heads the list.
    m_nLordTab = player;
    m_frameScreen.SetWidgetValue(kScrollBar, 0);
    const CPlayer& chosen = m_pGame->m_players[player];
    FillList(chosen.m_pLord ? chosen.m_pLord->m_nId : -1, kListLordAndAll);
    for (int32_t i = 0; i < kLordTabs; ++i)
        if (m_pGame->IsPlayerIndex(i))
            m_frameScreen.SetWidgetState(LordTab(i), kWidgetHover);
}
