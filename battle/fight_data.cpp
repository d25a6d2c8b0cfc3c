// The fight data files (orders, formations, grids, card definitions, taunts,
// sounds), the taunt balloons and the fight sounds.
#include <algorithm>
#include <optional>

#include "base/random.h"
#include "battle/fight_engine.h"
#include "engine/frame.h"
#include "engine/script_cells.h"
#include "platform/platform.h"

namespace {

// Reads a fight file whole. A file whose end offset lies past its end is
// damaged and refused, like one that does not open.
bool ReadFightFile(std::string_view path, std::vector<uint8_t>& data)
{
    // The size test comes first, so ScriptEndOffset is not called on data shorter than four bytes.
    if (!plat::ReadFile(path, data) || data.size() < 4)
        return false;
    // An end offset equal to the size is accepted: the cells may run right up to the last byte.
    return ScriptEndOffset(data) <= data.size();
}

// Cells of one fight file, walked without window messages (an undrawn fight
// never waits). A cell running past the data marks the file damaged.
class FightCells {
public:
    // The span owns nothing. Each loader declares its data vector before its FightCells, so the
    // bytes outlive the walk.
    explicit FightCells(std::span<const uint8_t> data) : m_cells(data, kScriptFirstCell, CScriptCellWalker::Pump::None) {}

    bool InCells() const { return m_cells.InCells(); }
    bool Damaged() const { return m_cells.Failed(); }

    // The next cell, or nullopt at the end of the cells.
    std::optional<ScriptCell> Next()
    {
        if (!m_cells.InCells())
            return std::nullopt;
        return m_cells.Next();
    }
    // The next cell only when it has the given type; otherwise the position
    // stays before it.
    std::optional<ScriptCell> NextOf(Tag type)
    {
        // Remembered so that a cell of another type can be read again by the next call. LoadTaunts
        // needs this: its line loop stops at the Tag of the following category, which the outer
        // loop then takes as that category's head.
        const size_t pos = m_cells.Pos();
        std::optional<ScriptCell> cell = Next();
        if (cell && cell->type == type)
            return cell;
        if (!m_cells.Failed())
            m_cells.Seek(pos);
        return std::nullopt;
    }
    // A number cell's value into `slot` (an absent value keeps it); a text
    // cell leaves it. False at the end of the cells.
    bool Number(int32_t& slot)
    {
        // The cell is consumed whatever its type, so the fields of a record stay in step with the
        // cells. A text cell in the place of LoadOrders' damage leaves damage as it was, and the
        // next cell still goes to defence.
        std::optional<ScriptCell> cell = Next();
        if (!cell)
            return false;
        if (cell->type != kCellText && cell->type != kCellSkip)
            slot = int32_t(m_cells.Word(cell->value).value_or(uint32_t(slot)));
        return true;
    }
    bool Number(Tag& slot)
    {
        int32_t value = int32_t(slot);
        const bool read = Number(value);
        slot = Tag(value);
        return read;
    }
    bool Text(std::string& slot)
    {
        std::optional<ScriptCell> cell = Next();
        if (!cell)
            return false;
        if (cell->type == kCellText)
            slot = m_cells.Text(cell->value);
        return true;
    }
    std::string TextOf(const ScriptCell& cell) const { return m_cells.Text(cell.value); }
    // An absent word reads as 0 here, whereas Number keeps the slot's former value.
    uint32_t WordOf(const ScriptCell& cell) const { return m_cells.Word(cell.value).value_or(0); }

private:
    CScriptCellWalker m_cells;
};

// "||" in a taunt line is a line break.
std::string WithLineBreaks(std::string line)
{
    // The break is as long as the two bars it replaces, so the search goes on right behind it:
    // "||||" gives two breaks, "|||" one break and a single bar.
    for (size_t at = line.find("||"); at != std::string::npos; at = line.find("||", at + 2))
        line.replace(at, 2, "\r\n");
    return line;
}

}  // namespace

// Works on a copy of the table and stores it back only if the walk was not damaged, so a refused
// file changes nothing. Running out of cells is no error: with 8 cells the first order is replaced
// whole, the second gets only its value and damage, and the rest keep what they had.
int32_t CFightEngine::LoadOrders()
{
    std::vector<uint8_t> data;
    if (!ReadFightFile("data\\fight\\fight.csc", data))
        return 0;
    FightOrder orders[kFightOrders];
    std::copy(std::begin(m_orders), std::end(m_orders), orders);
    FightCells cells(data);
    for (FightOrder& order : orders) {
        if (!cells.Number(order.value) || !cells.Number(order.damage) || !cells.Number(order.defence) ||
            !cells.Number(order.gauge) || !cells.Number(order.further[0]) || !cells.Number(order.further[1]))
            break;
    }
    if (cells.Damaged())
        return 0;
    std::copy(std::begin(orders), std::end(orders), m_orders);
    return 1;
}

