// The window-message queue both backends keep (internal to platform/).
#pragma once

#include <deque>

#include "platform/platform.h"

namespace plat {

class MessageQueue {
public:
    void Clear() { m_messages.clear(); }
    bool Empty() const { return m_messages.empty(); }

    // Adds a message; a mouse move right behind another one replaces it, so
    // a moving mouse never floods a loop that takes one message a frame.
    void Post(const Message& msg)
    {
        if (msg.message == WM_MOUSEMOVE && !m_messages.empty() && m_messages.back().message == WM_MOUSEMOVE)
            m_messages.back() = msg;
        else
            m_messages.push_back(msg);
    }

    // The oldest message, removed when remove is set; false (out cleared) when none waits.
    bool Take(Message& out, bool remove)
    {
        if (m_messages.empty()) {
            out = Message{};
            return false;
        }
        out = m_messages.front();
        if (remove)
            m_messages.pop_front();
        return true;
    }

    // The messages a change of focus sends, in order.
    void PostFocusChange(bool active, uint32_t time)
    {
        if (active) {
            Post({WM_ACTIVATEAPP, 1, 0, time});
            Post({WM_SETFOCUS, 0, 0, time});
        } else {
            Post({WM_KILLFOCUS, 0, 0, time});
            Post({WM_ACTIVATEAPP, 0, 0, time});
        }
    }

private:
    std::deque<Message> m_messages;
};

}  // namespace plat
