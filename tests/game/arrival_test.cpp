// The arrival on a square: the meeting battle, the elimination checks, the
// treasure, the event by the place's kind and the stage music; and the
// elimination of a player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/call_log.h"
#include "base/random.h"
#include "content/sample_start_screens.h"
#include "net/net_session.h"
#include "tests/game/board_fixture.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/support/fake_transport.h"

using namespace economy_test;

namespace {

// Puts a lord's piece on a square, calls the game's arrival code and checks what ran, who was
// eliminated and which music was set. The fixture installs a call hook that writes the name of
// each reported handler or screen into a log, so a test compares the order of calls without
// looking inside them. The later tests call the elimination directly and time it on the headless
// clock, which the frames and waits of the game move forward. Board, warriors, settings and
// network state are globals shared with the game, so tests set the values they depend on and put
// back some of them at the end.
constexpr Tag kPigRace = "賽豬"_tag;
constexpr CellPos kPigs{12, 0}, kSpecialRoad{14, 0};

class Arrival : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        WriteSampleScreens();
        ASSERT_TRUE(content::WriteSampleStartScreens(m_dir.Path()));
        AddPlace(kPlaceSpecialField, kPigRace, kPigs, kCityA, 0, 0);
        AddPlace(kPlaceSpecialRoad, kPlaceSpecialRoad, kSpecialRoad, kSpecialRoad, 0, 0);
        for (int32_t i = 0; i < 2; ++i) {
            // Life 200 and silver 1000 keep both lords clear of elimination, which comes at life 0
            // or silver below 0. A test makes a lord fall by lowering just one of the two.
            g_warriors[i].m_nLife = 200;
            game->m_players[i].m_nSilver = 1000;
        }
        game->m_nLordsInPlay = 2;
        StandOn(0, kNowhere);
        // The second lord waits on a far cell, so no meeting battle starts unless a test puts both
        // pieces on one cell.
        StandOn(1, {23, 23});
        g_callHook = [this](const char* name) {
            m_log.push_back(name);
            // The controller is sampled while the handler is running, because OnArrive has put the
            // old value back by the time it returns. Each further OnUnownedPlace call overwrites
            // the sample.
            if (std::string(name) == "OnUnownedPlace")
                m_controllerInHandler = g_inputController;
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the fixture goes away; a later
        // call through it would reach a dead object.
        g_callHook = nullptr;
        GameScreens::TearDown();
    }

    // Stands player `index`'s piece on a cell, with an animation (so it can die).
    void StandOn(int32_t index, CellPos cell)
    {
        // The old piece goes first, so that a test can move a lord several times and the board
        // still holds one piece under his index.
        g_board.RemovePiece(index);
        game->m_pPieces[index] = g_board.AddPiece(index, cell.x, cell.y, &m_animation);
    }

    std::vector<std::string> m_log;
    Tag m_controllerInHandler = 0;
    Animation m_animation = board_test::LordAnimation();
};

bool IsStageTrack(const std::string& path)
{
    // The prefix takes indexes 0 to 8, the track digit is at 9 and four characters of ending make
    // 14. The length is tested first, which keeps path[9] in range. A digit of 3 passes and 6
    // fails; the ending itself is not compared.
    return path.size() == 14 && path.starts_with("music\\Mu2") && path[9] >= '0' && path[9] <= '5';
}

}  // namespace

