/*
 * Manages the city a player stands on: the split of investment over seven areas, the sharing of
 * silver, soldiers and food between purse and city, and the posts of governor and two officers.
 * For a person, Run turns widget values into city values on each pass; ApplyAreas stores the
 * areas, and FillPanel recomputes labels, totals and bars. The computer reaches the same fields by
 * rule, using the city ranking to decide on staffing. A post is held from both ends, the city's
 * slot and the warrior's m_pPost, so the two must change together.
 */
#include "screens/manage/city_affairs_screen.h"

#include <algorithm>
#include <cstring>

#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/picture_sets.h"
#include "game/places/place_visits.h"
#include "net/net_session.h"
#include "screens/manage/warrior_info_screen.h"

namespace {

// Index i means the same area here, in kAreaWidgets and in AreaPercent, so the three orders must
// agree.
constexpr uint32_t kAreaLabels[kAreaCount] = {"內兵"_tag, "內政"_tag, "內商"_tag, "內旅"_tag,
                                              "內財"_tag, "內察"_tag, "內農"_tag};
constexpr Tag kRemainder = "剩餘"_tag;
constexpr Tag kPurseSilver = "主銀"_tag, kPurseSoldiers = "主士"_tag, kPurseFood = "主糧"_tag;
// The governor's labels, blanked as a group when the post is empty.
constexpr uint32_t kGovernorLabels[] = {"武藝"_tag, "箭術"_tag, "統率"_tag, "商業"_tag,
                                        "鬥志"_tag, "城主"_tag, "官階"_tag};
constexpr uint32_t kOfficerLabels[2] = {"副00"_tag, "副01"_tag};
constexpr Tag kFight = "戰鬥"_tag;

// Guards each use of a post as an index: an empty post holds -1.
bool IsWarrior(int32_t id)
{
    return id >= 0 && id < kWarriorCount;
}

// An empty post counts 0 troops, so sums over the three posts need no test. The title is clamped
// to the table's rows.
int32_t TitleTroops(const CGame& game, int32_t id)
{
    return IsWarrior(id) ? game.m_titles[std::clamp(g_warriors[id].m_nTitle, 0, kTitleRows - 1)].m_nTroops : 0;
}

// Returns a reference, so assigning to it changes the city. Any slot other than 0 or 1 means the
// second officer; range checks are left to the callers.
int32_t& Slot(Place& city, int32_t slot)
{
    return slot == 0 ? city.keeper : slot == 1 ? city.officer1 : city.officer2;
}

// The part of a total a city keeps: total x share / sum, all in 64 bits; with
// no share on either side everything stays in the purse.
int32_t CityShare(int32_t total, int32_t share, int32_t sum)
{
    // 1000 soldiers with a share of 300 in 400 give the city 750. The division rounds down and
    // callers give the purse the rest, so nothing is lost.
    return sum == 0 ? 0 : int32_t(int64_t(total) * share / sum);
}

}  // namespace

// The rank counts from 0, the best city. The result is a bonus in the computer's test for a first
// officer: rank 12 gives 8, rank 22 gives 2.
int32_t RankBracket(int32_t rank)
{
    return rank <= 5 ? 12 : rank <= 10 ? 10 : rank <= 15 ? 8 : rank <= 20 ? 4 : rank <= 25 ? 2 : 1;
}

// A reference, so callers both read and store the percentage through it; any index beyond 5 falls
// to farming.
int32_t& CCityAffairsScreen::AreaPercent(Place& city, int32_t area)
{
    switch (area) {
    case 0: return city.militaryLevel;
    case 1: return city.politicsLevel;
    case 2: return city.commerceLevel;
    case 3: return city.tourismLevel;
    case 4: return city.financeLevel;
    case 5: return city.recommendLevel;
    default: return city.farmingLevel;
    }
}

// Adds the income of the district's shops, empty lots left out, to the city's own yield and takes
// off the salaries of its post holders. The result can be negative, and it changes with each
// posting.
int32_t CCityAffairsScreen::EstimateIncome(const Place& city)
{
    int32_t income = 0;
    for (const Place& place : g_places)
        if (place.homeX == city.x && place.homeY == city.y && place.subKind != kSubKindEmptyLot)
            income += GetShopIncome(place.x, place.y);
    income += GetCityTreasuryYield(city.x, city.y);
    for (int32_t id : {city.keeper, city.officer1, city.officer2})
        if (IsWarrior(id))
            income -= g_warriors[id].GetSalary();
    return income;
}

