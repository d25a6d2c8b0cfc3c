/*
 * Creates blank board data and writes it out. MapFile::Blank and BlankPlace give callers a valid
 * starting point to edit, MapFileBytes serialises the grid, places and pictures in that order, and
 * MapDefScriptBytes writes the definitions as a script.
 */
#include "content/map_writer.h"

#include "content/script_writer.h"
#include "content/sprite_writer.h"

namespace content {

MapFile MapFile::Blank(int32_t width, int32_t height)
{
    MapFile map;
    map.width = width;
    map.height = height;
    map.cells.resize(size_t(width) * size_t(height), Cell{});
    // After the resize all cells are alike; this pass gives each its own position. On a map 3
    // wide, At(1, 2) is cells[7].
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            SetCellPosition(map.At(x, y), x, y);
    return map;
}

Place BlankPlace(Tag kind, Tag subKind, int32_t x, int32_t y, int32_t size)
{
    Place place{};
    place.kind = kind;
    place.subKind = subKind;
    place.x = x;
    place.y = y;
    place.size = size;
    place.keeper = place.officer1 = place.officer2 = -1;
    return place;
}

void WriteMapFile(ByteWriter& out, const MapFile& map)
{
    out.I32(map.width);
    out.I32(map.height);
    // No cell count is written, so `cells` must hold exactly width x height entries or the places
    // that follow are misread.
    for (const Cell& cell : map.cells)
        WriteCell(out, cell);
    out.U32(uint32_t(map.places.size()));
    for (const Place& place : map.places)
        WritePlace(out, place);
    WriteImageSet(out, map.pictures);
}

std::vector<uint8_t> MapFileBytes(const MapFile& map)
{
    ByteWriter out;
    WriteMapFile(out, map);
    return out.Take();
}

std::vector<uint8_t> MapDefScriptBytes(std::span<const MapDef> defs)
{
    ScriptWriter script;
    for (const MapDef& def : defs) {
        script.Words2(def.kind, def.subKind);
        script.Int(def.useMapSet);
        script.TagCell(def.image[0]);
        script.TagCell(def.image[1]);
        script.Int(def.number);
        script.Text(def.name);
    }
    return script.Finish();
}

}  // namespace content
