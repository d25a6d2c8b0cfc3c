/*
 * Checks the small lookups of CGame and the board: players by index, by lord and by control, the
 * square under a piece, and the place that covers a square. No game is started; the tests set the
 * fields and globals directly and ask again after each change. Much of it concerns what a lookup
 * answers when there is nothing to find: a null pointer, index 0, the player count or square (0,
 * 0), depending on the method.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/game.h"
#include "net/net_session.h"

namespace {

// A game of `count` players whose lords are warriors 3, 5, ...
class GameAccessors : public testing::Test {
protected:
    // Lords get ids 3, 5, 7 and so on, so a lord's id never equals his player's index and the two
    // cannot be confused unnoticed.
    void Start(int32_t count)
    {
        m_game->m_nPlayerCount = count;
        for (int32_t i = 0; i < count; ++i) {
            g_warriors[3 + 2 * i].m_nId = 3 + 2 * i;
            m_game->m_players[i].m_pLord = &g_warriors[3 + 2 * i];
        }
    }

    std::unique_ptr<CGame> m_game = std::make_unique<CGame>();
};

// A stand-in address for an open network session; the game only tests it.
struct FakeSession {
    FakeSession() { g_netSession.m_pPlay3A = reinterpret_cast<NetTransport*>(&m_handle); }
    // Clears the global on leaving the scope, so later tests run without a session again.
    ~FakeSession() { g_netSession.m_pPlay3A = nullptr; }
    int m_handle = 0;
};

}  // namespace

TEST_F(GameAccessors, ANewGameObjectHasNoGame)
{
    EXPECT_EQ(m_game->m_phase, kPhaseNone);
    EXPECT_EQ(m_game->GetPlayer(0), nullptr);
    EXPECT_EQ(m_game->GetCurrentPlayer(), nullptr);
    EXPECT_EQ(m_game->m_nChosenSlot, -1);
    EXPECT_TRUE(m_game->m_treasures.empty());
}

TEST_F(GameAccessors, PlayersByIndex)
{
    Start(2);
    EXPECT_EQ(m_game->GetPlayer(1), &m_game->m_players[1]);
    // The limit is the player count, not the array: slots 2 and 3 exist but hold nobody in a game
    // of two.
    for (int32_t index : {-1, 2, 3, 4})
        EXPECT_EQ(m_game->GetPlayer(index), nullptr) << index;

    CPlayer stranger;
    EXPECT_EQ(m_game->GetPlayerIndex(&m_game->m_players[1]), 1);
    // An unknown player gives 0, the same answer as for player 0, so the result alone does not
    // show that a player was found.
    EXPECT_EQ(m_game->GetPlayerIndex(&stranger), 0);
    EXPECT_EQ(m_game->GetPlayerIndex(&m_game->m_players[3]), 0);  // not in this game

    m_game->m_nCurrentPlayer = 1;
    EXPECT_EQ(m_game->GetCurrentPlayer(), &m_game->m_players[1]);
    m_game->m_nCurrentPlayer = 2;
    EXPECT_EQ(m_game->GetCurrentPlayer(), nullptr);

    m_game->m_nLocalPlayer = 1;
    EXPECT_EQ(m_game->GetLocalPlayer(), &m_game->m_players[1]);
    EXPECT_EQ(m_game->GetLocalPlayerIndex(), 1);
    // Out of range, the two lookups differ: the pointer is null, but the index falls back to 0.
    m_game->m_nLocalPlayer = 3;
    EXPECT_EQ(m_game->GetLocalPlayer(), nullptr);
    EXPECT_EQ(m_game->GetLocalPlayerIndex(), 0);
}

TEST_F(GameAccessors, PlayerByLord)
{
    Start(2);
    CPlayer* player = nullptr;
    EXPECT_EQ(m_game->FindPlayerByLord(5, &player), 1);
    EXPECT_EQ(player, &m_game->m_players[1]);
    // Not found is reported as the player count, here 2, and the pointer from the previous call is
    // overwritten with null.
    EXPECT_EQ(m_game->FindPlayerByLord(0, &player), 2);
    EXPECT_EQ(player, nullptr);
    // A player without a lord matches no lord id.
    m_game->m_players[0].m_pLord = nullptr;
    EXPECT_EQ(m_game->FindPlayerByLord(0, &player), 2);
    // Lord 3 belonged to player 0 until his lord was taken away above. The output pointer may be
    // null.
    EXPECT_EQ(m_game->FindPlayerByLord(3, nullptr), 2);
}

TEST_F(GameAccessors, PositionUnderTheCurrentPiece)
{
    Start(2);
    BoardPiece* piece = g_board.AddPiece(1, 0, 0, nullptr);
    // With squares of 68 pixels, 3 * 68 + 67 = 271 is the last pixel of column 3 and 5 * 68 = 340
    // the first of row 5, so both edges of a square are tested.
    piece->mapX = 3 * 68 + 67;
    piece->mapY = 5 * 68;
    m_game->m_pPieces[1] = piece;
    m_game->m_nCurrentPlayer = 1;
    EXPECT_EQ(m_game->GetCurrentPlayerPos(), (CellPos{3, 5}));
    m_game->m_pPieces[1] = nullptr;  // removed at elimination
    EXPECT_EQ(m_game->GetCurrentPlayerPos(), (CellPos{0, 0}));
    m_game->m_pPieces[1] = piece;
    m_game->m_nCurrentPlayer = -1;
    EXPECT_EQ(m_game->GetCurrentPlayerPos(), (CellPos{0, 0}));
}

TEST_F(GameAccessors, ControlKindOfTheCurrentPlayer)
{
    Start(3);
    m_game->m_players[0].m_control = kControlLocal;
    m_game->m_players[1].m_control = kControlRemote;
    m_game->m_players[2].m_control = kControlComputer;
    // Alone on this machine everyone is walked as a computer player.
    for (int32_t i = 0; i < 3; ++i) {
        m_game->m_nCurrentPlayer = i;
        EXPECT_EQ(m_game->GetCurrentPlayerKind(), 0) << i;
    }
    // Created only now, because the loop above needs to run without a session. With one, a local
    // player gives 1, a remote one -1 and a computer 0.
    FakeSession session;
    const int32_t expected[] = {1, -1, 0};
    for (int32_t i = 0; i < 3; ++i) {
        m_game->m_nCurrentPlayer = i;
        EXPECT_EQ(m_game->GetCurrentPlayerKind(), expected[i]) << i;
    }
    m_game->m_nCurrentPlayer = 3;
    EXPECT_EQ(m_game->GetCurrentPlayerKind(), 0);
}

TEST(Board, PlaceUnderAPlayerAndFindPlace)
{
    Place shop{};
    shop.x = 5;
    shop.y = 7;
    shop.size = 1;
    shop.kind = kPlaceShop;
    Place overlapping = shop;
    overlapping.orientation = 1;
    // The first place covers (5, 7) and (5, 8), the turned one (5, 7) and (6, 7). On the square
    // they share, the earlier in the list is found.
    g_places = {shop, overlapping};

    EXPECT_EQ(g_board.FindPlace(5, 7), &g_places[0]);
    EXPECT_EQ(g_board.FindPlace(5, 8), &g_places[0]);
    EXPECT_EQ(g_board.FindPlace(6, 7), &g_places[1]);
    EXPECT_EQ(g_board.FindPlace(6, 8), nullptr);
    g_places[0].footprintOnly = 1;
    EXPECT_EQ(g_board.FindPlace(5, 8), nullptr);

    // A point left of the map still gives column 0, and 70 / 68 gives row 1.
    EXPECT_EQ(MapPointToCell(-10, 70), (CellPos{0, 1}));
    // No piece: no place.
    EXPECT_EQ(GetPlaceUnderPlayer(0), nullptr);
}

// What a game puts on the board goes with it: its pieces play its own
// animations, which are freed with the game object; and a new board starts
// without the last game's pieces and places.
TEST(Board, PiecesDoNotOutliveTheirGameOrTheBoard)
{
    // Declared outside the block so that it outlives the game; the piece that plays it must stay
    // on the board when the game's own two pieces go.
    Animation other;
    {
        CGame game;
        g_board.SetGridSize(4, 4);
        g_board.AddPiece(0, 1, 1, &game.m_pieceAnims[2]);
        g_board.AddPiece(kTreasurePieceBase, 2, 2, &game.m_treasureAnims[1]);
        g_board.AddPiece(1, 3, 3, &other);
    }
    ASSERT_EQ(g_board.m_pieces.size(), 1u);
    EXPECT_EQ(g_board.m_pieces[0]->id, 1);

    g_board.m_places.push_back(Place{});
    CSurface surface;
    g_board.Init(&surface);
    EXPECT_TRUE(g_board.m_pieces.empty());
    EXPECT_TRUE(g_board.m_places.empty());
    g_board.Clear();
}