// --- ranking ------------------------------------------------------------------------------------

namespace {

// A land price of 126, 5 shops and level 2 give 900 + 200 + 60 = 1160.
int32_t CityValue(const Place& city)
{
    return 9 * (GetLandPrice(city.x, city.y, 0) - 26) + 40 * CountDistrictShops(city.x, city.y, 1) + 30 * city.level;
}

}  // namespace

// Negative puts a first, so the more valuable city leads. Null compares equal to anything, but
// BuildRanking puts no null in the list.
int32_t CCityAffairsScreen::CompareCities(const Place* a, const Place* b)
{
    if (!a || !b)
        return 0;
    const int32_t va = CityValue(*a), vb = CityValue(*b);
    return va > vb ? -1 : va < vb ? 1 : 0;
}

void CCityAffairsScreen::BuildRanking(CGame* game)
{
    // A game passed in replaces the stored one, so the ranking can also be built without Init.
    if (game)
        m_pGame = game;
    m_positions.clear();
    for (Place& place : g_places)
        if (place.kind == kPlaceCity)
            m_positions.push_back(&place);
    // A stable sort, so cities of equal value keep their order in g_places.
    std::stable_sort(m_positions.begin(), m_positions.end(),
                     [](const Place* a, const Place* b) { return CompareCities(a, b) < 0; });
}

// Counts from 0. A place that is not in the list also gets 0, the same as the top city.
int32_t CCityAffairsScreen::FindPosition(int32_t x, int32_t y) const
{
    for (size_t i = 0; i < m_positions.size(); ++i)
        if (m_positions[i] && m_positions[i]->x == x && m_positions[i]->y == y)
            return int32_t(i);
    return 0;
}

// Counts the lord's warriors apart from those whose post kind is 1, whatever other post they hold.
int32_t CCityAffairsScreen::CountAvailableWarriors()
{
    const CPlayer* player = m_pGame->GetCurrentPlayer();
    if (!player || !player->m_pLord)
        return 0;
    int32_t count = 0;
    for (const CWarrior& w : g_warriors)
        if (w.m_nOwner == player->m_pLord->m_nId && w.GetPostKind() != 1)
            ++count;
    return count;
}

// With four available warriors the cities at positions 0 to 3 pass and position 4 does not.
bool CCityAffairsScreen::IsWithinStaffing(int32_t x, int32_t y)
{
    return CountAvailableWarriors() > FindPosition(x, y);
}

// --- the screen ---------------------------------------------------------------------------------

void CCityAffairsScreen::Init(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    m_pGame = &mainDlg->m_game;
    m_bDone = 0;
    OpenProgramScreen(m_screen, mainDlg, "menu\\m15a.menu");
    m_pCity = GetPlaceUnderPlayer(m_pGame->m_nCurrentPlayer);
    // FillPanel comes first because it sets the range of the remainder bar that LoadAreas then
    // gives a value. ApplyAreas writes back what the bars hold.
    if (m_pCity) {
        FillPanel();
        LoadAreas();
        ApplyAreas();
    }
    BuildRanking();
}

void CCityAffairsScreen::Free()
{
    m_positions.clear();
    m_positions.shrink_to_fit();
    m_screen.Unload();
}

// An area bar moves in steps of 5 percent, so 14 steps in all leave 30. The result is negative
// when the bars together pass 20 steps, and Run relies on that to notice a bar pulled too far.
int32_t CCityAffairsScreen::GetRemainder()
{
    int32_t sum = 0;
    for (Tag area : kAreaWidgets)
        sum += m_screen.GetWidgetValue(area);
    return 100 - 5 * sum;
}

// Whole steps only: 37 percent becomes 7 steps, which ApplyAreas stores as 35.
void CCityAffairsScreen::LoadAreas()
{
    for (int32_t i = 0; i < kAreaCount; ++i)
        m_screen.SetWidgetValue(kAreaWidgets[i], AreaPercent(*m_pCity, i) / 5);
    m_screen.SetWidgetValue(kRemainder, GetRemainder() / 5);
}

