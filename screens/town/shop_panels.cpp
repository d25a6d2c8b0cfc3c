/*
 * Shows the keeper, owner and figures of the place under the acting player's piece, and lets its
 * owner change the keeper. The base class handles input, posting and the common labels, while each
 * panel supplies its own figures and the frame for the portrait. A posting is stored twice, as the
 * warrior's id in place->keeper and as the warrior's m_pPost, and every change must update both.
 * PostComputerKeeper makes the same change for a computer owner without any panel.
 */
#include "screens/town/shop_panels.h"

#include "app/main_dlg.h"
#include "base/big5.h"
#include "engine/screen_input.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/picture_sets.h"
#include "game/places/place_visits.h"
#include "screens/manage/city_affairs_screen.h"
#include "screens/town/shop_scene.h"

namespace {

constexpr Tag kAppoint = "店長"_tag, kRecall = "召回"_tag;
// The same tag as kAppoint, used here to name a label and there to recognise the activated widget.
constexpr Tag kKeeperLabel = "店長"_tag, kHomeCityLabel = "主城"_tag;
constexpr Tag kNoKeeperPortrait = "wad0"_tag;
constexpr int32_t kLeftButton = 1;
constexpr int32_t kPortraitLift = 300;

struct VenueTitle {
    Tag subKind;
    Tag widget;
};
// Sub-kind and widget tags are not always equal ("戲臺" and "戲台", "農牧" and "牧場"), so the sub-kind
// cannot serve as the widget directly.
constexpr VenueTitle kVenueTitles[] = {
    {"戲臺"_tag, "戲台"_tag}, {"狩獵"_tag, "狩獵"_tag}, {"賭場"_tag, "賭場"_tag}, {"賽豬"_tag, "賽豬"_tag},
    {"農牧"_tag, "牧場"_tag}, {"傭兵"_tag, "傭兵"_tag}, {"才人"_tag, "才人"_tag},
};

// The name of the lord an owner code names among the players; "　無　" for
// no owner, empty when no player's lord has that code.
std::string OwnerName(CGame& game, int32_t ownerCode)
{
    // Owner codes are the lord's id plus one, which leaves 0 free for no owner: the lord with id 7
    // owns places coded 8.
    if (ownerCode == 0)
        return std::string("　無　"_b5.view());
    for (int32_t i = 0; i < game.m_nPlayerCount && i < kMaxPlayers; ++i) {
        const CWarrior* lord = game.m_players[i].m_pLord;
        if (lord && lord->m_nId + 1 == ownerCode)
            return lord->m_strName;
    }
    return {};
}

}  // namespace

Tag VenueTitleWidget(Tag subKind)
{
    for (const VenueTitle& title : kVenueTitles)
        if (title.subKind == subKind)
            return title.widget;
    return 0;
}

void CPlacePanel::Open(CMainDlg* mainDlg, const char* menuFile)
{
    m_pMainDlg = mainDlg;
    if (mainDlg && !m_pGame)
        m_pGame = &mainDlg->m_game;
    OpenProgramScreen(*this, mainDlg, menuFile);
}

Tag CPlacePanel::Run()
{
    if (!m_pGame)
        return 0;
    Place* place = PlaceUnderActor(*m_pGame);
    const CPlayer* actor = m_pGame->GetCurrentPlayer();
    const CWarrior* lord = actor ? actor->m_pLord : nullptr;
    const bool owner = place && lord && place->ownerCode == lord->m_nId + 1;
    const Tag control = actor ? actor->m_control : kControlComputer;

    Tag widget = 0;
    // The widget stays 0 on this path, so the caller sees no click. Only local control comes here;
    // other control kinds go through TakeScreenInput even for a visitor.
    if (!owner && !m_bVisitorClicksCount && control == kControlLocal) {
        Poll();  // a visitor's click on the keeper panel is dropped before it is sent
    } else {
        widget = TakeScreenInput(*this, control, int32_t(m_screenKey), ScreenRelay::WidgetsAndPressButton);
    }

    // Ownership is tested again because an information panel's visitor can get here with a widget.
    // Appointing needs the left button, recalling accepts any.
    if (widget == kAppoint && m_buttons == kLeftButton && owner) {
        const int32_t chosen = m_pGame->ChooseWarriorOfLordOrCancel(lord->m_nId, 0, m_pGame->m_nCurrentPlayer);
        // When the choice yields no warrior, the present keeper stays.
        if (CWarrior* keeper = FindWarrior(chosen)) {
            // The old keeper is released before the new one is posted. If the same warrior is
            // chosen again, the reverse order would leave him as keeper with no post.
            if (CWarrior* old = FindWarrior(place->keeper))
                old->m_pPost = nullptr;
            place->keeper = chosen;
            keeper->m_pPost = place;
        }
    } else if (widget == kRecall && owner && place->keeper != -1) {
        // The warrior has to be found before place->keeper is overwritten, since his id is read
        // from there.
        if (CWarrior* keeper = FindWarrior(place->keeper))
            keeper->m_pPost = nullptr;
        place->keeper = -1;
    }
    // Runs after the change, so a new keeper's name appears in the same call.
    DrawInfo();
    return widget;
}

