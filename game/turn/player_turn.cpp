// A player's choice phase: the automatic save, the choice panel, one
// stratagem per turn with the victim's counter question, and the computer's
// choice.
#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/game.h"
#include "game/save_load_screen.h"
#include "net/net_session.h"
#include "screens/town/use_card_screen.h"

namespace {

bool IsKnownControl(Tag control)
{
    return control == kControlLocal || control == kControlComputer || control == kControlRemote;
}

int32_t LordIdOf(const CPlayer* player)
{
    return player && player->m_pLord ? player->m_pLord->m_nId : -1;
}

// The stratagem step: true when a card was played (the choice phase then
// ends, and runs again without the stratagem button).
bool PlayStratagem(CGame& game)
{
    CUseCardScreen cards;
    cards.m_pGame = &game;
    cards.ChooseTarget(game.m_pMainDlg);
    const int32_t number = cards.Run();
    if (number < 0 || number >= kStratagemCardCount) {
        cards.Unload();
        return false;
    }
    game.m_choicePanel.m_screen.SetWidgetState(kChoiceStratagem, kWidgetDisabled);
    game.m_bStratagemAllowed = 0;
    CPlayer* actor = game.GetCurrentPlayer();
    CPlayer* victim = game.ChooseTarget(number);
    const Tag key = game.StratagemKey(number);
    cards.ShowVictim(key, actor);
    if (number == 18)
        cards.PlayEffect(key, victim, game.m_nCardEffectValue, game.m_stageTexts[0]);
    game.StrikeWithStratagem(number, victim, cards);
    cards.Unload();
    return true;
}

}  // namespace

void CGame::RunPlayerTurn()
{
    g_netSync.m_lastTag = 0;
    if (m_nCurrentPlayer == 0 && !m_bNetGame) {
        // The automatic save needs no screen: neither its menu nor a read of every slot.
        CSaveLoadScreen save;
        save.m_pMainDlg = m_pMainDlg;
        save.WriteSaveFile("save\\save98.Dat");
        if (const CPlayer* player = GetCurrentPlayer())
            g_inputController = player->m_control;
    }
    m_choicePanel.RefreshHandButtons();

    const SurfaceInfo info = g_surface.Info();
    while (!g_quitFlag && !m_bGameOver) {
        CPlayer* player = GetCurrentPlayer();
        if (!player)
            break;
        if (!IsKnownControl(player->m_control))
            player->m_control = kControlComputer;

        const CellPos at = GetCurrentPlayerPos();
        m_routeFinder.Begin(at.x, at.y, g_board.GetPieceDirection(m_nCurrentPlayer), LordIdOf(player));
        m_routeFinder.Expand();

        PumpFrameMessage(m_pMainDlg);
        HandleBoardInput(info);
        const Tag widget = m_choicePanel.HandleInput();
        DropLeftoverRelay(true);
        DrawFrame(info);
        EndFrame();

        bool played = false;
        const int32_t slot = HandSlotOf(widget);
        if (slot >= 0 && (slot < 2 || player->m_goldCards[slot - 2].m_present)) {
            if (const BoardPiece* piece = g_board.FindPiece(m_nCurrentPlayer))
                g_board.CenterOn(piece->mapX, piece->mapY);
            m_nChosenSlot = slot;
            m_phase = kPhaseCount;
        }
        // The button is enabled only while a stratagem is allowed; a relayed
        // press of it is replayed even when disabled, so the flag decides.
        if (widget == kChoiceStratagem && m_bStratagemAllowed)
            played = PlayStratagem(*this);
        m_routeFinder.End();
        if (player->m_control == kControlComputer || m_phase == kPhaseCount || played || g_quitFlag)
            break;
    }
    // The turn returns at once when the game ended or the window closed.
    if (g_quitFlag || m_bGameOver)
        return;
    if (const CPlayer* player = GetCurrentPlayer(); player && player->m_control == kControlComputer)
        ChooseComputerMove();
}