int32_t CFightEngine::LoadFormations()
{
    std::vector<uint8_t> data;
    if (!ReadFightFile("data\\fight\\arrdef.csc", data))
        return 0;
    FormationDef formations[kFightFormations];
    std::copy(std::begin(m_formations), std::end(m_formations), formations);
    FightCells cells(data);
    for (FormationDef& formation : formations) {
        bool read = cells.Number(formation.number) && cells.Text(formation.name);
        // Once a read has failed, the short circuit skips the remaining advantages and the record
        // loop ends.
        for (int32_t& advantage : formation.advantage)
            read = read && cells.Number(advantage);
        if (!read)
            break;
    }
    if (cells.Damaged())
        return 0;
    std::copy(std::begin(formations), std::end(formations), m_formations);
    return 1;
}

// Adds to m_grids instead of replacing it, so grids from several paths collect there, and loading
// one path twice stores its grids twice. A file without a single whole record still returns 1.
int32_t CFightEngine::LoadFormationGrids(std::string_view path)
{
    std::vector<uint8_t> data;
    if (!ReadFightFile(path, data))
        return 0;
    std::vector<FormationGrid> grids;
    FightCells cells(data);
    // A record: its Tag, then 560 integer cells; anything else ends the file.
    while (std::optional<ScriptCell> head = cells.NextOf(kCellTag)) {
        FormationGrid grid;
        grid.id = cells.WordOf(*head);
        int32_t n = 0;
        for (; n < kGridCells; ++n) {
            std::optional<ScriptCell> cell = cells.NextOf(kCellInt);
            if (!cell)
                break;
            grid.cells[n] = int32_t(cells.WordOf(*cell));
        }
        // A record cut short is dropped whole; the grids completed before it are kept.
        if (n < kGridCells)
            break;
        grids.push_back(grid);
    }
    if (cells.Damaged())
        return 0;
    m_grids.insert(m_grids.end(), grids.begin(), grids.end());
    return 1;
}

// Each record names the slot it fills, so the file may leave slots out or give them in any order;
// slots not named keep their definitions.
int32_t CFightEngine::LoadCardDefs()
{
    std::vector<uint8_t> data;
    if (!ReadFightFile("data\\fight\\i_card2.csc", data))
        return 0;
    std::vector<BattleCardDef> defs(std::begin(m_cardDefs), std::end(m_cardDefs));
    FightCells cells(data);
    while (cells.InCells()) {
        // Starts out of range, so a text cell or an absent value in the slot's place ends the
        // reading instead of filling slot 0.
        int32_t slot = -1;
        if (!cells.Number(slot) || slot < 0 || slot >= kBattleCardDefs)
            break;
        // Read into a copy, so a record cut short leaves its slot untouched. Fields whose cells
        // hold no value are inherited from the slot, including from an earlier record for the same
        // slot.
        BattleCardDef def = defs[size_t(slot)];
        const bool read = cells.Number(def.kind) && cells.Text(def.name) && cells.Number(def.effect) &&
                          cells.Number(def.baseValue) && cells.Number(def.battleKind) &&
                          cells.Number(def.targetMode) && cells.Number(def.duration) &&
                          cells.Number(def.counterFormation) && cells.Number(def.counterOrder) &&
                          cells.Number(def.formationCode) && cells.Number(def.counterBonus) &&
                          cells.Number(def.field13) && cells.Number(def.effectName) && cells.Text(def.message) &&
                          cells.Number(def.field16);
        if (!read)
            break;
        defs[size_t(slot)] = def;
    }
    if (cells.Damaged())
        return 0;
    std::copy(defs.begin(), defs.end(), m_cardDefs);
    return 1;
}

