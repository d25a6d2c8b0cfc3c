/*
 * Sells lottery tickets, holds the drawing and pays the winners. On the player's side
 * RunTicketScreen takes input, UpdateTicketRows keeps the toggles within the rules, and leaving
 * the screen turns the full rows into tickets; a computer player goes through ComputerBuyTicket
 * instead. RunDrawing then draws four digits, pays through PayWinners, shows the result and
 * empties the tickets. Tickets, favours and the jackpot are shared by these steps, so the clearing
 * has to come last.
 */
#include "screens/town/lottery.h"

#include <algorithm>
#include <limits>

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "game/game.h"

namespace {

constexpr const char* kTicketMenu = "menu\\m30\\m320.menu";
constexpr const char* kDrawMenu = "menu\\m30\\m32a.menu";
constexpr const char* kLotteryMusic = "music\\Mu50.wav";
constexpr Tag kLotteryScreenKey = "樂透"_tag;
constexpr Tag kLeave = "離開"_tag;
constexpr uint32_t kDrawEffect = "開獎"_tag;
constexpr int32_t kRows = 3;
constexpr int32_t kDigits = 10;

// "注" + row + digit: the toggle of digit d in row r (1..3).
Tag ToggleOf(int32_t row, int32_t digit)
{
    // The two Big5 bytes fill the low half of the tag, leaving the third and fourth characters for
    // the numbers: row 2, digit 7 gives "注27".
    return Tag((uint32_t("注00"_tag) & 0xFFFF) | uint32_t('0' + row) << 16 | uint32_t('0' + digit) << 24);
}

// "位" + row + place: where the place-th ball of row r is drawn.
Tag BallPlaceOf(int32_t row, int32_t place)
{
    return Tag((uint32_t("位00"_tag) & 0xFFFF) | uint32_t('0' + row) << 16 | uint32_t('0' + place) << 24);
}

// "ba0" + digit: the ball picture of a digit.
uint32_t BallOf(int32_t digit)
{
    return uint32_t("ba00"_tag) + (uint32_t(digit) << 24);
}

// "參0" + place: the picture whose draw offset places a drawn ball.
uint32_t DrawnPlaceOf(int32_t place)
{
    return uint32_t("參00"_tag) + (uint32_t(place) << 24);
}

// A toggle's value is the screen's to set (SetWidgetValue leaves toggles).
void SetToggle(CMenuScreen& screen, Tag name, int32_t value)
{
    if (MenuWidget* widget = screen.FindWidget(name))
        widget->value = value;
}

int32_t Clamp32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t JackpotGrowth()
{
    return GameRand() % 1000 + 4000;
}

}  // namespace

// --- the ticket arrays ---------------------------------------------------------------------

void CTicketArray::Serialize(ByteWriter& out) const
{
    out.U32(uint32_t(m_tickets.size()));
    for (const LotteryTicket& ticket : m_tickets)
        for (int32_t digit : ticket.digits)
            out.I32(digit);
}

bool CTicketArray::Serialize(ByteReader& in)
{
    const uint32_t count = in.U32();
    // The count comes from the data, so it is checked against the bytes left before any memory is
    // taken: 3 tickets need 48 bytes.
    if (in.Failed() || !in.Has(size_t(count) * sizeof(LotteryTicket))) {
        in.Fail();
        return false;
    }
    std::vector<LotteryTicket> tickets(count);
    for (LotteryTicket& ticket : tickets)
        for (int32_t& digit : ticket.digits)
            digit = in.I32();
    m_tickets = std::move(tickets);
    return true;
}

// --- the lottery ------------------------------------------------------------------------------

void CLottery::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    m_pGame = mainDlg ? &mainDlg->m_game : nullptr;
    std::fill(std::begin(m_bFavour), std::end(m_bFavour), 0);
    for (CTicketArray& tickets : m_tickets)
        tickets.clear();
    OpenProgramScreen(m_ticketScreen, mainDlg, kTicketMenu);
    m_nIssue = 0;
    int64_t seated = 0;
    for (int32_t i = 0; m_pGame && i < m_pGame->m_nPlayerCount && i < 4; ++i)
        seated += m_pGame->m_players[i].m_nSilver;
    const int32_t s = Clamp32(seated);
    // Zero silver is handled apart because the modulus would divide by zero. With 10000 silver the
    // jackpot lands between 10000 and 19999.
    m_nJackpot = s == 0 ? 0 : Clamp32(int64_t(GameRand() % s) + s);
}

void CLottery::Unload()
{
    m_ticketScreen.Unload();
}

