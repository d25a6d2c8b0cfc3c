// Walking a route: a local player steers at every fork, a computer follows
// the route it chose.
#include "content/sample_turn.h"
#include "engine/frame.h"
#include "game/game.h"
#include "game/turn/turn_steps.h"
#include "net/net_session.h"

namespace {

// Directions run right, down, left, up, in the same order as kArrows, so one index serves both
// tables. Opposite directions differ by 2, which the test against turning back relies on.
constexpr int32_t kStep[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr Tag kArrows[4] = {"右00"_tag, "下00"_tag, "左00"_tag, "上00"_tag};
// The arrow screen's origin lies this far up and left of the piece.
constexpr int32_t kArrowOffsetX = 153;
constexpr int32_t kArrowOffsetY = 123;
constexpr CellPos kNoCell{-1, -1};

CellPos Neighbour(CellPos cell, int32_t direction)
{
    return {cell.x + kStep[direction][0], cell.y + kStep[direction][1]};
}

// A neighbour may lie off the board; GetCell's null result then counts as closed.
bool Enterable(CellPos cell)
{
    const Cell* c = g_board.GetCell(cell.x, cell.y);
    return c && c->walkable != 0;
}

}  // namespace

// Returns at once when no waypoint is queued. If the game ends or the window closes, the loop
// stops with waypoints possibly still queued.
void RunWalkingFrames(CGame& game, bool computerWalk)
{
    const SurfaceInfo info = g_surface.Info();
    const int32_t id = game.m_nCurrentPlayer;
    while (g_board.FirstWaypoint(id) != -1 && !game.m_bGameOver && !g_quitFlag) {
        // Started again only once it has run out, so the effect repeats through the walk instead
        // of restarting on each frame.
        if (!game.m_hudScreen.IsEffectPlaying(content::kWalkEffect))
            game.m_hudScreen.PlayEffect(content::kWalkEffect);
        PumpFrameMessage(game.m_pMainDlg);
        if (computerWalk) {
            game.HandleBoardInput(info);
            CPlayer* local = game.GetLocalPlayer();
            // The high bit means that the key is down now. Only the control changes: the walk
            // under way still runs to its end along the computer's route.
            if (local && local->m_control == kControlComputer && (plat::GetAsyncKeyState(plat::VK_ESCAPE) & 0x8000))
                local->m_control = kControlLocal;
        }
        // The piece moves before the camera is centred and the frame drawn, so both use its new
        // place.
        g_board.StepPieces();
        if (const BoardPiece* piece = g_board.FindPiece(id))
            g_board.CenterOn(piece->mapX, piece->mapY);
        game.DrawFrame(info);
        EndFrame();
    }
}

// A computer's route is queued whole and walked in one go. For other players the path is built
// cell by cell: stretches without a fork are only queued, and the piece walks them when a fork is
// reached or the path is complete.
void CGame::WalkCurrentPlayer()
{
    CPlayer* player = GetCurrentPlayer();
    const BoardPiece* piece = g_board.FindPiece(m_nCurrentPlayer);
    if (!player || !piece)
        return;
    const int32_t steps = ClampSteps(m_nSteps);
    m_walkPath[0] = GetCurrentPlayerPos();

    if (player->m_control == kControlComputer) {
        // The route holds the cells up to its target; a slot that reached no
        // cell leaves the start alone, and nothing past the route is walked.
        for (int32_t k = 1; k <= steps && m_computerPath[k] != kNoCell; ++k)
            g_board.AddWaypointCell(m_nCurrentPlayer, m_computerPath[k].x, m_computerPath[k].y);
        RunWalkingFrames(*this, true);
        return;
    }

    const SurfaceInfo info = g_surface.Info();
    int32_t facing = g_board.GetPieceDirection(m_nCurrentPlayer);
    int32_t walked = 0;
    for (int32_t k = 1; k <= steps; ++k) {
        const CellPos from = m_walkPath[k - 1];
        int32_t candidates[4];
        int32_t count = 0;
        // Collects the open directions except the one straight back. Facing right (0) refuses left
        // (2), a turn of 2; facing up (3) refuses down (1), a turn of -2.
        for (int32_t d = 0; d < 4; ++d) {
            const int32_t turn = d - facing;
            if (turn != 2 && turn != -2 && Enterable(Neighbour(from, d)))
                candidates[count++] = d;
        }
        // A dead end ends the walk where it is.
        if (count == 0)
            break;
        // With a single way on, it is taken without a question.
        int32_t chosen = candidates[0];
        if (count > 1) {
            // The queued cells are walked first, so that the piece stands at the fork when the
            // arrows are placed around it.
            RunWalkingFrames(*this, false);
            if (m_bPopupOpen) {
                m_popupScreen.Unload();
                m_bPopupOpen = 0;
            }
            // Arrows keep their state from the last fork, so all four are disabled before the open
            // ones are enabled.
            for (Tag arrow : kArrows)
                m_arrowScreen.SetWidgetState(arrow, kWidgetDisabled);
            for (int32_t i = 0; i < count; ++i)
                m_arrowScreen.SetWidgetState(kArrows[candidates[i]], kWidgetNormal);
            if (const BoardPiece* walker = g_board.FindPiece(m_nCurrentPlayer)) {
                const ScreenPoint at = g_board.PieceToViewPoint(*walker);
                m_arrowScreen.SetOrigin(at.x - kArrowOffsetX, at.y - kArrowOffsetY);
            }
            chosen = -1;
            while (chosen < 0 && !m_bGameOver && !g_quitFlag) {
                PumpFrameMessage(m_pMainDlg);
                const Tag widget = m_arrowScreen.Poll();
                DrawFrame(info);
                m_arrowScreen.Draw(info);
                EndFrame();
                // Only arrows of open directions are compared, so another widget leaves chosen at
                // -1 and the question stays up.
                for (int32_t i = 0; i < count; ++i)
                    if (widget == kArrows[candidates[i]])
                        chosen = candidates[i];
            }
            // The game ended or the window closed at the fork: the walk ends here.
            if (chosen < 0)
                break;
        }
        m_walkPath[k] = Neighbour(from, chosen);
        // The next step's ban on turning back is measured from this direction, not from the one
        // the piece had at the start.
        facing = chosen;
        g_board.AddWaypointCell(m_nCurrentPlayer, m_walkPath[k].x, m_walkPath[k].y);
        // Holds the last step really made, so a walk cut short by a dead end sends only the cells
        // it reached.
        walked = k;
    }

    NetCell cells[kWalkPathLength];
    for (int32_t i = 0; i <= walked; ++i)
        cells[i] = {m_walkPath[i].x, m_walkPath[i].y};
    // The start cell counts too: 5 steps send 6 cells, and a walk of none sends 1, the least that
    // IsBoardPath accepts. It is sent even then, because the receiving side waits until a valid
    // path comes.
    g_netSync.SendMovePath(walked + 1, cells);
    // Walks what was queued since the last fork, or the whole path if there was none.
    RunWalkingFrames(*this, false);
}
