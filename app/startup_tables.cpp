// Loading and freeing the start-up tables. Each loader reads its data script
// whole and walks the cells itself, one window message per cell; a file that
// does not open leaves its table as it was (the font table: empty).
#include "app/startup_tables.h"

#include <string>
#include <vector>

#include "app/main_dlg.h"
#include "engine/font.h"
#include "engine/script_cells.h"
#include "engine/sound.h"
#include "platform/platform.h"

int32_t g_placeAiTable[kPlaceAiRows][4] = {};

namespace {

bool IsNumberCell(Tag type) { return type == kCellInt || type == kCellTag; }

// Walks the cells two at a time, a "02" number then a text, calling
// onPair(number, text) for each pair; any other cell ends the walk.
template <class OnPair>
void WalkNumberTextPairs(std::span<const uint8_t> data, CScriptCellWalker::Pump pump, OnPair onPair)
{
    CScriptCellWalker cells(data, kScriptFirstCell, pump);
    while (cells.InCells()) {
        std::optional<ScriptCell> number = cells.Next();
        if (!number || number->type != kCellTag)
            return;
        std::optional<ScriptCell> text = cells.Next();
        if (!text || text->type != kCellText)
            return;
        onPair(cells.Word(number->value).value_or(0), cells.Text(text->value));
    }
}

}  // namespace

void CMainDlg::LoadSoundEffects()
{
    std::vector<uint8_t> data;
    if (!plat::ReadFile(kEffectTablePath, data))
        return;
    // The table read replaces the one loaded before (an earlier game's, or a
    // folder's since left): a lookup plays the first rows of an id.
    FreeSoundEffects();
    WalkNumberTextPairs(data, CScriptCellWalker::Pump::PerCell, [](uint32_t id, const std::string& path) {
        EffectEntry& row = g_effects.emplace_back();
        row.id = g_sound.LoadWave(path, &row.sound) ? id : 0;
    });
}

void CMainDlg::LoadFontTable()
{
    std::vector<uint8_t> data;
    if (!plat::ReadFile(kFontTablePath, data)) {
        g_fonts.clear();
        return;
    }
    size_t count = 0;
    WalkNumberTextPairs(data, CScriptCellWalker::Pump::None, [&](uint32_t, const std::string&) { ++count; });
    g_fonts.clear();
    g_fonts.resize(count);
    size_t row = 0;
    WalkNumberTextPairs(data, CScriptCellWalker::Pump::PerCell, [&](uint32_t code, const std::string& face) {
        FontEntry& entry = g_fonts[row++];
        entry.code = code;
        entry.font.ResetFace();
        entry.font.LoadFace(face);
    });
}

void CMainDlg::LoadPlaceAiTable()
{
    std::vector<uint8_t> data;
    if (!plat::ReadFile(kPlaceAiTablePath, data))
        return;
    CScriptCellWalker cells(data);
    int32_t last = 0;
    for (size_t field = 0; cells.InCells(); ++field) {
        std::optional<ScriptCell> cell = cells.Next();
        if (!cell)
            return;
        if (IsNumberCell(cell->type))
            last = int32_t(cells.Word(cell->value).value_or(uint32_t(last)));
        else if (cell->type != kCellText && cell->type != kCellWords2)
            return;  // a text or a skipped value repeats the last number; anything else ends it
        if (field / 4 < size_t(kPlaceAiRows))
            g_placeAiTable[field / 4][field % 4] = last;
    }
}

void CMainDlg::FreeSoundEffects()
{
    for (EffectEntry& row : g_effects)
        if (row.id != 0)
            g_sound.FreeSound(&row.sound);
    g_effects.clear();
}

void CMainDlg::FreeFontTable()
{
    for (FontEntry& entry : g_fonts)
        entry.font.FreeFaces();
    g_fonts.clear();
}
