// The main game loop: the machine over the turn phases, and the board frame
// every screen of the game draws behind itself.
#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/transition.h"
#include "game/board.h"
#include "game/square_info.h"
#include "game/game.h"
#include "game/turn/turn_steps.h"
#include "net/net_session.h"

namespace {

constexpr int32_t kMaxWalkCells = kRouteMaxDepth + 1;

}  // namespace

int32_t ClampSteps(int32_t steps)
{
    return steps < 0 ? 0 : steps > kRouteMaxDepth ? kRouteMaxDepth : steps;
}

// The range is tested before the card is looked up, because slot - 2 is used as an index. The -1
// that stands for no answer fails here too, which keeps the waiting loop going.
bool IsPlayableSlot(const CPlayer& player, int32_t slot)
{
    if (slot < 0 || slot >= 2 + kGoldCardSlots)
        return false;
    return slot < 2 || player.m_goldCards[slot - 2].m_present;
}

// The count is checked before a cell is read, so a bad count cannot lead past the caller's array.
// A count of 0, the value before a path has come in, is refused as well.
bool IsBoardPath(int32_t count, const NetCell* cells)
{
    if (count < 1 || count > kMaxWalkCells)
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (!g_board.GetCell(cells[i].x, cells[i].y))
            return false;
    return true;
}

// Draws from back to front: later layers cover the board. It does not finish the frame; the loops
// here call EndFrame afterwards, which lets a caller such as the fork question draw its arrows on
// top first.
void CGame::DrawFrame(const SurfaceInfo& dst)
{
    ++m_nFrame;
    g_board.Draw(dst);
    ShowLordStatus(dst);
    m_smallMap.Draw(dst);
    m_choicePanel.Draw(dst);
    if (m_bDataView == 1)
        ShowPlaceDebugInfo(m_pMainDlg);
    m_boardOverview.Draw(dst);
}

// Each phase is tested anew in the same pass, so one pass can carry a turn from the choice through
// the count and the walk to its end. If RunPlayerTurn leaves the phase at choosing, as after a
// stratagem card, the later blocks are skipped and the same player chooses again.
void CGame::RunGameLoop(CMainDlg*)
{
    const SurfaceInfo info = g_surface.Info();
    PlayRandomMusic({"music\\Mu20.wav", "music\\Mu21.wav", "music\\Mu22.wav", "music\\Mu23.wav", "music\\Mu24.wav",
                     "music\\Mu25.wav"});
    g_transition.Capture();
    DrawFrame(info);
    g_transition.PlayRandom({3, 0, 4, 3});
    m_choicePanel.m_screen.SetWidgetState(kChoiceStratagem, kWidgetNormal);

    while (!g_quitFlag) {
        if (m_bGameOver)
            break;
        if (m_phase == kPhaseChoose) {
            DrawFrame(info);
            EndFrame();
            RunPlayerTurn();
        }
        g_board.SetRoute(nullptr, 0, 0);
        if (g_quitFlag)
            break;
        // Goes back to the top of the loop, where the same flag ends it.
        if (m_bGameOver)
            continue;

        if (m_phase == kPhaseCount) {
            CPlayer* player = GetCurrentPlayer();
            if (!player)
                break;
            // The slot is sent before it is used, since m_nChosenSlot is reset to -1 further down.
            if (player->m_control == kControlLocal) {
                g_netSync.SendCardChoice(int32_t(kPhaseCount), m_nChosenSlot);
            } else if (player->m_control == kControlRemote) {
                // A choice that is no slot the player can use is dropped: the
                // wait goes on for a sound one.
                int32_t answer = -1;
                while (!g_quitFlag) {
                    PumpFrameMessage(m_pMainDlg);
                    DrawFrame(info);
                    EndFrame();
                    HandleBoardInput(info);
                    AnimateIdlePieces();
                    answer = g_netSync.ReceiveCardChoice();
                    if (IsPlayableSlot(*player, answer))
                        break;
                    DropLeftoverRelay(false);
                }
                if (g_quitFlag)
                    break;
                m_nChosenSlot = answer;
            }
            const int32_t slot = m_nChosenSlot;
            m_nSteps = 0;
            if (slot == 0 || slot == 1) {
                // The steps are taken from the die before it is thrown again for a later turn,
                // giving 1..12. The throw happens for a remote player's die too, so it uses up a
                // random number on this machine as well.
                CDie& die = player->m_dice[slot];
                m_nSteps = ClampSteps(die.m_nValue);
                die.m_nValue = GameRand() % 12 + 1;
            } else if (slot >= 2 && slot < 2 + kGoldCardSlots) {
                // Slots from 2 on are gold cards, so slot 4 is m_goldCards[2]. Clearing m_present
                // uses the card up, and IsPlayableSlot refuses it from then on.
                CCardRecord& card = player->m_goldCards[slot - 2];
                m_nSteps = ClampSteps(card.m_steps);
                card.m_present = 0;
            }
            m_nChosenSlot = -1;
            m_phase = kPhaseMove;
        }

        if (m_phase == kPhaseMove) {
            if (GetCurrentPlayerKind() == -1) {
                // The walk of a player on another machine: its cells as sent,
                // once they make a walk on this board.
                NetCell cells[kWalkPathLength];
                int32_t count = 0;
                // A path that fails the check is dropped and the wait goes on, with a frame drawn
                // between attempts so that the window stays alive.
                while (!g_quitFlag && !m_bGameOver) {
                    g_netSync.WaitForMovePath(count, cells, std::size(cells));
                    if (IsBoardPath(count, cells))
                        break;
                    PumpFrameMessage(m_pMainDlg);
                    DrawFrame(info);
                    EndFrame();
                }
                if (g_quitFlag)
                    break;
                if (!m_bGameOver) {
                    // The count includes the start cell, so a walk of 5 steps arrives as 6 cells.
                    // All of them are queued as waypoints, the start too.
                    m_nSteps = count;
                    for (int32_t i = 0; i < count; ++i) {
                        m_walkPath[i] = {cells[i].x, cells[i].y};
                        g_board.AddWaypointCell(m_nCurrentPlayer, cells[i].x, cells[i].y);
                    }
                    RunWalkingFrames(*this, false);
                }
                if (g_quitFlag)
                    break;
            } else {
                WalkCurrentPlayer();
            }
            // Runs after a walk of no steps as well, so a player who stays put still gets the
            // arrival on his square.
            OnArrive();
            m_phase = kPhaseChange;
        }

        if (m_phase == kPhaseChange) {
            PumpFrameMessage(m_pMainDlg);
            DrawFrame(info);
            EndFrame();
            HandleBoardInput(info, !m_bNetGame);
            // EndTurn picks the next player, so the phase goes back to choosing only after it; the
            // next RunPlayerTurn then serves the new one.
            EndTurn();
            m_phase = kPhaseChoose;
        }
    }
}
