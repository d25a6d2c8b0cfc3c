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

CGame& CDuelScreen::Game() const { return m_pMainDlg->m_game; }

void CDuelScreen::Init(CMainDlg* dlg)
{
    m_pMainDlg = dlg;
    m_pPlace = nullptr;
    m_pOpponent = nullptr;
    m_bShowBoth = 0;
    FindOpponent();
    LoadBattleScreen(m_main, dlg, "menu\\m700.menu");
    LoadBattleScreen(m_confirm, dlg, "menu\\m132.menu");
    m_confirm.SetWidgetState(kConfirm, 3);
    for (int32_t side = 0; side < 2; ++side) {
        m_warriors[side] = -1;
        CMenuScreen& panel = m_panels[side];
        LoadBattleScreen(panel, dlg, "menu\\m760.menu");
        const Rect r = m_main.GetWidgetRect(kSideAnchors[side]);
        panel.SetOrigin(panel.m_originX + r.left, panel.m_originY + r.top);
        if (side == 1)
            panel.m_backgroundId = kRightPanelBackground;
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
    const CellPos cell = mover ? MapPointToCell(mover->mapX, mover->mapY) : CellPos{-1, -1};
    m_pOpponent = nullptr;
    for (int32_t i = 0; i < game.m_nPlayerCount && i < kMaxPlayers; ++i) {
        const BoardPiece* piece = GetPlayerPiece(i);
        if (mover && i != current && piece && MapPointToCell(piece->mapX, piece->mapY) == cell) {
            m_pOpponent = &game.m_players[i];
            break;
        }
    }
    const CPlayer* placeOwner = m_pOpponent ? nullptr : OwnerOfPlace(game, g_board.FindPlace(cell.x, cell.y));
    m_pPlace = GetPlaceUnderPlayer(current);

    m_nHumanSide = LocalPersonSide(game, {placeOwner, m_pOpponent});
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
    return m_pPlace ? game.FindPlayerOfWarrior(m_pPlace->keeper) : nullptr;
}

void CDuelScreen::PrepareSides()
{
    CGame& game = Game();
    m_orders[0] = GameRand() % 7;
    m_orders[1] = GameRand() % 7;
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
        if (chosen != -1)
            m_warriors[0] = chosen;
    }
    ShowWarriorPanel(side);
    m_confirm.SetWidgetState(kConfirm, m_warriors[side] >= 0 ? 0 : 3);
}

void CDuelScreen::RunChoice()
{
    const SurfaceInfo dst = g_surface.Info();
    CMenuScreen& panel = m_panels[m_nHumanSide];
    while (!g_quitFlag) {
        Draw(dst);
        EndFrame();
        m_main.Poll();
        const Tag fired = panel.Poll();
        if (fired == kPanelWarrior) {
            PickWarrior(m_nHumanSide);
        } else if (fired == kDuelWidget) {
            CSurface::Darken(dst, kChoiceDarkening);
            const int32_t order = ChooseOrder(m_nHumanSide);
            if (order >= 0)
                m_orders[m_nHumanSide] = order;
        }
        if (m_confirm.Poll() && m_warriors[m_nHumanSide] >= 0)
            break;
        PumpFrameMessage(m_pMainDlg);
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
    if (m_nHumanSide != -1)
        RunChoice();
    AgreeOverNetwork(m_nHumanSide != -1 && !g_quitFlag);
    if (g_quitFlag)
        return 0;
    CheckSides();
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
    for (int32_t id : m_warriors)
        if (g_warriors[id].m_nLife == 0)
            g_warriors[id].Release();
    return result;
}

void CDuelScreen::AgreeOverNetwork(bool choiceMade)
{
    if (!g_netSession.m_pPlay3A)
        return;
    const bool host = g_netSession.m_bHost != 0;
    int32_t orders[2] = {-1, -1}, warriors[2] = {-1, -1};
    auto collect = [&](int32_t side) {
        orders[side] = m_orders[side];
        warriors[side] = m_warriors[side];
    };
    if (choiceMade) {
        if (host)
            collect(m_nHumanSide);
        else
            g_netSync.SendDuelOrder(m_nHumanSide, m_orders, m_warriors);
    }
    // Every side no machine's person plays is the computer's: the host writes
    // it, also beside a person of its own (else it would wait for ever).
    for (int32_t side = 0; side < 2; ++side) {
        const CPlayer* player = GetOpponentPlayer(side);
        if (host && (!player || player->m_control == kControlComputer))
            collect(side);
    }
    const SurfaceInfo dst = g_surface.Info();
    while (!g_quitFlag) {
        Draw(dst);
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
        if (host) {
            g_netSync.TakeDuelOrder(orders, warriors);
            if (orders[0] != -1 && orders[1] != -1) {
                std::copy(orders, orders + 2, m_orders);
                std::copy(warriors, warriors + 2, m_warriors);
                g_netSync.SendDuelOrders(m_orders, m_warriors);
                break;
            }
        } else if (g_netSync.TakeDuelOrders(m_orders, m_warriors)) {
            break;
        }
    }
}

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
    return RunPickMenu(m_pMainDlg, "menu\\m720.menu", r.left, r.top, kDuelOrderWidgets);
}

void CDuelScreen::ShowWarriorPanel(int32_t side)
{
    FillWarriorPanel(Game(), m_panels[side], m_warriors[side]);
}

int32_t CDuelScreen::IsShown() const { return IsFightShown(m_nHumanSide); }

void CDuelScreen::Draw(const SurfaceInfo& dst)
{
    m_main.Draw(dst);
    for (int32_t side = 0; side < 2; ++side) {
        if (!m_bShowBoth && side != m_nHumanSide)
            continue;
        CMenuScreen& panel = m_panels[side];
        panel.DrawBackground(dst);
        panel.DrawWidgets(dst);
        const int32_t order = std::clamp(m_orders[side], 0, 6);
        DrawPanelIcon(dst, panel, kDuelWidget, kDuelOrderIcons[order]);
        DrawPanelWarrior(dst, panel, m_warriors[side]);
        panel.DrawLabels(dst);
    }
    m_confirm.Draw(dst);
    SaveScreenOnPrintKey(dst);
}
