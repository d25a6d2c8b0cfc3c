// The one isometric board: cells, places, map definitions, lord pieces, camera.
// Only what the game-state object and the records need stands here so far;
// the map files, drawing, camera and pieces are filled in with the board.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation.h"
#include "engine/surface.h"
#include "game/place.h"

struct BoardPiece {
    int32_t mapX = 0;
    int32_t mapY = 0;
    CAnimPlayer anim;
};

struct CellPos {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const CellPos&) const = default;
};

class CMapBoard {
public:
    void Init(CSurface* surface);
    void Clear();
    BoardPiece* FindPiece(int32_t playerIndex);
    void CenterOn(int32_t mapX, int32_t mapY);

    // The first place, in array order, whose area holds the cell; null when none.
    Place* FindPlace(int32_t x, int32_t y);
    // Copies every city's, shop's and special field's state into its cell.
    void RefreshPlaceCells();

    std::vector<Place> m_places;
};

extern CMapBoard g_board;
// The board's places, read and written directly by rules and screens.
extern std::vector<Place>& g_places;

// Map units to the cell that holds them (68 units a cell, truncating toward zero).
CellPos MapPointToCell(int32_t mapX, int32_t mapY);