TEST_F(Arrival, RunsTheEventOfThePlaceKindThenTheChecksAndTheMusic)
{
    using Log = std::vector<std::string>;
    const struct {
        const char* what;
        CellPos cell;
        Log expected;
    } cases[] = {
        {"no place", kNowhere, {}},
        {"an unowned shop", kS2, {"OnShopPlace", "OnUnownedPlace"}},
        {"another lord's venue", kVenue, {"OnOthersPlace"}},
        {"the pig race", kPigs, {"OnUnownedPlace"}},
        {"own city", kCityA, {"CCityScreen::Init", "CCityScreen::Run"}},
        {"another lord's city (the toll decision)", kCityB, {}},
        {"a field road (a computer passes a bank by)", kRoad, {}},
        {"a special road",
         kSpecialRoad,
         {"CSpecialRoadScreen::Load", "CSpecialRoadScreen::Run", "CSpecialRoadScreen::Unload", "CTalkScreen::Show"}},
    };
    // Row order matters for the check after the loop: the shop row also logs OnUnownedPlace, but
    // the pig race is the last row to do so, and its controller sample is the one that remains.
    for (const auto& c : cases) {
        m_log.clear();
        // Emptied for each row, so a stage track found afterwards must have been set by this
        // arrival and not by the one before.
        g_currentMusic.clear();
        // Starting from the computer controller gives the two later checks their meaning: local
        // inside the handler and computer again afterwards prove a switch and a restore.
        g_inputController = kControlComputer;
        StandOn(0, c.cell);
        const uint64_t draws = g_random.Draws();
        game->OnArrive();
        EXPECT_EQ(m_log, c.expected) << c.what;
        EXPECT_GE(g_random.Draws(), draws + 1) << c.what;  // the music's draw, and the visit's own
        EXPECT_TRUE(IsStageTrack(g_currentMusic)) << c.what << " " << g_currentMusic;
        EXPECT_EQ(g_inputController, kControlComputer) << c.what;
    }
    // The pig race and the gambling house take the mouse while they run.
    EXPECT_EQ(m_controllerInHandler, kControlLocal);
}

TEST_F(Arrival, TwoLordsOnOnePointFightBeforeTheEventAndAFallenMoverGetsNone)
{
    StandOn(0, kS2);
    StandOn(1, kS2);
    game->OnArrive();
    EXPECT_EQ(m_log, (std::vector<std::string>{"OnShopPlace", "OnUnownedPlace"}));

    // A mover who falls in the check after the battle gets no event, but the music.
    m_log.clear();
    g_currentMusic.clear();
    // The pieces still share the square, and -1 is the first amount below zero. The empty log
    // shows that the check before the event removed the mover.
    game->m_players[0].m_nSilver = -1;
    game->OnArrive();
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(game->m_turnOrder[0], -1);
    EXPECT_TRUE(IsStageTrack(g_currentMusic));
}

TEST_F(Arrival, SilverBelowZeroAfterTheEventEliminatesAtOnce)
{
    // The event (an unowned shop here) ruins the mover and kills the other
    // lord: both fall in the checks that follow it.
    g_callHook = [this](const char* name) {
        m_log.push_back(name);
        // Both lords are healthy when the arrival starts, so the checks before the event pass and
        // only those after it can remove them. The hook fires for both logged calls, and setting
        // the same values twice changes nothing.
        game->m_players[0].m_nSilver = -5;
        g_warriors[1].m_nLife = 0;
    };
    StandOn(0, kS2);
    game->OnArrive();
    EXPECT_EQ(m_log, (std::vector<std::string>{"OnShopPlace", "OnUnownedPlace"}));
    EXPECT_EQ(game->m_turnOrder[0], -1);
    EXPECT_EQ(game->m_turnOrder[1], -1);
    EXPECT_EQ(game->m_nLordsInPlay, 0);
}

// --- elimination -------------------------------------------------------------------------

