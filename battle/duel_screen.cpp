/*
 * Stages a duel at the moving player's cell: it finds the defender, obtains a warrior and an order
 * for each side, and hands them to the fight engine. Init works out which side the local person
 * plays, and Run lets the computer fill whatever he does not. ChooseAndAgree then handles his
 * choice and the exchange between machines through the overrides here. The paired arrays hold the
 * defender at 0 and the mover at 1, and a warrior of -1 means an empty side. Init must come before
 * Run, and Free after it.
 */
#include "battle/duel_screen.h"

#include <algorithm>

#include "app/main_dlg.h"
#include "base/random.h"
#include "battle/battle_panels.h"
#include "battle/fight_engine.h"
#include "engine/frame.h"
#include "engine/transition.h"
#include "game/board.h"
#include "game/game.h"
#include "net/net_session.h"
#include "screens/manage/warrior_info_screen.h"

namespace {

constexpr Tag kDuelWidget = "單挑"_tag;
constexpr Tag kSideAnchors[2] = {"左位"_tag, "右位"_tag};
constexpr Tag kOrderAnchors[2] = {"左令"_tag, "右令"_tag};
constexpr int32_t kChoiceDarkening = 12;

}  // namespace

Tag UnfoughtResult(bool leftHasWarrior, bool rightHasWarrior)
{
    if (leftHasWarrior && rightHasWarrior)
        return 0;
    if (leftHasWarrior)
        return kFightLeftWins;
    return rightHasWarrior ? kFightRightWins : kFightDraw;
}

void CDuelScreen::Init(CMainDlg* dlg)
{
    m_pMainDlg = dlg;
    m_pPlace = nullptr;
    m_pOpponent = nullptr;
    m_bShowBoth = 0;
    // Must follow the reset of m_bShowBoth, which this call may set to 1, and it also settles the
    // side the person plays.
    FindOpponent();
    LoadScreens("menu\\m700.menu");
    // The button stays in state 3 until PickWarrior has a warrior for the side and gives it state
    // 0.
    m_confirm.SetWidgetState(kConfirm, 3);
    for (int32_t side = 0; side < 2; ++side) {
        m_warriors[side] = -1;
        CMenuScreen& panel = m_panels[side];
        LoadPanel(panel, kSideAnchors[side], side == 1);
        panel.SetWidgetState(kDuelWidget, 0);
        panel.SetLabelText(kPanelWarrior, "");
        ShowWarriorPanel(side);
    }
}

void CDuelScreen::FindOpponent()
{
    CGame& game = Game();
    const int32_t current = game.m_nCurrentPlayer;
    const BoardPiece* mover = GetPlayerPiece(current);
    // Without a piece the cell is -1, -1, and the mover test in the loop keeps it from matching
    // another player.
    const CellPos cell = mover ? MapPointToCell(mover->mapX, mover->mapY) : CellPos{-1, -1};
    m_pOpponent = nullptr;
    for (int32_t i = 0; i < game.m_nPlayerCount && i < kMaxPlayers; ++i) {
        const BoardPiece* piece = GetPlayerPiece(i);
        if (mover && i != current && piece && MapPointToCell(piece->mapX, piece->mapY) == cell) {
            m_pOpponent = &game.m_players[i];
            break;
        }
    }
    // A player standing on the cell takes the defence; the owner of the place counts as defender
    // only when no such player is found.
    const CPlayer* placeOwner = m_pOpponent ? nullptr : OwnerOfPlace(game, g_board.FindPlace(cell.x, cell.y));
    m_pPlace = GetPlaceUnderPlayer(current);

    m_nHumanSide = LocalPersonSide(game, {placeOwner, m_pOpponent});
    // With no local person in the duel there is no choice to hide, so both panels are drawn.
    if (m_nHumanSide == -1)
        m_bShowBoth = 1;
}

CPlayer* CDuelScreen::GetOpponentPlayer(int32_t side)
{
    CGame& game = Game();
    if (side == 1)
        return game.GetCurrentPlayer();
    if (m_pOpponent)
        return m_pOpponent;
    // With no opposing piece, the defender is the player to whom the place's keeper belongs.
    return m_pPlace ? game.FindPlayerOfWarrior(m_pPlace->keeper) : nullptr;
}

