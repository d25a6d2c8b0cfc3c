#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/script_writer.h"
#include "engine/script_cells.h"
#include "platform/headless/headless.h"

using content::ScriptWriter;

namespace {

// One row of every cell type, as a loader's slots would hold it.
struct Row {
    int32_t number = -1;
    std::string name = "unset";
    Tag tag = 0;
    int32_t words2[2] = {-1, -1};
    int32_t words3[3] = {-1, -1, -1};
    int32_t xy[2] = {-1, -1};
    int32_t four[4] = {-1, -1, -1, -1};
    uint32_t colour = 0;
    int32_t skipped = 77;
    int32_t after = -1;
};

void WriteRow(ScriptWriter& w, int32_t n)
{
    w.Int(n);
    w.Text(std::string("武將"_b5) + std::to_string(n));
    w.TagCell("WALK"_tag);
    w.Words2(n, n + 1);
    w.Words3(1, 2, n);
    w.Values2(-3, n);
    w.Values4(4, 5, 6, n);
    w.Colour(255, 128, 0);
    w.Skip(99);
    w.Int(n * 10);
}

size_t ReadRow(std::span<const uint8_t> data, size_t pos, Row& r)
{
    return ReadScriptFields(data, pos,
                            {r.number, r.name, r.tag, r.words2, r.words3, r.xy, r.four, r.colour, r.skipped, r.after});
}

}  // namespace

TEST(ScriptCells, EveryTypeFillsItsSlot)
{
    ScriptWriter w;
    WriteRow(w, 7);
    const std::vector<uint8_t> data = w.Finish();

    Row r;
    EXPECT_EQ(ReadRow(data, kScriptFirstCell, r), data.size());
    EXPECT_EQ(r.number, 7);
    EXPECT_EQ(r.name, std::string("武將"_b5) + "7");
    EXPECT_EQ(r.tag, "WALK"_tag);
    EXPECT_EQ(r.words2[0], 7);
    EXPECT_EQ(r.words2[1], 8);
    EXPECT_EQ(r.words3[2], 7);
    EXPECT_EQ(r.xy[0], -3);
    EXPECT_EQ(r.xy[1], 7);
    EXPECT_EQ(r.four[3], 7);
    EXPECT_EQ(r.colour, 255u + 128u * 256u);
    EXPECT_EQ(r.skipped, 77);  // "08" uses up its slot unwritten
    EXPECT_EQ(r.after, 70);
    EXPECT_TRUE(plat::headless::MessageBoxLog().empty());
}

TEST(ScriptCells, AbsentValuesAndHighColours)
{
    ScriptWriter w;
    // Cells without a value: the next cell's lead byte (0) is read as their
    // kind byte and then again as that cell's lead byte.
    w.Cell(kCellText);  // empty text
    w.Int(5);
    w.Cell(kCellInt);  // a number without a value keeps the slot
    w.Cell(kCellValues2);  // second of two values absent: that word is kept
    w.Value(11);
    w.Colour(0x1FF, 0x280, 0x3000);  // only the low bytes count
    w.Cell(kCellText);  // kind 2 has no value either
    w.NoValue(2);
    const std::vector<uint8_t> data = w.Finish();

    std::string first = "old", last = "old";
    int32_t five = 0, kept = 42;
    int32_t xy[2] = {-1, -1};
    uint32_t colour = 0;
    EXPECT_EQ(ReadScriptFields(data, kScriptFirstCell, {first, five, kept, xy, colour, last}), data.size() - 1);
    EXPECT_EQ(first, "");
    EXPECT_EQ(five, 5);
    EXPECT_EQ(last, "");
    last = "old";
    EXPECT_EQ(kept, 42);
    EXPECT_EQ(xy[0], 11);
    EXPECT_EQ(xy[1], -1);
    EXPECT_EQ(colour, 0xFFu | 0x80u << 8);

    // The data may end right after a cell's type code.
    ScriptWriter end;
    end.Int(1);
    end.Cell(kCellText);
    const std::vector<uint8_t> endData = end.Finish();
    EXPECT_EQ(ReadScriptFields(endData, kScriptFirstCell, {five, last}), endData.size());
    EXPECT_EQ(last, "");
}