Tag CLottery::RunTicketScreen()
{
    PlayBackgroundMusic(kLotteryMusic, true);
    CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    const Tag widget = TakeScreenInput(m_ticketScreen, player ? player->m_control : Tag(0),
                                       int32_t(kLotteryScreenKey), 0);
    // This has to run before the purchase below: it removes surplus digits and rows the player
    // cannot pay for, so what is left can be bought without another silver check.
    UpdateTicketRows();
    if (widget == kLeave && player) {
        // Leaving is the moment of purchase. The rows are counted afresh here, and a row with
        // fewer than four digits is ignored at no cost.
        m_nVisitTickets = 0;
        for (int32_t row = 1; row <= kRows; ++row) {
            LotteryTicket ticket;
            int32_t count = 0;
            for (int32_t d = 0; d < kDigits; ++d)
                if (m_ticketScreen.GetWidgetValue(ToggleOf(row, d)) == 1 && count < 4)
                    ticket.digits[count++] = d;
            if (count != 4)
                continue;
            m_tickets[m_pGame->m_nCurrentPlayer].push_back(ticket);
            ++m_nVisitTickets;
            m_nJackpot += JackpotGrowth();
        }
        m_nVisitCost = m_nVisitTickets * kTicketPrice;
        player->m_nSilver -= m_nVisitCost;
        for (int32_t row = 1; row <= kRows; ++row)
            for (int32_t d = 0; d < kDigits; ++d)
                SetToggle(m_ticketScreen, ToggleOf(row, d), 0);
    }
    return widget;
}

// Earlier rows have first claim on the silver. With 500 silver and three full rows, rows 1 and 2
// cost 400 and stay, while row 3 would bring the total to 600 and is cleared.
void CLottery::UpdateTicketRows()
{
    const CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    const int32_t silver = player ? player->m_nSilver : 0;
    m_nVisitTickets = 0;
    for (int32_t row = 1; row <= kRows; ++row) {
        int32_t count = 0;
        for (int32_t d = 0; d < kDigits; ++d) {
            if (m_ticketScreen.GetWidgetValue(ToggleOf(row, d)) != 1)
                continue;
            // The scan goes by digit, not by order of pressing, so a fifth pick drops the highest
            // digit: with 1, 3, 5 and 7 set, pressing 2 clears 7.
            if (count == 4)
                SetToggle(m_ticketScreen, ToggleOf(row, d), 0);
            else
                ++count;
        }
        if (count != 4)
            continue;
        ++m_nVisitTickets;
        // A row the player cannot pay for is cleared at once.
        if (silver < m_nVisitTickets * kTicketPrice) {
            for (int32_t d = 0; d < kDigits; ++d)
                SetToggle(m_ticketScreen, ToggleOf(row, d), 0);
            --m_nVisitTickets;
        }
    }
    m_nVisitCost = m_nVisitTickets * kTicketPrice;
    // The month of the next drawing.
    const int32_t month = m_pGame ? m_pGame->m_nMonth : 0;
    const int32_t r = month % 3;
    int32_t shown = r != 0 ? month + r : month + 3;
    if (shown > 12)
        shown = 3;
    m_ticketScreen.FormatLabel("年月"_tag, m_pGame ? m_pGame->m_nYear : 0, shown);
    // The silver shown already lacks the cost of the chosen rows, though the player's own silver
    // changes only when he leaves.
    m_ticketScreen.FormatLabel("銀兩"_tag, m_nJackpot, silver - m_nVisitCost);
}

void CLottery::DrawBalls(const SurfaceInfo& dst)
{
    m_ticketScreen.Draw(dst);
    for (int32_t row = 1; row <= kRows; ++row) {
        // Counts the balls already placed in this row, so the picks stand side by side in rising
        // order whatever gaps lie between the digits.
        int32_t k = 0;
        for (int32_t d = 0; d < kDigits && k < 4; ++d) {
            if (m_ticketScreen.GetWidgetValue(ToggleOf(row, d)) != 1)
                continue;
            const Rect place = m_ticketScreen.GetWidgetRect(BallPlaceOf(row, k++));
            CSurface::DrawSprite(dst, place.left, place.top, m_ticketScreen.FindImage(BallOf(d)));
        }
    }
}

void CLottery::ComputerBuyTicket(int32_t p)
{
    CPlayer* player = m_pGame ? m_pGame->GetPlayer(p) : nullptr;
    if (!player || player->m_nSilver < kComputerTicketSilver)
        return;
    LotteryTicket ticket;
    for (int32_t place = 0; place < 4; ++place) {
        int32_t d = GameRand() % kDigits;
        // Rolls again until the digit differs from those already placed; the first place has
        // nothing to compare with. The quit flag ends the loop at shutdown, even on a repeated
        // digit.
        while (!g_quitFlag && std::find(ticket.digits, ticket.digits + place, d) != ticket.digits + place)
            d = GameRand() % kDigits;
        ticket.digits[place] = d;
    }
    m_tickets[p].push_back(ticket);
    m_nJackpot += JackpotGrowth();
    player->m_nSilver -= kTicketPrice;
}

// Position does not count: 1 2 3 4 against 4 3 9 1 gives 3. A digit repeated within a ticket would
// count twice, so this relies on four different ones.
int32_t CLottery::CountMatches(const LotteryTicket& ticket, const int32_t (&drawn)[4])
{
    return int32_t(std::count_if(std::begin(ticket.digits), std::end(ticket.digits), [&](int32_t d) {
        return std::find(std::begin(drawn), std::end(drawn), d) != std::end(drawn);
    }));
}

