// The board seen from above at an angle: the projection of map points onto a
// diamond grid, the camera and its clamp, and the drawing of every layer.
//
// The view is 800 x 480 pixels; the camera point is shown at window point
// (400, 264). Pictures of tiles and buildings carry draw offsets that place
// them relative to that point; animation frames of pieces carry offsets from
// the piece's foot point; the map's own pictures ("bg00", "bg01") and its two
// animations are placed in whole-map picture coordinates.
#include <algorithm>
#include <cmath>

#include "game/board.h"

namespace {

constexpr double kCos45 = 0.7071067811865476;
constexpr double kSin45 = 0.7071067811865476;

constexpr int32_t kViewWidth = 800;
constexpr int32_t kViewHeight = 480;
constexpr int32_t kViewCentreX = 400;
constexpr int32_t kViewCentreY = 240;
constexpr int32_t kPieceAnchorY = 264;   // window row of the camera point
constexpr int32_t kPictureLift = 36;     // tiles and buildings are drawn this much higher
constexpr int32_t kRowPixels = 24;       // one depth row

// The sampling lattice of the draw passes: rows of samples 24 pixels apart,
// every other row shifted by half a cell.
constexpr int32_t kTileFirstRow = -264;
constexpr int32_t kObjectFirstRow = -240;
constexpr int32_t kSampleRowEnd = 720;
constexpr int32_t kSampleColumnEnd = 1280;
constexpr int32_t kSampleColumnStep = 96;
constexpr int32_t kEvenRowFirstColumn = -480;
constexpr int32_t kOddRowFirstColumn = -528;

constexpr Tag kBadges[2][kMaxPlaceLevel + 1] = {
    {"bv0x"_tag, "bv1x"_tag, "bv2x"_tag, "bv3x"_tag, "bv4x"_tag, "bv5x"_tag},
    {"bv0y"_tag, "bv1y"_tag, "bv2y"_tag, "bv3y"_tag, "bv4y"_tag, "bv5y"_tag},
};

constexpr Tag kMarkBlinkOn = "mc01"_tag;
constexpr Tag kMarkPassed = "mc02"_tag;
constexpr Tag kMarkBlinkOff = "mc03"_tag;
constexpr Tag kMarkOverview = "mc04"_tag;
constexpr uint32_t kBlinkHalf = 500;
constexpr uint32_t kBlinkPeriod = 1001;

// The view's first edge on one axis, kept inside a map of the given extent.
int32_t ClampViewEdge(int32_t first, int32_t view, int32_t extent)
{
    if (first < 0)
        return 0;
    if (extent >= view && first + view > extent)
        return extent - view;
    return first;
}

}  // namespace

// --- projection ------------------------------------------------------------------------------

ScreenPoint MapToScreen(int32_t mapX, int32_t mapY)
{
    const int32_t x = int32_t(kCos45 * mapX - kSin45 * mapY);
    const int32_t y = int32_t(kCos45 * mapY + kSin45 * mapX) / 2;
    return {x, y};
}

MapPoint ScreenToMap(int32_t px, int32_t py)
{
    const double twice = double(2 * py);
    return {int32_t(kCos45 * px + kSin45 * twice), int32_t(kCos45 * twice - kSin45 * px)};
}

int32_t CMapBoard::MapPictureOriginX() const
{
    return std::abs(MapToScreen(0, m_nHeight * kMapUnitsPerCell).x) + 1;
}

int32_t CMapBoard::MapPictureWidth() const
{
    return std::abs(MapToScreen(m_nWidth * kMapUnitsPerCell, 0).x) + 1 + MapPictureOriginX();
}

int32_t CMapBoard::MapPictureHeight() const
{
    return MapToScreen(m_nWidth * kMapUnitsPerCell, m_nHeight * kMapUnitsPerCell).y + 1;
}

// --- camera and conversions ------------------------------------------------------------------

// Centres the 800 x 480 view on the point, then moves it back inside the
// whole-map picture: an edge before the map's left or top is moved to 0, else
// one beyond its right or bottom is moved back to it. Across a map narrower
// (or lower) than the view only the left (or top) edge is kept.
void CMapBoard::CenterOn(int32_t mapX, int32_t mapY)
{
    const int32_t origin = MapPictureOriginX();
    const ScreenPoint p = MapToScreen(mapX, mapY);
    const int32_t left = ClampViewEdge(p.x + origin - kViewCentreX, kViewWidth, MapPictureWidth());
    const int32_t top = ClampViewEdge(p.y - kViewCentreY, kViewHeight, MapPictureHeight());
    const MapPoint camera = ScreenToMap(left + kViewCentreX - origin, top + kViewCentreY);
    m_camX = camera.x;
    m_camY = camera.y;
}

ScreenPoint CMapBoard::GetViewOrigin(int32_t mapX, int32_t mapY) const
{
    const ScreenPoint p = MapToScreen(mapX, mapY);
    return {p.x + MapPictureOriginX() - kViewCentreX, p.y - (kPieceAnchorY - 1)};
}

