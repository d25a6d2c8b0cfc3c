// The lottery: tickets, the jackpot and the drawings.
// Only the state the game core reads and saves, and the load steps of a game
// start, stand here so far; the screens and the drawing are filled in later.
#pragma once

#include <cstdint>
#include <vector>

// One ticket: four different digits 0..9.
struct LotteryTicket {
    int32_t digits[4] = {};
};
class CMainDlg;

class CLottery {
public:
    virtual ~CLottery() = default;

    std::vector<LotteryTicket> m_tickets[4];  // by player index
    uint8_t m_bFavour[4] = {};                // 1: a drawn digit is steered toward his tickets
    int32_t m_nVisitTickets = 0;              // whole rows chosen on this visit
    int32_t m_nVisitCost = 0;                 // their cost, 200 silver each
    int32_t m_nIssue = 0;                     // number of the last drawing
    int32_t m_nJackpot = 0;                   // silver
    void Load(CMainDlg* mainDlg);
    void Unload();
    // The drawing of months 4, 8 and 12.
    void RunDrawing();
};
