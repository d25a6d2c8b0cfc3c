/*
 * Checks the money rules and random draws of the bank and the lottery, both by calling the rules
 * directly and by playing the screens with scripted input. Expected random results come from a
 * generator given by random_test::Foresee(), taken after seeding and before the code under test
 * draws from g_random, so the order and number of draws are pinned as well as the values. The
 * fixture tests share one game, with sample screens written to disk before a Load; the plain tests
 * build a bare CBankScreen, CLottery or CGame. A lottery that reads or pays players needs m_pGame
 * set first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "content/sample_road_screens.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/game/random_fixture.h"
#include "tests/support/screen_driver.h"

using namespace economy_test;

namespace {

// The bank and the lottery of the small board's game, with the sample screens.
class RoadScreens : public GameScreens {
protected:
    // The files must exist before a test loads a screen. If the road screens cannot be written,
    // the fatal assertion makes gtest skip the test body.
    void SetUp() override
    {
        GameScreens::SetUp();
        WriteSampleScreens();
        ASSERT_TRUE(content::WriteSampleRoadScreens(m_dir.Path()));
        game->m_players[0].m_control = kControlLocal;
    }

    // The dialog holds a game of its own, so m_pGame is pointed at the fixture's game after Load.
    // Run then moves the same silver that `player` refers to.
    void LoadBank()
    {
        bank.Load(&m_dlg);
        bank.m_pGame = game.get();
    }
    // Load forms the jackpot from the dialog's game, not from the fixture's. A test therefore sets
    // m_nJackpot afterwards or compares only its change.
    void LoadLottery()
    {
        lottery.Load(&m_dlg);
        lottery.m_pGame = game.get();
    }

    // These references are bound while the fixture is constructed, before SetUp runs. The base
    // must already have made the game by then, and replacing it later would leave them dangling.
    CBankScreen& bank = game->m_bank;
    CLottery& lottery = game->m_lottery;
    CPlayer& player = game->m_players[0];
};

LotteryTicket Ticket(int32_t a, int32_t b, int32_t c, int32_t d)
{
    return LotteryTicket{{a, b, c, d}};
}

// Keeps the low 16 bits of the tag and writes the two digit characters above them: Toggle(2, 7)
// puts '2' in bits 16 to 23 and '7' in bits 24 to 31. Both arguments must be 0 to 9 to stay single
// digit characters.
Tag Toggle(int32_t row, int32_t digit)
{
    return Tag((uint32_t("注00"_tag) & 0xFFFF) | uint32_t('0' + row) << 16 | uint32_t('0' + digit) << 24);
}

// Sets the value without a click, so the row rules apply only when the lottery next updates its
// rows. A tag that is not on the screen is skipped silently.
void Tick(CMenuScreen& screen, int32_t row, int32_t digit)
{
    if (MenuWidget* widget = screen.FindWidget(Toggle(row, digit)))
        widget->value = 1;
}

}  // namespace

TEST(Bank, MonthlyInterest)
{
    // Interest is a whole percentage with the fraction dropped: 99 at 1% earns 0.99, so nothing.
    // In the last case 2,100,000,000 + 63,000,000 passes the largest int32_t, and the deposit
    // stops at that limit.
    const struct {
        int32_t deposit, rate, after;
    } cases[] = {{99, 1, 99},
                 {100, 3, 103},
                 {1000, 2, 1020},
                 {2'000'000'000, 3, 2'060'000'000},  // x 3 passes 32 bits: formed in 64
                 {2'100'000'000, 3, std::numeric_limits<int32_t>::max()}};
    for (const auto& c : cases)
        EXPECT_EQ(DepositWithInterest(c.deposit, c.rate), c.after) << c.deposit;

    // Every deposit is paid, whoever plays; one draw for the next rate.
    CBankScreen bank;
    const int32_t deposits[4] = {100, 1000, 0, 5000};
    std::copy(std::begin(deposits), std::end(deposits), bank.m_deposits);
    bank.m_nRate = 2;
    GameSrand(3);
    CGameRandom next = random_test::Foresee();
    g_random.ResetDrawCount();
    // The old rate of 2 is paid before the next one is drawn: 1000 earns 20 and 5000 earns 100.
    // The new rate is a draw % 3 + 1, so 1 to 3.
    bank.ApplyInterest();
    EXPECT_EQ(bank.m_deposits[0], 102);
    EXPECT_EQ(bank.m_deposits[1], 1020);
    EXPECT_EQ(bank.m_deposits[2], 0);
    EXPECT_EQ(bank.m_deposits[3], 5100);
    EXPECT_EQ(g_random.Draws(), 1u);
    EXPECT_EQ(bank.m_nRate, next.Next() % 3 + 1);
}

TEST_F(RoadScreens, TheDepositBarMovesSilverBetweenPurseAndBank)
{
    LoadBank();
    EXPECT_GE(bank.m_nRate, 1);
    EXPECT_LE(bank.m_nRate, 3);
    player.m_nSilver = 500;
    bank.m_deposits[0] = 200;

    // "離開" on the first frame changes nothing.
    screen_driver::ClickWidget("離開"_tag);
    bank.Run();
    EXPECT_EQ(bank.m_nVisitTotal, 700);
    // The bar covers 0 to 700 silver with both ends included, hence 701 positions.
    EXPECT_EQ(bank.m_screen.GetWidgetRange("捲軸"_tag), 701);
    EXPECT_EQ(player.m_nSilver, 500);
    EXPECT_EQ(bank.m_deposits[0], 200);

    // The bar dragged to its right end: all 700 in the bank.
    const Rect bar = bank.m_screen.GetWidgetRect("捲軸"_tag);
    // The drag ends 20 past the bar's right edge, so this also checks that the deposit stops at
    // the visit's total.
    screen_driver::DragWidget("捲軸"_tag, bar.right + 20, (bar.top + bar.bottom) / 2);
    screen_driver::ClickWidget("離開"_tag);
    bank.Run();
    EXPECT_EQ(bank.m_deposits[0], 700);
    EXPECT_EQ(player.m_nSilver, 0);
    CaptureFrame("bank.png");
    bank.Unload();
}

TEST_F(RoadScreens, TicketRowsKeepFourDigitsAndWhatThePlayerCanPay)
{
    LoadLottery();
    CMenuScreen& screen = lottery.m_ticketScreen;
    player.m_nSilver = 300;
    // A fifth digit clears the highest of the row.
    for (int32_t d : {1, 3, 5, 7, 9})
        Tick(screen, 1, d);
    // A second full row costs 400 in all: more than 300, so it is cleared.
    for (int32_t d : {0, 2, 4, 6})
        Tick(screen, 2, d);
    // Row 1 loses its 9 and keeps 1, 3, 5, 7 for 200 silver. Row 2 is cleared whole, not trimmed,
    // because a partly kept row would not be a ticket.
    lottery.UpdateTicketRows();
    EXPECT_EQ(screen.GetWidgetValue(Toggle(1, 9)), 0);
    EXPECT_EQ(screen.GetWidgetValue(Toggle(1, 7)), 1);
    for (int32_t d : {0, 2, 4, 6})
        EXPECT_EQ(screen.GetWidgetValue(Toggle(2, d)), 0) << d;
    // These totals count only the surviving row. The silver itself is taken on leaving, when 300
    // becomes 100.
    EXPECT_EQ(lottery.m_nVisitTickets, 1);
    EXPECT_EQ(lottery.m_nVisitCost, 200);
    // A drawing shows through the sample screen's balls.
    const SurfaceInfo dst = g_surface.Info();
    game->DrawFrame(dst);
    lottery.DrawBalls(dst);
    EndFrame();
    CaptureFrame("lottery_tickets.png");

    // "離開" buys the row in ascending order, with one jackpot draw.
    Tick(screen, 3, 8);  // an unfinished row buys nothing
    const int32_t jackpot = lottery.m_nJackpot;
    CGameRandom next = random_test::Foresee();
    screen_driver::ClickWidget("離開"_tag);
    Tag widget = 0;
    // Each pass handles one frame and returns the widget used, if any. Testing the quit flag too
    // keeps a quit from looping forever.
    while (widget != "離開"_tag && !g_quitFlag) {
        PumpFrameMessage(&m_dlg);
        widget = lottery.RunTicketScreen();
        lottery.DrawBalls(g_surface.Info());
        EndFrame();
    }
    ASSERT_EQ(lottery.m_tickets[0].size(), 1u);
    const LotteryTicket& bought = lottery.m_tickets[0][0];
    EXPECT_EQ(std::vector<int32_t>(bought.digits, bought.digits + 4), (std::vector<int32_t>{1, 3, 5, 7}));
    // The purchase adds 4000 to 4999 to the jackpot. A second draw, or one made for the unfinished
    // row, would break the match with the foreseen value.
    EXPECT_EQ(lottery.m_nJackpot, jackpot + next.Next() % 1000 + 4000);
    EXPECT_EQ(player.m_nSilver, 100);
    EXPECT_EQ(screen.GetWidgetValue(Toggle(1, 1)), 0);
    EXPECT_EQ(screen.GetWidgetValue(Toggle(3, 8)), 0);
    lottery.Unload();
}

TEST_F(RoadScreens, LoadDrawsTheJackpotFromTheSeatedPlayersSilver)
{
    // Load reads the players of the dialog's game.
    CGame& seated = m_dlg.m_game;
    seated.m_nPlayerCount = 2;
    seated.m_players[0].m_nSilver = 1000;
    seated.m_players[1].m_nSilver = 500;
    seated.m_players[2].m_nSilver = 99999;  // not seated
    // Leftovers from an earlier game, placed here to show that Load clears tickets and favours.
    lottery.m_tickets[1].push_back(Ticket(1, 2, 3, 4));
    lottery.m_bFavour[1] = 1;
    CGameRandom next = random_test::Foresee();
    g_random.ResetDrawCount();
    lottery.Load(&m_dlg);
    // The seated silver is 1000 + 500 = 1500, and the jackpot is a draw % 1500 + 1500, so 1500 to
    // 2999.
    EXPECT_EQ(lottery.m_nJackpot, next.Next() % 1500 + 1500);
    EXPECT_EQ(g_random.Draws(), 1u);
    EXPECT_TRUE(lottery.m_tickets[1].empty());
    EXPECT_EQ(lottery.m_bFavour[1], 0);
    EXPECT_EQ(lottery.m_nIssue, 0);
    // No silver at all: no draw and no jackpot.
    seated.m_nPlayerCount = 0;
    // A total of zero cannot be a modulus, so the draw is skipped. The count stays at 1 from the
    // first Load because it is not reset in between.
    lottery.Load(&m_dlg);
    EXPECT_EQ(lottery.m_nJackpot, 0);
    EXPECT_EQ(g_random.Draws(), 1u);
    lottery.Unload();
}

TEST(Lottery, SharesOfTheJackpot)
{
    CGame game;
    game.m_nPlayerCount = 3;
    for (int32_t i = 0; i < 3; ++i) {
        // The result lists winners by their lord's name, so each seated player needs a lord before
        // PayWinners runs.
        game.m_players[i].m_pLord = &g_warriors[i];
        g_warriors[i].m_strName = "lord" + std::to_string(i);
    }
    CLottery lottery;
    lottery.m_pGame = &game;
    lottery.m_nJackpot = 10000;
    const int32_t drawn[4] = {1, 2, 3, 4};

    // No ticket: the pools show whole and are paid to nobody.
    LotteryResult none = lottery.PayWinners(drawn);
    // The jackpot of 10000 splits into 80% for four matches and 20% for three. With no winners
    // there is no division by their number.
    EXPECT_EQ(none.firstShare, 8000);
    EXPECT_EQ(none.secondShare, 2000);

    // Two 4-match tickets of player 0 (order ignored), one of player 1; a
    // 3-match ticket of player 2; player 1's other ticket matches two.
    lottery.m_tickets[0].push_back(Ticket(4, 3, 2, 1));
    lottery.m_tickets[0].push_back(Ticket(1, 2, 3, 4));
    lottery.m_tickets[1].push_back(Ticket(2, 1, 4, 3));
    lottery.m_tickets[1].push_back(Ticket(1, 2, 8, 9));
    lottery.m_tickets[2].push_back(Ticket(1, 2, 3, 9));
    LotteryResult paid = lottery.PayWinners(drawn);
    // Three winning tickets share 8000 at 2666 each, the remainder being dropped; player 0 holds
    // two and gets 5332. The first call left the jackpot at 10000, so the pools are the same size
    // again.
    EXPECT_EQ(paid.firstShare, 8000 / 3);
    EXPECT_EQ(paid.secondShare, 2000);
    EXPECT_EQ(game.m_players[0].m_nSilver, 2 * (8000 / 3));
    EXPECT_EQ(game.m_players[1].m_nSilver, 8000 / 3);
    EXPECT_EQ(game.m_players[2].m_nSilver, 2000);
    EXPECT_EQ(paid.names[0], "lord0");
    EXPECT_EQ(paid.counts[0], 2);
    EXPECT_EQ(paid.counts[1], 1);
    // First-prize winners sit at the player's index and second-prize winners at 4 + the index, so
    // player 2 is at 6. Slot 4 stays empty because player 0 has no three-match ticket.
    EXPECT_EQ(paid.names[6], "lord2");
    EXPECT_EQ(paid.counts[6], 1);
    EXPECT_EQ(paid.names[4], "");
}

TEST(Lottery, DigitsDrawnAndTheFavour)
{
    CLottery lottery;
    // No favour: one draw a place, redrawn while taken.
    GameSrand(17);
    CGameRandom next = random_test::Foresee();
    std::vector<int32_t> expected;
    uint64_t draws = 0;
    // Mirrors the redraw rule: a digit already taken still uses up a draw, so 5, 5, 2 fills two
    // places with three draws.
    while (expected.size() < 4) {
        const int32_t d = next.Next() % 10;
        ++draws;
        if (std::find(expected.begin(), expected.end(), d) == expected.end())
            expected.push_back(d);
    }
    g_random.ResetDrawCount();
    int32_t drawn[4];
    lottery.DrawDigits(drawn);
    EXPECT_EQ(std::vector<int32_t>(drawn, drawn + 4), expected);
    EXPECT_EQ(g_random.Draws(), draws);

    // A favoured player without tickets: the same plain draws.
    lottery.m_bFavour[0] = 1;
    // Reseeding repeats the sequence, so an extra draw spent on the favour before the digits were
    // settled would change them.
    GameSrand(17);
    g_random.ResetDrawCount();
    lottery.DrawDigits(drawn);
    EXPECT_EQ(std::vector<int32_t>(drawn, drawn + 4), expected);

    // With a ticket, place 0 takes one of its digits: three draws (digit,
    // ticket, place in the ticket).
    lottery.m_tickets[0].push_back(Ticket(7, 8, 9, 6));
    GameSrand(17);
    next = random_test::Foresee();
    // The first two values are discarded: the plain digit is replaced, and with a single ticket
    // the choice of ticket is settled. Only the third decides; a j of 2 gives 9.
    next.Next();
    next.Next();
    const int32_t j = next.Next() % 4;
    g_random.ResetDrawCount();
    lottery.DrawDigits(drawn);
    EXPECT_EQ(drawn[0], (std::vector<int32_t>{7, 8, 9, 6})[size_t(j)]);
}

TEST(Lottery, AComputerBuysFromFiveThousandForTwoHundred)
{
    CGame game;
    game.m_nPlayerCount = 2;
    CLottery lottery;
    lottery.m_pGame = &game;
    game.m_players[1].m_nSilver = 4999;
    g_random.ResetDrawCount();
    lottery.ComputerBuyTicket(1);
    EXPECT_TRUE(lottery.m_tickets[1].empty());
    EXPECT_EQ(g_random.Draws(), 0u);

    game.m_players[1].m_nSilver = 5000;
    GameSrand(99);
    CGameRandom next = random_test::Foresee();
    std::vector<int32_t> expected;
    uint64_t draws = 0;
    while (expected.size() < 4) {
        const int32_t d = next.Next() % 10;
        ++draws;
        if (std::find(expected.begin(), expected.end(), d) == expected.end())
            expected.push_back(d);
    }
    // The growth comes from the same generator after the digits, so this line must follow the
    // loop. The new lottery's jackpot starts at 0 and ends equal to the growth.
    const int32_t growth = next.Next() % 1000 + 4000;
    g_random.ResetDrawCount();
    lottery.ComputerBuyTicket(1);
    ASSERT_EQ(lottery.m_tickets[1].size(), 1u);
    // The computer's ticket keeps its digits in the order drawn, without sorting.
    EXPECT_EQ(std::vector<int32_t>(lottery.m_tickets[1][0].digits, lottery.m_tickets[1][0].digits + 4), expected);
    EXPECT_EQ(lottery.m_nJackpot, growth);
    EXPECT_EQ(game.m_players[1].m_nSilver, 4800);
    EXPECT_EQ(g_random.Draws(), draws + 1);
}

TEST_F(RoadScreens, TheDrawingPaysShowsAndResets)
{
    g_settings.messageSpeed = 2;
    LoadLottery();
    lottery.m_nJackpot = 20000;
    lottery.m_tickets[0].push_back(Ticket(0, 1, 2, 3));
    lottery.m_bFavour[1] = 1;
    player.m_nSilver = 0;
    GameSrand(23);
    int32_t drawn[4];
    // Uses the same tickets and favours that RunDrawing will see. Seeding again with 23 makes the
    // real drawing repeat these digits; player 1's favour changes nothing, as that player has no
    // ticket.
    lottery.DrawDigits(drawn);  // the drawing's digits, foreseen
    GameSrand(23);
    const uint32_t start = plat::headless::Clock();
    lottery.RunDrawing();
    EXPECT_GE(plat::headless::Clock() - start, 5000u);
    EXPECT_EQ(lottery.m_nIssue, 1);
    EXPECT_TRUE(lottery.m_tickets[0].empty());
    EXPECT_EQ(lottery.m_bFavour[1], 0);
    // The next jackpot is set afresh between 15000 and 34999, whatever was paid out.
    EXPECT_GE(lottery.m_nJackpot, 15000);
    EXPECT_LT(lottery.m_nJackpot, 35000);
    const int32_t matches = CLottery::CountMatches(Ticket(0, 1, 2, 3), drawn);
    // The only ticket takes a whole pool of the 20000: 16000 for four matches or 4000 for three.
    // The purse began at 0, so it must equal the prize.
    const int32_t prize = matches == 4 ? 16000 : matches == 3 ? 4000 : 0;
    EXPECT_EQ(player.m_nSilver, prize);
    CaptureFrame("lottery_drawing.png");
    lottery.Unload();
}

TEST(TicketArray, SavedAsACountAndRecords)
{
    CTicketArray tickets;
    tickets.push_back(Ticket(1, 2, 3, 4));
    tickets.push_back(Ticket(9, 8, 7, 6));
    ByteWriter out;
    tickets.Serialize(out);
    // A 4-byte count and two tickets of four 4-byte digits make 36 bytes.
    ASSERT_EQ(out.Size(), 4u + 2 * 16);
    CTicketArray back;
    ByteReader in(out.Data());
    ASSERT_TRUE(back.Serialize(in));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].digits[3], 6);
    // A count the data cannot hold is refused, the array kept.
    std::vector<uint8_t> bad = {0xFF, 0xFF, 0xFF, 0x0F, 1, 0, 0, 0};
    // Read low byte first, the count is 268,435,455, yet only four bytes follow. It must be
    // refused before the array is changed.
    ByteReader badIn(bad);
    EXPECT_FALSE(back.Serialize(badIn));
    EXPECT_EQ(back.size(), 2u);
    // Growing the array adds a ticket whose digits are zero, not indeterminate.
    back.resize(3);
    EXPECT_EQ(back[2].digits[0], 0);
}
