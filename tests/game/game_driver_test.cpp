// Whole games through the headless driver: one seed gives one game.
#include <gtest/gtest.h>

#include <memory>

#include "base/format.h"
#include "game/game.h"

#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

TEST(GameDriver, TwoRunsFromOneSeedGiveOneDigest)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    const game_driver::Options options{1234, 4, 6, dir.Path(), {}, -1, {}, true};
    const game_driver::Result first = game_driver::PlayFreeGame(options);
    const game_driver::Result second = game_driver::PlayFreeGame(options);
    EXPECT_EQ(first.rounds, 6);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.draws, second.draws);
    EXPECT_GT(first.draws, 0u);

    const game_driver::Result other = game_driver::PlayFreeGame({4321, 4, 6, dir.Path(), {}, -1, {}, true});
    EXPECT_NE(other.digest, first.digest);
}

// A game after another in the same run plays as it would first: a game of
// other lords before it leaves no warrior dealt (free to volunteer) that this
// game's stage files do not deal.
TEST(GameDriver, AnEarlierGameInTheRunLeavesNothingToTheNext)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    const game_driver::Options options{77, 4, 1, dir.Path(), {}, -1, {}, true};
    const game_driver::Result first = game_driver::PlayFreeGame(options);
    game_driver::PlayFreeGame({1234, 4, 1, dir.Path(), {}, -1, {}, true});
    const game_driver::Result second = game_driver::PlayFreeGame(options);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.draws, second.draws);
}

// Forty rounds with three and with four computers, without the stage's
// goals; before one turn the test ruins one player and kills another's lord:
// both fall at the next arrival's check, and the rest play on.
TEST(GameDriver, ARuinedPlayerAndADeadLordFallAtTheNextCheckAndTheGameGoesOn)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    for (int32_t players : {3, 4}) {
        struct Seen {
            int32_t ruinedAt = -1;
            int32_t fallenAt = -1;
        };
        auto seen = std::make_shared<Seen>();
        game_driver::Options options{77, players, 40, dir.Path()};
        options.endless = true;
        options.betweenTurns = [seen, players](CGame& game, int32_t turn) {
            // With three, player 0 is this machine's person again (the goals
            // stay away): left alone, he wins at the check that drops the two.
            if (turn == 0 && players == 3)
                game.m_nLocalPlayer = 0;
            if (turn == 5) {
                // Players 1 and 2: one out of silver, one whose lord is dead.
                game.m_players[1].m_nSilver = -1;
                game.m_players[2].m_pLord->m_nLife = 0;
                seen->ruinedAt = turn;
            } else if (turn == 6) {
                EXPECT_EQ(game.m_turnOrder[1], -1) << players;
                EXPECT_EQ(game.m_turnOrder[2], -1) << players;
                EXPECT_EQ(game.m_players[1].m_bInGame, 0) << players;
                EXPECT_EQ(game.m_players[2].m_bInGame, 0) << players;
                EXPECT_EQ(game.m_nLordsInPlay, players - 2) << players;
                EXPECT_EQ(g_board.FindPiece(1), nullptr);
                EXPECT_EQ(g_board.FindPiece(2), nullptr);
                seen->fallenAt = turn;
            } else if (turn > 6) {
                EXPECT_NE(game.m_nCurrentPlayer, 1);
                EXPECT_NE(game.m_nCurrentPlayer, 2);
            }
        };
        const game_driver::Result first = game_driver::PlayFreeGame(options);
        EXPECT_EQ(seen->ruinedAt, 5);
        if (players == 3) {
            EXPECT_TRUE(first.ended);
            EXPECT_EQ(seen->fallenAt, -1);
        } else {
            EXPECT_EQ(first.rounds, 40);
            EXPECT_EQ(seen->fallenAt, 6);
        }
        const game_driver::Result second = game_driver::PlayFreeGame(options);
        EXPECT_EQ(first.digest, second.digest) << players;
    }
}

// Thirty-six rounds are twelve months: the bank pays interest at every month's
// turn (a set deposit grows by each month's rate) and the lottery draws in
// months 4, 8 and 12.
TEST(GameDriver, AYearOfInterestAndThreeDrawings)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    struct Seen {
        int32_t deposit = 0;
        int32_t rate = 0;
        int32_t payments = 0;
        int32_t issue = 0;
    };
    auto seen = std::make_shared<Seen>();
    game_driver::Options options{99, 4, 36, dir.Path()};
    options.endless = true;
    options.hideComputerBattles = true;  // the bank and the lottery only: battles unseen are quicker
    // Each turn: a changed deposit has had one month's interest at the rate seen before.
    auto look = [seen](CGame& game, int32_t turn) {
        CBankScreen& bank = game.m_bank;
        if (turn == 0) {
            bank.m_deposits[0] = 10000;
        } else if (bank.m_deposits[0] != seen->deposit) {
            EXPECT_EQ(bank.m_deposits[0], DepositWithInterest(seen->deposit, seen->rate)) << turn;
            ++seen->payments;
        }
        seen->deposit = bank.m_deposits[0];
        seen->rate = bank.m_nRate;
        seen->issue = game.m_lottery.m_nIssue;
    };
    options.betweenTurns = look;
    options.atEnd = [look](CGame& game) { look(game, -1); };
    const game_driver::Result first = game_driver::PlayFreeGame(options);
    EXPECT_EQ(first.rounds, 36);
    EXPECT_EQ(seen->payments, 12);
    EXPECT_EQ(seen->issue, 3);
    const game_driver::Result second = game_driver::PlayFreeGame(options);
    EXPECT_EQ(first.digest, second.digest);
}

// With the stage's goals, player 0's fall ends a free game early: ruined in
// the second round, he falls at his next arrival, the defeat scene waits for
// the key the driver holds, and the game stops there, the same on two runs.
TEST(GameDriver, ALostGameEndsAtTheDefeatScene)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    game_driver::Options options{77, 4, 40, dir.Path()};
    options.betweenTurns = [](CGame& game, int32_t turn) {
        if (turn == 4)
            game.m_players[0].m_nSilver = -1;
    };
    const game_driver::Result first = game_driver::PlayFreeGame(options);
    EXPECT_TRUE(first.ended);
    EXPECT_LT(first.rounds, 40);
    const game_driver::Result second = game_driver::PlayFreeGame(options);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.rounds, second.rounds);
}

// Sixty rounds between two computers, battles shown: no text of the sample
// set or of the code asks for a value it is not given (a raw "%d" on screen).
TEST(GameDriver, ASixtyRoundGameShowsNoRawConversion)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    ResetFormatMissingArguments();
    const game_driver::Result result = game_driver::PlayFreeGame({31, 2, 60, dir.Path(), {}, -1, {}, true});
    EXPECT_EQ(result.rounds, 60);
    EXPECT_EQ(FormatMissingArguments(), 0u) << "the last: " << LastFormatMissingArgument();
}
