// The main game loop and a player's turn: what a used die or card leaves for
// the next turn, a skipped move, a remote walk cut by closing the window, the
// checks of what another machine sends, and the stratagem step with the
// victim's counter question.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/random.h"
#include "content/sample_cards.h"
#include "content/sample_game_screens.h"
#include "game/turn/turn_steps.h"
#include "net/net_session.h"
#include "platform/headless/headless_audio.h"
#include "screens/town/use_card_screen.h"
#include "tests/game/turn_fixture.h"
#include "tests/support/fake_transport.h"
#include "tests/support/screen_driver.h"

using namespace turn_test;

namespace {

class TurnLoop : public TurnTest {
protected:
    void SetUp() override
    {
        TurnTest::SetUp();
        CGame& game = Game();
        game.m_pMainDlg = &m_dlg;
        for (CWarrior& warrior : g_warriors)
            warrior.m_nOwner = -1;
        for (int32_t i = 0; i < 2; ++i) {
            g_warriors[i].m_nId = g_warriors[i].m_nOwner = i;
            g_warriors[i].m_nLife = 200;
            game.m_players[i].m_pLord = &g_warriors[i];
            game.m_players[i].m_nSilver = 1000;
        }
        game.m_choicePanel.Load(&m_dlg);
        DrawBoard({std::string(16, '#')}, {{0, 0}, {0, 0}});
    }
    void TearDown() override
    {
        g_netSession.m_pPlay3A = nullptr;
        TurnTest::TearDown();
    }

    // Runs the loop until player 0's next choice phase.
    void RunUntilPlayerZeroChooses()
    {
        CGame& game = Game();
        plat::headless::EveryFrame([&game] {
            if (game.m_phase == kPhaseChoose && game.m_nCurrentPlayer == 0)
                g_quitFlag = 1;
        });
        game.RunGameLoop(&m_dlg);
    }

    // Player 1, a computer, walks his chosen slot's steps along the road.
    void ComputerChose(int32_t slot)
    {
        CGame& game = Game();
        game.m_nCurrentPlayer = 1;
        game.m_nChosenSlot = slot;
        game.m_phase = kPhaseCount;
        for (int32_t k = 0; k < kWalkPathLength; ++k)
            game.m_computerPath[k] = {k, 0};
    }
};

}  // namespace

TEST_F(TurnLoop, AUsedDieIsThrownAgainAndAUsedCardIsGone)
{
    CPlayer& player = Game().m_players[1];
    player.m_dice[0].m_nValue = 4;
    ComputerChose(0);
    const uint64_t draws = g_random.Draws();
    RunUntilPlayerZeroChooses();
    // The loop's music, the die, the arrival's music, and the new round's
    // daily move: one trend draw a stock (an empty trend table gives level 7,
    // which draws no change).
    EXPECT_EQ(g_random.Draws(), draws + 3 + kMarketStocks);
    EXPECT_GE(player.m_dice[0].m_nValue, 1);
    EXPECT_LE(player.m_dice[0].m_nValue, 12);
    EXPECT_EQ(Game().m_nChosenSlot, -1);
    EXPECT_EQ(g_board.FindPiece(1)->mapX, CellToMapPoint(4, 0).x);

    g_quitFlag = 0;
    GiveCard(player, 1, 6, 3);
    ComputerChose(3);
    RunUntilPlayerZeroChooses();
    EXPECT_EQ(player.m_goldCards[1].m_present, 0);
    EXPECT_EQ(g_board.FindPiece(1)->mapX, CellToMapPoint(3, 0).x);
}

TEST_F(TurnLoop, ASkippedMoveStillEndsTheTurnWhereThePieceStands)
{
    // Without a sound device the stage music still draws its one number.
    g_sound.Release();
    plat::headless::SetAudioDeviceMissing(true);
    g_sound.Create(nullptr);
    CGame& game = Game();
    game.m_nCurrentPlayer = 1;
    game.m_bSkipMove = 1;
    // Player 0 stands elsewhere: a lord met on the point would be fought.
    g_board.PlacePieceAt(*g_board.FindPiece(0), 5, 0);
    GiveCard(game.m_players[1], 0, 2, 5);
    const int32_t die = game.m_players[1].m_dice[0].m_nValue;
    const uint64_t draws = g_random.Draws();
    RunUntilPlayerZeroChooses();
    // The loop's and the arrival's music, and the round's daily move.
    EXPECT_EQ(g_random.Draws(), draws + 2 + kMarketStocks);
    EXPECT_EQ(game.m_nSteps, 0);
    EXPECT_EQ(game.m_bSkipMove, 0);  // cleared by the end of the turn
    EXPECT_EQ(game.m_players[1].m_dice[0].m_nValue, die);
    EXPECT_EQ(game.m_players[1].m_goldCards[0].m_present, 1);
    EXPECT_EQ(g_board.FindPiece(1)->mapX, CellToMapPoint(0, 0).x);
}

