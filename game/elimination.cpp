// A player leaves the game: his lord's piece dies on the board, his places
// become free, his warriors lordless, his turn slot closes, and a notice
// names the fallen lord.
#include <algorithm>

#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/game.h"
#include "net/net_session.h"

namespace {

constexpr uint32_t kDeathMs = 5000;
constexpr int32_t kFirstOfficer = 8;  // ids 0..7 are the lords
constexpr uint32_t kFallenLabel = "掛點"_tag;

}  // namespace

void CGame::DrawBoardFrame()
{
    if (m_pMainDlg) {
        m_pMainDlg->DrawBoardFrame();
    } else {
        DrawFrame(g_surface.Info());
        EndFrame();
    }
}

void CGame::EliminatePlayer(int32_t index)
{
    if (!IsPlayerIndex(index))
        return;
    BoardPiece* piece = m_pPieces[index];
    if (!piece)
        return;  // already out of the game
    CPlayer& player = m_players[index];
    const int32_t lordId = player.m_pLord ? player.m_pLord->m_nId : -1;

    // The session's list counts the machines of people still playing: the
    // fallen person's own entry leaves it.
    if (g_netSession.m_pPlay3A && player.m_control != kControlComputer) {
        auto& list = g_netSync.m_players;
        auto entry = std::find_if(list.begin(), list.end(),
                                  [&](const CNetPlayerEntry& row) { return row.playerId == player.m_nNetId; });
        if (entry != list.end())
            list.erase(entry);
    }
    if (player.m_nReleaseFlag == 0 && player.m_pLord)
        player.m_pLord->m_bAvailable = 0;
    piece->anim.SetAction("DEAD"_tag);
    m_nEliminatedPlayer = index;
    player.m_bInGame = 0;

    if (lordId >= 0) {
        for (Place& place : g_places) {
            if (place.ownerCode != lordId + 1)
                continue;
            place.ownerCode = 0;
            place.keeper = place.officer1 = place.officer2 = -1;
        }
        for (int32_t id = kFirstOfficer; id < kWarriorCount; ++id)
            if (g_warriors[id].m_nOwner == lordId)
                g_warriors[id].m_nOwner = -1;
    }
    g_board.RefreshPlaceCells();
    m_turnOrder[index] = -1;
    --m_nLordsInPlay;

    // The death animation plays for five seconds whatever the message speed.
    // No message is taken meanwhile; each presented frame still moves the
    // system's events into the queue, so a close is seen at the notice's wait.
    const uint32_t start = plat::GetTickCount();
    while (plat::GetTickCount() - start < kDeathMs)
        DrawBoardFrame();
    g_board.RemovePiece(m_nEliminatedPlayer);

    CMenuScreen notice;
    notice.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    notice.LoadMenuFile("menu\\txtMenu.menu");
    notice.ShowLabel(kFallenLabel, 1);
    notice.FormatLabel(kFallenLabel, player.m_pLord ? player.m_pLord->m_strName : std::string());
    CSurface::Darken(g_surface.Info(), 12);
    DrawFrame(g_surface.Info());
    notice.Draw(g_surface.Info());
    EndFrame();
    WaitOrKey(2000);
    notice.Unload();
    m_pPieces[index] = nullptr;
}