MapPoint CMapBoard::MouseToMapPoint(int32_t x, int32_t y) const
{
    const MapPoint a = ScreenToMap(x, y - (kPieceAnchorY - kViewCentreY));
    const MapPoint b = ScreenToMap(kViewCentreX, kViewCentreY);
    return {a.x - b.x + m_camX, a.y - b.y + m_camY};
}

CellPos CMapBoard::MouseToCell(int32_t x, int32_t y) const
{
    const MapPoint m = MouseToMapPoint(x, y);
    return MapPointToCell(m.x, m.y);
}

MapPoint CMapBoard::ScreenToMapPoint(int32_t px, int32_t py) const
{
    return ScreenToMap(px - MapPictureWidth() / 2, py - 23);
}

ScreenPoint CMapBoard::PieceToViewPoint(const BoardPiece& piece) const
{
    const ScreenPoint p = MapToScreen(piece.mapX, piece.mapY);
    const ScreenPoint k = MapToScreen(m_camX, m_camY);
    return {p.x - k.x + kViewCentreX, p.y - k.y + kPieceAnchorY};
}

ScreenPoint CMapBoard::MapToViewPoint(int32_t mapX, int32_t mapY) const
{
    const ScreenPoint p = MapToScreen(mapX, mapY);
    const ScreenPoint k = MapToScreen(m_camX, m_camY);
    return {p.x - k.x + kViewCentreX, p.y - k.y + kViewCentreY};
}

// --- movement marks and badges ------------------------------------------------------------------

void CMapBoard::SetRoute(const RouteNode* records, int32_t count, int32_t limit)
{
    m_routeMarks.clear();
    if (records && count > 0)
        m_routeMarks.assign(records, records + count);
    m_nRouteMarks = count;
    m_nRouteLimit = limit;
}

// Overview marks show every cell listed. Otherwise a cell reached in exactly
// the limit blinks (all such cells in step), and a cell passed on the way
// carries the steady mark.
const Sprite* CMapBoard::GetRouteMark(int32_t x, int32_t y)
{
    if (!m_blinkTick)
        m_blinkTick = plat::GetTickCount();
    if (m_routeMarks.empty() || m_nRouteMarks < 1)
        return nullptr;
    const size_t count = std::min(size_t(m_nRouteMarks), m_routeMarks.size());
    const auto at = [x, y](const RouteNode& node) { return node.x == x && node.y == y; };
    const auto begin = m_routeMarks.begin();
    const auto end = begin + ptrdiff_t(count);
    if (m_nRouteLimit == -1)
        return std::any_of(begin, end, at) ? GetMapImage(kMarkOverview) : nullptr;
    if (std::any_of(begin, end, [&](const RouteNode& n) { return at(n) && n.depth == m_nRouteLimit; })) {
        const uint32_t elapsed = plat::GetTickCount() - *m_blinkTick;
        const Tag mark = elapsed < kBlinkHalf ? kMarkBlinkOn : kMarkBlinkOff;
        if (elapsed >= kBlinkPeriod)
            m_blinkTick = plat::GetTickCount();
        return GetMapImage(mark);
    }
    if (std::any_of(begin, end, [&](const RouteNode& n) { return at(n) && n.depth < m_nRouteLimit; }))
        return GetMapImage(kMarkPassed);
    return nullptr;
}

const Sprite* CMapBoard::GetLevelBadge(int32_t level, int32_t side)
{
    if (level < 0 || level > kMaxPlaceLevel || side < 0 || side > 1)
        return nullptr;
    return CSurface::FindSprite(m_levelSet, kBadges[side][level]);
}

// --- drawing --------------------------------------------------------------------------------------

template <class Visit>
void CMapBoard::ForEachSampledCell(int32_t firstRow, Visit visit)
{
    const ScreenPoint k = MapToScreen(m_camX, m_camY);
    int32_t rowIndex = 0;
    for (int32_t r = firstRow; r < kSampleRowEnd; r += kRowPixels, ++rowIndex) {
        const int32_t firstColumn = rowIndex % 2 == 0 ? kEvenRowFirstColumn : kOddRowFirstColumn;
        for (int32_t q = firstColumn; q < kSampleColumnEnd; q += kSampleColumnStep) {
            const MapPoint m = ScreenToMap(k.x - kViewCentreX + q, k.y - kViewCentreY + r);
            const CellPos c = MapPointToCell(m.x, m.y);
            if (Cell* cell = GetCell(c.x, c.y))
                visit(*cell);
        }
    }
}

