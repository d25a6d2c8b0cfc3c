/*
 * Keeps the map's grid of cells, the places standing on it and the pictures and definitions that
 * give them their look, and converts between map points and cells. Init empties the board and
 * loads the pictures and definitions; Clear gives them back. Cells lie row by row in one vector,
 * so the stored width and height must change together with it. Places are a separate list, and
 * RefreshPlaceCells copies the state of some kinds into their cells, so it has to run again before
 * a changed place shows there.
 */
#include "game/board.h"

#include <algorithm>

#include "base/format.h"

CMapBoard g_board;
// Another name for the board's own list, not a copy: places dropped by Init, SetGridSize or Clear
// are gone here too.
std::vector<Place>& g_places = g_board.m_places;

namespace {

// The place's square, plus its front line unless it is the square alone.
bool AreaHolds(const Place& place, int32_t x, int32_t y)
{
    int32_t right = place.x + place.size;    // exclusive
    int32_t bottom = place.y + place.size;  // exclusive
    // A place at (4, 5) of size 2 covers x 4 to 5 and y 5 to 6; the front line adds row 7 for
    // orientation 0 and column 6 for any other.
    if (!place.footprintOnly) {
        if (place.orientation == 0)
            ++bottom;
        else
            ++right;
    }
    return x >= place.x && x < right && y >= place.y && y < bottom;
}

// Kinds whose state RefreshPlaceCells copies into their cell.
bool ShowsState(const Place& place)
{
    return place.kind == kPlaceCity || place.kind == kPlaceShop || place.kind == kPlaceSpecialField;
}

// clear alone keeps the memory; shrink_to_fit asks for it to be given back.
template <class T>
void FreeVector(std::vector<T>& v)
{
    v.clear();
    v.shrink_to_fit();
}

// v rounded toward zero to a multiple of step.
int32_t TruncateToMultiple(int32_t v, int32_t step) { return v / step * step; }

}  // namespace

// --- start and end ---------------------------------------------------------------------

void CMapBoard::Init(CSurface* surface)
{
    for (int32_t i = 0; i < kHouseSetCount; ++i)
        CSurface::LoadImageSet(m_houseSets[i], SafeFormat("rlc\\map\\house%i.rlc", {i}));
    CSurface::LoadImageSet(m_mapSet, "rlc\\map\\map.rlc");
    CSurface::LoadImageSet(m_levelSet, "rlc\\map\\level.rlc");
    // A new board: no piece or place of an earlier game stays (their
    // animations belong to a game that may be gone).
    FreeVector(m_pieces);
    m_places.clear();
    m_cells.clear();
    m_nWidth = 0;
    m_nHeight = 0;
    LoadMapDefs();
    m_pSurface = surface;
    FreeMapAnimations();
    SetRoute(nullptr, 0, 0);
    m_blinkTick.reset();  // a new board's marks blink from their first showing
    m_bLoaded = 1;
}

// The flag makes a second call, or one before Init, do nothing.
void CMapBoard::Clear()
{
    if (!m_bLoaded)
        return;
    m_bLoaded = 0;
    FreeVector(m_routeMarks);
    FreeVector(m_mapDefs);
    for (CImageSet& set : m_houseSets)
        CSurface::FreeImageSet(set);
    CSurface::FreeImageSet(m_levelSet);
    CSurface::FreeImageSet(m_mapImages);
    CSurface::FreeImageSet(m_mapSet);
    FreeVector(m_pieces);
    FreeVector(m_places);
    FreeVector(m_cells);
    m_nWidth = 0;
    m_nHeight = 0;
    FreeMapAnimations();
}

void CMapBoard::FreeMapAnimations()
{
    // The players let go first, so neither is left attached to an animation that has been freed.
    m_bgPlayer.Attach(nullptr);
    m_fgPlayer.Attach(nullptr);
    CSurface::FreeAnimation(m_bgAnim);
    CSurface::FreeAnimation(m_fgAnim);
}

// --- the grid --------------------------------------------------------------------------

void CMapBoard::SetGridSize(int32_t width, int32_t height)
{
    width = std::clamp(width, 0, kMaxGridSide);
    height = std::clamp(height, 0, kMaxGridSide);
    // Built beside the old grid because GetCell still reads that one by its old width. When 3
    // columns become 6, cell (1, 2) moves from index 7 to index 13. Cells the old grid did not
    // have stay blank but for their position.
    std::vector<Cell> cells(size_t(width) * size_t(height), Cell{});
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            Cell& cell = cells[size_t(y) * size_t(width) + size_t(x)];
            if (const Cell* old = GetCell(x, y))
                cell = *old;
            SetCellPosition(cell, x, y);
        }
    }
    m_cells = std::move(cells);
    // Only the place's own cell is tested, so one whose square reaches over the new edge stays.
    std::erase_if(m_places, [&](const Place& place) {
        return place.x < 0 || place.x >= width || place.y < 0 || place.y >= height;
    });
    m_nWidth = width;
    m_nHeight = height;
    CenterOn(0, 0);
}