void CDuelScreen::PrepareSides()
{
    CGame& game = Game();
    // Both orders are drawn whichever side the person plays; his own is a starting value that
    // lasts until he picks another.
    m_orders[0] = GameRand() % 7;
    m_orders[1] = GameRand() % 7;
    // At -1 this block and the next both run, so the computer fields both sides. At 0 or 1 only
    // the other side is filled, and the person's warrior stays -1 until he picks.
    if (m_nHumanSide != 0) {
        if (m_pOpponent)
            m_warriors[0] = m_pOpponent->m_pLord
                                ? game.BestWarriorOfLord(m_pOpponent->m_pLord->m_nId, kListLordAndIdle, kDuelWidget, 1)
                                : -1;
        else if (m_pPlace)
            m_warriors[0] = game.BestWarriorInCity(m_pPlace->x, m_pPlace->y, kDuelWidget, 1);
        ShowWarriorPanel(0);
    }
    if (m_nHumanSide != 1) {
        const CPlayer* mover = game.GetCurrentPlayer();
        m_warriors[1] = mover && mover->m_pLord
                            ? game.BestWarriorOfLord(mover->m_pLord->m_nId, kListLordAndIdle, kDuelWidget, 1)
                            : -1;
        ShowWarriorPanel(1);
    }
}

void CDuelScreen::PickWarrior(int32_t side)
{
    CGame& game = Game();
    CSurface::Darken(g_surface.Info(), kChoiceDarkening);
    if (side == 1) {
        const CPlayer* mover = game.GetCurrentPlayer();
        m_warriors[1] = mover && mover->m_pLord
                            ? game.PickWarriorOfLord(mover->m_pLord->m_nId, kListLordAndIdle, game.m_nCurrentPlayer)
                            : -1;
    } else {
        int32_t chosen = -1;
        if (m_pOpponent && m_pOpponent->m_pLord)
            chosen = game.PickWarriorOfLord(m_pOpponent->m_pLord->m_nId, kListLordAndIdle,
                                            game.GetPlayerIndex(m_pOpponent));
        else if (m_pPlace) {
            const CPlayer* owner = OwnerOfPlace(game, m_pPlace);
            // The non-relaying picker: no other machine reads widget events now.
            chosen = game.PickWarriorAtPlace(m_pPlace->x, m_pPlace->y, owner ? game.GetPlayerIndex(owner) : -1);
        }
        // A cancelled pick keeps the defender chosen before, whereas on side 1 the -1 is stored
        // and empties the side.
        if (chosen != -1)
            m_warriors[0] = chosen;
    }
    ShowWarriorPanel(side);
    m_confirm.SetWidgetState(kConfirm, m_warriors[side] >= 0 ? 0 : 3);
}

void CDuelScreen::PollPanels()
{
    // The side indexes the panels, so it must be 0 or 1 here.
    const Tag fired = m_panels[m_nHumanSide].Poll();
    if (fired == kPanelWarrior) {
        PickWarrior(m_nHumanSide);
    } else if (fired == kDuelWidget) {
        CSurface::Darken(g_surface.Info(), kChoiceDarkening);
        const int32_t order = ChooseOrder(m_nHumanSide);
        // Leaving the menu without a pick gives -1 and keeps the current order.
        if (order >= 0)
            m_orders[m_nHumanSide] = order;
    }
}

Tag CDuelScreen::Run()
{
    CGame& game = Game();
    const SurfaceInfo dst = g_surface.Info();
    PrepareSides();
    g_transition.Capture();
    Draw(dst);
    g_transition.Play(5);
    if (!ChooseAndAgree())
        return 0;
    // The agreed values may come from another machine, so they are checked before the ids index
    // the warrior table.
    CheckSides();
    // A result of 0 means both sides have a warrior; from here on both ids are at least 0.
    if (const Tag unfought = UnfoughtResult(m_warriors[0] >= 0, m_warriors[1] >= 0))
        return unfought;

    AddFightGrowth(game, m_warriors[0]);
    AddFightGrowth(game, m_warriors[1]);
    m_bShowBoth = 1;
    Draw(dst);
    EndFrame();

    CFightEngine engine;
    engine.Setup(m_pMainDlg, m_warriors[0], m_warriors[1], nullptr, nullptr, m_orders[0], m_orders[1], IsShown());
    const Tag result = engine.Run();
    engine.ReleaseBattle();
    // The fallen are released only after the engine has finished with the battle, since it was set
    // up with these ids.
    for (int32_t id : m_warriors)
        if (g_warriors[id].m_nLife == 0)
            g_warriors[id].Release();
    return result;
}

