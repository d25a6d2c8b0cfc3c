#include "content/sample_venues.h"

#include "content/sample_files.h"
#include "content/script_writer.h"
#include "game/spstore.h"

namespace content {

namespace {

constexpr SpecialFieldRecord kSampleRows[] = {
    {"特場"_tag, "賭場"_tag, 2, 100, 0, 0, 0, 0},
    {"特場"_tag, "賽豬"_tag, 1, 100, 0, 0, 0, 0},
    {"特場"_tag, "戲臺"_tag, 1, 0, 0, "魅力"_tag, 2, 3},
    {"特場"_tag, "狩獵"_tag, 1, 0, 0, "武藝"_tag, 2, 3},
    {"特場"_tag, "無用"_tag, 1, 50, 0, 0, 0, 0},
};

}  // namespace

bool WriteSampleSpecialFieldTable(const std::filesystem::path& root)
{
    ScriptWriter out;
    for (const SpecialFieldRecord& row : kSampleRows) {
        out.Words2(row.kind, row.subKind);
        out.Int(row.count);
        out.Int(row.value);
        out.Int(int32_t(row.unused));
        out.TagCell(row.attribute);
        out.Int(row.baseGain);
        out.Int(row.gainRange);
    }
    return WriteSampleFile(root, kSpecialFieldTable, out.Finish());
}

bool WriteSampleVenues(const std::filesystem::path& root)
{
    return WriteSampleSpecialFieldTable(root);
}

}  // namespace content