// Here the widgets are the source and the city the target, the reverse of LoadAreas; a percentage
// changed only in the city would be overwritten.
void CCityAffairsScreen::ApplyAreas()
{
    for (int32_t i = 0; i < kAreaCount; ++i) {
        AreaPercent(*m_pCity, i) = m_screen.GetWidgetValue(kAreaWidgets[i]) * 5;
        m_screen.FormatLabel(kAreaLabels[i], AreaPercent(*m_pCity, i));
    }
    m_screen.FormatLabel(uint32_t(kRemainder), GetRemainder());
}

// Rebuilds the panel from the city and the purse. It is called again after a change of posts or
// areas, since the governor's abilities, the values and the yields shown all depend on them.
void CCityAffairsScreen::FillPanel()
{
    CPlayer* player = m_pGame->GetCurrentPlayer();
    if (!m_pCity || !player)
        return;
    Place& city = *m_pCity;
    const bool governed = IsWarrior(city.keeper);
    const CWarrior* governor = governed ? &g_warriors[city.keeper] : nullptr;
    // Kept in members because the value labels further down use them; without a governor they
    // count 0.
    m_nLeadership = governor ? governor->GetLeadership() : 0;
    m_nPolitics = governor ? governor->GetPolitics() : 0;
    m_nCommerce = governor ? governor->GetCommerce() : 0;
    m_nCharm = governor ? governor->GetCharm() : 0;
    const int32_t officers[2] = {city.officer1, city.officer2};
    for (int32_t i = 0; i < 2; ++i)
        m_officerNames[i] = IsWarrior(officers[i]) ? g_warriors[officers[i]].m_strName : std::string();
    // A range of 21 covers the steps 0 to 20, that is 0 to 100 percent.
    m_screen.SetWidgetRange(kRemainder, 21);

    m_screen.FormatLabel("城名"_tag, PlaceName(city));
    const MapDef* def = g_board.FindLevelMapDef(city.kind, city.subKind, city.level);
    m_screen.FormatLabel("城等"_tag, def ? def->name : std::string());
    if (governor) {
        m_screen.FormatLabel("武藝"_tag, governor->GetMartial(), governor->GetDefense());
        m_screen.FormatLabel("箭術"_tag, governor->GetArchery(), governor->GetIntellect());
        m_screen.FormatLabel("統率"_tag, governor->GetLeadership(), governor->GetPolitics());
        m_screen.FormatLabel("商業"_tag, governor->GetCommerce(), governor->GetCharm());
        m_screen.FormatLabel("鬥志"_tag, governor->GetSpirit());
        m_screen.FormatLabel("城主"_tag, governor->m_strName);
        m_screen.FormatLabel("官階"_tag,
                             m_pGame->m_titles[std::clamp(governor->m_nTitle, 0, kTitleRows - 1)].m_strName);
    } else {
        // An empty post shows nothing: the labels' formats take figures, not a text.
        for (uint32_t label : kGovernorLabels)
            m_screen.SetLabelText(label, {});
    }
    // Found through the seats in play; an owner who matches none of them leaves the name empty.
    std::string ownerName;
    for (int32_t i = 0; i < m_pGame->m_nPlayerCount && i < kMaxPlayers; ++i)
        if (city.ownerCode != 0 && LordCode(&m_pGame->m_players[i]) == city.ownerCode)
            ownerName = m_pGame->m_players[i].m_pLord->m_strName;
    m_screen.FormatLabel("主名"_tag, ownerName);
    for (int32_t i = 0; i < 2; ++i)
        m_screen.FormatLabel(kOfficerLabels[i], m_officerNames[i]);
    m_screen.FormatLabel("城人"_tag, city.population);
    m_screen.FormatLabel("城銀"_tag, city.treasury);
    m_screen.FormatLabel("城士"_tag, city.soldiers);
    m_screen.FormatLabel("城糧"_tag, city.food);
    m_screen.FormatLabel(uint32_t(kPurseSilver), player->m_nSilver);
    m_screen.FormatLabel(uint32_t(kPurseSoldiers), player->m_nSoldiers);
    m_screen.FormatLabel(uint32_t(kPurseFood), player->m_nFood);
    m_screen.FormatLabel("價軍"_tag, GetMilitaryValue(city.x, city.y));
    m_screen.FormatLabel("價政"_tag, GetPoliticalValue(city.x, city.y, m_nPolitics));
    m_screen.FormatLabel("價商"_tag, GetCommercialValue(city.x, city.y, m_nCommerce));
    m_screen.FormatLabel("價觀"_tag, GetTourismValue(city.x, city.y, m_nCharm));
    m_screen.FormatLabel("回銀"_tag, EstimateIncome(city));
    m_screen.FormatLabel("回士"_tag, GetCitySoldierYield(city.x, city.y));
    m_screen.FormatLabel("回糧"_tag, GetCityFoodYield(city.x, city.y));

    // Run later gives the city total minus bar, so these sums must be taken afresh whenever purse
    // or city changes by another way.
    m_nSilverTotal = player->m_nSilver + city.treasury;
    m_nSoldierTotal = player->m_nSoldiers + city.soldiers;
    m_nFoodTotal = player->m_nFood + city.food;
    const std::pair<Tag, int32_t> bars[] = {{kPurseSilver, m_nSilverTotal},
                                            {kPurseSoldiers, m_nSoldierTotal},
                                            {kPurseFood, m_nFoodTotal}};
    const int32_t purse[] = {player->m_nSilver, player->m_nSoldiers, player->m_nFood};
    for (int32_t i = 0; i < 3; ++i) {
        // One more than the total, so the bar can reach it: 300 in the purse and 200 in the city
        // give a range of 501 and a value of 300.
        m_screen.SetWidgetRange(bars[i].first, bars[i].second + 1);
        m_screen.SetWidgetValue(bars[i].first, purse[i]);
    }
}

