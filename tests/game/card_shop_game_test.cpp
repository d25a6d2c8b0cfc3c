// A whole game of four computers on the sample data, every shop of the board
// a card shop: each of them visits and buys. (The recorded digests of
// tests/sim replay whole games.)
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "base/call_log.h"
#include "game/board.h"
#include "game/game.h"
#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

namespace {

int32_t CardsHeld(const CPlayer& player)
{
    int32_t held = 0;
    for (const CCardRecord& card : player.m_stratagemCards)
        held += card.m_present;
    for (const CCardRecord& card : player.m_goldCards)
        held += card.m_present;
    return held;
}

// The board's one card shop is off most walks: every shop becomes one.
void EveryShopSellsCards(int32_t turn)
{
    if (turn == 0)
        for (Place& place : g_places)
            if (place.kind == kPlaceShop && place.subKind != kSubKindEmptyLot)
                place.subKind = "卡片"_tag;
}

}  // namespace

TEST(GameDriver, FourComputersVisitTheCardShopsAndBuy)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    CGame* playing = nullptr;
    std::array<int32_t, 4> visits{}, heldBefore{}, bought{};
    int32_t visitor = -1;
    int32_t stratagems = 0;
    g_callHook = [&](const char* name) {
        if (std::string_view(name) == "CUseCardScreen::ShowVictim")
            ++stratagems;
        if (std::string_view(name) != "CCardShop::Run" || !playing)
            return;
        visitor = playing->m_nCurrentPlayer;
        ++visits[size_t(visitor)];
        heldBefore[size_t(visitor)] = CardsHeld(playing->m_players[visitor]);
    };
    game_driver::Options options;
    options.seed = 2;
    options.players = 4;
    options.rounds = 60;
    options.data = dir.Path();
    options.endless = true;
    options.betweenTurns = [&](CGame& game, int32_t turn) {
        playing = &game;
        EveryShopSellsCards(turn);
        if (visitor >= 0) {
            bought[size_t(visitor)] += CardsHeld(game.m_players[visitor]) > heldBefore[size_t(visitor)];
            visitor = -1;
        }
    };
    const game_driver::Result result = game_driver::PlayFreeGame(options);
    g_callHook = nullptr;
    EXPECT_EQ(result.rounds, 60);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(visits[size_t(i)], 0);
    }
    EXPECT_GT(bought[0] + bought[1] + bought[2] + bought[3], 0);
    EXPECT_GT(stratagems, 0);  // and they play stratagem cards
}
