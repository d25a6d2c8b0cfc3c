/*
 * Checks the network objects while no transport is open: their calls leave empty results, and
 * agreeing on a seed still seeds g_random and appends a line to the log. The seed test depends on
 * call order, because g_tickRandom keeps its sum between the two calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "net/net_session.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

TEST(NullSession, EveryCallDoesNothing)
{
    g_netSession.Close();
    EXPECT_EQ(g_netSession.m_pPlay3A, nullptr);
    Tag widget = "任意"_tag;
    int32_t screenValue = 7, widgetValue = 8;
    g_netSync.ReceiveWidgetEvent(widget, screenValue, widgetValue, 100);
    EXPECT_EQ(widget, 0u);
    EXPECT_EQ(g_netSync.ReceiveCardChoice(), -1);
    g_netSync.SendWidgetEvent("確定"_tag, 1, 2, 100);
    g_netSync.SendChat("hello");
    EXPECT_TRUE(g_netSync.m_queue.empty());
}

TEST(NullSession, AgreeRandomSeedSeedsAndLogsEveryGame)
{
    TempDataDir dir;
    plat::headless::Reset();
    plat::headless::SetReadStep(0);
    plat::headless::SetClock(1000);
    g_tickRandom.SetSum(500);
    g_netSync.AgreeRandomSeed();  // sum 1500, tick 1000: seed 500
    // A tick count that reads negative still seeds from the count: sum
    // 1500 + 0x80000003 (negative), modulus 3.
    plat::headless::SetClock(0x80000003u);
    g_netSync.AgreeRandomSeed();

    std::vector<uint8_t> log;
    ASSERT_TRUE(plat::ReadFile("DebugFile.txt", log));
    // The first call gives 1500 % 1000 = 500. In the second the sum wraps to -2147482145, whose
    // remainder by 3 is -2 in C++, and seed 2 is logged.
    EXPECT_EQ(std::string(log.begin(), log.end()), "RAND_SEED(500)\nRAND_SEED(2)\n");

    CGameRandom expected;
    expected.Seed(2);
    EXPECT_EQ(g_random.Next(), expected.Next());
}
