/*
 * Takes a city battle from the filling of the slots to its result. Init loads the menus, Run picks
 * warriors for all four slots, lets this machine's person change his own two, has the machines
 * agree and fights the rounds, and Free hands soldiers back; they are called in that order. The
 * arrays of warriors, formations and troops, indexed by slot, are the shared state: panels edit
 * them, the network exchange replaces them and the fight engine gets pointers into the troops.
 * Soldiers move from the city and the mover into the troops array before the first round.
 */
#include "battle/army_battle_screen.h"

#include <algorithm>

#include "app/main_dlg.h"
#include "base/random.h"
#include "battle/battle_panels.h"
#include "battle/duel_screen.h"
#include "battle/fight_engine.h"
#include "engine/frame.h"
#include "engine/transition.h"
#include "game/board.h"
#include "game/game.h"
#include "net/net_session.h"
#include "screens/manage/warrior_info_screen.h"

namespace {

constexpr Tag kFormationWidget = "陣形"_tag;
constexpr Tag kFewer = "兵00"_tag;
constexpr Tag kMore = "兵01"_tag;
constexpr Tag kSlider = "捲軸"_tag;
constexpr Tag kSliderLeft = "捲左"_tag;
constexpr Tag kSliderRight = "捲右"_tag;
constexpr Tag kTroopsCaption = "兵力"_tag;
constexpr Tag kTroopsLabel = "兵數"_tag;
constexpr Tag kTroopBar = "la03"_tag;
// Indexed by slot, so the two left anchors must stay ahead of the two right ones; Init gives panel
// n the anchor with the same index.
constexpr Tag kSlotAnchors[4] = {"左上"_tag, "左下"_tag, "右上"_tag, "右下"_tag};
constexpr Tag kMenuAnchors[4] = {"令00"_tag, "令01"_tag, "令10"_tag, "令11"_tag};
constexpr int32_t kChoiceDarkening = 12;

std::string WarriorName(int32_t id) { return id >= 0 && id < kWarriorCount ? g_warriors[id].m_strName : std::string(); }

bool IsValidWarrior(int32_t id) { return id >= 0 && id < kWarriorCount; }

}  // namespace

// Counts the nonzero flags, index 0 included; an id outside the warrior table knows none.
int32_t CountKnownFormations(int32_t warriorId)
{
    if (!IsValidWarrior(warriorId))
        return 0;
    const int32_t* known = g_warriors[warriorId].m_formations;
    return int32_t(std::count_if(known, known + kFormationCount, [](int32_t flag) { return flag != 0; }));
}

Place* CArmyBattleScreen::GetBattlePlace() { return PlaceAtCurrentPlayer(Game()); }

// The most soldiers the slot's warrior may lead, by his title; a title outside the table allows
// none. The warrior id is used as an index unchecked, so callers test it first.
int32_t CArmyBattleScreen::TitleSoldiers(int32_t slot) const
{
    const int32_t title = g_warriors[m_warriors[slot]].m_nTitle;
    return title >= 0 && title < kTitleRows ? Game().m_titles[title].m_nTroops : 0;
}

// The two slots of a side share this one pool. A missing city or mover counts as an empty pool.
int32_t CArmyBattleScreen::SourceSoldiers(int32_t slot)
{
    if (slot < 2) {
        const Place* city = GetBattlePlace();
        return city ? city->soldiers : 0;
    }
    const CPlayer* mover = Game().GetCurrentPlayer();
    return mover ? mover->m_nSoldiers : 0;
}