void CPlacePanel::DrawInfo()
{
    const Place* place = m_pGame ? PlaceUnderActor(*m_pGame) : nullptr;
    if (!place)
        return;
    const CWarrior* keeper = FindWarrior(place->keeper);
    // Without a keeper the label gets an empty text, so no earlier name remains.
    FormatLabel(kKeeperLabel, keeper ? keeper->m_strName : std::string());
    FormatLabel(m_ownerLabel, OwnerName(*m_pGame, place->ownerCode));
    const Place* home = g_board.FindPlace(place->homeX, place->homeY);
    FormatLabel(kHomeCityLabel, home ? PlaceName(*home) : std::string());
    DrawFigures(*place);
}

void CPlacePanel::DrawPortrait(const SurfaceInfo& dst, const Rect& frame)
{
    const Place* place = m_pGame ? PlaceUnderActor(*m_pGame) : nullptr;
    if (!place)
        return;
    const CWarrior* keeper = FindWarrior(place->keeper);
    DrawAnchored(dst, frame, CSurface::FindSprite(g_warriorPictures, keeper ? keeper->m_portrait : kNoKeeperPortrait),
                 kPortraitLift);
}

void CShopKeeperScreen::Load(CMainDlg* mainDlg)
{
    Open(mainDlg, "menu\\m510.menu");
    // Fills the labels at once, so the panel can be drawn before its first Run.
    DrawInfo();
}

void CShopKeeperScreen::DrawFigures(const Place& place)
{
    // Levels count from 0 in the place and from 1 on the panel.
    FormatLabel("其他"_tag, place.level + 1, GetShopToll(place.x, place.y), GetShopIncome(place.x, place.y),
                m_pGame->GetPurchasePrice(place.x, place.y));
}

void CShopKeeperScreen::Draw(const SurfaceInfo& dst)
{
    CMenuScreen::Draw(dst);
    DrawPortrait(dst, GetWidgetRect("頭位"_tag));
}

void CShopInfoScreen::Load(CMainDlg* mainDlg)
{
    Open(mainDlg, "menu\\m40\\m40h.menu");
    if (const Place* place = m_pGame ? PlaceUnderActor(*m_pGame) : nullptr)
        if (const Tag title = VenueTitleWidget(place->subKind))
            SetWidgetState(title, kWidgetNormal);
    DrawInfo();
}

void CShopInfoScreen::DrawFigures(const Place& place)
{
    FormatLabel("過路"_tag, GetShopToll(place.x, place.y));
    FormatLabel("收入"_tag, GetShopIncome(place.x, place.y));
    FormatLabel("商價"_tag, m_pGame->GetPurchasePrice(place.x, place.y));
}

void CShopInfoScreen::Draw(const SurfaceInfo& dst)
{
    CMenuScreen::Draw(dst);
    const Sprite* anchor = FindImage("人頭"_tag);
    if (!anchor)
        return;
    // The picture's offset is relative to the panel, so the origin is added at each draw;
    // CRanchCampScreen moves the panel after loading it. Offset 20, origin 300 and width 100 give
    // a frame from 320 to 420.
    const int32_t left = anchor->offsetX + m_originX, top = anchor->offsetY + m_originY;
    DrawPortrait(dst, {left, top, left + int32_t(anchor->width), top + int32_t(anchor->height)});
}

void PostComputerKeeper(CGame& game, Place* place)
{
    const CPlayer* actor = game.GetCurrentPlayer();
    const CWarrior* lord = actor ? actor->m_pLord : nullptr;
    if (!place || !lord || actor->m_control != kControlComputer || place->ownerCode != lord->m_nId + 1)
        return;
    const Place* city = g_board.FindPlace(place->homeX, place->homeY);
    // The city must have the same owner as the place, or no keeper is posted.
    if (!city || city->ownerCode != place->ownerCode)
        return;

    CCityAffairsScreen ranking;
    ranking.BuildRanking(&game);
    const int32_t rank = ranking.FindPosition(city->x, city->y);
    // The first test that holds decides, so a smaller rank gives more points: rank 7 fails the
    // first test and gets 10.
    const int32_t bracket = rank <= 5 ? 12 : rank <= 10 ? 10 : rank <= 15 ? 8 : rank <= 20 ? 4 : rank <= 25 ? 2 : 1;
    int32_t places = 0, kept = 0;
    for (const Place& p : g_places)
        if (p.homeX == city->x && p.homeY == city->y && p.ownerCode == lord->m_nId + 1) {
            ++places;
            kept += p.keeper != -1 ? 1 : 0;
        }
    // Rank 12 with two places, one of them kept, scores 8 + 6 - 7 + 4 = 11, or 6 once the city has
    // a first officer, and a keeper is posted. Rank 30 with two places and no keepers scores 1 + 6
    // - 7 = 0, and none is.
    int32_t score = bracket + 3 * places - 7 + 4 * kept;
    if (city->officer1 != -1)
        score -= 5;
    if (score < 2)
        return;
    CWarrior* chosen = FindWarrior(game.BestWarriorOfLord(lord->m_nId, 0, "武藝"_tag, 7));
    // Nothing has been changed up to here, so without a candidate the old keeper remains.
    if (!chosen)
        return;
    // Frees the old keeper while place->keeper still holds his id.
    if (CWarrior* old = FindWarrior(place->keeper))
        old->m_pPost = nullptr;
    place->keeper = chosen->m_nId;
    chosen->m_pPost = place;
}