TEST(ScriptCells, WrongKindOfSlotIsLeftAlone)
{
    ScriptWriter w;
    w.Int(1);                // taken and dropped
    w.Text("abc");           // text into a number
    w.Int(3);                // number into a text
    w.Values4(1, 2, 3, 4);   // four numbers into two
    w.Values2(8, 9);         // two numbers into four: the first two
    const std::vector<uint8_t> data = w.Finish();

    int32_t number = 5;
    std::string text = "keep";
    int32_t two[2] = {0, 0};
    int32_t four[4] = {0, 0, 0, 7};
    EXPECT_EQ(ReadScriptFields(data, kScriptFirstCell, {ScriptSlot::Drop(), number, text, two, four}), data.size());
    EXPECT_EQ(number, 5);
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(two[0], 0);
    EXPECT_EQ(four[0], 8);
    EXPECT_EQ(four[1], 9);
    EXPECT_EQ(four[3], 7);
}

TEST(ScriptCells, FailuresEndTheReadWithMinusOne)
{
    plat::headless::Reset();
    ScriptWriter unknown;
    unknown.Int(1);
    unknown.Cell(ScriptType('0', '9'));
    unknown.Value(2);
    const std::vector<uint8_t> badType = unknown.Finish();
    int32_t a = 0, b = 0;
    EXPECT_EQ(ReadScriptFields(badType, kScriptFirstCell, {a, b}), kScriptError);
    EXPECT_EQ(a, 1);  // cells before the bad one are kept
    ASSERT_EQ(plat::headless::MessageBoxLog().size(), 1u);
    EXPECT_EQ(plat::headless::MessageBoxLog()[0], "Script Error Read!!!");

    ScriptWriter lead;
    lead.Int(1);
    lead.Byte(1);  // a cell whose lead byte is not 0
    lead.TagCell(2);
    const std::vector<uint8_t> badLead = lead.Finish();
    EXPECT_EQ(ReadScriptFields(badLead, kScriptFirstCell, {a, b}), kScriptError);
    EXPECT_EQ(plat::headless::MessageBoxLog().size(), 1u);  // silently
}

TEST(ScriptCells, TruncatedFilesNeverReadPastTheEnd)
{
    plat::headless::Reset();
    ScriptWriter w;
    WriteRow(w, 1);
    WriteRow(w, 2);
    const std::vector<uint8_t> whole = w.Finish();
    const size_t firstRowEnd = [&] {
        Row r;
        return ReadRow(whole, kScriptFirstCell, r);
    }();

    // Every cut of the file: complete rows read as before, a cut row fails,
    // and no read leaves the data (the sanitizer build checks that).
    for (size_t size = 0; size < whole.size(); ++size) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + ptrdiff_t(size));
        std::vector<Row> rows;
        WalkScriptRows(cut, 10, [&](size_t pos, size_t) {
            rows.emplace_back();
            return ReadRow(cut, pos, rows.back());
        });
        // A row reads whole when the cut leaves it whole, or leaves its last
        // cell without a value (cut right after its type code); the walk
        // then tries one row more.
        auto readsWhole = [&](size_t rowEnd) { return size >= rowEnd || size == rowEnd - 5; };
        size_t expected = size < 4 ? 0 : 1 + readsWhole(firstRowEnd) + readsWhole(whole.size());
        ASSERT_EQ(rows.size(), expected) << size;
        if (size >= firstRowEnd) {
            EXPECT_EQ(rows[0].after, 10) << size;
        }
    }

    // A length far beyond the data is refused before anything is taken.
    ScriptWriter huge;
    huge.Cell(kCellText);
    huge.Value(0xFFFFFFF0, ScriptWriter::kKindLength);
    huge.ValueBytes("abc");
    const std::vector<uint8_t> data = huge.Finish();
    std::string text = "keep";
    EXPECT_EQ(ReadScriptFields(data, kScriptFirstCell, {text}), kScriptError);
    EXPECT_EQ(text, "keep");
    EXPECT_TRUE(plat::headless::MessageBoxLog().empty());
}

