// A board cell and a board place, field for field as the map and save files
// hold them. Files are read and written field by field (ByteReader /
// ByteWriter), never as whole structs; the sizes are asserted only so the
// records stay recognisably the file's records.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "base/tag.h"

// Place kinds (Place::kind, Cell::kind).
inline constexpr Tag kPlaceCity = "城池"_tag;
inline constexpr Tag kPlaceShop = "商店"_tag;
inline constexpr Tag kPlaceSpecialField = "特場"_tag;
inline constexpr Tag kPlaceFieldRoad = "場路"_tag;
inline constexpr Tag kPlaceSpecialRoad = "特路"_tag;
// The sub-kind of a shop lot nobody has built on.
inline constexpr Tag kSubKindEmptyLot = "空地"_tag;

// One cell of the board grid, 13 words.
struct Cell {
    Tag image;            // ground tile or building picture; 0 = none
    Tag kind;             // kind of the place standing here
    Tag subKind;          // its sub-kind
    int32_t depthRows;    // 24-pixel rows by which the depth key and anchor are lowered
    int32_t flatTile;     // non-zero: flat ground of the tile pass
    int32_t badgeSide;    // 0: level badges "bv0x".."bv5x", 1: "bv0y".."bv5y"
    int32_t level;        // 0..5
    int32_t ownerCode;    // owning lord id + 1, 0 = nobody; selects the house set
    int32_t column;       // the cell's own x
    int32_t row;          // the cell's own y
    int32_t projectedX;   // projected x of the cell's corner, a multiple of 48
    int32_t projectedY;   // projected y of the cell's corner, a multiple of 24
    int32_t walkable;     // non-zero: a piece may stand and walk here
};
static_assert(sizeof(Cell) == 52);

// One place of the board: city, shop, special field, field road or special
// road. Fields from population onward mean something only for cities.
struct Place {
    int32_t x;              // column of the top-left cell of the square
    int32_t y;              // row of that cell
    int32_t size;           // side of the square in cells
    int32_t footprintOnly;  // zero: the place also owns one front line of cells
    int32_t orientation;    // 0: front line below the square, else right of it
    char name[20];          // Big5, ended by a zero byte
    Tag kind;               // kPlaceCity, kPlaceShop, ...
    Tag subKind;            // shop kind, kSubKindEmptyLot, venue, road service or kPlaceCity
    int32_t level;          // 0..5
    int32_t homeX;          // cell of the home city's place (a city names itself)
    int32_t homeY;
    int32_t ownerCode;      // owning lord id + 1; 0 = nobody
    int32_t reserved40;
    int32_t turnover;       // of a shop or special field, recomputed every round
    int32_t keeper;         // warrior id of the governor or keeper; -1 = none
    int32_t officer1;       // warrior id of a city's first officer; -1 = none
    int32_t officer2;       // second officer; -1 = none
    int32_t population;
    int32_t treasury;
    int32_t food;
    int32_t soldiers;
    int32_t reserved64;
    int32_t landPrice;
    int32_t reserved6C;
    int32_t financeLevel;
    int32_t commerceLevel;
    int32_t politicsLevel;
    int32_t reserved7C;
    int32_t tourismLevel;
    int32_t militaryLevel;
    int32_t recommendLevel;
    int32_t farmingLevel;
    int32_t reserved90[6];
};
static_assert(sizeof(Place) == 168);

// A place's name, up to its ending zero byte.
inline std::string PlaceName(const Place& place)
{
    return std::string(place.name, strnlen(place.name, sizeof place.name));
}
static_assert(offsetof(Place, kind) == 0x28 && offsetof(Place, keeper) == 0x48 &&
              offsetof(Place, farmingLevel) == 0x8C);

class ByteReader;
class ByteWriter;

// The file forms of the two records (map and save files): every field in
// order, little-endian; the name as its 20 raw bytes. A short read fails the
// reader and leaves the record in an unspecified state; callers read into a
// copy and keep it only when the whole file was read.
void ReadCell(ByteReader& in, Cell& cell);
void WriteCell(ByteWriter& out, const Cell& cell);
void ReadPlace(ByteReader& in, Place& place);
void WritePlace(ByteWriter& out, const Place& place);
inline constexpr size_t kCellFileSize = 52;
inline constexpr size_t kPlaceFileSize = 168;

// The board's places (CMapBoard::m_places), read and written directly by rules
// and screens.
extern std::vector<Place>& g_places;

// One of the board's places, held by its index in g_places rather than by its
// address: the array is rebuilt by every map load and every new grid size, and
// an address into it would then point at freed memory. Reads like a Place
// pointer; a place that is not one of g_places, or an index the array no
// longer reaches, reads as none.
class PlaceRef {
public:
    PlaceRef() = default;
    PlaceRef(std::nullptr_t) {}
    PlaceRef(const Place* place)
    {
        const std::less<const Place*> before;
        if (place && !before(place, g_places.data()) && before(place, g_places.data() + g_places.size()))
            m_index = int32_t(place - g_places.data());
    }

    Place* Get() const
    {
        return m_index >= 0 && size_t(m_index) < g_places.size() ? &g_places[size_t(m_index)] : nullptr;
    }
    operator Place*() const { return Get(); }
    Place* operator->() const { return Get(); }
    Place& operator*() const { return *Get(); }
    // The index in g_places; -1 for none.
    int32_t Index() const { return m_index; }

private:
    int32_t m_index = -1;
};