// Fills a post, or empties it when the warrior is negative. Slot 0 is the governor, and his post
// carries the ownership of the city; slots 1 and 2 are the officers.
void CCityAffairsScreen::RunGovernorPanel(int32_t warrior, int32_t slot)
{
    CPlayer* player = m_pGame->GetCurrentPlayer();
    if (!m_pCity || !player || !player->m_pLord || slot < 0 || slot > 2)
        return;
    Place& city = *m_pCity;
    const int32_t myCode = LordCode(player);
    int32_t& held = Slot(city, slot);
    // Clears both ends of the link: the warrior's pointer first, while the slot still tells who he
    // is.
    auto release = [](int32_t& s) {
        if (IsWarrior(s))
            g_warriors[s].m_pPost = nullptr;
        s = -1;
    };
    if (slot == 0 && warrior < 0) {
        // Fame is taken back only if a governor was really there, so a recall from an empty post
        // costs nothing.
        if (IsWarrior(held)) {
            GainFameRow(*m_pGame, *player, kFameRowGovernor, -1);
            release(held);
            // A city without a governor has no owner, and officers serve only in an owned city, so
            // they go as well.
            city.ownerCode = 0;
            release(city.officer1);
            release(city.officer2);
            for (uint32_t label : kOfficerLabels)
                m_screen.SetLabelText(label, {});
            for (uint32_t label : kGovernorLabels)
                m_screen.SetLabelText(label, {});
            m_screen.FormatLabel("主名"_tag, std::string());
        }
    } else if (slot == 0 && IsWarrior(warrior)) {
        // The old holder is cleared before the new one is set, so naming the same warrior again
        // leaves him posted. Fame is gained only for filling an empty post, not for a replacement.
        if (IsWarrior(held))
            g_warriors[held].m_pPost = nullptr;
        else
            GainFameRow(*m_pGame, *player, kFameRowGovernor);
        city.ownerCode = myCode;
        g_warriors[warrior].m_pPost = &city;
        held = warrior;
    } else if (warrior < 0) {
        if (IsWarrior(held)) {
            release(held);
            // Officers' slots start at 1 and their labels at 0.
            m_screen.FormatLabel(kOfficerLabels[slot - 1], std::string());
        }
    } else if (IsWarrior(warrior) && city.ownerCode == myCode) {
        if (IsWarrior(held))
            g_warriors[held].m_pPost = nullptr;
        held = warrior;
        g_warriors[warrior].m_pPost = &city;
        m_screen.FormatLabel(kOfficerLabels[slot - 1], g_warriors[warrior].m_strName);
    }
    // Only the governor's slot changes the owner, so only then do the board's cells need a
    // refresh.
    if (slot == 0)
        g_board.RefreshPlaceCells();
    FillPanel();
}

void CCityAffairsScreen::Draw(const SurfaceInfo& dst)
{
    m_screen.Draw(dst);
    if (m_pCity && IsWarrior(m_pCity->keeper))
        DrawAnchored(dst, m_screen.GetWidgetRect("城位"_tag),
                     CSurface::FindSprite(g_warriorPictures, g_warriors[m_pCity->keeper].m_portrait), 300);
    DrawAreaBars(dst);
}

