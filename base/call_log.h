// A record of calls that tests read: the stand-ins for screens and rules that
// are built later note their calls here, so a test can check the order in
// which the game reaches them (and what held at that moment). Nothing is
// recorded unless a test set a hook.
#pragma once

#include <functional>

inline std::function<void(const char* name)> g_callHook;

inline void NoteCall(const char* name)
{
    if (g_callHook)
        g_callHook(name);
}
