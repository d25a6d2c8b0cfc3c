// The board's files: the map definitions ("data\map\mapDef.csc") and the map
// files (".map") with their background and foreground animations.
//
// A map file, little-endian: width w, height h, w x h cells (52 bytes each,
// row-major), a place count and the places (168 bytes each), a picture count
// and the pictures as sprite records. The whole file is parsed before the
// board changes, so a damaged file leaves the board as it was.
#include <algorithm>

#include "base/bytes.h"
#include "engine/script_cells.h"
#include "game/board.h"

namespace {

constexpr size_t kMapDefFields = 6;

// A map file read whole, before anything of the board changes.
struct MapFileContents {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Cell> cells;
    std::vector<Place> places;
    CImageSet images;
};

// count records of recordSize bytes are still in the file.
bool HasRecords(const ByteReader& in, uint64_t count, size_t recordSize)
{
    return count <= in.Remaining() / recordSize;
}

bool ParseMapFile(std::span<const uint8_t> bytes, MapFileContents& out)
{
    ByteReader in(bytes);
    out.width = in.I32();
    out.height = in.I32();
    if (in.Failed() || out.width < 0 || out.height < 0 || out.width > kMaxGridSide || out.height > kMaxGridSide)
        return false;
    const uint64_t cellCount = uint64_t(out.width) * uint64_t(out.height);
    if (!HasRecords(in, cellCount, kCellFileSize))
        return false;
    out.cells.resize(size_t(cellCount));
    for (Cell& cell : out.cells)
        ReadCell(in, cell);

    const uint32_t placeCount = in.U32();
    if (in.Failed() || !HasRecords(in, placeCount, kPlaceFileSize))
        return false;
    out.places.resize(placeCount);
    for (Place& place : out.places)
        ReadPlace(in, place);

    return !in.Failed() && CSurface::ReadImageSet(in, out.images);
}

// The map file's name with every ".map" replaced by the suffix.
std::string AnimationPath(std::string_view mapPath, std::string_view suffix)
{
    std::string path(mapPath);
    constexpr std::string_view kExtension = ".map";
    for (size_t at = path.find(kExtension); at != std::string::npos; at = path.find(kExtension, at + suffix.size()))
        path.replace(at, kExtension.size(), suffix);
    return path;
}

}  // namespace

// --- map definitions ---------------------------------------------------------------------

// Every cell is one field of a record of six: a pair (kind, sub-kind), four
// numbers (useMapSet, image 0, image 1, an unused number) and a text (the
// name). Each field takes the most recent value of its sort read so far, so a
// cell of the wrong sort repeats an earlier value. A cell of any other type
// ends the reading; a cell cut short refuses the whole file.
void CMapBoard::LoadMapDefs()
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(kMapDefPath, bytes))
        return;
    CScriptCellWalker cells(bytes);
    uint32_t pair[2] = {0, 0};
    uint32_t number = 0;
    std::string text;
    MapDef record;
    size_t field = 0;
    std::vector<MapDef> read;
    while (cells.InCells()) {
        const std::optional<ScriptCell> cell = cells.Next();
        if (!cell)
            break;
        if (cell->type == kCellWords2) {
            pair[0] = cells.Word(cell->value, 0).value_or(pair[0]);
            pair[1] = cells.Word(cell->value, 1).value_or(pair[1]);
        } else if (cell->type == kCellInt || cell->type == kCellTag) {
            number = cells.Word(cell->value).value_or(number);
        } else if (cell->type == kCellText) {
            if (cell->value.present)
                text = cells.Text(cell->value);
        } else {
            break;
        }
        switch (field) {
        case 0:
            record.kind = pair[0];
            record.subKind = pair[1];
            break;
        case 1: record.useMapSet = int32_t(number); break;
        case 2: record.image[0] = number; break;
        case 3: record.image[1] = number; break;
        case 4: record.number = int32_t(number); break;
        default: record.name = text; break;
        }
        if (++field == kMapDefFields) {
            read.push_back(record);
            field = 0;
        }
    }
    if (cells.Failed())
        return;
    m_mapDefs.insert(m_mapDefs.end(), read.begin(), read.end());
}

// --- map files -------------------------------------------------------------------------------

bool CMapBoard::CanLoadMap(std::string_view path)
{
    MapLayout layout;
    return ReadMapLayout(path, layout);
}

bool CMapBoard::ReadMapLayout(std::string_view path, MapLayout& out)
{
    std::vector<uint8_t> bytes;
    MapFileContents map;
    if (!plat::ReadFile(path, bytes) || !ParseMapFile(bytes, map))
        return false;
    out.width = map.width;
    out.height = map.height;
    out.places = std::move(map.places);
    return true;
}

void CMapBoard::LoadMap(std::string_view path)
{
    m_strMapFile = std::string(path);
    std::vector<uint8_t> bytes;
    MapFileContents map;
    if (!plat::ReadFile(path, bytes) || !ParseMapFile(bytes, map))
        return;

    FreeMapAnimations();
    LoadMapAnimation(path, "Bg.rla", m_bgAnim, m_bgPlayer);
    LoadMapAnimation(path, "Ft.rla", m_fgAnim, m_fgPlayer);

    CSurface::FreeImageSet(m_mapImages);
    m_places.clear();
    SetGridSize(map.width, map.height);
    m_cells = std::move(map.cells);  // the stored columns, rows and corners replace the computed ones
    m_places = std::move(map.places);
    std::erase_if(m_places, [this](const Place& place) {
        return FindMapDefIndex(place.kind, place.subKind) < 0 || place.x < 0 || place.x >= m_nWidth ||
               place.y < 0 || place.y >= m_nHeight;
    });
    m_mapImages = std::move(map.images);
}

void CMapBoard::LoadMapAnimation(std::string_view path, std::string_view suffix, Animation& animation,
                                 CAnimPlayer& player)
{
    if (player.Load(AnimationPath(path, suffix), animation, false))
        player.Attach(&animation);
}
