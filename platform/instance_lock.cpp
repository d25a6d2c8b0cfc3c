// The single-instance lock: an exclusive flock on a per-user lock file. The
// kernel drops the lock when the holder's last descriptor closes, so a
// crashed instance never keeps a new one from starting.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace plat {
namespace {

int g_lockFd = -1;
pid_t g_lockOwner = 0;  // the process that took the lock (a forked child only inherits the descriptor)

// Drops a descriptor a forked child inherited, without unlocking: the lock
// belongs to the parent, which shares it.
void ForgetInheritedLock()
{
    if (g_lockFd >= 0 && g_lockOwner != getpid()) {
        close(g_lockFd);
        g_lockFd = -1;
    }
}

// Lock files live in the user's runtime folder, else /tmp; the name carries
// the user id so users of one machine do not stop each other.
std::string LockFilePath(std::string_view name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string dir = runtime && *runtime ? runtime : "/tmp";
    std::string safeName;
    for (char c : name)
        safeName += (std::isalnum(uint8_t(c)) || c == '_' || c == '-') ? c : '_';
    return dir + "/zov-" + safeName + "-" + std::to_string(getuid()) + ".lock";
}

}  // namespace

bool AcquireInstanceLock(std::string_view name)
{
    ForgetInheritedLock();
    if (g_lockFd >= 0)
        return true;
    std::string path = LockFilePath(name);
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // No lock can be taken at all: run unguarded rather than refuse to start.
        std::fprintf(stderr, "instance lock %s: cannot open, running unguarded\n", path.c_str());
        return true;
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        bool held = errno == EWOULDBLOCK;
        close(fd);
        if (!held)
            std::fprintf(stderr, "instance lock %s: cannot lock, running unguarded\n", path.c_str());
        return !held;
    }
    g_lockFd = fd;
    g_lockOwner = getpid();
    return true;
}

void ReleaseInstanceLock()
{
    ForgetInheritedLock();
    if (g_lockFd < 0)
        return;
    flock(g_lockFd, LOCK_UN);
    close(g_lockFd);
    g_lockFd = -1;
}

}  // namespace plat