void CCityAffairsScreen::DrawAreaBars(const SurfaceInfo& dst)
{
    // Draws the left part of a sprite in proportion to the widget's value: 7 of 10 steps of a
    // sprite 120 wide show 84 pixels. The product is 64-bit, and a missing image draws nothing.
    auto bar = [&](Tag widget, uint32_t image, int32_t drop, int32_t full) {
        const Sprite* sprite = m_screen.FindImage(image);
        if (!sprite)
            return;
        Rect r = m_screen.GetWidgetRect(widget);
        const int32_t width = int32_t(int64_t(sprite->width) * m_screen.GetWidgetValue(widget) / full);
        CSurface::DrawSpritePart(dst, r.left, r.top + drop, sprite, Rect{0, 0, width, int32_t(sprite->height)});
    };
    // An area is full at 10 steps, 50 percent; the remainder at 20 steps, 100 percent.
    for (Tag area : kAreaWidgets)
        bar(area, "red0"_tag, 9, 10);
    bar(kRemainder, "blue"_tag, 7, 20);
}

// Leaves the widget in m_widget and returns the button, both 0 for a computer player. A local
// press is also sent when a session is on; a remote one is replayed on this screen.
int32_t CCityAffairsScreen::TakeAffairsInput(const CPlayer& player)
{
    // A scroll bar fires on the release: the button is the one that pressed it.
    m_widget = 0;
    int32_t button = 0;
    if (player.m_control == kControlLocal) {
        m_widget = m_screen.Poll();
        // Remembered while the button is down, because it may already read 0 on the frame in which
        // the widget fires.
        if (m_screen.m_buttons != 0)
            m_nHeldButton = m_screen.m_buttons;
        button = m_screen.m_buttons != 0 ? m_screen.m_buttons : m_nHeldButton;
        if (m_widget != 0) {
            m_nHeldButton = 0;
            if (g_netSession.m_pPlay3A != nullptr)
                g_netSync.SendWidgetEvent(m_widget, button, m_screen.GetWidgetValue(m_widget), int32_t("m150"_tag));
        }
    } else if (player.m_control == kControlRemote) {
        int32_t value = 0;
        g_netSync.ReceiveWidgetEvent(m_widget, button, value, int32_t("m150"_tag));
        if (m_widget != 0)
            m_screen.PressWidget(m_widget, value);
    }
    return button;
}