TEST(ScriptCells, RowWalkStopsAtEndOffsetErrorAndRoom)
{
    ScriptWriter w;
    for (int32_t n = 1; n <= 4; ++n) {
        w.Int(n);     // 10 bytes
        w.Text("t");  // 12 bytes
    }
    const std::vector<uint8_t> data = w.Finish();
    auto walk = [](std::span<const uint8_t> script, size_t maxRows) {
        std::vector<int32_t> numbers;
        WalkScriptRows(script, maxRows, [&](size_t pos, size_t) {
            int32_t n = 0;
            std::string t;
            size_t next = ReadScriptFields(script, pos, {n, t});
            numbers.push_back(n);
            return next;
        });
        return numbers;
    };
    EXPECT_EQ(walk(data, 10), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(walk(data, 2), (std::vector<int32_t>{1, 2}));

    std::vector<uint8_t> damaged = data;
    damaged[kScriptFirstCell + 22 + 10] = 1;  // the second row's text cell
    EXPECT_EQ(walk(damaged, 10), (std::vector<int32_t>{1, 2}));

    ScriptWriter oneRow;
    oneRow.Int(1);
    oneRow.Text("t");
    EXPECT_TRUE(walk(ScriptWriter(oneRow).Finish(255), 10).empty());
    EXPECT_TRUE(walk(ScriptWriter(oneRow).Finish(0), 10).empty());
    EXPECT_EQ(walk(ScriptWriter(oneRow).Finish(256), 10), (std::vector<int32_t>{1}));
}

int g_pumps = 0;

TEST(ScriptCellWalker, RawCellsNamedKeysAndThePumpStep)
{
    ScriptWriter w;
    w.Cell(TagFromBytes("RSM1"));  // a stage-file record: key cell and bare values
    w.Value(0);
    w.Value(5000);
    w.Value(300);
    w.Cell(TagFromBytes("RTIX"));  // a key cell without a value
    w.Cell(kCellWords2);  // a pair in a 4-byte value: the second word is the one after it
    w.Value(0x11);
    w.Value(0x22);
    w.Byte(9);  // not a cell
    const std::vector<uint8_t> data = w.Finish();

    g_pumps = 0;
    g_cellPumpHook = [] { ++g_pumps; };
    CScriptCellWalker cells(data);
    ASSERT_TRUE(cells.InCells());

    auto resources = cells.Next();
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->type, TagFromBytes("RSM1"));
    EXPECT_EQ(cells.Word(*cells.NextValue()), 5000u);
    EXPECT_EQ(cells.Word(*cells.NextValue()), 300u);

    auto title = cells.Next();
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->value.present);
    EXPECT_EQ(cells.Word(title->value), std::nullopt);
    EXPECT_EQ(cells.Text(title->value), "");

    auto pair = cells.Next();  // read from the kind byte the key cell left
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->pos, title->pos + 5);
    EXPECT_EQ(pair->type, kCellWords2);
    EXPECT_EQ(cells.Word(pair->value, 0), 0x11u);
    EXPECT_EQ(cells.Word(pair->value, 1), 0x2201u);  // the next kind byte and value bytes

    cells.NextValue();
    const size_t before = cells.Pos();
    EXPECT_FALSE(cells.Next());
    EXPECT_FALSE(cells.Failed());  // a non-zero lead byte ends the walk silently
    EXPECT_EQ(cells.Pos(), before);
    EXPECT_EQ(g_pumps, 4);  // one step per cell taken, the refused one included
    EXPECT_EQ(cells.Word(pair->value, 400), std::nullopt);

    // Units of a stage file: the lead byte and type code read as one unit.
    CScriptCellWalker units(data, kScriptFirstCell, CScriptCellWalker::Pump::None);
    auto unit = units.NextUnit();
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->kind, 0);
    EXPECT_EQ(units.Word(*unit), TagFromBytes("RSM1"));
    EXPECT_EQ(units.PeekWord(units.Pos() + 1), 0u);
    units.Seek(data.size() - 2);
    EXPECT_FALSE(units.NextUnit());
    EXPECT_TRUE(units.Failed());
    EXPECT_EQ(g_pumps, 4);
    g_cellPumpHook = nullptr;
}
