// The single-instance lock: a second holder is refused while the first lives,
// and the kernel frees the lock when the holder dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace {

// A lock of this test process alone, so parallel test runs never meet; its
// file goes into a temporary runtime folder that is removed afterwards.
std::string TestLockName(const TempDataDir& dir)
{
    setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    return "ZOV_TEST_" + std::to_string(getpid());
}

// Exit status of a child that tries to take the lock: 0 taken, 1 refused.
int TryInChild(const std::string& name)
{
    pid_t child = fork();
    if (child == 0)
        _exit(plat::AcquireInstanceLock(name) ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstanceLock, SecondInstanceIsRefusedWhileTheFirstHoldsIt)
{
    TempDataDir dir;
    std::string name = TestLockName(dir);
    ASSERT_TRUE(plat::AcquireInstanceLock(name));
    EXPECT_EQ(TryInChild(name), 1);
    EXPECT_EQ(TryInChild(name + "_OTHER"), 0) << "another name is another lock";
    plat::ReleaseInstanceLock();
    EXPECT_EQ(TryInChild(name), 0);
}

TEST(InstanceLock, ReleasedWhenTheHolderDies)
{
    TempDataDir dir;
    std::string name = TestLockName(dir);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        char taken = plat::AcquireInstanceLock(name) ? 1 : 0;
        (void)!write(ready[1], &taken, 1);
        pause();
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 1);
    EXPECT_FALSE(plat::AcquireInstanceLock(name));

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(plat::AcquireInstanceLock(name));
    plat::ReleaseInstanceLock();
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
