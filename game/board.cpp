#include "game/board.h"

CMapBoard g_board;
std::vector<Place>& g_places = g_board.m_places;

namespace {

constexpr int32_t kMapUnitsPerCell = 68;

// The place's square, plus its front line unless it is the square alone.
bool AreaHolds(const Place& place, int32_t x, int32_t y)
{
    int32_t right = place.x + place.size;    // exclusive
    int32_t bottom = place.y + place.size;  // exclusive
    if (!place.footprintOnly) {
        if (place.orientation == 0)
            ++bottom;
        else
            ++right;
    }
    return x >= place.x && x < right && y >= place.y && y < bottom;
}

}  // namespace

Place* CMapBoard::FindPlace(int32_t x, int32_t y)
{
    for (Place& place : m_places)
        if (AreaHolds(place, x, y))
            return &place;
    return nullptr;
}

CellPos MapPointToCell(int32_t mapX, int32_t mapY)
{
    return {mapX / kMapUnitsPerCell, mapY / kMapUnitsPerCell};
}

// The board's map files, drawing, camera and pieces come with the board
// itself; until then these do nothing.
void CMapBoard::Init(CSurface*) {}
void CMapBoard::Clear() {}
BoardPiece* CMapBoard::FindPiece(int32_t) { return nullptr; }
void CMapBoard::CenterOn(int32_t, int32_t) {}
void CMapBoard::RefreshPlaceCells() {}