void CArmyBattleScreen::Init(CMainDlg* dlg)
{
    m_pMainDlg = dlg;
    m_bShowAll = 0;
    // Needs the dialog pointer set above, because the game is reached through it.
    FindHumanSide();
    std::fill(std::begin(m_formations), std::end(m_formations), 0);
    std::fill(std::begin(m_troops), std::end(m_troops), 0);
    // The main screen has to be loaded before the panels, which take their positions from its
    // anchor widgets.
    LoadScreens("menu\\m710.menu");
    m_confirm.SetWidgetState(kConfirm, 0);
    for (int32_t slot = 0; slot < 4; ++slot) {
        m_warriors[slot] = -1;
        CMenuScreen& panel = m_panels[slot];
        LoadPanel(panel, kSlotAnchors[slot], slot >= 2);
        for (Tag widget : {kFormationWidget, kFewer, kMore, kSlider})
            panel.SetWidgetState(widget, 0);
        // A starting range; PrepareSides and ClampTroops replace it with the title's limit plus
        // one once the slot has a warrior.
        panel.SetWidgetRange(kSlider, 51);
        panel.SetWidgetState(slot < 2 ? kSliderLeft : kSliderRight, 0);
        panel.ShowLabel(kTroopsCaption, 1);
        panel.ShowLabel(kTroopsLabel, 1);
        panel.SetLabelText(kPanelWarrior, "");
        ShowWarriorPanel(slot);
    }
    if (const Place* city = GetBattlePlace()) {
        m_main.FormatLabel("城名"_tag, PlaceName(*city));
        if (IsValidWarrior(city->keeper))
            m_main.FormatLabel("城主"_tag, WarriorName(city->keeper));
        const int32_t officers[2] = {city->officer1, city->officer2};
        const Tag officerLabels[2] = {"副00"_tag, "副01"_tag};
        for (int32_t i = 0; i < 2; ++i) {
            m_main.ShowLabel(officerLabels[i], IsValidWarrior(officers[i]) ? 1 : 0);
            if (IsValidWarrior(officers[i]))
                m_main.FormatLabel(officerLabels[i], WarriorName(officers[i]));
        }
        m_main.FormatLabel("兵力"_tag, city->soldiers);
    }
    if (const CPlayer* mover = Game().GetCurrentPlayer())
        m_main.FormatLabel("我兵"_tag, mover->m_nSoldiers);
}

// The city's side is matched through the player of its keeper. With no person of this machine in
// the battle, there is no choice to hide and both sides are drawn from the start.
void CArmyBattleScreen::FindHumanSide()
{
    CGame& game = Game();
    m_nHumanSide = LocalPersonSide(game, {GetSidePlayer(0)});
    if (m_nHumanSide == -1)
        m_bShowAll = 1;
}

// Null when the mover does not stand on a city, and then side 0 is treated like a computer's side
// in the network agreement.
CPlayer* CArmyBattleScreen::GetSidePlayer(int32_t side)
{
    CGame& game = Game();
    if (side == 1)
        return game.GetCurrentPlayer();
    const Place* place = GetPlaceUnderPlayer(game.m_nCurrentPlayer);
    return place && place->subKind == kPlaceCity ? game.FindPlayerOfWarrior(place->keeper) : nullptr;
}

// A warrior who knows at most one formation fights without one; otherwise
// draws until a known one comes up.
int32_t CArmyBattleScreen::DrawFormation(int32_t warriorId)
{
    if (CountKnownFormations(warriorId) <= 1)
        return 0;
    for (;;) {
        // Gives 1 to 6, so index 0 is not drawn. The loop ends because at least two known
        // formations means at least one of them lies above index 0.
        const int32_t f = GameRand() % 6 + 1;
        if (g_warriors[warriorId].m_formations[f])
            return f;
    }
}

