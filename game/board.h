// The one isometric board: cells, places, map definitions, lord pieces, camera.
#pragma once

#include <cstdint>

#include "engine/animation.h"
#include "engine/surface.h"

struct BoardPiece {
    int32_t mapX = 0;
    int32_t mapY = 0;
    CAnimPlayer anim;
};

class CMapBoard {
public:
    void Init(CSurface* surface);
    void Clear();
    BoardPiece* FindPiece(int32_t playerIndex);
    void CenterOn(int32_t mapX, int32_t mapY);
};

extern CMapBoard g_board;
