#include "screens/town/use_card_screen.h"

#include "base/random.h"
#include "game/player.h"

void CUseCardScreen::ChooseTarget(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
}

int32_t CUseCardScreen::Run()
{
    return -1;
}

void CUseCardScreen::Unload() {}

Tag CUseCardScreen::EffectCode(int32_t) const
{
    return 0;
}

void CUseCardScreen::ShowVictim(Tag, CPlayer*) {}
void CUseCardScreen::PlayEffect(Tag, CPlayer*, int32_t, const std::string&) {}

// A computer waits for a draw of rand() % 10 other than 0, then plays his
// first counter card; a person plays none here.
int32_t CUseCardScreen::AskCounter(CPlayer* victim)
{
    if (!victim || victim->m_control != kControlComputer)
        return -1;
    while (GameRand() % 10 == 0) {
    }
    for (CCardRecord& card : victim->m_stratagemCards) {
        if (card.m_present && (card.m_number == 28 || card.m_number == 29)) {
            card.m_present = 0;
            return card.m_number;
        }
    }
    return -1;
}
