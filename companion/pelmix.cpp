// The companion library: one exported function. Nothing in the game loads it.
#include <cstdint>

#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Sounds the console tone when a console is ours, else the terminal bell.
void Beep(unsigned frequency, unsigned durationMs)
{
    int fd = open("/dev/console", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        fd = open("/dev/tty0", O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        // KIOCSOUND takes the timer divisor of the 1193180 Hz PC clock.
        if (ioctl(fd, KIOCSOUND, 1193180 / frequency) == 0) {
            usleep(durationMs * 1000);
            ioctl(fd, KIOCSOUND, 0);
            close(fd);
            return;
        }
        close(fd);
    }
    int tty = open("/dev/tty", O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (tty >= 0) {
        const char bell = '\a';
        ssize_t written = write(tty, &bell, 1);
        (void)written;
        close(tty);
    }
    usleep(durationMs * 1000);
}

}  // namespace

// Returns its argument unchanged; an argument of 0 first beeps at 2000 Hz for 500 ms.
extern "C" __attribute__((visibility("default"))) intptr_t Pelmix(intptr_t value)
{
    if (value == 0)
        Beep(2000, 500);
    return value;
}
