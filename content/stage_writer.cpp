/*
 * Turns stage records into scripts through ScriptWriter. The list functions write a row of typed
 * cells for each record, while StageFileWriter writes named key cells followed by bare values. Its
 * methods append to one shared ScriptWriter, so the caller's order of calls is the order in the
 * file. Regions are framed by a start key and an end key with their records between them, and
 * Finish yields the bytes.
 */
#include "content/stage_writer.h"

#include <string>

namespace content {

namespace {

Tag Named(char a, char b, char c, char d)
{
    return MakeTag(uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d));
}

// Adds a zero-terminated text without starting a cell, so that several texts can follow one key;
// ScriptWriter::Text would begin a new cell for each.
void TextValue(ScriptWriter& out, std::string_view text)
{
    std::string terminated(text);
    terminated.push_back('\0');
    out.ValueBytes(terminated);
}

}  // namespace

std::vector<uint8_t> StageListBytes(std::span<const CStageEntry> rows)
{
    return TableScript(rows, [](ScriptWriter& out, const CStageEntry& row) {
        out.Int(row.m_nFirst);
        out.Text(row.m_strName);
        out.Int(row.m_nThird);
        for (int32_t slot : row.m_lordSlots)
            out.Int(slot);
        out.Text(row.m_strStageFile);
        out.Text(row.m_strMapFile);
        for (int32_t v : {row.m_nStartYear, row.m_nStartMonth, row.m_nStartThird, row.m_nDeadlineYear,
                          row.m_nDeadlineMonth, row.m_nDeadlineThird})
            out.Int(v);
    });
}

std::vector<uint8_t> MultiStageListBytes(std::span<const FreeStageRow> rows)
{
    ScriptWriter out;
    int32_t number = 0;
    for (const FreeStageRow& row : rows) {
        // The increment comes before the write, so rows are numbered from 1.
        out.Int(++number);
        out.Int(0);
        out.Text(row.name);
        for (int32_t v : {row.startYear, row.startMonth, row.startThird, row.deadlineYear, row.deadlineMonth,
                          row.deadlineThird})
            out.Int(v);
    }
    return out.Finish();
}

std::vector<uint8_t> TextScriptBytes(std::span<const std::string> texts)
{
    return TableScript(texts, [](ScriptWriter& out, const std::string& text) { out.Text(text); });
}

Tag StageResourceKey(int32_t lordId)
{
    // The digit is looked up, not computed from the id: lord 0 gets "RSM1" and lord 4 gets "RSM3".
    // The mask keeps the index inside the table, so ids 8 apart share a key.
    static constexpr char kDigits[8] = {'1', '0', '2', '4', '3', '7', '6', '5'};
    return Named('R', 'S', 'M', kDigits[lordId & 7]);
}

void StageFileWriter::Key(Tag key)
{
    m_out.Cell(key);
}

void StageFileWriter::Record(Tag key, std::initializer_list<int32_t> values)
{
    m_out.Cell(key);
    for (int32_t v : values)
        m_out.Value(uint32_t(v));
}

void StageFileWriter::Resources(std::span<const StageLord> lords)
{
    Key("RTAX"_tag);
    // A 0 takes the first value's place in each record, so silver is the second value.
    for (const StageLord& l : lords)
        Record(StageResourceKey(l.lordId),
               {0, l.silver, l.soldiers, l.food, l.fame, l.stageValue, l.releaseFlag, l.grade, l.level});
    Key("RTAY"_tag);
}

void StageFileWriter::Warrior(const StageWarrior& w)
{
    m_out.Cell("RSAW"_tag);
    // With the nine increments below, the cell holds sixteen values; the second is a fixed 0.
    for (int32_t v : {w.id, 0, w.grade, w.level, w.weapon, w.equipment, w.bow})
        m_out.Value(uint32_t(v));
    for (int32_t inc : w.increments)
        m_out.Value(uint32_t(inc));
}

void StageFileWriter::Holdings(int32_t region, const StageHoldings& holdings)
{
    // The free warriors' region opens and closes with the same key. Negative regions other than -2
    // end up here too.
    Tag start = "RTCX"_tag;
    Tag end = "RTCX"_tag;
    if (region == -2) {
        start = "RTBX"_tag;
        end = "RTBY"_tag;
    } else if (region >= 0) {
        // Region 3 becomes "RT3X" and "RT3Y". The key has room for one digit only.
        start = Named('R', 'T', char('0' + region), 'X');
        end = Named('R', 'T', char('0' + region), 'Y');
    }
    Key(start);
    for (const StageWarrior& w : holdings.warriors)
        Warrior(w);
    for (const StageThing& t : holdings.things)
        Record(t.key, {t.index});
    Key(end);
}

void StageFileWriter::StartSquares(std::span<const StageStart> starts)
{
    // Counted up as a character, which gives digits for up to ten squares.
    char digit = '0';
    for (const StageStart& s : starts)
        Record(Named('R', 'S', 'P', digit++), {s.x, s.y, s.facing});
}

void StageFileWriter::Treasures(const std::array<int32_t, 5>& counts)
{
    // The letter follows the index, so a left-out zero does not shift later keys: counts {0, 2, 0,
    // 0, 1} write "RSTB" with 2 and "RSTE" with 1.
    for (int32_t kind = 0; kind < 5; ++kind)
        if (counts[size_t(kind)] != 0)
            Record(Named('R', 'S', 'T', char('A' + kind)), {counts[size_t(kind)]});
}

void StageFileWriter::Texts(std::string_view story, std::string_view markup)
{
    Key("RTIX"_tag);
    m_out.Text(markup);
    m_out.Text(story);
}

void StageFileWriter::Conditions(std::span<const StageCondition> conditions)
{
    Key("RTWX"_tag);
    for (const StageCondition& c : conditions) {
        if (c.kind == 7) {
            Record("RTW7"_tag, {0});  // the key cell's own value is not a name
            // Ten texts are written whatever the number of cities: three cities are followed by
            // seven fillers, and cities past the tenth are dropped.
            for (size_t i = 0; i < 10; ++i)
                TextValue(m_out, i < c.cities.size() ? std::string_view(c.cities[i]) : std::string_view("----"));
        } else {
            // The kind becomes the key's last digit, so kind 2 with value 5 is "RTW2" holding 5.
            Record(Named('R', 'T', 'W', char('0' + c.kind)), {c.value});
        }
    }
    Key("RTWY"_tag);
}

}  // namespace content
