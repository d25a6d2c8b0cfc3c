/*
 * Smoke test that both literal suffixes work in constant expressions.
 */
#include <gtest/gtest.h>

#include "base/tag.h"

TEST(Big5Literal, SkeletonCompiles)
{
    constexpr Tag t = "WALK"_tag;
    EXPECT_EQ(t, 0x4B4C4157u);
    constexpr auto s = "武將"_b5;
    EXPECT_EQ(s.size, 4u);
}