TEST_F(TurnLoop, ClosingTheWindowInARemoteWalkEndsTheLoopBeforeArrival)
{
    net_test::FakeTransport transport;  // no message ever arrives
    g_netSession.m_pPlay3A = &transport;
    CGame& game = Game();
    game.m_bNetGame = 1;
    game.m_nCurrentPlayer = 1;
    game.m_players[1].m_control = kControlRemote;
    game.m_phase = kPhaseMove;
    // No sound walk ever arrives: the loop waits, drawing frames, until the window closes.
    plat::headless::AtFrame(plat::headless::FrameCount() + 40, [] { plat::headless::Close(); });
    game.RunGameLoop(&m_dlg);
    EXPECT_EQ(g_quitFlag, 1u);
    EXPECT_EQ(game.m_phase, kPhaseMove);
    EXPECT_EQ(game.m_nCurrentPlayer, 1);
    EXPECT_EQ(g_board.FindPiece(1)->mapX, CellToMapPoint(0, 0).x);
}

TEST_F(TurnLoop, WhatAnotherMachineSendsIsCheckedBeforeUse)
{
    CPlayer& player = Game().m_players[1];
    GiveCard(player, 2, 3, 3);
    struct SlotCase {
        int32_t slot;
        bool playable;
    };
    for (auto [slot, playable] : {SlotCase{-1, false}, {0, true}, {1, true}, {2, false}, {4, true}, {6, false},
                                  {7, false}, {1 << 30, false}}) {
        EXPECT_EQ(IsPlayableSlot(player, slot), playable) << slot;
    }
    NetCell path[kWalkPathLength] = {};
    for (int32_t i = 0; i < kWalkPathLength; ++i)
        path[i] = {i, 0};
    EXPECT_FALSE(IsBoardPath(0, path));
    EXPECT_TRUE(IsBoardPath(1, path));
    EXPECT_TRUE(IsBoardPath(13, path));
    EXPECT_FALSE(IsBoardPath(14, path));
    EXPECT_FALSE(IsBoardPath(-3, path));
    path[5] = {16, 0};  // off the 16 x 1 board
    EXPECT_FALSE(IsBoardPath(8, path));
    path[5] = {5, -1};
    EXPECT_FALSE(IsBoardPath(8, path));
    EXPECT_EQ(ClampSteps(-4), 0);
    EXPECT_EQ(ClampSteps(12), 12);
    EXPECT_EQ(ClampSteps(99), 12);
}

