// The connection screens of a network game: the protocol choice
// ("menu\m030.menu": "tcp0", "ipx0", "返回") and the connection screen
// ("menu\m031.menu": the player's name, on TCP/IP the address to search,
// up to four found sessions, "建立", "加入", "返回"). They only collect
// choices; the main dialog hosts or joins.
#pragma once

#include <cstdint>
#include <string>

#include "base/tag.h"
#include "engine/menu_screen.h"

class CMainDlg;

// The text boxes' limit: a name or an address of at most 15 characters.
inline constexpr int32_t kNetNameChars = 15;

class CNetProtocolScreen {
public:
    virtual ~CNetProtocolScreen() = default;

    void Load(CMainDlg* parent);
    // The Tag of the widget that ended the screen; 0 when the window closed.
    Tag Run();
    void Unload();

    CMainDlg* m_pParent = nullptr;
    CMenuScreen m_screen;
};

class CNetConnectScreen {
public:
    virtual ~CNetConnectScreen() = default;

    // Loads the screen, shows the controls of the session's protocol, puts
    // the computer name into the name box and searches the local network.
    void Load(CMainDlg* parent);
    // "建立", "加入" or "返回" (each copies the name box into the session's
    // name); the Tag last polled when the window closed.
    Tag Run();
    void Unload();
    // A fresh session object searches at the address (empty: the local
    // network); the first four sessions found show on the rows.
    void ListSessions(const std::string& address);

    CMainDlg* m_pParent = nullptr;
    CMenuScreen m_screen;
    int32_t m_nSelected = -1;  // the picked row, -1 for none
};
