// The table walk every loader of a game data table or list shares: every
// cell is one column of the current row and gives the column the running
// integer or the running text, whichever the column holds; a cell of the
// other sort leaves the running value as it was, so a text cell in an integer
// column repeats the previous integer. Rows beyond a table's capacity are
// never read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script_cells.h"
#include "platform/platform.h"

// What the walk gives one column.
struct TableCell {
    int32_t row = 0;
    int32_t column = 0;
    int32_t number = 0;  // the running integer (0 before the file's first integer)
    std::string text;    // the running text
    const ScriptCell* cell = nullptr;
    const CScriptCellWalker* cells = nullptr;
};

// Takes a cell into the running values; false for a cell type the walk does
// not read, which ends the walk.
inline bool TakeCell(const CScriptCellWalker& cells, const ScriptCell& cell, TableCell& at, bool pairs)
{
    if (cell.type == kCellInt || cell.type == kCellTag) {
        // An integer cell without a value keeps the running integer.
        if (std::optional<uint32_t> word = cells.Word(cell.value))
            at.number = int32_t(*word);
        return true;
    }
    if (cell.type == kCellText) {
        at.text = cells.Text(cell.value);
        return true;
    }
    return pairs && cell.type == kCellWords2;  // stepped over; only the store table reads it
}

// Reads a table file and hands every column of its first `rows` rows to
// store(TableCell). A file that does not open leaves everything as it was;
// a cell that is not a cell, is cut short or has another type ends the walk
// (the cell of another type is still handed over as a column). Two-word
// cells ("03") are stepped over unless `pairs` is false.
template <class Store>
void WalkTableFile(std::string_view path, int32_t columns, int32_t rows, Store store, bool pairs = true)
{
    std::vector<uint8_t> data;
    if (!plat::ReadFile(path, data))
        return;
    CScriptCellWalker cells(data);
    TableCell at;
    at.cells = &cells;
    while (cells.InCells() && at.row < rows) {
        std::optional<ScriptCell> cell = cells.Next();
        if (!cell)
            break;
        bool known = TakeCell(cells, *cell, at, pairs);
        at.cell = &*cell;
        store(at);
        if (!known)
            break;
        if (++at.column == columns) {
            at.column = 0;
            ++at.row;
        }
    }
}