TEST_F(Arrival, EliminationFreesThePlacesAndWarriorsAndClosesTheTurnSlot)
{
    // The test framework has already run SetUp once and will run TearDown once more after the
    // body, so both have to stand two calls in a row.
    for (int32_t releaseFlag : {0, 1}) {
        SetUp();
        At(kCityA).keeper = 30;
        At(kCityA).officer1 = 31;
        g_warriors[30].m_nOwner = g_warriors[31].m_nOwner = g_warriors[8].m_nOwner = 0;
        // Starts at 1, so the pass with release flag 0 proves that the elimination clears it.
        g_warriors[0].m_bAvailable = 1;
        game->m_players[0].m_nReleaseFlag = releaseFlag;
        game->EliminatePlayer(0);

        for (const Place& place : g_places) {
            // An owner code is the player's index plus one: 1 is player 0, 2 is player 1, and 0
            // marks a place without an owner.
            EXPECT_NE(place.ownerCode, 1);
            if (place.x == kCityA.x && place.y == kCityA.y) {
                // Each of the three posts reads -1 when vacant, which adds up to -3.
                EXPECT_EQ(place.keeper + place.officer1 + place.officer2, -3);
            }
        }
        EXPECT_EQ(g_board.GetCell(kCityA.x, kCityA.y)->ownerCode, 0);
        EXPECT_EQ(At(kVenue).ownerCode, 2);  // the other lord's place stays his
        for (int32_t id : {8, 20, 30, 31})
            EXPECT_EQ(g_warriors[id].m_nOwner, -1) << id;
        // The lord's own warrior record keeps its owner, unlike those of his men, and its
        // availability ends equal to the release flag.
        EXPECT_EQ(g_warriors[0].m_nOwner, 0);
        EXPECT_EQ(g_warriors[0].m_bAvailable, releaseFlag);
        EXPECT_EQ(game->m_turnOrder[0], -1);
        EXPECT_EQ(game->m_nLordsInPlay, 1);
        EXPECT_EQ(game->m_players[0].m_bInGame, 0);
        EXPECT_EQ(game->m_nEliminatedPlayer, 0);
        EXPECT_EQ(g_board.FindPiece(0), nullptr);
        EXPECT_NE(g_board.FindPiece(1), nullptr);

        // A second call does nothing.
        const uint32_t clock = plat::headless::Clock();
        // 7 is a marker that a repeated elimination would overwrite with 0. The clock limit below
        // also shows that neither the five-second death nor the notice ran again.
        game->m_nEliminatedPlayer = 7;
        game->EliminatePlayer(0);
        EXPECT_EQ(game->m_nLordsInPlay, 1);
        EXPECT_EQ(game->m_nEliminatedPlayer, 7);
        EXPECT_LT(plat::headless::Clock() - clock, 100u);
        TearDown();
    }
}

TEST_F(Arrival, TheDeathLastsFiveSecondsAndTheNoticeWaitsByTheMessageSpeed)
{
    const struct {
        int32_t speed;
        bool keyDown;
        uint32_t keyAfter;  // ms after the start; 0 none
        uint32_t low, high;
    } cases[] = {
        {0, false, 0, 11000, 11200},   // 5 s, then 6 s
        {2, false, 0, 7000, 7200},     // 5 s, then 2 s
        {3, false, 9000, 9000, 9200},  // 5 s, then until the key
        {1, true, 0, 5000, 5200},      // a key already down: one frame
        {3, true, 0, 5000, 5200},
    };
    for (const auto& c : cases) {
        SetUp();
        g_settings.messageSpeed = c.speed;
        plat::headless::SetKeyDown(' ', c.keyDown);
        if (c.keyAfter)
            plat::headless::After(c.keyAfter, [] { plat::headless::SetKeyDown(' ', true); });
        // Piece 0 stays on the board, dying, for the whole animation.
        uint32_t deathEnd = 0;
        const uint32_t start = plat::headless::Clock();
        // Keeps the time of the last frame in which piece 0 was seen dying. If no such frame
        // comes, deathEnd stays 0 and the range checks on the difference fail.
        plat::headless::EveryFrame([&deathEnd] {
            const BoardPiece* piece = g_board.FindPiece(0);
            if (piece && piece->anim.GetAction() == "DEAD"_tag)
                deathEnd = plat::headless::Clock();
        });
        game->EliminatePlayer(0);
        const uint32_t total = plat::headless::Clock() - start;
        EXPECT_GE(deathEnd - start, 5000u - 60u) << c.speed;
        EXPECT_LE(deathEnd - start, 5100u) << c.speed;
        EXPECT_GE(total, c.low) << c.speed << " " << c.keyDown;
        EXPECT_LE(total, c.high) << c.speed << " " << c.keyDown;
        // The callback refers to the local deathEnd, so it is replaced before that variable goes
        // out of scope.
        plat::headless::EveryFrame([] {});
        TearDown();
    }
}