void CDuelScreen::StartGathering()
{
    // An order of -1 marks a side that has not reported yet.
    std::fill(std::begin(m_gatheredOrders), std::end(m_gatheredOrders), -1);
    std::fill(std::begin(m_gatheredWarriors), std::end(m_gatheredWarriors), -1);
}

void CDuelScreen::GatherSide(int32_t side)
{
    m_gatheredOrders[side] = m_orders[side];
    m_gatheredWarriors[side] = m_warriors[side];
}

bool CDuelScreen::GatherSent()
{
    g_netSync.TakeDuelOrder(m_gatheredOrders, m_gatheredWarriors);
    // Only the orders are tested, because a warrior of -1 is a valid report from a side that has
    // none.
    if (m_gatheredOrders[0] == -1 || m_gatheredOrders[1] == -1)
        return false;
    std::copy(std::begin(m_gatheredOrders), std::end(m_gatheredOrders), m_orders);
    std::copy(std::begin(m_gatheredWarriors), std::end(m_gatheredWarriors), m_warriors);
    // The full set goes out for TakeAgreed on the other machines.
    g_netSync.SendDuelOrders(m_orders, m_warriors);
    return true;
}

void CDuelScreen::SendOwnSide()
{
    g_netSync.SendDuelOrder(m_nHumanSide, m_orders, m_warriors);
}

bool CDuelScreen::TakeAgreed()
{
    return g_netSync.TakeDuelOrders(m_orders, m_warriors) != 0;
}

// Tests each warrior against the source he is picked from: the lord's list, or for a defender
// without an opposing lord the staff of the place. An order of 9 becomes 6; an unknown warrior
// becomes -1, which UnfoughtResult then treats as an empty side.
void CDuelScreen::CheckSides()
{
    CGame& game = Game();
    for (int32_t side = 0; side < 2; ++side) {
        m_orders[side] = std::clamp(m_orders[side], 0, 6);
        const int32_t id = m_warriors[side];
        if (id < 0)
            continue;
        bool valid = false;
        const CPlayer* lordPlayer = side == 1 ? game.GetCurrentPlayer() : m_pOpponent;
        if (lordPlayer && lordPlayer->m_pLord)
            valid = LordListHolds(game, lordPlayer->m_pLord->m_nId, kListLordAndIdle, id);
        else if (side == 0 && m_pPlace)
            valid = PlaceListHolds(game, m_pPlace->x, m_pPlace->y, id);
        if (!valid)
            m_warriors[side] = -1;
    }
}

void CDuelScreen::Free()
{
    m_panels[0].Unload();
    m_panels[1].Unload();
    m_main.Unload();
    m_confirm.Unload();
}

int32_t CDuelScreen::ChooseOrder(int32_t side)
{
    const Rect r = m_main.GetWidgetRect(kOrderAnchors[side]);
    // The widgets are listed by order index, so the index returned is the order itself.
    return RunPickMenu(m_pMainDlg, "menu\\m720.menu", r.left, r.top, kDuelOrderWidgets);
}

void CDuelScreen::ShowWarriorPanel(int32_t side)
{
    FillWarriorPanel(Game(), m_panels[side], m_warriors[side]);
}

void CDuelScreen::Draw(const SurfaceInfo& dst)
{
    m_main.Draw(dst);
    for (int32_t side = 0; side < 2; ++side) {
        // The other side stays hidden until Run sets m_bShowBoth just before the fight.
        if (!m_bShowBoth && side != m_nHumanSide)
            continue;
        CMenuScreen& panel = m_panels[side];
        panel.DrawBackground(dst);
        panel.DrawWidgets(dst);
        // Drawing happens before CheckSides too, so the order is limited here before it indexes
        // the seven icons.
        const int32_t order = std::clamp(m_orders[side], 0, 6);
        DrawPanelIcon(dst, panel, kDuelWidget, kDuelOrderIcons[order]);
        DrawPanelWarrior(dst, panel, m_warriors[side]);
        panel.DrawLabels(dst);
    }
    m_confirm.Draw(dst);
    SaveScreenOnPrintKey(dst);
}