void CCityAffairsScreen::Run()
{
    CPlayer* player = m_pGame->GetCurrentPlayer();
    if (!player || !player->m_pLord || !m_pCity)
        return;
    Place& city = *m_pCity;
    const int32_t lordId = player->m_pLord->m_nId;
    // Once a visit, the lord's warriors of post kind 0 rest, the more so the better the city's
    // tourism and its governor's charm: a value of 3 takes 15 off their fatigue and adds 6 to
    // their life. This comes before the split below, so the computer's warriors rest too.
    if (IsWarrior(city.keeper)) {
        const int32_t k = GetTourismValue(city.x, city.y, g_warriors[city.keeper].GetCharm());
        for (CWarrior& w : g_warriors)
            if (w.m_nOwner == lordId && w.GetPostKind() == 0) {
                w.AddByKey("疲勞"_tag, -5 * k);
                w.AddByKey("生命"_tag, 2 * k);
            }
    }
    if (player->m_control == kControlComputer) {
        // The investment is split while the old holders still count; the panel is filled last so
        // that it shows the new posts.
        ComputerSplitInvestment();
        ComputerStationWarriors();
        ApplyAreas();
        FillPanel();
        const SurfaceInfo dst = g_surface.Info();
        m_pGame->DrawFrame(dst);
        Draw(dst);
        EndFrame();
        WaitOrKey(2000);
        return;
    }

    while (!g_quitFlag && !m_bDone) {
        const SurfaceInfo dst = g_surface.Info();
        m_pGame->DrawFrame(dst);
        Draw(dst);
        EndFrame();
        const int32_t button = TakeAffairsInput(*player);
        // The rest of the pass still runs, so the final bar positions are stored before the loop
        // ends.
        if (m_widget == "確定"_tag)
            m_bDone = 1;
        PumpFrameMessage(m_pMainDlg);

        // The purse and the city share each total as the bars say; only the
        // three bars together move anything.
        if (m_screen.FindWidget(kPurseSilver) && m_screen.FindWidget(kPurseSoldiers) &&
            m_screen.FindWidget(kPurseFood)) {
            player->m_nSilver = m_screen.GetWidgetValue(kPurseSilver);
            // The city gets what the bar leaves, so the sum stays the same: of 500 with the bar at
            // 300, 200 are in the city.
            city.treasury = m_nSilverTotal - player->m_nSilver;
            player->m_nSoldiers = m_screen.GetWidgetValue(kPurseSoldiers);
            city.soldiers = m_nSoldierTotal - player->m_nSoldiers;
            player->m_nFood = m_screen.GetWidgetValue(kPurseFood);
            city.food = m_nFoodTotal - player->m_nFood;
        }
        // Rewritten on each pass, as moving one of these bars does not call FillPanel.
        m_screen.FormatLabel("城銀"_tag, city.treasury);
        m_screen.FormatLabel("城士"_tag, city.soldiers);
        m_screen.FormatLabel("城糧"_tag, city.food);
        m_screen.FormatLabel(uint32_t(kPurseSilver), player->m_nSilver);
        m_screen.FormatLabel(uint32_t(kPurseSoldiers), player->m_nSoldiers);
        m_screen.FormatLabel(uint32_t(kPurseFood), player->m_nFood);

        const Tag* area = std::find(std::begin(kAreaWidgets), std::end(kAreaWidgets), m_widget);
        if (m_widget == kRemainder) {
            // Button 1 deals out what is left, any other button takes all of it back.
            if (button == 1) {
                int32_t r = GetRemainder();
                // Goes round the areas giving one step at a time: 15 percent puts one step in each
                // of the first three if they have room. The seven areas hold 70 steps and only 20
                // can be given, so the loop always ends.
                for (int32_t i = 0; r > 0; i = (i + 1) % kAreaCount) {
                    const int32_t v = m_screen.GetWidgetValue(kAreaWidgets[i]);
                    if (v < 10) {
                        m_screen.SetWidgetValue(kAreaWidgets[i], v + 1);
                        r -= 5;
                    }
                }
            } else {
                for (Tag t : kAreaWidgets)
                    m_screen.SetWidgetValue(t, 0);
            }
            m_screen.SetWidgetValue(kRemainder, button == 1 ? 0 : 20);
        } else if (area != std::end(kAreaWidgets)) {
            // The bar just moved gives way, not the others: if they hold 17 steps it is cut to
            // (100 - 85) / 5 = 3.
            if (GetRemainder() < 0) {
                int32_t others = 0;
                for (Tag t : kAreaWidgets)
                    if (t != m_widget)
                        others += m_screen.GetWidgetValue(t);
                m_screen.SetWidgetValue(m_widget, (100 - 5 * others) / 5);
            }
            m_screen.SetWidgetValue(kRemainder, std::max(GetRemainder(), 0) / 5);
        }
        if (m_widget == kRemainder || area != std::end(kAreaWidgets)) {
            // The percentages must be stored before FillPanel, which works out values and yields
            // from the city.
            ApplyAreas();
            FillPanel();
        }
        const Tag appoint[] = {"城主"_tag, "副00"_tag, "副01"_tag};
        const Tag recall[] = {"召00"_tag, "召01"_tag, "召02"_tag};
        for (int32_t slot = 0; slot < 3; ++slot) {
            if (m_widget == appoint[slot]) {
                const int32_t w = m_pGame->ChooseWarriorOfLordOrCancel(lordId, kListIdle, -1);
                // A cancelled choice must stop here, because RunGovernorPanel takes a negative
                // warrior as a recall.
                if (w >= 0)
                    RunGovernorPanel(w, slot);
            } else if (m_widget == recall[slot]) {
                RunGovernorPanel(-1, slot);
            }
        }
    }
}

// --- the computer governor ---------------------------------------------------------------------