TEST_F(Arrival, TwoPlayersFallingInOneCheckEachLoseTheirOwnPiece)
{
    // The third lord is built by hand: the player count, the lords in play, his warrior, his turn
    // slot and his piece have to agree before the check runs.
    game->m_nPlayerCount = 3;
    game->m_nLordsInPlay = 3;
    g_warriors[2].m_nOwner = 2;
    g_warriors[2].m_nLife = 200;
    game->m_players[2].m_pLord = &g_warriors[2];
    game->m_turnOrder[2] = 2;
    StandOn(2, {22, 22});
    game->m_players[1].m_nSilver = -1;
    g_warriors[2].m_nLife = 0;
    std::vector<int32_t> dying;
    plat::headless::EveryFrame([&dying] {
        for (int32_t id = 0; id < 3; ++id) {
            const BoardPiece* piece = g_board.FindPiece(id);
            // An id is added only when it differs from the last one. The result {1, 2} therefore
            // means that player 1's death was over before player 2's began; overlapping deaths
            // would give a longer list.
            if (piece && piece->anim.GetAction() == "DEAD"_tag && (dying.empty() || dying.back() != id))
                dying.push_back(id);
        }
    });
    game->CheckEliminations(false);
    EXPECT_EQ(dying, (std::vector<int32_t>{1, 2}));
    EXPECT_NE(g_board.FindPiece(0), nullptr);
    EXPECT_EQ(g_board.FindPiece(1), nullptr);
    EXPECT_EQ(g_board.FindPiece(2), nullptr);
    // The game's own piece slots are checked besides the board, since both refer to the piece.
    EXPECT_EQ(static_cast<BoardPiece*>(game->m_pPieces[1]), nullptr);
    EXPECT_EQ(static_cast<BoardPiece*>(game->m_pPieces[2]), nullptr);
    EXPECT_NE(static_cast<BoardPiece*>(game->m_pPieces[0]), nullptr);
    EXPECT_EQ(game->m_nLordsInPlay, 1);
}

TEST_F(Arrival, AFallenPersonLeavesTheSessionListByHisOwnEntry)
{
    net_test::FakeTransport transport;
    g_netSession.m_pPlay3A = &transport;
    g_netSync.m_players = {{"a", 0, 11, 0, ""}, {"b", 1, 22, 1, ""}};
    game->m_players[1].m_control = kControlRemote;
    // Net id 22 ties player 1 to the second entry, so the entry left over must be the one with id
    // 11.
    game->m_players[1].m_nNetId = 22;
    game->EliminatePlayer(1);
    ASSERT_EQ(g_netSync.m_players.size(), 1u);
    EXPECT_EQ(g_netSync.m_players[0].playerId, 11u);
    // The transport is a local object and the session is global, so the pointer is taken back
    // before the transport is destroyed.
    g_netSession.m_pPlay3A = nullptr;
    g_netSync.m_players.clear();
}

TEST_F(Arrival, AWindowClosedDuringTheDeathIsSeenAtTheNoticesWait)
{
    // The death takes no message, but its frames keep the window served: the
    // close waits in the queue and ends the notice's wait at once.
    g_settings.messageSpeed = 0;
    // The close comes one second into the death. At speed 0 the whole call would last about 11
    // seconds, so a total between 5 and 5.5 seconds shows a full death and a notice cut short.
    plat::headless::After(1000, [] { plat::headless::Close(); });
    const uint32_t start = plat::headless::Clock();
    game->EliminatePlayer(1);
    EXPECT_EQ(g_quitFlag, 1u);
    EXPECT_GE(plat::headless::Clock() - start, 5000u);
    EXPECT_LT(plat::headless::Clock() - start, 5500u);
    EXPECT_EQ(g_board.FindPiece(1), nullptr);
    // The quit flag is global and would otherwise still be set for the next test.
    g_quitFlag = 0;
}