void CMapBoard::Draw(const SurfaceInfo& dst)
{
    if (m_cells.empty())
        return;
    const ScreenPoint origin = GetViewOrigin(m_camX, m_camY);
    if (!CSurface::FindSprite(m_mapImages, kBackPicture) && !CSurface::WritesUnseen(dst))
        std::fill_n(dst.pixels, size_t(dst.width) * dst.height, uint16_t(0));
    DrawMapPicture(dst, kBackPicture, origin);
    DrawAnimationLayer(dst, m_bgPlayer, origin);
    DrawTiles(dst);
    DrawObjects(dst);
    DrawMapPicture(dst, kFrontPicture, origin);
    DrawAnimationLayer(dst, m_fgPlayer, origin);
}

void CMapBoard::DrawMapPicture(const SurfaceInfo& dst, Tag id, ScreenPoint origin)
{
    if (const Sprite* picture = CSurface::FindSprite(m_mapImages, id))
        CSurface::DrawSprite(dst, picture->offsetX - origin.x, picture->offsetY - origin.y, picture);
}

void CMapBoard::DrawAnimationLayer(const SurfaceInfo& dst, CAnimPlayer& layer, ScreenPoint origin)
{
    if (const Sprite* frame = layer.GetSprite()) {
        int32_t x = 0, y = 0;
        layer.GetOffset(x, y);
        CSurface::DrawSprite(dst, x - origin.x, y - origin.y, frame);
    }
}

void CMapBoard::DrawTiles(const SurfaceInfo& dst)
{
    const ScreenPoint k = MapToScreen(m_camX, m_camY);
    ForEachSampledCell(kTileFirstRow, [&](const Cell& cell) {
        const int32_t x = cell.projectedX - k.x;
        const int32_t y = cell.projectedY - k.y - kPictureLift;
        if (cell.flatTile) {
            if (const Sprite* tile = GetMapImage(cell.image))
                CSurface::DrawSprite(dst, tile->offsetX + x, tile->offsetY + y, tile);
        }
        if (const Sprite* mark = GetRouteMark(cell.column, cell.row))
            CSurface::DrawSprite(dst, mark->offsetX + x, mark->offsetY + y, mark);
    });
}

// Buildings of the sampled cells and every piece, drawn back to front by
// their depth keys. The sort is not stable: equal keys come in no fixed order.
void CMapBoard::DrawObjects(const SurfaceInfo& dst)
{
    m_drawRecords.clear();
    ForEachSampledCell(kObjectFirstRow, [&](const Cell& cell) {
        if (cell.image == 0 || cell.flatTile)
            return;
        DrawRecord record;
        record.picture = cell.image;
        record.badgeSide = cell.badgeSide;
        record.depthRows = cell.depthRows;
        const bool unbadged = cell.subKind == kSubKindEmptyLot || cell.kind == kPlaceSpecialField;
        record.badgeLevel = unbadged ? -1 : cell.level;
        record.ownerCode = cell.ownerCode;
        record.projectedX = cell.projectedX;
        record.key = cell.projectedY + kRowPixels * cell.depthRows;
        m_drawRecords.push_back(record);
    });
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        const ScreenPoint p = MapToScreen(m_pieces[i]->mapX, m_pieces[i]->mapY);
        DrawRecord record;
        record.piece = true;
        record.pieceIndex = int32_t(i);
        record.projectedX = p.x;
        record.key = p.y;
        m_drawRecords.push_back(record);
    }
    std::sort(m_drawRecords.begin(), m_drawRecords.end(),
              [](const DrawRecord& a, const DrawRecord& b) { return a.key < b.key; });

    const ScreenPoint camera = MapToScreen(m_camX, m_camY);
    for (const DrawRecord& record : m_drawRecords) {
        if (record.piece)
            DrawPiece(dst, record, camera);
        else
            DrawBuilding(dst, record, camera);
    }
    m_drawRecords.clear();
}

void CMapBoard::DrawBuilding(const SurfaceInfo& dst, const DrawRecord& record, ScreenPoint camera)
{
    const int32_t x = record.projectedX - camera.x;
    const int32_t y = record.key - camera.y - kPictureLift;
    if (const Sprite* house = GetHouseImage(record.ownerCode, record.picture))
        CSurface::DrawSprite(dst, house->offsetX + x, house->offsetY + y, house);
    if (const Sprite* badge = GetLevelBadge(record.badgeLevel, record.badgeSide)) {
        const int32_t badgeY = y + kRowPixels * record.depthRows - kRowPixels;
        CSurface::DrawSprite(dst, badge->offsetX + x, badge->offsetY + badgeY, badge);
    }
}

void CMapBoard::DrawPiece(const SurfaceInfo& dst, const DrawRecord& record, ScreenPoint camera)
{
    CAnimPlayer& anim = m_pieces[size_t(record.pieceIndex)]->anim;
    const Sprite* frame = anim.GetSprite();
    if (!frame)
        return;
    int32_t x = 0, y = 0;
    anim.GetOffset(x, y);
    CSurface::DrawSprite(dst, x + record.projectedX - camera.x + kViewCentreX,
                         y + record.key - camera.y + kPieceAnchorY, frame);
}
