// The hidden chat commands and the received network effects of the board
// input step, on a small two-player game.
#include <gtest/gtest.h>

#include <functional>

#include "base/random.h"
#include "tests/game/board_view_fixture.h"

using namespace board_view_test;

namespace {

// Feeds typed lines to HandleChatLine, and chat lines or a received tag to HandleBoardInput, then
// looks at the players, warriors, places and pieces they touched. The two long tests are tables: a
// loop puts the shared game and global tables back to known values, runs one case and calls that
// case's own check. The reset has to come first, because a case leaves its effect behind for the
// next one. HandleChatLine returns whether the line was taken as a command, which is separate from
// whether it changed anything.
class ChatCommands : public BoardViewTest {};

// A command can be taken and still do nothing, as "pural 9 100" is, so the return value in taken
// and the state seen by check are tested apart.
struct ChatCase {
    const char* name;
    std::string line;
    int32_t taken;
    std::function<void(CGame&)> check;
};

TEST_F(ChatCommands, EachLineTakesItsEffectWithEveryNumberBounded)
{
    // The checks built by these helpers run after the helper has returned, so the inner lambdas
    // copy their arguments with [=]; references would dangle.
    auto silver = [](int32_t p, int32_t amount) { return [=](CGame& g) { EXPECT_EQ(g.m_players[p].m_nSilver, amount); }; };
    auto base = [](int32_t value) {
        return [=](CGame&) {
            EXPECT_EQ(g_warriors[0].m_base[0], value);
            EXPECT_EQ(g_warriors[0].m_base[8], value);
            EXPECT_EQ(g_warriors[1].m_base[0], 7);  // another lord's warrior
        };
    };
    // Turns the piece's map point back into a cell before comparing. A failed ASSERT_NE leaves
    // this lambda alone, so a null piece is not read and the loop still goes on to the next case.
    auto at = [](int32_t x, int32_t y, int32_t facing) {
        return [=](CGame&) {
            const BoardPiece* piece = g_board.FindPiece(0);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(MapPointToCell(piece->mapX, piece->mapY), (CellPos{x, y}));
            EXPECT_EQ(g_board.GetPieceDirection(0), facing);
        };
    };
    // 500 silver, attributes of 7 and cell (1,1) with facing 0 are what the loop below sets, so a
    // case expecting them expects no change. 157430 is accepted and 157431 refused. 4294967396 is
    // 2 to the 32nd plus 100, so a number cut to 32 bits would show up as 100 silver.
    const std::vector<ChatCase> cases = {
        {"data view flips, then the 9-byte rule takes it", "plok vane", 1,
         [](CGame& g) { EXPECT_EQ(g.m_bDataView, 1); }},
        {"silver at the limit", "pural 1 157431", 1, silver(1, 500)},
        {"silver below the limit", "pural 1 157430", 1, silver(1, 157430)},
        {"silver of an unseated player", "pural 9 100", 1, silver(1, 500)},
        {"silver beyond 32 bits", "pural 1 4294967396", 1, silver(1, 500)},
        {"silver without an amount", "pural 1", 1, silver(1, 500)},
        {"silver in hexadecimal", "pural 1 0x10", 1, silver(1, 16)},
        {"attributes 130", std::string("叮噹叮咚叭啦130"_b5.view()), 1, base(7)},
        {"attributes 129", std::string("叮噹叮咚叭啦129"_b5.view()), 1, base(129)},
        {"attributes 51", std::string("叮噹叮咚叭啦 51"_b5.view()), 1, base(51)},
        {"attributes without a number", std::string("叮噹叮咚叭啦"_b5.view()), 1, base(7)},
        {"teleport", "05,07 2", 1, at(5, 7, 2)},
        {"teleport onto an unwalkable cell", "05,06 2", 1, at(1, 1, 0)},
        {"teleport with a facing beyond 3", "05,07 7", 1, at(1, 1, 0)},
        {"teleport off the board", "99,99 1", 1, at(1, 1, 0)},
        {"teleport of an unseated player", "05,07 1 3", 1, at(1, 1, 0)},
        {"teleport of player 1",  "05,07 3 1", 1,
         [](CGame&) { EXPECT_EQ(MapPointToCell(g_board.FindPiece(1)->mapX, g_board.FindPiece(1)->mapY), (CellPos{5, 7})); }},
        {"seven letters", "abcdefg", 1, at(1, 1, 0)},
        {"dice and steps", "lomlom 4", 1,
         [](CGame& g) {
             // Both dice of player 1 and the steps of his gold card 4 take the number, while
             // player 0 keeps the 3 of the reset.
             EXPECT_EQ(g.m_players[1].m_dice[0].m_nValue, 4);
             EXPECT_EQ(g.m_players[1].m_dice[1].m_nValue, 4);
             EXPECT_EQ(g.m_players[1].m_goldCards[4].m_steps, 4);
             EXPECT_EQ(g.m_players[0].m_dice[0].m_nValue, 3);
         }},
        {"dice 0 is no command", "lomlom 0", 0, [](CGame& g) { EXPECT_EQ(g.m_players[1].m_dice[0].m_nValue, 3); }},
        {"steps of this turn", "/ruda kelmo 8", 1,
         [](CGame& g) {
             // The reset left 0 steps and kPhaseChoose, so the command must both set the steps and
             // move the turn on to the walk.
             EXPECT_EQ(g.m_nSteps, 8);
             EXPECT_EQ(g.m_phase, kPhaseMove);
         }},
        {"eliminate player 1", "ma fex 1", 1, [](CGame& g) { EXPECT_EQ(g.m_players[1].m_bInGame, 0); }},
        {"eliminate an unseated player", "ma fex 3", 1, [](CGame& g) { EXPECT_EQ(g.m_players[1].m_bInGame, 1); }},
        {"stratagem 18 for the others", std::string("晚霞"_b5.view()), 1,
         [](CGame& g) {
             EXPECT_EQ(g.m_players[1].m_stratagemCards[11].m_number, 18);
             EXPECT_EQ(g.m_players[1].m_stratagemCards[11].m_present, 1);
             EXPECT_EQ(g.m_players[0].m_stratagemCards[0].m_present, 0);
         }},
        {"counter cards for the others", std::string("拾穗"_b5.view()), 1,
         [](CGame& g) { EXPECT_EQ(g.m_players[1].m_stratagemCards[0].m_number, 29); }},
        {"formations", std::string("春風細雨落滿山谷間"_b5.view()), 1, [](CGame&) { EXPECT_EQ(g_warriors[150].m_formations[6], 1); }},
        {"anything else", "hello", 0, [](CGame& g) { EXPECT_EQ(g.m_bDataView, 0); }},
    };
    // All cases share one game, so whatever a check reads is restored here first; otherwise a
    // refused command could pass or fail on the result of an earlier one.
    for (const ChatCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGame& game = Game();
        game.m_bDataView = 0;
        game.m_nSteps = 0;
        game.m_phase = kPhaseChoose;
        for (int32_t i = 0; i < 2; ++i) {
            game.m_players[i].m_nSilver = 500;
            game.m_players[i].m_bInGame = 1;
            game.m_players[i].m_dice[0].m_nValue = 3;
            game.m_players[i].m_dice[1].m_nValue = 3;
            for (CCardRecord& card : game.m_players[i].m_stratagemCards)
                card = CCardRecord();
            // A case may have eliminated a player: seat him again with his piece.
            game.m_turnOrder[i] = i;
            // Warrior i belongs to player i again, which the attribute check needs to count
            // warrior 1 as another lord's.
            g_warriors[i].m_nOwner = i;
            if (!g_board.FindPiece(i))
                game.m_pPieces[i] = g_board.AddPiece(i, 1 + i, 1 + i, &m_pieceAnimation);
            // A piece that is still there may stand where a teleport left it, such as (5,7). It
            // goes back to (1,1) or (2,2), and to frame set 0 for the facing that the refused
            // teleports expect.
            g_board.PlacePieceAt(*g_board.FindPiece(i), 1 + i, 1 + i);
            g_board.SetPieceFrameSet(*g_board.FindPiece(i), 0);
        }
        for (CWarrior& warrior : g_warriors)
            std::fill(std::begin(warrior.m_base), std::end(warrior.m_base), 7);
        g_warriors[20].m_nOwner = 0;
        EXPECT_EQ(game.HandleChatLine(c.line), c.taken);
        c.check(game);
    }
    EXPECT_EQ(g_warriors[20].m_base[3], 7);
}

// With a transport set in the session, lines that work in a local game return 0 and leave the data
// view and player 1 as they were.
TEST_F(ChatCommands, NothingIsACommandInANetworkGame)
{
    g_netSession.m_pPlay3A = &m_transport;
    for (const std::string line : {"plok vane", "pural 1 100", "05,07 2", "ma fex 1"})
        EXPECT_EQ(Game().HandleChatLine(line), 0) << line;
    EXPECT_EQ(Game().m_bDataView, 0);
    EXPECT_EQ(Game().m_players[1].m_bInGame, 1);
}

// With player 1 to move, both lines are still taken but have no effect: his piece keeps column 2
// instead of going to 5, and the steps stay 0.
TEST_F(ChatCommands, TheTeleportAndTheTurnStepsActOnlyInThisMachinesTurn)
{
    Game().m_nCurrentPlayer = 1;
    EXPECT_EQ(Game().HandleChatLine("05,07 2"), 1);
    EXPECT_EQ(g_board.FindPiece(1)->mapX, CellToMapPoint(2, 2).x);
    EXPECT_EQ(Game().HandleChatLine("/ruda kelmo 3"), 1);
    EXPECT_EQ(Game().m_nSteps, 0);
}

// Goes through HandleBoardInput, which works on the list of chat lines. A taken line such as
// "pural 1 42" is removed from it, "hello" stays because it is no command, and the balloon line
// stays although it acted.
TEST_F(ChatCommands, TheBalloonReopensTheStratagemButtonAndStaysShown)
{
    // The panel is loaded first so that the stratagem button exists, then disabled so that a
    // return to normal can only come from the command.
    Game().m_choicePanel.Load(&m_dlg);
    Game().m_choicePanel.m_screen.SetWidgetState(kChoiceStratagem, kWidgetDisabled);
    g_chat.m_lines = {std::string("熱氣球"_b5.view()), "pural 1 42", "hello"};
    Game().HandleBoardInput(g_surface.Info());
    EXPECT_EQ(Game().m_choicePanel.m_screen.FindWidget(kChoiceStratagem)->state, kWidgetNormal);
    EXPECT_EQ(Game().m_players[1].m_nSilver, 42);
    EXPECT_EQ(g_chat.m_lines, (std::vector<std::string>{std::string("熱氣球"_b5.view()), "hello"}));
}

// The values are random, so the test fixes the exact number of draws and the range of the results.
// A changed count would shift each later draw from the same generator.
TEST_F(ChatCommands, RandomCommandsDrawFromTheGamesGenerator)
{
    const struct {
        std::string line;
        uint64_t draws;
    } cases[] = {{std::string("銅羊"_b5.view()), 200}, {std::string("木驢"_b5.view()), 200}, {std::string("藍扇飛去"_b5.view()), 2 * 5 * 2},
                 {std::string("黃燈亮起"_b5.view()), 2 * 12}};
    for (const auto& c : cases) {
        g_random.ResetDrawCount();
        EXPECT_EQ(Game().HandleChatLine(c.line), 1);
        EXPECT_EQ(g_random.Draws(), c.draws) << c.line;
    }
    // The range is half open, 50 to 149, and is checked on the whole warrior table.
    for (const CWarrior& warrior : g_warriors) {
        EXPECT_GE(warrior.m_nLife, 50);
        EXPECT_LT(warrior.m_nLife, 150);
    }
    const CCardRecord& card = Game().m_players[1].m_goldCards[2];
    EXPECT_EQ(card.m_present, 1);
    EXPECT_GE(card.m_steps, 1);
    EXPECT_LE(card.m_steps, 6);
}

// --- received effects ---------------------------------------------------------------------------

class ReceivedEffects : public BoardViewTest {};

// Puts a tag and its values into g_netSync as if just received, then runs one input step. The tag
// must be 0 afterwards even when its value was refused, or the next step would meet it again.
TEST_F(ReceivedEffects, EachTagAppliesOnceAndIsCleared)
{
    struct Case {
        Tag tag;
        int32_t value1, value2;
        std::function<void(CGame&)> check;
    };
    // Owner codes are the player number plus one, so player 1 gives 2 and 0 means no owner.
    // Players 2 and 4 are not seated and -1 is no player, so those cases expect the values of the
    // reset. For player 1, 500 plus 250 silver gives 750.
    const std::vector<Case> cases = {
        {"離開"_tag, 0, 0, [](CGame& g) { EXPECT_EQ(g.m_players[1].m_control, kControlComputer); EXPECT_EQ(g.m_players[0].m_control, kControlLocal); }},
        {"死亡"_tag, 1, 0, [](CGame& g) { EXPECT_EQ(g.m_players[1].m_bInGame, 0); }},
        {"死亡"_tag, 2, 0, [](CGame& g) { EXPECT_EQ(g.m_players[1].m_bInGame, 1); }},
        {"全獲"_tag, 1, 0, [](CGame&) { EXPECT_EQ(g_places[1].ownerCode, 2); EXPECT_EQ(g_places[0].ownerCode, 0); }},
        {"全獲"_tag, -1, 0, [](CGame&) { EXPECT_EQ(g_places[1].ownerCode, 0); }},
        {"房屋"_tag, 0, 0, [](CGame&) { EXPECT_EQ(g_places[1].subKind, "酒店"_tag); EXPECT_EQ(g_places[1].keeper, 10); }},
        {"全升"_tag, 0, 0, [](CGame&) { EXPECT_EQ(g_places[1].level, 5); EXPECT_EQ(g_places[2].level, 5); }},
        {"升級"_tag, 0, 0, [](CGame&) { EXPECT_EQ(g_places[1].level, 5); }},
        {"加錢"_tag, 1, 250, [](CGame& g) { EXPECT_EQ(g.m_players[1].m_nSilver, 750); }},
        {"加錢"_tag, 4, 250, [](CGame& g) { EXPECT_EQ(g.m_players[1].m_nSilver, 500); EXPECT_EQ(g.m_players[0].m_nSilver, 500); }},
    };
    plat::headless::SetCursor(400, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(TagToString(c.tag) + " " + std::to_string(c.value1));
        CGame& game = Game();
        for (int32_t i = 0; i < 2; ++i) {
            game.m_players[i].m_nSilver = 500;
            game.m_players[i].m_bInGame = 1;
            // The net ids become 70 and 71. The sender set below is 71, which is how the leaving
            // case, whose values are both 0, finds player 1.
            game.m_players[i].m_nNetId = 70 + uint32_t(i);
        }
        game.m_players[0].m_control = kControlLocal;
        game.m_players[1].m_control = kControlRemote;
        // The places are rebuilt for each case since earlier ones change owner, kind and level.
        // Place 1 at level 4 can still rise to 5; place 2 already has 5 and must not pass it.
        g_board.m_places = {board_test::MakePlace(kPlaceCity, kPlaceCity, 8, 8),
                            board_test::MakePlace(kPlaceShop, kSubKindEmptyLot, 1, 1),
                            board_test::MakePlace(kPlaceShop, "酒店"_tag, 3, 3)};
        g_board.m_places[1].level = 4;
        g_board.m_places[2].level = 5;
        g_netSync.m_lastTag = c.tag;
        g_netSync.m_nValue = c.value1;
        g_netSync.m_nValue2 = c.value2;
        g_netSync.m_dpidSender = 71;
        game.HandleBoardInput(g_surface.Info());
        c.check(game);
        EXPECT_EQ(g_netSync.m_lastTag, 0u);
    }
}

// A tag the input step does not handle must survive it, because clearing it would lose the message
// for the code that waits for it.
TEST_F(ReceivedEffects, AnotherTagStaysForItsReader)
{
    g_netSync.m_lastTag = "行為"_tag;
    Game().HandleBoardInput(g_surface.Info());
    EXPECT_EQ(g_netSync.m_lastTag, "行為"_tag);
}

}  // namespace
