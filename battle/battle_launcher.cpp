/*
 * Chooses which battle screen to run from where the pieces stand, and carries out what follows on
 * the board. Begin comes first, since it sets the dialog and the kind that Run depends on, and End
 * last. After a meeting of lords the loser's piece is walked to a nearby cell before Run returns.
 */
#include "battle/battle_launcher.h"

#include <memory>

#include "app/main_dlg.h"
#include "battle/army_battle_screen.h"
#include "battle/duel_screen.h"
#include "battle/fight_engine.h"
#include "engine/chat.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/board.h"
#include "game/game.h"
#include "game/route_finder.h"

void CBattleLauncher::Begin(CMainDlg* dlg)
{
    m_pMainDlg = dlg;
    DecideKind();
    // LocalPersonSide may change the input controller during the battle; End puts this value back.
    m_savedController = g_inputController;
}

void CBattleLauncher::End() { g_inputController = m_savedController; }

// Another player's piece on the mover's cell comes before everything else, even on a city. Without
// one, a city means an army battle and any other ground a duel.
void CBattleLauncher::DecideKind()
{
    CGame& game = m_pMainDlg->m_game;
    const int32_t current = game.m_nCurrentPlayer;
    m_kind = kBattleDuel;
    const BoardPiece* mover = GetPlayerPiece(current);
    if (mover) {
        const CellPos cell = MapPointToCell(mover->mapX, mover->mapY);
        for (int32_t i = 0; i < kMaxPlayers; ++i) {
            const BoardPiece* piece = game.GetPlayer(i) && i != current ? GetPlayerPiece(i) : nullptr;
            if (piece && MapPointToCell(piece->mapX, piece->mapY) == cell) {
                m_kind = kBattleLords;
                return;
            }
        }
    }
    const Place* place = GetPlaceUnderPlayer(current);
    if (place && place->subKind == kPlaceCity)
        m_kind = kBattleArmy;
}

Tag CBattleLauncher::Run()
{
    PlayRandomMusic({"music\\Mu30.wav", "music\\Mu40.wav", "music\\Mu41.wav", "music\\Mu42.wav"});
    Tag result = 0;
    if (m_kind == kBattleArmy) {
        auto screen = std::make_unique<CArmyBattleScreen>();
        screen->Init(m_pMainDlg);
        result = screen->Run();
        screen->Free();
    } else {
        auto screen = std::make_unique<CDuelScreen>();
        screen->Init(m_pMainDlg);
        result = screen->Run();
        screen->Free();
        if (m_kind == kBattleLords)
            PushBackLoser(result);
    }
    PlayRandomMusic({"music\\Mu20.wav", "music\\Mu21.wav", "music\\Mu22.wav", "music\\Mu23.wav", "music\\Mu24.wav",
                     "music\\Mu25.wav"});
    return result;
}

// The left side winning means the mover lost and must go. On a right win or a draw the other
// player at the mover's point is moved instead.
void CBattleLauncher::PushBackLoser(Tag result)
{
    // A fight cut short by the window's close has no loser.
    if (result != kFightLeftWins && result != kFightRightWins && result != kFightDraw)
        return;
    CGame& game = m_pMainDlg->m_game;
    const int32_t current = game.m_nCurrentPlayer;
    const BoardPiece* mover = g_board.FindPiece(current);
    if (!mover)
        return;
    int32_t loser = -1;
    if (result == kFightLeftWins) {
        loser = current;
    } else {
        for (int32_t i = 0; i < kMaxPlayers && loser < 0; ++i) {
            const BoardPiece* piece = i != current ? g_board.FindPiece(i) : nullptr;
            if (piece && piece->mapX == mover->mapX && piece->mapY == mover->mapY)
                loser = i;
        }
    }
    const CPlayer* player = game.GetPlayer(loser);
    BoardPiece* piece = g_board.FindPiece(loser);
    if (!player || !player->m_pLord || !piece)
        return;
    g_board.CenterOn(piece->mapX, piece->mapY);

    const CellPos start = MapPointToCell(piece->mapX, piece->mapY);
    CRouteFinder& routes = game.m_routeFinder;
    routes.Begin(start.x, start.y, g_board.GetPieceDirection(loser), player->m_pLord->m_nId);
    routes.Expand();
    int32_t target = -1;
    // Searches depth by depth from 1, so the nearest suitable cell wins and the start is passed
    // over. A cell will do if it is empty or holds a piece whose id is not a player's.
    for (int32_t depth = 1; depth <= kRouteMaxDepth && target < 0; ++depth) {
        for (int32_t n = 0; n < routes.m_nNodes; ++n) {
            const RouteNode& node = routes.m_pNodes[n];
            if (node.depth != depth)
                continue;
            const BoardPiece* standing = g_board.PieceAtCell(node.x, node.y);
            if (!standing || standing->id >= kMaxPlayers) {
                target = n;
                break;
            }
        }
    }
    if (target >= 0) {
        CellPos path[kRouteMaxDepth + 1];
        const int32_t count = routes.GetPath(path, target);
        // Entry 0 is the cell the piece already stands on, so the waypoints begin at 1.
        for (int32_t i = 1; i < count; ++i)
            g_board.AddWaypointCell(loser, path[i].x, path[i].y);
    }
    routes.End();

    const SurfaceInfo dst = g_surface.Info();
    // Keeps the board moving until the last waypoint is used up, so the walk is over before the
    // game goes on.
    while (!g_quitFlag && g_board.FirstWaypoint(loser) != -1) {
        PumpFrameMessage(m_pMainDlg);
        g_board.StepPieces();
        game.DrawFrame(dst);
        EndFrame();
    }
}
