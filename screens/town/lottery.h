// The lottery: tickets of four different digits bought on a lottery road for
// 200 silver each, and every fourth month a drawing that shares the jackpot
// among the tickets matching four or three drawn digits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/tag.h"
#include "engine/menu_screen.h"

class CGame;
class CMainDlg;
struct SurfaceInfo;

inline constexpr int32_t kTicketPrice = 200;
// A computer buys a ticket only from this much silver.
inline constexpr int32_t kComputerTicketSilver = 5000;

// One ticket: four different digits 0..9.
struct LotteryTicket {
    int32_t digits[4] = {};
};

// One player's tickets: a growable array; new records are zero-filled. Saved
// as a 32-bit count and the 16-byte records.
class CTicketArray {
public:
    virtual ~CTicketArray() = default;

    size_t size() const { return m_tickets.size(); }
    bool empty() const { return m_tickets.empty(); }
    void resize(size_t count) { m_tickets.resize(count); }
    void clear() { m_tickets.clear(); }
    void push_back(const LotteryTicket& ticket) { m_tickets.push_back(ticket); }
    LotteryTicket& operator[](size_t i) { return m_tickets[i]; }
    const LotteryTicket& operator[](size_t i) const { return m_tickets[i]; }
    auto begin() const { return m_tickets.begin(); }
    auto end() const { return m_tickets.end(); }

    void Serialize(ByteWriter& out) const;
    // False, leaving the array as it was, for a count the data cannot hold.
    bool Serialize(ByteReader& in);

private:
    std::vector<LotteryTicket> m_tickets;
};

// What a drawing pays: the two shares, and by slot (first prizes of players
// 0..3, then second prizes) the winners' lord names and their ticket counts.
struct LotteryResult {
    int32_t firstShare = 0;
    int32_t secondShare = 0;
    std::string names[8];
    int32_t counts[8] = {};
};

class CLottery {
public:
    virtual ~CLottery() = default;

    // A new or loaded game: no favours, no tickets, issue 0, the ticket
    // screen loaded, a jackpot of rand() % S + S (S the seated players' silver).
    void Load(CMainDlg* mainDlg);
    void Unload();
    // One input step of the ticket screen; the widget taken, 0 for none.
    Tag RunTicketScreen();
    void DrawBalls(const SurfaceInfo& dst);
    void UpdateTicketRows();
    // A computer player's visit: from 5000 silver, one ticket of drawn digits.
    void ComputerBuyTicket(int32_t player);
    // The drawing, with its own display and wait.
    void RunDrawing();
    // Digits of the ticket among the four drawn ones.
    static int32_t CountMatches(const LotteryTicket& ticket, const int32_t (&drawn)[4]);
    void LoadDrawScreen();
    void UnloadDrawScreen();
    // The four digits of a drawing, place by place (the favour of player i
    // steers place i toward his tickets).
    void DrawDigits(int32_t (&drawn)[4]);
    // Shares the jackpot among the tickets matching four and three drawn
    // digits and pays the players; a pool nobody wins is paid to nobody.
    LotteryResult PayWinners(const int32_t (&drawn)[4]);

    CGame* m_pGame = nullptr;
    CMainDlg* m_pMainDlg = nullptr;
    CMenuScreen m_ticketScreen;
    CMenuScreen m_drawScreen;
    CTicketArray m_tickets[4];   // by player index
    uint8_t m_bFavour[4] = {};   // 1: a drawn digit is steered toward his tickets
    int32_t m_nVisitTickets = 0; // whole rows chosen on this visit
    int32_t m_nVisitCost = 0;    // their cost, 200 silver each
    int32_t m_nIssue = 0;        // number of the last drawing
    int32_t m_nJackpot = 0;      // silver
};
