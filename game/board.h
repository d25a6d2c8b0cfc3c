// The one isometric board: the cell grid, the places, the map definitions,
// the board's pictures, the lord and treasure pieces and the camera.
//
// Units: a cell is 68 map units square; map units are what pieces move in and
// the camera lies in. Column x grows to the lower right on screen, row y to the
// lower left. Facings and step directions: 0 toward x + 1, 1 toward y + 1,
// 2 toward x - 1, 3 toward y - 1.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/tag.h"
#include "engine/animation.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "game/place.h"
#include "game/route_finder.h"

inline constexpr int32_t kMapUnitsPerCell = 68;
inline constexpr int32_t kHouseSetCount = 9;    // owner codes 0 (nobody) .. 8
inline constexpr int32_t kMaxPlaceLevel = 5;
inline constexpr int32_t kWaypointSlots = 15;
inline constexpr int32_t kTreasurePieceBase = 101;  // piece id of treasure 0
// Grid sides beyond this are refused: it keeps every map-unit and projected
// coordinate well inside 32 bits.
inline constexpr int32_t kMaxGridSide = 4096;

inline constexpr std::string_view kMapDefPath = "data\\map\\mapDef.csc";
inline constexpr Tag kBackPicture = "bg00"_tag;
inline constexpr Tag kFrontPicture = "bg01"_tag;

struct CellPos {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const CellPos&) const = default;
};

// A point in map units.
struct MapPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const MapPoint&) const = default;
};

// A point of the projected (screen) plane, in pixels.
struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// One map definition: the pictures and name of a (kind, sub-kind) at one
// level. A (kind, sub-kind) has one entry per level in consecutive entries,
// level 0 first.
struct MapDef {
    Tag kind = 0;
    Tag subKind = 0;
    int32_t useMapSet = 0;  // non-zero: pictures in the map set, else in the owner's house set
    int32_t number = 0;     // read and kept; nothing uses it
    Tag image[2] = {0, 0};  // by orientation: 0 front line below, 1 front line to the right
    std::string name;       // Big5
};

// A thing standing on the board: a lord (id = player index 0..3) or a
// treasure (id = kTreasurePieceBase + its index in the game's treasure list).
struct BoardPiece {
    int32_t id = 0;
    int32_t mapX = 0;  // position in map units; a standing piece is at its cell's centre
    int32_t mapY = 0;
    MapPoint waypoints[kWaypointSlots];  // points still to walk to; (-1, -1) is a free slot
    uint32_t lastStepTick = 0;
    CAnimPlayer anim;  // its direction is the piece's facing
};

class CMapBoard {
public:
    CMapBoard() = default;
    virtual ~CMapBoard() = default;
    CMapBoard(const CMapBoard&) = delete;
    CMapBoard& operator=(const CMapBoard&) = delete;

    // --- start and end of a game's board -------------------------------------------
    // Loads the house, map and level picture sets and the map definitions.
    void Init(CSurface* surface);
    // Frees everything Init and LoadMap loaded, the pieces, places and grid.
    // Does nothing unless Init ran since the last Clear.
    void Clear();

    // --- map files ---------------------------------------------------------------------
    // Appends the records of "data\map\mapDef.csc"; a missing or damaged file
    // changes nothing.
    void LoadMapDefs();
    // Reads a ".map" file with its background and foreground animations. A
    // file that does not open, or is damaged, leaves the board as it was.
    void LoadMap(std::string_view path);
    // True when a ".map" file opens and parses whole, so LoadMap will take
    // it; nothing of the board changes.
    static bool CanLoadMap(std::string_view path);
    // The grid size and the places of a ".map" file that LoadMap will take
    // (the places as the file holds them); false when it would not.
    struct MapLayout {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<Place> places;
    };
    static bool ReadMapLayout(std::string_view path, MapLayout& out);
    // A zeroed grid of width x height; old cells inside it are kept, places
    // outside it are removed, and the camera goes to map point (0, 0).
    void SetGridSize(int32_t width, int32_t height);

