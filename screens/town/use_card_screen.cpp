#include "screens/town/use_card_screen.h"

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "game/player.h"

void CUseCardScreen::ChooseTarget(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
}

int32_t CUseCardScreen::Run()
{
    const int32_t number = s_nextCard;
    s_nextCard = -1;
    CPlayer* player = m_pMainDlg ? m_pMainDlg->m_game.GetCurrentPlayer() : nullptr;
    if (!player)
        return -1;
    for (CCardRecord& card : player->m_stratagemCards) {
        const bool playable = number >= 0 ? card.m_number == number
                                          : card.m_number != kCounterCancel && card.m_number != kCounterTurn;
        if (card.m_present && playable) {
            card.m_present = 0;
            return card.m_number;
        }
    }
    return number;
}

void CUseCardScreen::ShowVictim(Tag, CPlayer*) {}

void CUseCardScreen::PlayEffect(Tag, CPlayer*, int32_t, const std::string&) {}

int32_t CUseCardScreen::AskCounter(CPlayer* victim)
{
    if (!victim || victim->m_control != kControlComputer)
        return -1;
    CCardRecord* counter = nullptr;
    for (CCardRecord& card : victim->m_stratagemCards) {
        if (card.m_present && (card.m_number == kCounterCancel || card.m_number == kCounterTurn)) {
            counter = &card;
            break;
        }
    }
    // Without a counter card the computer would wait for ever; he plays none.
    if (!counter)
        return -1;
    // One draw a frame; 0 means "not yet".
    do {
        if (g_quitFlag)
            return -1;
    } while (GameRand() % 10 == 0);
    counter->m_present = 0;
    return counter->m_number;
}

void CUseCardScreen::Unload() {}