// Fills both sides on every machine, the person's too, so he starts from a complete proposal that
// he can confirm or change.
void CArmyBattleScreen::PrepareSides()
{
    CGame& game = Game();
    const Place* city = GetBattlePlace();
    const CPlayer* mover = game.GetCurrentPlayer();
    for (int32_t k = 0; k < 2; ++k) {
        m_warriors[k] = city ? game.BestWarriorInCity(city->x, city->y, "戰鬥"_tag, k + 1) : -1;
        m_warriors[2 + k] = mover && mover->m_pLord
                                ? game.BestWarriorOfLord(mover->m_pLord->m_nId, kListLordAndIdle, "戰鬥"_tag, k + 1)
                                : -1;
    }
    for (int32_t slot = 0; slot < 4; ++slot)
        if (IsValidWarrior(m_warriors[slot]))
            m_formations[slot] = DrawFormation(m_warriors[slot]);
    // A side with a single warrior sends him into both rounds, with a formation drawn anew for the
    // second. Run recognises this case by the equal ids.
    for (int32_t first : {0, 2}) {
        if (!IsValidWarrior(m_warriors[first + 1]) && IsValidWarrior(m_warriors[first])) {
            m_warriors[first + 1] = m_warriors[first];
            m_formations[first + 1] = DrawFormation(m_warriors[first]);
        }
    }
    // Half the time the order of the rounds is turned round. Both sides swap together, so the same
    // opponents still meet: the pair in slots 0 and 2 moves to 1 and 3.
    if (GameRand() % 100 < 50) {
        for (int32_t first : {0, 2}) {
            std::swap(m_warriors[first], m_warriors[first + 1]);
            std::swap(m_formations[first], m_formations[first + 1]);
        }
    }
    // Slots are filled in order, so a side's first slot is served first. With 800 soldiers in the
    // city and two titles of 500, slot 0 takes 500 and slot 1 the remaining 300. The slider range
    // is one above the limit to make room for zero.
    for (int32_t slot = 0; slot < 4; ++slot) {
        if (!IsValidWarrior(m_warriors[slot]))
            continue;
        m_panels[slot].SetWidgetRange(kSlider, TitleSoldiers(slot) + 1);
        SetSlotTroops(slot, TitleSoldiers(slot));
        ShowWarriorPanel(slot);
    }
}

// Limits a request by the title, by the side's pool and by what the partner slot already holds.
// The partner keeps his soldiers and the slot being changed gives way. A slot without a warrior is
// left as it is.
void CArmyBattleScreen::SetSlotTroops(int32_t slot, int32_t soldiers)
{
    if (slot < 0 || slot > 3 || !IsValidWarrior(m_warriors[slot]))
        return;
    const int32_t source = std::max(SourceSoldiers(slot), 0);
    int32_t troops = std::min({soldiers, TitleSoldiers(slot), source});
    // Flipping the lowest bit pairs 0 with 1 and 2 with 3, the two slots of one side.
    const int32_t partner = slot ^ 1;
    // The sum is taken in 64 bits so that two large counts cannot overflow before the comparison.
    if (IsValidWarrior(m_warriors[partner]) && int64_t(troops) + m_troops[partner] > source)
        troops = source - m_troops[partner];
    // The remainder is negative when the partner alone holds more than the pool, and then the slot
    // gets nothing.
    m_troops[slot] = std::max(troops, 0);
}

// Lowers troops to the title's limit after a change of warrior and resets the slider to match. It
// does not raise troops, nor look at the pool.
void CArmyBattleScreen::ClampTroops()
{
    for (int32_t slot = 0; slot < 4; ++slot) {
        if (!IsValidWarrior(m_warriors[slot]))
            continue;
        m_panels[slot].SetWidgetRange(kSlider, TitleSoldiers(slot) + 1);
        m_troops[slot] = std::min(m_troops[slot], TitleSoldiers(slot));
    }
}

// Needs a human side of 0 or 1, since -1 would index before the array; callers test for that
// first.
bool CArmyBattleScreen::SideChosen() const
{
    return IsValidWarrior(m_warriors[2 * m_nHumanSide]) && IsValidWarrior(m_warriors[2 * m_nHumanSide + 1]);
}

void CArmyBattleScreen::UpdateConfirm()
{
    if (m_nHumanSide < 0)
        return;
    // State 3 disables the button, as it does for unknown formations in ChooseFormation.
    m_confirm.SetWidgetState(kConfirm, SideChosen() ? 0 : 3);
}

