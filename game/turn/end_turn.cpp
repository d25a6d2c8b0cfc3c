// The end of a turn: the next player still in the game, the steps of a new
// round, the calendar with the monthly interest and the lottery, the board
// shown at the new lord, a volunteer in one of his cities, the computer's
// items and the stage-end checks. Every machine of a network game runs these
// steps in this order, so their random draws stay in step.
#include "app/defeat_screen.h"
#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/transition.h"
#include "game/game.h"
#include "game/lordless_warriors.h"
#include "screens/town/warrior_meet_screen.h"

void CGame::EndTurn()
{
    m_bSkipMove = 0;
    m_bStratagemAllowed = 1;
    if (m_bCardEffects[0] == 0 && m_nPlayerCount > 0) {
        bool newRound = false;
        // At most one pass over the turn order: with nobody left the search
        // stops where it stands and the game is over.
        bool found = false;
        for (int32_t tries = 0; tries < m_nPlayerCount && !g_quitFlag; ++tries) {
            m_nCurrentPlayer = (m_nCurrentPlayer + 1) % m_nPlayerCount;
            if (m_nCurrentPlayer == 0)
                newRound = true;
            if (m_turnOrder[m_nCurrentPlayer] != -1) {
                m_nCurrentPlayer = m_turnOrder[m_nCurrentPlayer];
                found = true;
                break;
            }
        }
        if (!found && !g_quitFlag)
            m_bGameOver = 1;
        if (const CPlayer* player = GetCurrentPlayer())
            g_inputController = player->m_control;
        if (newRound) {
            ++m_nThird;
            UpdatePlaceValues();
            m_stockMarket.UpdateDaily();
            GrowWarriors();
            CollectCityIncome();
            PayShopIncome();
            PayRoundSalaries();
            EatFood();
            RestPostedWarriors();
            if (m_nThird == 3) {
                ++m_nMonth;
                m_nThird = 0;
                m_bank.ApplyInterest();
                if (m_nMonth % 4 == 0)
                    m_lottery.RunDrawing();
            }
            if (m_nMonth == 13) {
                m_nMonth = 1;
                ++m_nYear;
            }
        }
    }
    m_bCardEffects[0] = m_bCardEffects[1] = m_bCardEffects[2] = 0;

    // The new turn appears with a transition at the new lord.
    const SurfaceInfo info = g_surface.Info();
    g_transition.Capture();
    if (const BoardPiece* piece = g_board.FindPiece(m_nCurrentPlayer))
        g_board.CenterOn(piece->mapX, piece->mapY);
    DrawFrame(info);
    g_transition.Play(2);

    // One volunteer at most, in the first of his cities that gives one.
    const int32_t own = LordCode(GetCurrentPlayer());
    for (size_t i = 0; own != 0 && i < g_places.size(); ++i) {
        Place& city = g_places[i];
        if (city.kind != kPlaceCity || city.ownerCode != own)
            continue;
        CLordlessWarriorList list;
        list.Fill(&city);
        CWarrior* volunteer = list.PickVolunteer();
        list.Clear();
        CWarriorMeetScreen meeting;
        meeting.m_pGame = this;
        meeting.Load(m_pMainDlg, volunteer, 1, &city);
        meeting.Run(1);
        meeting.Unload();
        if (volunteer)
            break;
    }

    m_choicePanel.m_screen.SetWidgetState(kChoiceStratagem, kWidgetNormal);
    if (const CPlayer* player = GetCurrentPlayer(); player && player->m_control == kControlComputer)
        ComputerUseItems();

    if (CheckStageWon()) {
        const CPlayer* local = IsPlayerIndex(m_nLocalPlayer) ? &m_players[m_nLocalPlayer] : nullptr;
        RunMissionScreen(local ? local->m_lordCode : 0);
        if (m_pMainDlg && !m_pMainDlg->m_bFreeGame && !m_bNetGame)
            AdvanceToNextStage();
        else
            m_bGameOver = 1;
    } else if (CheckGameLost()) {
        CDefeatScreen defeat;
        defeat.Load(m_pMainDlg);
        defeat.Run();
        defeat.Close();
        m_bGameOver = 1;
    }
}
