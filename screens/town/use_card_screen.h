// The stratagem-card screen: the hand of stratagem cards over the board, the
// effect's show and the victim's counter card. Stand-in until the card screens
// are built: it shows nothing, and only the computer's counter choice is made.
#pragma once

#include <cstdint>
#include <string>

#include "base/tag.h"

class CMainDlg;
class CPlayer;

inline constexpr int32_t kCounterCancel = 28;  // 反轉: the stratagem is cancelled
inline constexpr int32_t kCounterTurn = 29;    // 反制: the stratagem strikes another lord

class CUseCardScreen {
public:
    virtual ~CUseCardScreen() = default;

    // Prepares the screen for the current player's hand.
    void ChooseTarget(CMainDlg* mainDlg);
    // The card choice: the stratagem number of the card played (its present
    // byte cleared), or -1. Stand-in until the card screens are built: a
    // person plays the card a test set, else his first present card that is
    // not a counter card.
    int32_t Run();
    // A player's lord speaks the line of a card (key 0: the victim's line).
    void ShowVictim(Tag key, CPlayer* player);
    // The effect's animation, sound and message on a target.
    void PlayEffect(Tag key, CPlayer* target, int32_t value, const std::string& text);
    // The victim's counter card: a computer plays his first present card 28
    // or 29, drawing rand() % 10 until it is not 0; its present byte is
    // cleared and its number returned. -1 when none is played (a person, for now).
    int32_t AskCounter(CPlayer* victim);
    void Unload();

    static inline int32_t s_nextCard = -1;

private:
    CMainDlg* m_pMainDlg = nullptr;
};
