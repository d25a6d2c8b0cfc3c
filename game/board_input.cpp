// The board's own input step, once a frame of the board view: the small map,
// the head-up display's five buttons, the four player panels, the place
// information panel, the hidden chat commands, the effects of certain
// received network messages, the lords' idle animations and edge scrolling.
#include "app/main_dlg.h"
#include "app/system_menu.h"
#include "engine/chat.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "game/game.h"
#include "net/net_session.h"
#include "platform/platform.h"
#include "screens/manage/score_screen.h"

namespace {

constexpr int32_t kHudRelayKey = 100;
constexpr int32_t kPanelRelayKey = 110;
constexpr int32_t kGlideFrames = 20;

constexpr Tag kScoreButton = "BT總"_tag;
constexpr Tag kMarketButton = "BT行"_tag;
constexpr Tag kVictoryButton = "BT勝"_tag;
constexpr Tag kSmallMapButton = "BT地"_tag;
constexpr Tag kSystemButton = "BT系"_tag;
constexpr Tag kHeadWidget = "頭位"_tag;
constexpr Tag kNameWidget = "主名"_tag;

}  // namespace

namespace {

// The camera glides to a map point in 20 frames drawn back to back, then
// rests on it.
void GlideCamera(CGame& game, const SurfaceInfo& info, MapPoint target)
{
    const MapPoint from = g_board.GetCamera();
    for (int32_t i = 0; i < kGlideFrames; ++i) {
        g_board.CenterOn(from.x + (target.x - from.x) * i / kGlideFrames,
                         from.y + (target.y - from.y) * i / kGlideFrames);
        game.DrawFrame(info);
        EndFrame();
    }
    g_board.CenterOn(target.x, target.y);
}

// The camera point's change for the mouse at a window edge, first rule only.
MapPoint EdgeScroll(int32_t x, int32_t y)
{
    if (x > 780)
        return {10, -10};
    if (x < 20)
        return {-10, 10};
    if (y > 580)
        return {20, 20};
    if (y < 20)
        return {-20, -20};
    return {0, 0};
}

}  // namespace

void CGame::HandleBoardInput(const SurfaceInfo& info, bool withPlayers)
{
    const MapPoint clicked = m_smallMap.HitTest();
    if (clicked.x != -1 || clicked.y != -1)
        g_board.CenterOn(clicked.x, clicked.y);

    // The head-up display, by who acts now.
    const CPlayer* current = GetCurrentPlayer();
    const Tag control = !withPlayers ? 0 : current ? current->m_control : kControlComputer;
    const bool localTurn = m_nCurrentPlayer == m_nLocalPlayer;
    const Tag hud = control == 0 ? 0 : TakeScreenInput(m_hudScreen, control, kHudRelayKey, 0);
    if (hud == kScoreButton) {
        CScoreScreen score;
        score.Open(m_pMainDlg);
        score.Run();
    } else if (hud == kMarketButton) {
        m_stockMarket.Run(1);
    } else if (hud == kVictoryButton) {
        CVictoryConditionScreen victory;
        victory.Init(m_pMainDlg);
        victory.Run();
    } else if (hud == kSmallMapButton && localTurn) {
        m_smallMap.m_bShown = !m_smallMap.m_bShown;
    } else if (hud == kSystemButton && localTurn) {
        CSystemMenu menu;
        menu.Load(m_pMainDlg);
        const Tag result = menu.Run();
        menu.Unload();
        m_choicePanel.m_screen.PressWidget(kChoiceRefresh, 0);
        m_choicePanel.RefreshHandButtons();
        if (result == "回主"_tag)
            m_bGameOver = 1;
    }

    // The player panels: a lord's head (or another lord's name) glides the
    // camera to his piece; the acting lord's name opens his holdings.
    for (int32_t k = 0; k < m_nPlayerCount && k < kMaxPlayers; ++k) {
        const int32_t p = m_turnOrder[k];
        if (!IsPlayerIndex(p))
            continue;
        const Tag w = control == 0 ? 0 : TakeScreenInput(m_playerPanels[p], control, kPanelRelayKey + k, 0);
        if (w == kHeadWidget || (w == kNameWidget && p != m_nLocalPlayer)) {
            if (const BoardPiece* piece = g_board.FindPiece(p))
                GlideCamera(*this, info, {piece->mapX, piece->mapY});
        }
        if (w == kNameWidget && p == m_nCurrentPlayer)
            RunHoldingsScreen();
    }

    m_boardOverview.Run();

    // Typed hidden commands; a taken line leaves the shown lines.
    for (size_t i = 0; i < g_chat.LineCount();) {
        if (HandleChatLine(g_chat.Line(i)))
            g_chat.RemoveLine(i);
        else
            ++i;
    }

    ApplyReceivedEffect();

    if (m_nLordsInPlay != 0) {
        if (IsPlayerIndex(m_nCurrentPlayer))
            m_pPieces[m_nCurrentPlayer] = g_board.FindPiece(m_nCurrentPlayer);
        AnimateIdlePieces();
        int32_t x = 0, y = 0;
        plat::GetCursorPos(x, y);
        const MapPoint step = EdgeScroll(x, y);
        if (step.x != 0 || step.y != 0) {
            const MapPoint camera = g_board.GetCamera();
            g_board.CenterOn(camera.x + step.x, camera.y + step.y);
        }
    }
}