TEST_F(TurnLoop, TheStratagemStepAndTheCounterQuestion)
{
    ASSERT_TRUE(content::WriteSampleGameScreens("."));
    ASSERT_TRUE(content::WriteSampleCardScreens("."));
    // Without the stratagem table every card is played anywhere, and shows nothing.
    std::filesystem::remove("data/item/I_CARDS.CSC");
    constexpr Tag kYes = "是00"_tag, kNo = "否00"_tag;
    constexpr int32_t kExtraTurn = 17, kTakeSilver = 14;
    struct Case {
        const char* what;
        int32_t card;
        Tag victimControl;
        int32_t counterCard;  // held by the victim; -1 none
        Tag answer;           // clicked by a local victim; 0 none. After "是00" he
                              // picks his card 28, or gives up with a right press on 29
        int32_t actorSilver, victimSilver;
    };
    const Case cases[] = {
        {"the actor himself is never asked", kExtraTurn, kControlComputer, 28, 0, 1000, 1000},
        {"another without a counter card", kTakeSilver, kControlComputer, -1, 0, 1200, 800},
        {"a computer cancels with 28", kTakeSilver, kControlComputer, 28, 0, 1000, 1000},
        {"a computer turns it away with 29", kTakeSilver, kControlComputer, 29, 0, 1000, 1000},
        {"a person answers no", kTakeSilver, kControlLocal, 28, kNo, 1200, 800},
        {"a person answers yes and plays none", kTakeSilver, kControlLocal, 29, kYes, 1200, 800},
        {"a person answers yes and cancels with 28", kTakeSilver, kControlLocal, 28, kYes, 1000, 1000},
    };
    for (const Case& c : cases) {
        CGame& game = Game();
        game.m_nCurrentPlayer = 0;
        game.m_phase = kPhaseChoose;
        game.m_bStratagemAllowed = 1;
        game.m_bCardEffects[0] = 0;
        for (int32_t i = 0; i < 2; ++i) {
            game.m_players[i].m_nSilver = 1000;
            for (CCardRecord& card : game.m_players[i].m_stratagemCards)
                card = CCardRecord{};
        }
        game.m_players[0].m_stratagemCards[0] = {.m_number = c.card, .m_present = 1};
        game.m_players[0].m_stratagemCards[1] = {.m_number = 28, .m_present = 1};
        CPlayer& victim = game.m_players[1];
        victim.m_control = c.victimControl;
        if (c.counterCard >= 0)
            victim.m_stratagemCards[3] = {.m_number = c.counterCard, .m_present = 1};

        auto yesPressed = std::make_shared<int32_t>(0);
        plat::headless::EveryFrame([yesPressed] {
            if (CMenuScreen* box = CMenuScreen::FindScreenWithWidget("是00"_tag))
                *yesPressed += box->FindWidget("是00"_tag)->state == kWidgetPressed;
        });
        screen_driver::ClickWidget(kChoiceStratagem);
        // The hand's first card once the card screen is up (the choice
        // panel's die slot has the same name).
        plat::headless::When(
            [] {
                CMenuScreen* top = CMenuScreen::FindScreenWithWidget(StratagemSlotWidget(0));
                return top && top->FindWidget("大位"_tag);
            },
            [c] {
                screen_driver::ClickWidget(StratagemSlotWidget(0));
                if (c.answer)
                    screen_driver::ClickWidget(c.answer);
                if (c.answer == kYes)
                    screen_driver::ClickWidget(StratagemSlotWidget(3), c.counterCard == 28 ? 1 : 2);
            });
        game.RunPlayerTurn();

        EXPECT_EQ(game.m_players[0].m_stratagemCards[0].m_present, 0) << c.what;
        EXPECT_EQ(game.m_bStratagemAllowed, 0) << c.what;
        EXPECT_EQ(game.m_choicePanel.m_screen.FindWidget(kChoiceStratagem)->state, kWidgetDisabled) << c.what;
        EXPECT_EQ(game.m_phase, kPhaseChoose) << c.what;
        EXPECT_EQ(game.m_players[0].m_nSilver, c.actorSilver) << c.what;
        EXPECT_EQ(victim.m_nSilver, c.victimSilver) << c.what;
        EXPECT_EQ(game.m_bCardEffects[0], c.card == kExtraTurn) << c.what;
        // The actor's own counter card stays; a counter card played is spent.
        EXPECT_EQ(game.m_players[0].m_stratagemCards[1].m_present, 1) << c.what;
        const bool counterPlayed =
            c.victimControl == kControlComputer || (c.answer == kYes && c.counterCard == 28);
        const bool asked = c.counterCard >= 0 && c.card != kExtraTurn;
        if (c.counterCard >= 0) {
            EXPECT_EQ(victim.m_stratagemCards[3].m_present, asked && counterPlayed ? 0 : 1) << c.what;
        }
        if (asked && c.victimControl == kControlComputer) {
            EXPECT_GE(*yesPressed, 1) << c.what;
        }
        plat::headless::EveryFrame([] {});
    }

    // The rest of the turn: no stratagem, but a die can still be chosen.
    Game().m_choicePanel.RefreshHandButtons();
    EXPECT_EQ(Game().m_choicePanel.m_screen.FindWidget(kChoiceStratagem)->state, kWidgetDisabled);
    screen_driver::ClickWidget(HandSlotTag(1));
    Game().RunPlayerTurn();
    EXPECT_EQ(Game().m_phase, kPhaseCount);
    EXPECT_EQ(Game().m_nChosenSlot, 1);
}

TEST_F(TurnLoop, TheEndOfATurnPassesToTheNextPlayerStillInTheGame)
{
    CGame& game = Game();
    game.m_nPlayerCount = 3;
    game.m_turnOrder[0] = -1;
    game.m_turnOrder[2] = 2;
    game.m_nYear = 190;
    game.m_nMonth = 12;
    game.m_nThird = 1;
    // 2 -> 1 passes the out player 0: a new round.
    game.m_nCurrentPlayer = 2;
    game.m_bStratagemAllowed = 0;
    game.m_bSkipMove = 1;
    game.EndTurn();
    EXPECT_EQ(game.m_nCurrentPlayer, 1);
    EXPECT_EQ(game.m_nThird, 2);
    EXPECT_EQ(game.m_bStratagemAllowed, 1);
    EXPECT_EQ(game.m_bSkipMove, 0);
    // An extra turn keeps the player and the calendar.
    game.m_bCardEffects[0] = 1;
    game.EndTurn();
    EXPECT_EQ(game.m_nCurrentPlayer, 1);
    EXPECT_EQ(game.m_bCardEffects[0], 0);
    // 1 -> 2, then a new round ends the year.
    game.EndTurn();
    game.EndTurn();
    EXPECT_EQ(game.m_nCurrentPlayer, 1);
    EXPECT_EQ(game.m_nMonth, 1);
    EXPECT_EQ(game.m_nThird, 0);
    EXPECT_EQ(game.m_nYear, 191);
    // No player left: the search stops where it stands.
    game.m_turnOrder[0] = game.m_turnOrder[1] = game.m_turnOrder[2] = -1;
    game.EndTurn();
    EXPECT_GE(game.m_nCurrentPlayer, 0);
    EXPECT_LT(game.m_nCurrentPlayer, 3);
}