// Turns one panel's input into changes of its slot. Troop changes go through SetSlotTroops, and
// ShowWarriorPanel must follow because the label and the slider hold their own copies of the
// number.
void CArmyBattleScreen::HandlePanel(int32_t slot, Tag fired)
{
    CGame& game = Game();
    CMenuScreen& panel = m_panels[slot];
    if (fired == kPanelWarrior) {
        CSurface::Darken(g_surface.Info(), kChoiceDarkening);
        int32_t chosen = -1;
        if (slot >= 2) {
            const CPlayer* mover = game.GetCurrentPlayer();
            if (mover && mover->m_pLord)
                chosen = game.PickWarriorOfLord(mover->m_pLord->m_nId, kListLordAndIdle, -1);
        } else if (const Place* city = GetBattlePlace()) {
            chosen = game.PickWarriorAtPlace(city->x, city->y, -1);
        }
        // -1 means no warrior was picked, and the slot keeps the one it had.
        if (chosen != -1) {
            m_warriors[slot] = chosen;
            // The new warrior may have a lower title, so the troops left by the former one are cut
            // to his limit before the panel shows them.
            ClampTroops();
            // The former warrior's formation may be unknown to the new one, so the choice starts
            // again at index 0.
            m_formations[slot] = 0;
            ShowWarriorPanel(slot);
            UpdateConfirm();
        }
    } else if (fired == kFormationWidget && IsValidWarrior(m_warriors[slot])) {
        // RunPickMenu copies the surface as its backdrop, so the darkening has to come before the
        // menu opens.
        CSurface::Darken(g_surface.Info(), kChoiceDarkening);
        const int32_t formation = ChooseFormation(slot);
        if (formation >= 0)
            m_formations[slot] = formation;
    } else if (fired == kFewer) {
        SetSlotTroops(slot, std::max(m_troops[slot] - 1, 0));
        ShowWarriorPanel(slot);
    } else if (fired == kMore) {
        SetSlotTroops(slot, m_troops[slot] + 1);
        ShowWarriorPanel(slot);
    } else if (fired == kSlider || panel.m_draggedWidget == kSlider) {
        SetSlotTroops(slot, panel.GetWidgetValue(kSlider));
        ShowWarriorPanel(slot);
    }
}

// Reads the panels of the person's own side and no others: side 0 gives slots 0 and 1, side 1
// gives 2 and 3.
void CArmyBattleScreen::PollPanels()
{
    for (int32_t k = 0; k < 2; ++k) {
        const int32_t slot = 2 * m_nHumanSide + k;
        HandlePanel(slot, m_panels[slot].Poll());
    }
}

// Returns 0 when the window closes while choosing or after a fight; otherwise the two round
// results are combined at the end.
Tag CArmyBattleScreen::Run()
{
    CGame& game = Game();
    const SurfaceInfo dst = g_surface.Info();
    PrepareSides();
    ClampTroops();
    // The old picture has to be captured before Draw paints over it, so that the transition has
    // both.
    g_transition.Capture();
    Draw(dst);
    g_transition.Play(5);
    UpdateConfirm();
    if (!ChooseAndAgree())
        return 0;
    // Slots agreed over the network are brought within the local rules before any soldiers are
    // taken for them.
    if (g_netSession.m_pPlay3A)
        CheckSlots();

    // The fielded soldiers leave their pools here, and Free later adds back what the troops array
    // then holds.
    if (Place* city = GetBattlePlace())
        city->soldiers -= m_troops[0] + m_troops[1];
    if (CPlayer* mover = game.GetCurrentPlayer())
        mover->m_nSoldiers -= m_troops[2] + m_troops[3];
    // The choices are settled, so both sides are drawn once before the fighting starts.
    m_bShowAll = 1;
    Draw(dst);
    EndFrame();

    CFightEngine engine;
    const int32_t display = IsShown();
    Tag results[2] = {};
    for (int32_t r = 0; r < 2; ++r) {
        // A side without a warrior gives up the round unfought.
        if (const Tag unfought = UnfoughtResult(IsValidWarrior(m_warriors[r]), IsValidWarrior(m_warriors[2 + r]))) {
            results[r] = unfought;
            continue;
        }
        // The troops go in by address, so the array Free reads is the one the engine was given.
        engine.Setup(m_pMainDlg, m_warriors[r], m_warriors[2 + r], &m_troops[r], &m_troops[2 + r], m_formations[r],
                     m_formations[2 + r], display);
        results[r] = engine.Run();
        AddFightGrowth(game, m_warriors[r]);
        AddFightGrowth(game, m_warriors[2 + r]);
        // Comes before the test for a closed window, so the battle is released on that path too.
        engine.ReleaseBattle();
        if (g_quitFlag)
            return 0;
        const Tag closing = engine.m_closing;
        // A warrior who holds both slots and has surrendered or been killed cannot return for
        // round two, so that round goes to the other side. If the right also won round one, the
        // two results match and the right wins the battle.
        if (r == 0 && (closing == kCloseLeftSurrenders || closing == kCloseLeftKilled) &&
            m_warriors[0] == m_warriors[1]) {
            results[1] = kFightRightWins;
            break;
        }
        if (r == 0 && (closing == kCloseRightSurrenders || closing == kCloseRightKilled) &&
            m_warriors[2] == m_warriors[3]) {
            results[1] = kFightLeftWins;
            break;
        }
    }
    // A side must take both rounds to win. One win each, or a win and a draw, makes the whole
    // battle a draw.
    if (results[0] == results[1] && (results[0] == kFightLeftWins || results[0] == kFightRightWins))
        return results[0];
    return kFightDraw;
}

