// Stand-ins for pieces of other subsystems that are being built: the least
// that links, under their final names. Each goes when its real code lands.
#include "engine/chat.h"
#include "engine/surface.h"

// Chat overlay.
CChatOverlay g_chat;
void CChatOverlay::Open(CMainDlg*) {}
void CChatOverlay::Close() {}
void CChatOverlay::HandleMessage(const plat::Message&) {}
void CChatOverlay::Draw(const SurfaceInfo&) {}
