// The chat overlay, drawn over every screen and fed every window message that
// a screen loop takes. Enter opens a one-line box and sends its line; the last
// five lines show, one disappearing whenever none has come or gone for 5000
// ms. It is also where network messages arrive: system messages are handled at
// once, chat lines become lines, every other message stays queued in
// g_netSync for its reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/markup.h"
#include "engine/menu_screen.h"
#include "platform/platform.h"

class CMainDlg;

class CChatOverlay : public CMenuScreen {
public:
    static constexpr size_t kMaxLines = 5;
    static constexpr uint32_t kLineLifeMs = 5000;

    // Loads "menu\m033.menu" closed (box hidden); once, at start-up.
    void Open(CMainDlg* parent);
    // Empties the lines and unloads the screen; once, at shut-down.
    void Close();
    // Every pumped message, also a frame without one (message number 0).
    void HandleMessage(const plat::Message& msg);
    // The box while typing, and the lines always.
    void Draw(const SurfaceInfo& dst);

    // The lines, oldest first (the board input step reads and trims them).
    size_t LineCount() const { return m_lines.size(); }
    const std::string& Line(size_t i) const { return m_lines[i]; }
    void RemoveLine(size_t i);

    uint32_t m_bOpen = 0;  // while 0 every message is ignored
    CMarkupText m_lineText;
    std::vector<std::string> m_lines;  // oldest first

private:
    void OnEnter();
    void AddLine(std::string line);
    void TakeChatLines();
    void ExpireLine();

    // The last change of the lines; starts at the first message handled.
    uint32_t m_lastChange = 0;
    bool m_timerStarted = false;
};

extern CChatOverlay g_chat;