void CGame::DropLeftoverRelay(bool choicePanelOpen)
{
    if (g_netSync.m_lastTag != kWidgetEventTag)
        return;
    const int32_t key = g_netSync.m_nScreenKey;
    const bool board = (choicePanelOpen && key == int32_t(kChoiceScreenKey)) || key == kHudRelayKey ||
                       (key >= kPanelRelayKey && key < kPanelRelayKey + kMaxPlayers);
    if (!board)
        g_netSync.m_lastTag = 0;
}

void CGame::ApplyReceivedEffect()
{
    const Tag tag = g_netSync.m_lastTag;
    if (tag == 0)
        return;
    const int32_t value1 = g_netSync.m_nValue;
    const int32_t value2 = g_netSync.m_nValue2;
    const int32_t seats = std::min(m_nPlayerCount, kMaxPlayers);
    if (tag == "離開"_tag) {
        // The machine that left is the message's sender: every machine
        // hands the same seat to the computer.
        for (int32_t p = 0; p < seats; ++p) {
            if (m_players[p].m_nNetId == g_netSync.m_dpidSender) {
                m_players[p].m_control = kControlComputer;
                break;
            }
        }
    } else if (tag == "死亡"_tag) {
        if (IsPlayerIndex(value1))
            EliminatePlayer(value1);
    } else if (tag == "升級"_tag) {
        RaisePlaceLevel();
    } else if (tag == "全獲"_tag) {
        if (IsPlayerIndex(value1) && m_players[value1].m_pLord) {
            for (Place& place : g_places)
                if (place.subKind != kPlaceCity)
                    place.ownerCode = m_players[value1].m_pLord->m_nId + 1;
            g_board.RefreshPlaceCells();
        }
    } else if (tag == "房屋"_tag) {
        for (Place& place : g_places) {
            if (place.subKind == kSubKindEmptyLot) {
                place.subKind = "酒店"_tag;
                place.keeper = 10;
            }
        }
        g_board.RefreshPlaceCells();
    } else if (tag == "全升"_tag) {
        for (Place& place : g_places)
            if (place.kind == kPlaceShop && place.level < kMaxPlaceLevel)
                ++place.level;
        g_board.RefreshPlaceCells();
    } else if (tag == "加錢"_tag) {
        if (IsPlayerIndex(value1))
            m_players[value1].m_nSilver += value2;
    } else {
        return;
    }
    g_netSync.m_lastTag = 0;
}
