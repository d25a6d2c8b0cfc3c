/*
 * Turns board cells and places into their 32-bit file words and back. One field list per record
 * serves both directions: the public functions pass it a callback that either fills a field from
 * the reader or hands it to the writer. The order of the lists is therefore the file format, and
 * moving an entry changes what both loading and saving understand.
 */
#include "game/place.h"

#include <type_traits>

#include "base/bytes.h"

namespace {

// Calls word(field) for every 32-bit field of the record in file order, and
// name(bytes) for the place's name where it lies.
template <class CellT, class Word>
void ForEachCellWord(CellT& c, Word word)
{
    for (auto* field : {&c.image, &c.kind, &c.subKind})
        word(*field);
    // Tags and integers go in separate lists because a braced list needs a single pointer type; 3
    // + 10 words make the 52 bytes.
    for (auto* field : {&c.depthRows, &c.flatTile, &c.badgeSide, &c.level, &c.ownerCode, &c.column, &c.row,
                        &c.projectedX, &c.projectedY, &c.walkable})
        word(*field);
}

template <class PlaceT, class Word, class Name>
void ForEachPlaceField(PlaceT& p, Word word, Name name)
{
    for (auto* field : {&p.x, &p.y, &p.size, &p.footprintOnly, &p.orientation})
        word(*field);
    // The name starts at byte 20, after five words, and takes 20 bytes, so kind follows at 40.
    name(p.name);
    for (auto* field : {&p.kind, &p.subKind})
        word(*field);
    for (auto* field : {&p.level, &p.homeX, &p.homeY, &p.ownerCode, &p.reserved40, &p.turnover, &p.keeper,
                        &p.officer1, &p.officer2, &p.population, &p.treasury, &p.food, &p.soldiers,
                        &p.reserved64, &p.landPrice, &p.reserved6C, &p.financeLevel, &p.commerceLevel,
                        &p.politicsLevel, &p.reserved7C, &p.tourismLevel, &p.militaryLevel,
                        &p.recommendLevel, &p.farmingLevel})
        word(*field);
    for (auto& field : p.reserved90)
        word(field);
}

auto Reader(ByteReader& in)
{
    // The cast gives the unsigned word back its field's type, so 0xFFFFFFFF becomes -1 in a signed
    // field such as keeper.
    return [&in](auto& field) { field = std::remove_reference_t<decltype(field)>(in.U32()); };
}

auto Writer(ByteWriter& out)
{
    return [&out](const auto& field) { out.U32(uint32_t(field)); };
}

}  // namespace

void ReadCell(ByteReader& in, Cell& cell) { ForEachCellWord(cell, Reader(in)); }

void WriteCell(ByteWriter& out, const Cell& cell) { ForEachCellWord(cell, Writer(out)); }

void ReadPlace(ByteReader& in, Place& place)
{
    ForEachPlaceField(place, Reader(in), [&in](char(&name)[20]) { in.Read(name, sizeof(name)); });
}

void WritePlace(ByteWriter& out, const Place& place)
{
    ForEachPlaceField(place, Writer(out), [&out](const char(&name)[20]) { out.Bytes(std::string_view(name, sizeof(name))); });
}
