#include <gtest/gtest.h>

#include "base/random.h"

TEST(GameRandom, KnownSequenceAndDrawCounter)
{
    g_random.Seed(1);
    g_random.ResetDrawCount();
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (int32_t v : expected)
        EXPECT_EQ(GameRand(), v);
    EXPECT_EQ(g_random.Draws(), 5u);

    GameSrand(1);  // reseeding restarts the sequence but not the count
    EXPECT_EQ(GameRand(), 41);
    EXPECT_EQ(g_random.Draws(), 6u);
}

TEST(TickRandom, SumsTicksAndLeavesTheGameGeneratorAlone)
{
    g_random.Seed(7);
    g_random.ResetDrawCount();
    CTickRandom r;
    EXPECT_EQ(r.Next(10, 123), 3);
    EXPECT_EQ(r.Next(10, 5), 8);  // sum 128
    EXPECT_EQ(r.Next(0, 1), 0);   // no range: 0, the sum still moves
    EXPECT_EQ(r.Sum(), 129);
    r.SetSum(-2147483647);
    EXPECT_EQ(r.Next(1000, 0), 647);  // magnitude of a negative sum
    EXPECT_EQ(g_random.Draws(), 0u);
    EXPECT_EQ(g_random.State(), 7u);
}