// The pointer is good until the grid is next resized or emptied.
Cell* CMapBoard::GetCell(int32_t x, int32_t y)
{
    if (x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight || m_cells.empty())
        return nullptr;
    return &m_cells[size_t(y) * size_t(m_nWidth) + size_t(x)];
}

// Where areas overlap, the earlier place in the list wins. The grid is not consulted, so a cell
// beyond its edge can still match.
Place* CMapBoard::FindPlace(int32_t x, int32_t y)
{
    for (Place& place : m_places)
        if (AreaHolds(place, x, y))
            return &place;
    return nullptr;
}

void CMapBoard::RefreshPlaceCells()
{
    if (m_cells.empty())
        return;
    for (Place& place : m_places) {
        if (!ShowsState(place) || FindMapDefIndex(place.kind, place.subKind) < 0)
            continue;
        // The limit is written back to the place itself, even when its cell turns out to lie off
        // the grid.
        place.level = std::clamp(place.level, 0, kMaxPlaceLevel);
        Cell* cell = GetCell(place.x, place.y);
        if (!cell)
            continue;
        cell->kind = place.kind;
        cell->subKind = place.subKind;
        cell->level = place.level;
        cell->ownerCode = place.ownerCode;
        // With no definition for this level the cell keeps its former picture, though its other
        // fields are already new.
        if (const MapDef* def = FindLevelMapDef(place.kind, place.subKind, place.level))
            cell->image = def->image[place.orientation == 0 ? 0 : 1];
    }
}

// --- map definitions and pictures ----------------------------------------------------------

int32_t CMapBoard::FindMapDefIndex(Tag kind, Tag subKind) const
{
    for (size_t i = 0; i < m_mapDefs.size(); ++i)
        if (m_mapDefs[i].kind == kind && m_mapDefs[i].subKind == subKind)
            return int32_t(i);
    return -1;
}

const MapDef* CMapBoard::FindMapDef(Tag kind, Tag subKind) const
{
    const int32_t index = FindMapDefIndex(kind, subKind);
    return index < 0 ? nullptr : &m_mapDefs[size_t(index)];
}

// Relies on the table's order: level n lies n rows after the first row of its kind and sub-kind,
// so with that row at 12, level 3 is row 15. The row reached is not compared with the kind again.
const MapDef* CMapBoard::FindLevelMapDef(Tag kind, Tag subKind, int32_t level) const
{
    const int32_t index = FindMapDefIndex(kind, subKind);
    if (index < 0 || level < 0 || level > kMaxPlaceLevel || size_t(index + level) >= m_mapDefs.size())
        return nullptr;
    return &m_mapDefs[size_t(index + level)];
}

const Sprite* CMapBoard::GetMapDefImage(int32_t ownerSet, Tag kind, Tag subKind, int32_t which)
{
    const MapDef* def = FindMapDef(kind, subKind);
    if (!def || which < 0 || which > 1)
        return nullptr;
    const Tag image = def->image[which];
    // The owner's set matters only for definitions that do not draw from the shared map set.
    return def->useMapSet ? GetMapImage(image) : GetHouseImage(ownerSet, image);
}

const Sprite* CMapBoard::GetHouseImage(int32_t set, Tag tag)
{
    if (set < 0 || set >= kHouseSetCount)
        return nullptr;
    return CSurface::FindSprite(m_houseSets[set], tag);
}

const Sprite* CMapBoard::GetMapImage(Tag tag) { return CSurface::FindSprite(m_mapSet, tag); }

// --- units -------------------------------------------------------------------------------------

void SetCellPosition(Cell& cell, int32_t x, int32_t y)
{
    const ScreenPoint corner = MapToScreen(x * kMapUnitsPerCell, y * kMapUnitsPerCell);
    cell.column = x;
    cell.row = y;
    // Rounding goes toward zero on both sides: 50 becomes 48 and -50 becomes -48.
    cell.projectedX = TruncateToMultiple(corner.x, 48);
    cell.projectedY = TruncateToMultiple(corner.y, 24);
}

CellPos MapPointToCell(int32_t mapX, int32_t mapY)
{
    // Division drops the fraction toward zero, so points less than one cell below 0 also give cell
    // 0.
    return {mapX / kMapUnitsPerCell, mapY / kMapUnitsPerCell};
}

MapPoint CellToMapPoint(int32_t cellX, int32_t cellY)
{
    // The middle of the cell, so MapPointToCell leads back to the same cell for positions from 0
    // up.
    return {cellX * kMapUnitsPerCell + kMapUnitsPerCell / 2, cellY * kMapUnitsPerCell + kMapUnitsPerCell / 2};
}
