// Stand-ins for pieces of other subsystems that are being built: the least
// that links, under their final names. Each goes when its real code lands.
#include "engine/animation.h"
#include "engine/chat.h"
#include "engine/surface.h"

// Animations.
int32_t CAnimPlayer::Load(std::string_view, Animation&, bool) { return 0; }
void CAnimPlayer::Attach(Animation*) {}
void CAnimPlayer::SetAction(Tag) {}
Sprite* CAnimPlayer::GetSprite() { return nullptr; }
void CAnimPlayer::GetOffset(int32_t& x, int32_t& y) const { x = y = 0; }
void CSurface::FreeAnimation(Animation&) {}

// Sprites.
void CSurface::DrawSprite(const SurfaceInfo&, int32_t, int32_t, const Sprite*) {}

// Chat overlay.
CChatOverlay g_chat;
void CChatOverlay::Open(CMainDlg*) {}
void CChatOverlay::Close() {}
void CChatOverlay::HandleMessage(const plat::Message&) {}
void CChatOverlay::Draw(const SurfaceInfo&) {}
