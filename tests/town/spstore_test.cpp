// The special-field table: the record of the venue, the last one when none
// matches, the previous values without the file, and damaged files that stop
// the walk without reading past the data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/sample_files.h"
#include "content/sample_venues.h"
#include "content/script_writer.h"
#include "game/spstore.h"
#include "tests/support/temp_dir.h"

using content::ScriptWriter;

namespace {

constexpr SpecialFieldKey kDice{"特場"_tag, "賭場"_tag};
constexpr SpecialFieldKey kRace{"特場"_tag, "賽豬"_tag};

void Row(ScriptWriter& w, Tag subKind, int32_t count, int32_t value)
{
    w.Words2("特場"_tag, subKind);
    w.Int(count);
    w.Int(value);
    w.Int(0);
    w.TagCell("魅力"_tag);
    w.Int(7);
    w.Int(3);
}

}  // namespace

TEST(SpecialFieldTable, FindsTheVenuesRecordOrKeepsTheLastOne)
{
    ScriptWriter w;
    Row(w, "賭場"_tag, 3, 100);
    Row(w, "賽豬"_tag, 2, 50);
    Row(w, "戲臺"_tag, 4, 0);
    const std::vector<uint8_t> data = w.Finish();
    const struct {
        const char* what;
        const SpecialFieldKey* key;
        bool found;
        int32_t count, value;
    } cases[] = {
        {"the first record", &kDice, true, 3, 100},
        {"a later record", &kRace, true, 2, 50},
        {"no place: every record read", nullptr, false, 4, 0},
    };
    for (const auto& c : cases) {
        SpecialFieldRecord record;
        EXPECT_EQ(ReadSpecialFieldRecord(data, c.key, record), c.found) << c.what;
        EXPECT_EQ(record.count, c.count) << c.what;
        EXPECT_EQ(record.value, c.value) << c.what;
    }
    SpecialFieldRecord record;
    const SpecialFieldKey other{"特場"_tag, "才人"_tag};
    EXPECT_FALSE(ReadSpecialFieldRecord(data, &other, record));
    EXPECT_EQ(record.subKind, "戲臺"_tag);
    EXPECT_EQ(record.attribute, "魅力"_tag);
    EXPECT_EQ(record.baseGain, 7);
    EXPECT_EQ(record.gainRange, 3);
}

TEST(SpecialFieldTable, DamagedFilesStopTheWalkAndKeepWhatWasRead)
{
    SpecialFieldRecord before;
    before.count = 9;
    before.value = 99;
    {
        // A text cell where the chip value belongs: the roll count of that
        // record is kept, the chip value is the previous record's.
        ScriptWriter w;
        Row(w, "賽豬"_tag, 2, 50);
        w.Words2("特場"_tag, "賭場"_tag);
        w.Int(5);
        w.Text("百");
        w.Int(0);
        w.Int(0);
        w.Int(0);
        w.Int(0);
        Row(w, "賭場"_tag, 3, 100);
        SpecialFieldRecord record = before;
        EXPECT_FALSE(ReadSpecialFieldRecord(w.Finish(), &kDice, record));
        EXPECT_EQ(record.count, 5);
        EXPECT_EQ(record.value, 50);
    }
    {
        // An end offset far past the file: the records there are read, then
        // the walk ends at the end of the data.
        ScriptWriter w;
        Row(w, "賽豬"_tag, 2, 50);
        SpecialFieldRecord record = before;
        EXPECT_FALSE(ReadSpecialFieldRecord(w.Finish(0x7FFFFFFF), &kDice, record));
        EXPECT_EQ(record.count, 2);
        EXPECT_EQ(record.value, 50);
    }
    {
        // A record cut short in its last cell.
        ScriptWriter w;
        Row(w, "賭場"_tag, 3, 100);
        std::vector<uint8_t> data = w.Finish();
        data.resize(data.size() - 2);
        SpecialFieldRecord record = before;
        EXPECT_FALSE(ReadSpecialFieldRecord(data, &kDice, record));
        EXPECT_EQ(record.count, 3);
        EXPECT_EQ(record.value, 100);
    }
    {
        // Shorter than the header: nothing read.
        const std::vector<uint8_t> data = {0xFF, 0xFF, 0xFF, 0x7F, 0};
        SpecialFieldRecord record = before;
        EXPECT_FALSE(ReadSpecialFieldRecord(data, &kDice, record));
        EXPECT_EQ(record.count, 9);
        EXPECT_EQ(record.value, 99);
    }
}

TEST(SpecialFieldTable, WithoutTheFileTheValuesStayAndTheSampleTableHasEveryVenue)
{
    TempDataDir dir;
    SpecialFieldRecord record;
    record.count = 4;
    EXPECT_FALSE(ReadSpecialFieldTable(&kDice, record));
    EXPECT_EQ(record.count, 4);

    ASSERT_TRUE(content::WriteSampleSpecialFieldTable(dir.Path()));
    for (Tag subKind : {"賭場"_tag, "賽豬"_tag, "戲臺"_tag, "狩獵"_tag}) {
        const SpecialFieldKey key{"特場"_tag, subKind};
        SpecialFieldRecord found;
        EXPECT_TRUE(ReadSpecialFieldTable(&key, found));
        EXPECT_GT(found.count, 0);
    }
    const SpecialFieldKey none{"特場"_tag, "才人"_tag};
    SpecialFieldRecord last;
    EXPECT_FALSE(ReadSpecialFieldTable(&none, last));
    EXPECT_GT(last.count, 0) << "the record matching no place is last";
}