int32_t CFightEngine::LoadTaunts()
{
    std::vector<uint8_t> data;
    if (!ReadFightFile("data\\fight\\fTalk.csc", data))
        return 0;
    std::vector<TauntCategory> taunts;
    FightCells cells(data);
    while (taunts.size() < size_t(kTauntCategories)) {
        std::optional<ScriptCell> head = cells.NextOf(kCellTag);
        if (!head)
            break;
        TauntCategory taunt;
        taunt.id = cells.WordOf(*head);
        std::optional<ScriptCell> left = cells.NextOf(kCellText);
        // The right prefix is looked for only after a left one; a category lacking either ends the
        // reading and is not stored.
        std::optional<ScriptCell> right = left ? cells.NextOf(kCellText) : std::nullopt;
        if (!right)
            break;
        taunt.leftPrefix = cells.TextOf(*left);
        taunt.rightPrefix = cells.TextOf(*right);
        while (std::optional<ScriptCell> line = cells.NextOf(kCellText))
            taunt.lines.push_back(WithLineBreaks(cells.TextOf(*line)));
        taunts.push_back(std::move(taunt));
    }
    if (cells.Damaged())
        return 0;
    // The bound on the reading loop keeps k below kTauntCategories. Categories past those read
    // keep their former content.
    for (size_t k = 0; k < taunts.size(); ++k)
        m_taunts[k] = std::move(taunts[k]);
    return 1;
}

int32_t CFightEngine::LoadSounds()
{
    std::vector<uint8_t> data;
    if (!ReadFightFile("sound\\fight\\fSound.csc", data))
        return 0;
    // Ids and paths are gathered first, so that a damaged file is refused before any wave is
    // loaded.
    std::vector<std::pair<Tag, std::string>> pairs;
    FightCells cells(data);
    while (std::optional<ScriptCell> id = cells.NextOf(kCellTag)) {
        std::optional<ScriptCell> path = cells.NextOf(kCellText);
        if (!path)
            break;
        pairs.emplace_back(cells.WordOf(*id), cells.TextOf(*path));
    }
    if (cells.Damaged())
        return 0;
    // Reserved up front so that the entries do not move while LoadWave is being given addresses
    // inside them.
    m_sounds.reserve(m_sounds.size() + pairs.size());
    for (const auto& [id, path] : pairs) {
        FightSound& sound = m_sounds.emplace_back();
        sound.id = id;
        g_sound.LoadWave(path, &sound.sound);
    }
    return 1;
}

// The first category with the id wins. Id 0 finds nothing, even where a category holds 0.
TauntCategory* CFightEngine::FindTaunt(Tag id)
{
    for (TauntCategory& taunt : m_taunts) {
        if (taunt.id == id && id != 0)
            return &taunt;
    }
    return nullptr;
}

// Blocks its caller until the balloon is done. Without a display, or for an unknown id, it returns
// before drawing a number from GameRand.
void CFightEngine::ShowTaunt(Tag id, int32_t side)
{
    if (!m_display || side < 0 || side > 1)
        return;
    const TauntCategory* taunt = FindTaunt(id);
    if (!taunt)
        return;
    size_t line = 0;
    // Guards the modulo against a category without lines, which shows its prefix alone.
    if (!taunt->lines.empty())
        line = size_t(GameRand()) % taunt->lines.size();
    std::string text = side == 0 ? taunt->leftPrefix : taunt->rightPrefix;
    if (!taunt->lines.empty())
        text += taunt->lines[line];
    m_balloon[side].SetText(text);
    PlaySoundTag("ftj0"_tag, false);
    // The fight stands still while a taunt is shown: its clock too, so that
    // how long the balloon stays never changes what the units do after.
    const auto showFrame = [this] {
        DrawFrame();
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
    };
    const uint32_t start = plat::GetTickCount();
    // The unsigned difference survives the tick counter's wrap: from 0xFFFFFF00 to 0x100 it gives
    // 512 ms. A click or quitting ends the wait early.
    while (plat::GetTickCount() - start < 3000 && !(plat::GetAsyncKeyState(plat::VK_LBUTTON) & 0x8000) &&
           !g_quitFlag)
        showFrame();
    // Waits for the button to come up, so that the click that closed the balloon is not still held
    // when the fight goes on.
    while ((plat::GetAsyncKeyState(plat::VK_LBUTTON) & 0x8000) && !g_quitFlag)
        showFrame();
    m_balloon[side].SetText("");
}

// Starts every entry with this id that is not already playing; one that is playing runs on without
// a restart.
void CFightEngine::PlaySoundTag(Tag id, bool loop)
{
    for (FightSound& sound : m_sounds) {
        if (sound.id == id && !g_sound.IsPlaying(&sound.sound))
            g_sound.PlayTagged(&sound.sound, loop, id, 0);
    }
}

void CFightEngine::PlayRandomSoundTag(bool loop, std::initializer_list<Tag> ids)
{
    if (!m_display || ids.size() == 0)
        return;
    // The pick must lie in 0 to ids.size() - 1, as the indexing below is unchecked; the early
    // return keeps an empty list from getting here.
    const int32_t pick = g_tickRandom.Next(int32_t(ids.size()), plat::GetTickCount());
    PlaySoundTag(ids.begin()[pick], loop);
}
