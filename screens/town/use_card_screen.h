// The stratagem-card screen: which cards can be played on the square, the
// card choice, the announcement of the victim, the effect, and the victim's
// counter card. Least form until the card screens are built: no screen is
// drawn.
#pragma once

#include <cstdint>

#include <string>

#include "base/tag.h"

class CMainDlg;
class CPlayer;

class CUseCardScreen {
public:
    virtual ~CUseCardScreen() = default;

    // Marks the current player's playable cards.
    void ChooseTarget(CMainDlg* mainDlg);
    // The stratagem number of the card played (its present byte cleared), or -1.
    int32_t Run();
    void Unload();
    // The effect code of a stratagem's definition; 0 for none.
    Tag EffectCode(int32_t number) const;
    void ShowVictim(Tag effectCode, CPlayer* player);
    void PlayEffect(Tag effectCode, CPlayer* target, int32_t value, const std::string& text);
    // The counter card the victim plays (28 or 29, its present byte cleared), or -1.
    int32_t AskCounter(CPlayer* victim);

    CMainDlg* m_pMainDlg = nullptr;
};
