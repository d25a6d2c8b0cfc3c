// A record of calls that tests read: the stand-ins for screens and rules that
// are built later note their calls here, so a test can check the order in
// which the game reaches them. Nothing is recorded unless a test set a log.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string>* g_callLog = nullptr;

inline void NoteCall(const char* name)
{
    if (g_callLog)
        g_callLog->emplace_back(name);
}
