// Stand-ins for pieces of other subsystems that are being built: the least
// that links, under their final names. Each goes when its real code lands.
#include "engine/surface.h"
#include "game/board.h"
#include "game/game.h"

// Game.
void CGame::StartGame(CSurface*, CMainDlg*, int32_t, int32_t, int32_t) {}
void CGame::RunGameLoop(CMainDlg*) {}
void CGame::ResetGame() { m_phase = "XXXX"_tag; }
void CGame::DrawFrame(const SurfaceInfo&) {}

// Board.
CMapBoard g_board;
void CMapBoard::Init(CSurface*) {}
void CMapBoard::Clear() {}
BoardPiece* CMapBoard::FindPiece(int32_t) { return nullptr; }
void CMapBoard::CenterOn(int32_t, int32_t) {}
