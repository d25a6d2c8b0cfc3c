// The machine's name for the network screens.
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/platform.h"

namespace plat {

std::string GetComputerName()
{
    constexpr size_t kMaxBytes = 15;
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0)
        return std::string();
    return std::string(name, std::min(std::strlen(name), kMaxBytes));
}

}  // namespace plat
