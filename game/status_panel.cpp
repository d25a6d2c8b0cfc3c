// The current lord's status panel and the head-up display; drawn once its
// screens are built.
#include "game/game.h"

void CGame::ShowLordStatus(const SurfaceInfo&) {}