    // --- look-ups ------------------------------------------------------------------------
    Cell* GetCell(int32_t x, int32_t y);
    // The first place, in array order, whose area holds the cell; null when none.
    Place* FindPlace(int32_t x, int32_t y);
    // Copies every city's, shop's and special field's state into its cell.
    void RefreshPlaceCells();
    const MapDef* FindMapDef(Tag kind, Tag subKind) const;
    int32_t FindMapDefIndex(Tag kind, Tag subKind) const;
    // The definition of (kind, sub-kind) at a level; null when the level is
    // outside 0..5 or the table has no entry there.
    const MapDef* FindLevelMapDef(Tag kind, Tag subKind, int32_t level) const;
    // The picture `which` (0 or 1) of the (kind, sub-kind)'s first definition.
    const Sprite* GetMapDefImage(int32_t ownerSet, Tag kind, Tag subKind, int32_t which);
    const Sprite* GetHouseImage(int32_t set, Tag tag);
    const Sprite* GetMapImage(Tag tag);

    // --- projection and camera ---------------------------------------------------------
    void CenterOn(int32_t mapX, int32_t mapY);
    MapPoint GetCamera() const { return {m_camX, m_camY}; }
    // Where pictures placed in whole-map picture coordinates are drawn from.
    ScreenPoint GetViewOrigin(int32_t mapX, int32_t mapY) const;
    // The map point under a window point; (400, 264) is the camera point.
    MapPoint MouseToMapPoint(int32_t x, int32_t y) const;
    CellPos MouseToCell(int32_t x, int32_t y) const;
    // A point of the whole-map picture to a map point (the small map's use).
    MapPoint ScreenToMapPoint(int32_t px, int32_t py) const;
    // Where a piece stands on the screen.
    ScreenPoint PieceToViewPoint(const BoardPiece& piece) const;
    ScreenPoint MapToViewPoint(int32_t mapX, int32_t mapY) const;
    // Width and height of the whole projected map, plus the margins the
    // camera clamp uses, and the distance of map point (0, 0) from its left.
    int32_t MapPictureWidth() const;
    int32_t MapPictureHeight() const;
    int32_t MapPictureOriginX() const;

    // --- movement marks ----------------------------------------------------------------
    // Keeps a copy of the records (the route finder's nodes); null clears the
    // marks but stores count and limit as given. Limit -1: the board
    // overview's marks.
    void SetRoute(const RouteNode* records, int32_t count, int32_t limit);
    const Sprite* GetRouteMark(int32_t x, int32_t y);
    const Sprite* GetLevelBadge(int32_t level, int32_t side);

    // --- drawing -------------------------------------------------------------------------
    // The whole board: back picture, background animation, tiles and marks,
    // buildings and pieces by depth, front picture, foreground animation.
    void Draw(const SurfaceInfo& dst);
    void DrawTiles(const SurfaceInfo& dst);
    void DrawObjects(const SurfaceInfo& dst);

    // --- pieces ----------------------------------------------------------------------------
    BoardPiece* AddPiece(int32_t id, int32_t cellX, int32_t cellY, Animation* animation);
    void PlacePieceAt(BoardPiece& piece, int32_t cellX, int32_t cellY);
    BoardPiece* AddWaypoint(int32_t id, int32_t mapX, int32_t mapY);
    void AddWaypointCell(int32_t id, int32_t cellX, int32_t cellY);
    // The first used waypoint slot 0..14; -1 when none or no such piece.
    int32_t FirstWaypoint(int32_t id);
    // One movement step of every piece whose last step is over 50 ms ago.
    void StepPieces();
    MapPoint NextTarget(BoardPiece& piece);
    BoardPiece* FindPiece(int32_t id);
    BoardPiece* PieceAtCell(int32_t cellX, int32_t cellY);
    int32_t GetPieceDirection(int32_t id);
    void SetPieceFrameSet(BoardPiece& piece, int32_t direction);
    void SetPieceFrameSetById(int32_t id, int32_t direction);
    void SetPieceActionById(int32_t id, Tag action);
    void RemovePiece(int32_t id);

