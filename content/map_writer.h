// Writers of the board's files, the inverse of the board's loaders: map files
// (".map") and the map-definition script ("data\map\mapDef.csc").
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/bytes.h"
#include "engine/sprite.h"
#include "game/board.h"

namespace content {

// What a map file holds. Cells are row-major, width x height of them.
struct MapFile {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Cell> cells;
    std::vector<Place> places;
    std::vector<Sprite> pictures;  // "bg00" back picture, "bg01" front picture

    // A grid of blank cells, each with its own column, row and projected
    // corner as the board computes them.
    static MapFile Blank(int32_t width, int32_t height);
    Cell& At(int32_t x, int32_t y) { return cells[size_t(y) * size_t(width) + size_t(x)]; }
};

// A place of the given kind on cell (x, y) with no name, no owner and no staff
// (the three staff slots -1); every other field 0.
Place BlankPlace(Tag kind, Tag subKind, int32_t x, int32_t y, int32_t size = 1);

void WriteMapFile(ByteWriter& out, const MapFile& map);
std::vector<uint8_t> MapFileBytes(const MapFile& map);

// One record of six cells per definition: the (kind, sub-kind) pair, the
// map-set flag, image 0, image 1, the unused number and the name.
std::vector<uint8_t> MapDefScriptBytes(std::span<const MapDef> defs);

}  // namespace content