// -1 marks a slot that has not come in yet.
void CArmyBattleScreen::StartGathering()
{
    for (int32_t* gathered : {m_gatheredFormations, m_gatheredWarriors, m_gatheredTroops})
        std::fill(gathered, gathered + 4, -1);
}

void CArmyBattleScreen::GatherSide(int32_t side)
{
    for (int32_t slot = 2 * side; slot < 2 * side + 2; ++slot) {
        m_gatheredFormations[slot] = m_formations[slot];
        m_gatheredWarriors[slot] = m_warriors[slot];
        m_gatheredTroops[slot] = m_troops[slot];
    }
}

// Called once a frame by the waiting host. It stays false until every slot has come in, then makes
// the gathered slots the screen's own and sends them to the other machines.
bool CArmyBattleScreen::GatherSent()
{
    g_netSync.TakeBattleOrder(m_gatheredFormations, m_gatheredWarriors, m_gatheredTroops);
    // The formation tells whether a slot has arrived. The warrior cannot, because -1 is also his
    // proper value in an empty slot.
    const auto missing = [](int32_t formation) { return formation == -1; };
    if (std::any_of(std::begin(m_gatheredFormations), std::end(m_gatheredFormations), missing))
        return false;
    std::copy(std::begin(m_gatheredFormations), std::end(m_gatheredFormations), m_formations);
    std::copy(std::begin(m_gatheredWarriors), std::end(m_gatheredWarriors), m_warriors);
    std::copy(std::begin(m_gatheredTroops), std::end(m_gatheredTroops), m_troops);
    g_netSync.SendBattleOrders(m_formations, m_warriors, m_troops);
    return true;
}

// Sends the two neighbouring entries of the person's side, starting at its first slot.
void CArmyBattleScreen::SendOwnSide()
{
    const int32_t first = 2 * m_nHumanSide;
    g_netSync.SendBattleOrder(m_nHumanSide, &m_formations[first], &m_warriors[first], &m_troops[first]);
}

bool CArmyBattleScreen::TakeAgreed()
{
    return g_netSync.TakeBattleOrders(m_formations, m_warriors, m_troops) != 0;
}

void CArmyBattleScreen::CheckSlots()
{
    CGame& game = Game();
    const Place* city = GetBattlePlace();
    const CPlayer* mover = game.GetCurrentPlayer();
    for (int32_t slot = 0; slot < 4; ++slot) {
        // Draw uses the formation as an index into the seven icons, so it must lie in 0 to 6.
        m_formations[slot] = std::clamp(m_formations[slot], 0, 6);
        const int32_t id = m_warriors[slot];
        // The attacker's warrior must be on the same lord's list, in the same mode, that
        // HandlePanel offers for picking.
        const bool valid =
            slot < 2 ? city && PlaceListHolds(game, city->x, city->y, id)
                     : mover && mover->m_pLord && LordListHolds(game, mover->m_pLord->m_nId, kListLordAndIdle, id);
        if (!valid) {
            m_warriors[slot] = -1;
            m_troops[slot] = 0;
        }
    }
    // Troops as SetSlotTroops allows, each side's first slot first.
    int32_t asked[4];
    std::copy(m_troops, m_troops + 4, asked);
    // Cleared first so that a partner's still unchecked number does not count against the pool.
    // With 800 soldiers, titles of 700 and 600 asked for each slot, the first gets 600 and the
    // second 200.
    std::fill(m_troops, m_troops + 4, 0);
    for (int32_t slot = 0; slot < 4; ++slot)
        SetSlotTroops(slot, asked[slot]);
}