    // --- members ---------------------------------------------------------------------------
    int32_t m_bLoaded = 0;
    std::string m_strMapFile;
    std::vector<RouteNode> m_routeMarks;  // the copy kept by SetRoute; empty: none
    int32_t m_nRouteLimit = 0;
    int32_t m_nRouteMarks = 0;
    CAnimPlayer m_bgPlayer;
    CAnimPlayer m_fgPlayer;
    Animation m_bgAnim;
    Animation m_fgAnim;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    std::vector<Cell> m_cells;  // row-major, y * width + x; empty: no grid
    std::vector<Place> m_places;
    CImageSet m_mapImages;
    CImageSet m_levelSet;
    CImageSet m_houseSets[kHouseSetCount];
    CImageSet m_mapSet;
    // Each piece has its own allocation, so a piece's address stays valid
    // while others are added or removed.
    std::vector<std::unique_ptr<BoardPiece>> m_pieces;
    std::vector<MapDef> m_mapDefs;
    int32_t m_camX = 0;
    int32_t m_camY = 0;
    CSurface* m_pSurface = nullptr;
    std::optional<uint32_t> m_blinkTick;  // the movement marks' blink clock; starts with the first mark asked for

private:
    // A thing of the depth-sorted pass: a building of a cell or a piece.
    struct DrawRecord {
        bool piece = false;
        Tag picture = 0;          // building: its picture in the owner's house set
        int32_t pieceIndex = 0;   // piece: its index in m_pieces
        int32_t badgeSide = 0;
        int32_t depthRows = 0;
        int32_t badgeLevel = -1;  // -1: no badge
        int32_t ownerCode = 0;
        int32_t projectedX = 0;
        int32_t key = 0;          // the depth: drawn smallest first
    };

    template <class Visit>
    void ForEachSampledCell(int32_t firstRow, Visit visit);
    void DrawBuilding(const SurfaceInfo& dst, const DrawRecord& record, ScreenPoint camera);
    void DrawPiece(const SurfaceInfo& dst, const DrawRecord& record, ScreenPoint camera);
    void DrawMapPicture(const SurfaceInfo& dst, Tag id, ScreenPoint origin);
    void DrawAnimationLayer(const SurfaceInfo& dst, CAnimPlayer& layer, ScreenPoint origin);
    void FreeMapAnimations();
    void LoadMapAnimation(std::string_view path, std::string_view suffix, Animation& animation,
                          CAnimPlayer& player);

    std::vector<DrawRecord> m_drawRecords;  // reused from frame to frame
};

extern CMapBoard g_board;

// A player's lord piece, held by its id rather than its address: the piece
// leaves the board when its player is eliminated, and the reference then reads
// as none instead of pointing at a removed piece. Reads like a piece pointer.
class PieceRef {
public:
    PieceRef() = default;
    PieceRef(std::nullptr_t) {}
    PieceRef(const BoardPiece* piece) : m_id(piece ? piece->id : -1) {}

    BoardPiece* Get() const { return m_id < 0 ? nullptr : g_board.FindPiece(m_id); }
    operator BoardPiece*() const { return Get(); }
    BoardPiece* operator->() const { return Get(); }
    BoardPiece& operator*() const { return *Get(); }

private:
    int32_t m_id = -1;
};

// --- projection (c = s = cos 45 degrees; values truncate toward zero) --------------
// (trunc(c x - s y), trunc(c y + s x) / 2)
ScreenPoint MapToScreen(int32_t mapX, int32_t mapY);
// (trunc(c px + s 2py), trunc(c 2py - s px))
MapPoint ScreenToMap(int32_t px, int32_t py);

// Fills a cell's own column and row and its projected corner: the projection
// of (x * 68, y * 68) rounded toward zero to multiples of 48 and 24.
void SetCellPosition(Cell& cell, int32_t x, int32_t y);

// Map units to the cell that holds them (68 units a cell, truncating toward zero).
CellPos MapPointToCell(int32_t mapX, int32_t mapY);
// The centre of a cell in map units.
MapPoint CellToMapPoint(int32_t cellX, int32_t cellY);
// The facing from point 0 to point 1: 2 when x1 < x0, else 1 when y1 > y0,
// else 3 when y1 < y0, else 0.
int32_t StepDirection(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