void CCityAffairsScreen::ComputerSplitInvestment()
{
    // Sets all seven areas in steps of 5 percent that add up to 100: military and farming by the
    // size of the garrison, three areas by share, and the last two from what remains.
    Place& city = *m_pCity;
    const bool governed = IsWarrior(city.keeper);
    const CWarrior* g = governed ? &g_warriors[city.keeper] : nullptr;
    const int32_t politics = g ? g->GetPolitics() : 0, commerce = g ? g->GetCommerce() : 0,
                  charm = g ? g->GetCharm() : 0;
    // Twice the troops that the titles of the three post holders stand for; a garrison above this
    // counts as strong and needs less for military and farming.
    const int32_t s = 2 * (TitleTroops(*m_pGame, city.keeper) + TitleTroops(*m_pGame, city.officer1) +
                           TitleTroops(*m_pGame, city.officer2));
    int32_t pct[kAreaCount] = {};
    const bool strong = city.soldiers > s;
    pct[0] = strong ? 10 : 25;
    pct[6] = strong ? 25 : 35;
    // Gives 5 percent or nothing. One shop of the category and an attribute of 80 make t = 5 and u
    // = 5, so 5 percent; two shops make t = 10 and u = 10, so nothing.
    auto share = [&](int32_t category, int32_t attribute) {
        const int32_t t = 5 * CountDistrictCategory(city.x, city.y, category) + 2 * std::max(attribute - 80, 0);
        const int32_t u = t / 10 > 9 ? 0 : 10 - t % 10;
        return u > 5 ? 0 : 5;
    };
    pct[1] = share(1, politics);
    pct[2] = share(2, commerce);
    pct[3] = share(3, charm) + 10;
    const int32_t r = 100 - (pct[0] + pct[6] + pct[1] + pct[2] + pct[3]);
    // Four fifths of the remaining steps, rounded down: 30 percent is 6 steps, of which 4 go here
    // as 20 percent, and finance gets the last 10. At least 15 percent is left at this point, so
    // neither part is negative.
    pct[5] = ((4 * (r / 5)) / 5) * 5;
    pct[4] = 100 - (pct[0] + pct[1] + pct[2] + pct[3] + pct[5] + pct[6]);
    for (int32_t i = 0; i < kAreaCount; ++i)
        AreaPercent(city, i) = pct[i];
    // The bars must follow the city here, because Run calls ApplyAreas next and that copies the
    // bars back.
    LoadAreas();
    for (int32_t i = 0; i < kAreaCount; ++i)
        m_screen.FormatLabel(kAreaLabels[i], pct[i]);
    m_screen.FormatLabel(uint32_t(kRemainder), GetRemainder());
}