void CLottery::LoadDrawScreen()
{
    OpenProgramScreen(m_drawScreen, m_pMainDlg, kDrawMenu);
}

void CLottery::UnloadDrawScreen()
{
    m_drawScreen.Unload();
}

void CLottery::DrawDigits(int32_t (&drawn)[4])
{
    std::fill(std::begin(drawn), std::end(drawn), -1);
    for (int32_t i = 0; i < 4; ++i) {
        int32_t d = 0;
        do {
            d = GameRand() % kDigits;
            // A favoured player's random ticket digit replaces the plain roll. The loop can still
            // end, since a ticket holds four different digits and at most three are drawn already.
            if (m_bFavour[i] == 1 && !m_tickets[i].empty()) {
                const int32_t k = GameRand() % int32_t(m_tickets[i].size());
                const int32_t j = GameRand() % 4;
                d = m_tickets[i][size_t(k)].digits[j];
            }
        } while (!g_quitFlag && std::find(drawn, drawn + i, d) != drawn + i);
        drawn[i] = d;
    }
}

LotteryResult CLottery::PayWinners(const int32_t (&drawn)[4])
{
    LotteryResult result;
    int32_t firstWinners = 0, secondWinners = 0;
    // The winners are counted first because each share depends on how many tickets split the pool;
    // only the second pass pays.
    for (const CTicketArray& tickets : m_tickets)
        for (const LotteryTicket& ticket : tickets) {
            const int32_t matches = CountMatches(ticket, drawn);
            firstWinners += matches == 4;
            secondWinners += matches == 3;
        }
    // A pool nobody wins keeps its whole amount as its share and is paid to nobody.
    const int64_t firstPool = int64_t(m_nJackpot) * 8 / 10, secondPool = int64_t(m_nJackpot) * 2 / 10;
    // A jackpot of 20000 makes pools of 16000 and 4000. Two tickets with four matches get 8000
    // each, and any remainder of the division is dropped.
    result.firstShare = Clamp32(firstWinners ? firstPool / firstWinners : firstPool);
    result.secondShare = Clamp32(secondWinners ? secondPool / secondWinners : secondPool);
    for (int32_t p = 0; p < 4; ++p) {
        CPlayer* player = m_pGame ? m_pGame->GetPlayer(p) : nullptr;
        for (const LotteryTicket& ticket : m_tickets[p]) {
            const int32_t matches = CountMatches(ticket, drawn);
            if (matches < 3 || !player)
                continue;
            // Player 2 uses slot 2 for four matches and slot 6 for three.
            const int32_t slot = matches == 4 ? p : p + 4;
            const int32_t share = matches == 4 ? result.firstShare : result.secondShare;
            player->m_nSilver = Clamp32(int64_t(player->m_nSilver) + share);
            result.names[slot] = player->m_pLord ? player->m_pLord->m_strName : std::string();
            ++result.counts[slot];
        }
    }
    return result;
}

void CLottery::RunDrawing()
{
    LoadDrawScreen();
    ++m_nIssue;
    m_drawScreen.PlayEffect(kDrawEffect);

    int32_t drawn[4];
    DrawDigits(drawn);

    // The silver is paid here, before anything is shown, so cutting the display short costs the
    // winners nothing.
    const LotteryResult result = PayWinners(drawn);
    const std::string* names = result.names;
    const int32_t* counts = result.counts;
    m_drawScreen.FormatLabel("資料"_tag, names[0], names[1], names[2], names[3], names[4], names[5], names[6],
                             names[7]);
    m_drawScreen.FormatLabel("期數"_tag, m_nIssue);
    m_drawScreen.FormatLabel("頭獎"_tag, result.firstShare);
    m_drawScreen.FormatLabel("二獎"_tag, result.secondShare);
    m_drawScreen.FormatLabel("中注"_tag, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], counts[6],
                             counts[7]);

    const SurfaceInfo dst = g_surface.Info();
    m_drawScreen.Draw(dst);
    for (int32_t i = 0; i < 4; ++i) {
        const Sprite* place = m_drawScreen.FindImage(DrawnPlaceOf(i));
        if (place)
            CSurface::DrawSprite(dst, place->offsetX, place->offsetY, m_drawScreen.FindImage(BallOf(drawn[i])));
    }
    EndFrame();

    // The keys that were down first come up, then the result stays a while.
    while (!g_quitFlag && IsAnyKeyDown()) {
        PumpFrameMessage(m_pMainDlg);
        EndFrame();
    }
    WaitOrKey(5000);

    // PayWinners and DrawDigits read these, so they are reset only after both are done.
    std::fill(std::begin(m_bFavour), std::end(m_bFavour), 0);
    for (CTicketArray& tickets : m_tickets)
        tickets.clear();
    // Replaces the old amount rather than adding to it, so a pool without winners does not carry
    // over; the new value is 15000 to 34999.
    m_nJackpot = GameRand() % 20000 + 15000;
    UnloadDrawScreen();
}
