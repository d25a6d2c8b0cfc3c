// Test entry. ctest runs each test case in its own process, so the game's
// global state never leaks from one case into another.
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
