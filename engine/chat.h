// The chat and text-input overlay drawn over every screen; it takes every
// pumped window message and receives the network messages.
#pragma once

#include "engine/surface.h"
#include "platform/platform.h"

class CMainDlg;

class CChatOverlay {
public:
    void Open(CMainDlg* parent);
    void Close();
    void HandleMessage(const plat::Message& msg);
    void Draw(const SurfaceInfo& dst);
};

extern CChatOverlay g_chat;