void CArmyBattleScreen::Free()
{
    CGame& game = Game();
    if (Place* city = GetBattlePlace())
        city->soldiers += m_troops[0] + m_troops[1];
    if (CPlayer* mover = game.GetCurrentPlayer())
        mover->m_nSoldiers += m_troops[2] + m_troops[3];
    // Emptied so that a second call would not give the same soldiers back twice.
    std::fill(std::begin(m_troops), std::end(m_troops), 0);
    for (CMenuScreen& panel : m_panels)
        panel.Unload();
    m_main.Unload();
    m_confirm.Unload();
}

int32_t CArmyBattleScreen::ChooseFormation(int32_t slot)
{
    // A warrior who knows no formation has nothing to pick: the menu, every
    // entry disabled, would wait for ever.
    if (CountKnownFormations(m_warriors[slot]) == 0)
        return -1;
    const Rect r = m_main.GetWidgetRect(kMenuAnchors[slot]);
    const CWarrior& warrior = g_warriors[m_warriors[slot]];
    // The widgets stand in formation order, so the index RunPickMenu returns is the formation
    // itself. Unknown formations are disabled before the menu takes input.
    return RunPickMenu(m_pMainDlg, "menu\\m730.menu", r.left, r.top, kFormationWidgets, [&](CMenuScreen& menu) {
        for (int32_t f = 0; f < kFormationCount; ++f)
            menu.SetWidgetState(kFormationWidgets[f], warrior.m_formations[f] ? 0 : 3);
    });
}

void CArmyBattleScreen::ShowWarriorPanel(int32_t slot)
{
    CMenuScreen& panel = m_panels[slot];
    FillWarriorPanel(Game(), panel, m_warriors[slot]);
    panel.FormatLabel(kTroopsLabel, m_troops[slot]);
    panel.SetWidgetValue(kSlider, m_troops[slot]);  // the thumb shows the troops
}

// Paints each panel from the back forward: background, widgets, icon, warrior, troop bar and last
// the labels, which would otherwise be covered.
void CArmyBattleScreen::Draw(const SurfaceInfo& dst)
{
    m_main.Draw(dst);
    for (int32_t slot = 0; slot < 4; ++slot) {
        // The other side's choices stay hidden from the person until the fight begins.
        if (!m_bShowAll && slot / 2 != m_nHumanSide)
            continue;
        CMenuScreen& panel = m_panels[slot];
        panel.DrawBackground(dst);
        panel.DrawWidgets(dst);
        DrawPanelIcon(dst, panel, kFormationWidget, kFormationIcons[std::clamp(m_formations[slot], 0, 6)]);
        DrawPanelWarrior(dst, panel, m_warriors[slot]);
        const int32_t range = panel.GetWidgetRange(kSlider);
        const Sprite* bar = panel.FindImage(kTroopBar);
        // A zero range would divide by zero below.
        if (bar && range != 0 && panel.FindWidget(kSlider)) {
            const Rect r = panel.GetWidgetRect(kSlider);
            // A slider 200 wide with range 501 and 250 soldiers shows 99 pixels, rounded down. The
            // product is formed in 64 bits so that it cannot overflow.
            const int32_t shown = int32_t(int64_t(r.right - r.left) * m_troops[slot] / range);
            if (shown > 0)
                CSurface::DrawSpritePart(dst, r.left, r.top, bar, Rect{0, 0, std::min(shown, int32_t(bar->width)),
                                                                       int32_t(bar->height)});
        }
        panel.DrawLabels(dst);
    }
    m_confirm.Draw(dst);
    SaveScreenOnPrintKey(dst);
}
