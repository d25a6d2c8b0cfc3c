/*
 * Loads the shared library at ZOV_PELMIX_PATH while the test runs and checks that its Pelmix
 * export hands positive, negative and zero arguments back unchanged.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>

TEST(Pelmix, ReturnsItsArgumentThroughTheExport)
{
    void* lib = dlopen(ZOV_PELMIX_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Fn = intptr_t (*)(intptr_t);
    auto pelmix = reinterpret_cast<Fn>(dlsym(lib, "Pelmix"));
    ASSERT_NE(pelmix, nullptr);
    EXPECT_EQ(pelmix(9999), 9999);
    EXPECT_EQ(pelmix(-1), -1);
    EXPECT_EQ(pelmix(0), 0);  // beeps first
    dlclose(lib);
}