void CCityAffairsScreen::ComputerStationWarriors()
{
    // Empties the posts, pools purse and city, then posts a governor and perhaps an officer if the
    // city ranks high enough for the warriors at hand. Otherwise, or if the treasury comes out too
    // large, it ends with the least garrison of one governor.
    CPlayer* player = m_pGame->GetCurrentPlayer();
    if (!player || !player->m_pLord || !m_pCity)
        return;
    Place& city = *m_pCity;
    const int32_t lordId = player->m_pLord->m_nId;
    // Owner codes are the lord's id plus one, which leaves 0 for no owner.
    const int32_t myCode = lordId + 1;
    if (city.ownerCode != 0 && city.ownerCode != myCode)
        return;
    // Also gives up the ownership, so each path that posts a governor afterwards must set the
    // owner again. Unlike a recall by RunGovernorPanel it leaves the fame alone.
    auto releaseAll = [&] {
        city.ownerCode = 0;
        for (int32_t slot = 0; slot < 3; ++slot) {
            int32_t& s = Slot(city, slot);
            if (IsWarrior(s))
                g_warriors[s].m_pPost = nullptr;
            s = -1;
        }
    };
    releaseAll();
    // Taken once: each split below divides these sums, so running share a second time neither
    // makes nor loses anything.
    const int32_t silverTotal = player->m_nSilver + city.treasury;
    const int32_t soldierTotal = player->m_nSoldiers + city.soldiers;
    const int32_t foodTotal = player->m_nFood + city.food;
    auto postThreshold = [&] {
        return TitleTroops(*m_pGame, city.keeper) + TitleTroops(*m_pGame, city.officer1) +
               TitleTroops(*m_pGame, city.officer2);
    };
    // 80 percent of the troops that the titles of the lord's unposted warriors stand for, the lord
    // himself left out.
    auto freeThreshold = [&] {
        int32_t sum = 0;
        for (const CWarrior& w : g_warriors)
            if (w.m_nOwner == lordId && w.GetPostKind() == 0 && w.m_nId != lordId)
                sum += TitleTroops(*m_pGame, w.m_nId);
        return sum * 80 / 100;
    };
    // Does not release an earlier holder, so the slot must be empty.
    auto post = [&](int32_t slot, int32_t w) {
        Slot(city, slot) = w;
        g_warriors[w].m_pPost = &city;
    };
    // Treasury and stores once the posts are filled: p post holders.
    auto share = [&](int32_t holders) {
        // The holders must be posted before this, as the estimate takes off their salaries.
        const int32_t income = EstimateIncome(city);
        // One holder and an income of 5 ask for 40 * (10 - 5) = 200 silver. An income above 10 for
        // each holder asks for none, and the city never gets more than a fifth of the pooled
        // silver.
        const int32_t x = 40 * (10 * holders - income);
        city.treasury = x < 0 ? 0 : std::min(x, int32_t(int64_t(silverTotal) * 20 / 100));
        player->m_nSilver = silverTotal - city.treasury;
        const int32_t tp = postThreshold(), tf = freeThreshold();
        city.soldiers = CityShare(soldierTotal, tp, tf + tp);
        player->m_nSoldiers = soldierTotal - city.soldiers;
        // Free warriors weigh eight times here: with 300 for the posts and 100 free, 1100 food
        // leave 300 in the city.
        city.food = CityShare(foodTotal, tp, tp + 8 * tf);
        player->m_nFood = foodTotal - city.food;
    };

    bool garrison = !IsWithinStaffing(city.x, city.y);
    if (!garrison) {
        const int32_t rank = FindPosition(city.x, city.y);
        const int32_t g = m_pGame->BestWarriorOfLord(lordId, kListIdle, kFight, rank <= 15 ? 3 : 7);
        // With nobody to govern, silver and food all go to the purse. The purse takes soldiers up
        // to the free warriors' need and the city keeps the rest: of 900 with a need of 400, 500
        // stay. The city remains without an owner.
        if (!IsWarrior(g)) {
            player->m_nSilver = silverTotal;
            city.treasury = 0;
            player->m_nFood = foodTotal;
            city.food = 0;
            const int32_t tf = freeThreshold();
            if (soldierTotal < tf) {
                player->m_nSoldiers = soldierTotal;
                city.soldiers = 0;
            } else {
                player->m_nSoldiers = tf;
                city.soldiers = soldierTotal - tf;
            }
            return;
        }
        post(0, g);
        int32_t owned = 0, kept = 0;
        for (const Place& place : g_places)
            if (place.homeX == city.x && place.homeY == city.y && place.ownerCode == myCode) {
                ++owned;
                kept += IsWarrior(place.keeper);
            }
        // Shops without a keeper and a high rank call for an officer: two shops, one of them kept,
        // at rank 22 give 6 - 4 + 2 = 4, just enough.
        if (3 * owned - 4 * kept + RankBracket(rank) >= 4) {
            const int32_t o = m_pGame->BestWarriorOfLord(lordId, kListIdle, kFight, 6);
            if (IsWarrior(o)) {
                post(1, o);
                // The one with more charm governs. Both already point to this city, so exchanging
                // the slots is enough.
                if (g_warriors[o].GetCharm() > g_warriors[g].GetCharm()) {
                    city.keeper = o;
                    city.officer1 = g;
                }
            }
        }
        city.ownerCode = myCode;
        g_board.RefreshPlaceCells();
        share(IsWarrior(city.officer1) ? 2 : 1);
        // This takes at least 10000 pooled silver and an income 50 or more short of the need; the
        // city then falls back to the least garrison.
        garrison = city.treasury >= 2000;
    }
    if (!garrison)
        return;

    // The least garrison.
    releaseAll();
    player->m_nFood += city.food;
    // Up to 50 soldiers move to a purse that is short of them. The moves here keep each sum
    // unchanged, so the totals still hold for share; if no governor is found, this is the final
    // split.
    if (player->m_nSoldiers < 100) {
        const int32_t moved = city.soldiers > 50 ? 50 : city.soldiers < 50 ? city.soldiers : 0;
        player->m_nSoldiers += moved;
        city.soldiers -= moved;
    }
    player->m_nSilver += city.treasury;
    city.food = 0;
    city.treasury = 0;
    const int32_t g = m_pGame->BestWarriorOfLord(lordId, kListIdle, kFight, 7);
    // The city then stays without owner or posts, with its silver and food already in the purse.
    if (!IsWarrior(g))
        return;
    post(0, g);
    city.ownerCode = myCode;
    // Divides the original totals anew for a single holder and replaces the amounts set just
    // above.
    share(1);
}
