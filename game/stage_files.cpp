// The stage lists and the stage files: which lords take part, their silver,
// soldiers, food, fame, warriors and holdings, the free warriors, the start
// squares, the treasures, the stage's texts and its victory conditions.
//
// A stage file is a data script whose cells carry named keys. Records are
// grouped in regions between a start and an end key and found by walking the
// bytes; every walk takes one window message per pass and stays inside the
// data, so a damaged file ends its walks early and changes only what its
// readable records say.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/random.h"
#include "engine/frame.h"
#include "engine/script_cells.h"
#include "game/game.h"
#include "game/lord_codes.h"
#include "game/table_walk.h"
#include "platform/platform.h"

namespace {

using Bytes = std::span<const uint8_t>;

constexpr Tag kBlankCode = "    "_tag;
constexpr Tag kTabCode = MakeTag('\t', ' ', ' ', ' ');

constexpr Tag Named(char a, char b, char c, char d)
{
    return MakeTag(uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d));
}

void Pump()
{
    if (g_cellPumpHook)
        g_cellPumpHook();
}

std::optional<uint32_t> WordAt(Bytes data, size_t pos)
{
    if (pos > data.size() || data.size() - pos < 4)
        return std::nullopt;
    return uint32_t(data[pos]) | uint32_t(data[pos + 1]) << 8 | uint32_t(data[pos + 2]) << 16 |
           uint32_t(data[pos + 3]) << 24;
}

// A whole stage file; empty when it does not open.
std::vector<uint8_t> ReadStageData(const std::string& path)
{
    std::vector<uint8_t> data;
    if (!plat::ReadFile(path, data))
        data.clear();
    return data;
}

// The values of a record in order, from the key cell's own value on.
class RecordValues {
public:
    RecordValues(Bytes data, size_t keyPos) : m_cells(data, keyPos + 4, CScriptCellWalker::Pump::None) {}

    // A number; nullopt when the value is absent (what it sets stays) or cut.
    std::optional<int32_t> Number()
    {
        std::optional<ScriptValue> value = m_cells.NextValue();
        if (!value)
            return std::nullopt;
        std::optional<uint32_t> word = m_cells.Word(*value);
        return word ? std::optional<int32_t>(int32_t(*word)) : std::nullopt;
    }
    std::string Text()
    {
        std::optional<ScriptValue> value = m_cells.NextValue();
        return value ? m_cells.Text(*value) : std::string();
    }
    // A whole cell after the values read so far.
    std::optional<ScriptCell> Cell() { return m_cells.Next(); }
    std::string CellText(const ScriptCell& cell) const { return m_cells.Text(cell.value); }
    size_t End() const { return m_cells.Pos(); }

private:
    CScriptCellWalker m_cells;
};

// Where a region's start key lies: units are stepped from the first cell
// until one of kind 0 holds the key.
std::optional<size_t> FindRegion(Bytes data, Tag start)
{
    CScriptCellWalker units(data, kScriptFirstCell, CScriptCellWalker::Pump::None);
    for (;;) {
        Pump();
        const size_t at = units.Pos();
        std::optional<ScriptValue> unit = units.NextUnit();
        if (!unit)
            return std::nullopt;
        if (unit->kind == 0 && units.Word(*unit) == start)
            return at + 1;
    }
}

// Walks a region byte by byte from after its start key until its end key or
// the end of the data. onRecord(key, values) reads a record it knows and
// returns true; the walk then goes on after the record's last value.
template <class OnRecord>
void WalkRegion(Bytes data, Tag start, Tag end, OnRecord onRecord)
{
    std::optional<size_t> startKey = FindRegion(data, start);
    if (!startKey)
        return;
    for (size_t p = *startKey + 1; std::optional<uint32_t> word = WordAt(data, p);) {
        Pump();
        if (*word == end)
            return;
        RecordValues values(data, p);
        p = onRecord(Tag(*word), values) ? std::max(values.End(), p + 1) : p + 1;
    }
}

// The next position at or after `from` holding the key, walking byte by byte.
std::optional<size_t> FindKey(Bytes data, size_t from, Tag key)
{
    for (size_t p = std::max(from, kScriptFirstCell); std::optional<uint32_t> word = WordAt(data, p); ++p) {
        Pump();
        if (*word == key)
            return p;
    }
    return std::nullopt;
}

template <class Record, size_t N>
const Record* CatalogueEntry(const Record (&catalogue)[N], std::optional<int32_t> index)
{
    return index && *index >= 0 && size_t(*index) < N ? &catalogue[size_t(*index)] : nullptr;
}

// An equipment slot from a catalogue index: -1 (or an index outside the
// catalogue) empties it; an absent value leaves it.
template <size_t N>
void FillSlot(CItemRecord& slot, const CItemRecord (&catalogue)[N], std::optional<int32_t> index)
{
    if (!index)
        return;
    if (const CItemRecord* entry = CatalogueEntry(catalogue, index)) {
        slot = *entry;
        slot.m_present = 1;
    } else {
        slot.m_present = 0;
    }
}

void SetIfPresent(int32_t& field, std::optional<int32_t> value)
{
    if (value)
        field = *value;
}

int32_t CountOwnedBy(int32_t lordId)
{
    return int32_t(std::count_if(std::begin(g_warriors), std::end(g_warriors),
                                 [&](const CWarrior& w) { return w.m_nOwner == lordId; }));
}

CWarrior* LordByCode(Tag code)
{
    const int32_t id = LordIdFromCode(code);
    return id >= 0 ? &g_warriors[id] : nullptr;
}

// The start and end keys of a holdings region: lord 0..7, -2 the shared
// pool, -1 the free warriors (whose start key also ends the region).
void HoldingsKeys(int32_t region, Tag& start, Tag& end)
{
    if (region == -2) {
        start = "RTBX"_tag;
        end = "RTBY"_tag;
    } else if (region >= 0 && region < kLordCount) {
        start = Named('R', 'T', char('0' + region), 'X');
        end = Named('R', 'T', char('0' + region), 'Y');
    } else {
        start = end = "RTCX"_tag;
    }
}

}  // namespace

// --- the stage lists ----------------------------------------------------------------

void CGame::LoadStageList()
{
    WalkTableFile("data\\stage\\stage.csc", 15, kStageRows, [&](const TableCell& at) {
        CStageEntry& row = m_stages[at.row];
        switch (at.column) {
        case 0: row.m_nFirst = at.number; break;
        case 1: row.m_strName = at.text; break;
        case 2: row.m_nThird = at.number; break;
        case 3: case 4: case 5: case 6: row.m_lordSlots[at.column - 3] = at.number; break;
        case 7: row.m_strStageFile = at.text; break;
        case 8: row.m_strMapFile = at.text; break;
        case 9: row.m_nStartYear = at.number; break;
        case 10: row.m_nStartMonth = at.number; break;
        case 11: row.m_nStartThird = 0; break;
        case 12: row.m_nDeadlineYear = at.number; break;
        case 13: row.m_nDeadlineMonth = at.number; break;
        case 14: row.m_nDeadlineThird = 0; break;
        }
    });
}

void CGame::LoadMultiStageList()
{
    WalkTableFile(
        "data\\stage\\MULTISTAGE.CSC", 9, 6,
        [&](const TableCell& at) {
            const Tag type = at.cell->type;
            if (type != kCellInt && type != kCellTag && type != kCellText)
                return;  // the cell that ends the walk
            if (at.column == 2)
                m_freeStageNames[at.row] = at.text;
            if (at.column < 3 || at.row != m_nFreeStage)
                return;
            int32_t* dates[6] = {&m_nYear,         &m_nMonth,          &m_nThird,
                                 &m_nDeadlineYear, &m_nDeadlineMonth, &m_nDeadlineThird};
            *dates[at.column - 3] = at.number;
        },
        false);
}

// --- records of a stage file ---------------------------------------------------------

// The lord-resource records of a lord for a player: a new game sets the
// eight values; a next stage lets the story player (player 0) keep what he
// won, his silver capped at 50000 and his food at 20000 before the file's
// amounts are added.
static void ReadResources(CGame& game, Bytes data, int32_t lordId, int32_t player, bool nextStage)
{
    if (lordId < 0 || lordId >= kLordCount || player < 0 || player >= kMaxPlayers)
        return;
    static constexpr char kDigits[kLordCount] = {'1', '0', '2', '4', '3', '7', '6', '5'};
    const Tag key = Named('R', 'S', 'M', kDigits[lordId]);
    CPlayer& p = game.m_players[player];
    CWarrior& lord = g_warriors[lordId];
    WalkRegion(data, "RTAX"_tag, "RTAY"_tag, [&](Tag found, RecordValues& values) {
        if (found != key)
            return false;
        values.Number();  // the key cell's own value
        std::optional<int32_t> v[8];
        for (std::optional<int32_t>& value : v)
            value = values.Number();
        if (nextStage && player == 0) {
            if (v[0])
                p.m_nSilver = std::min(p.m_nSilver, 50000) + *v[0];
            if (v[1])
                p.m_nSoldiers += *v[1];
            if (v[2])
                p.m_nFood = std::min(p.m_nFood, 20000) + *v[2];
            if (v[3])
                p.m_nFame += *v[3];
            SetIfPresent(p.m_nStageValue, v[4]);
            return true;
        }
        SetIfPresent(p.m_nSilver, v[0]);
        SetIfPresent(p.m_nSoldiers, v[1]);
        SetIfPresent(p.m_nFood, v[2]);
        SetIfPresent(p.m_nFame, v[3]);
        SetIfPresent(p.m_nStageValue, v[4]);
        SetIfPresent(p.m_nReleaseFlag, v[5]);
        if (v[6])
            lord.m_nTitle = std::clamp(*v[6], 0, kTitleRows - 1);
        if (v[7])
            lord.m_nLevel = std::clamp(*v[7], 0, kMaxLevel);
        return true;
    });
}

void CGame::ReadStartingResources(std::span<const uint8_t> data, int32_t lordId, int32_t player)
{
    ReadResources(*this, data, lordId, player, false);
}

void CGame::ReadLordResources(std::span<const uint8_t> data, int32_t lordId, int32_t player)
{
    ReadResources(*this, data, lordId, player, true);
}

// A warrior record ("RSAW") of a holdings region.
static void ReadWarriorRecord(CGame& game, RecordValues& values, int32_t region, bool nextStage)
{
    const std::optional<int32_t> id = values.Number();
    values.Number();  // not used
    const std::optional<int32_t> grade = values.Number();
    const std::optional<int32_t> level = values.Number();
    const std::optional<int32_t> weapon = values.Number();
    const std::optional<int32_t> equipment = values.Number();
    const std::optional<int32_t> bow = values.Number();
    std::optional<int32_t> increments[kAttributeCount];
    for (std::optional<int32_t>& inc : increments)
        inc = values.Number();
    if (!id || *id < 0 || *id >= kWarriorCount)
        return;

    CWarrior& w = g_warriors[*id];
    w.m_bAvailable = 1;
    const int32_t ownerBefore = w.m_nOwner;
    if (w.m_nOwner < 0) {
        if (region == -2) {
            // The shared pool: the first player whose lord has fewer warriors
            // than his stage value receives him.
            for (int32_t i = 0; i < game.m_nPlayerCount && i < kMaxPlayers; ++i) {
                const CPlayer& player = game.m_players[i];
                if (player.m_pLord && CountOwnedBy(player.m_pLord->m_nId) < player.m_nStageValue) {
                    w.m_nOwner = player.m_pLord->m_nId;
                    break;
                }
            }
        } else if (region >= 0) {
            w.m_nOwner = region;
        }
    }
    if (nextStage) {
        // The story player's warriors keep what they had.
        const CWarrior* storyLord = game.m_players[0].m_pLord;
        if (ownerBefore >= 0 && storyLord && ownerBefore == storyLord->m_nId)
            return;
    }
    if (grade)
        w.m_nTitle = std::clamp(*grade, 0, kTitleRows - 1);
    if (level)
        w.m_nLevel = std::clamp(*level, 0, kMaxLevel);
    if (w.m_nOwner < 0)
        return;
    FillSlot(w.m_equip[kEquipWeapon], game.m_weapons, weapon);
    FillSlot(w.m_equip[kEquipArmour], game.m_goods, equipment);
    FillSlot(w.m_equip[kEquipBow], game.m_weaponsMore, bow);
    for (int32_t a = 0; a < kAttributeCount; ++a)
        SetIfPresent(w.m_inc[a], increments[a]);
}

// A holdings region: warriors, then items and cards into the player's bag
// and hand, in file order.
static void ReadHoldings(CGame& game, Bytes data, int32_t region, int32_t player, bool nextStage)
{
    if (player < 0 || player >= kMaxPlayers || region < -2 || region >= kLordCount)
        return;
    Tag start = 0;
    Tag end = 0;
    HoldingsKeys(region, start, end);
    CPlayer& p = game.m_players[player];
    WalkRegion(data, start, end, [&](Tag key, RecordValues& values) {
        switch (key) {
        case "RSAW"_tag:
            ReadWarriorRecord(game, values, region, nextStage);
            return true;
        case "RSAE"_tag:
        case "RSAX"_tag:
        case "RSAP"_tag:
        case "RSAN"_tag: {
            const std::optional<int32_t> index = values.Number();
            const CItemRecord* entry = key == "RSAE"_tag   ? CatalogueEntry(game.m_goods, index)
                                       : key == "RSAX"_tag ? CatalogueEntry(game.m_works, index)
                                       : key == "RSAP"_tag ? CatalogueEntry(game.m_pills, index)
                                                           : CatalogueEntry(game.m_weapons, index);
            if (entry) {
                CItemRecord item = *entry;
                item.m_present = 1;
                p.AddItem(item);
            }
            return true;
        }
        case "RSAS"_tag:
        case "RSAG"_tag: {
            const std::optional<int32_t> index = values.Number();
            const CCardRecord* entry = key == "RSAS"_tag ? CatalogueEntry(game.m_stratagemCards, index)
                                                         : CatalogueEntry(game.m_cards, index);
            if (entry)
                p.AddCard(*entry);
            return true;
        }
        default:
            return false;
        }
    });
}

void CGame::ReadPlayerHoldings(std::span<const uint8_t> data, int32_t lordId, int32_t player)
{
    ReadHoldings(*this, data, lordId, player, false);
}

void CGame::ReadLordAssets(std::span<const uint8_t> data, int32_t lordId, int32_t player)
{
    ReadHoldings(*this, data, lordId, player, true);
}

// --- start squares, treasures, texts and conditions ----------------------------------

void CGame::PlaceStartSquares(std::span<const uint8_t> data)
{
    size_t from = kScriptFirstCell;
    for (int32_t i = 0; i < m_nLordsInPlay && i < kMaxPlayers; ++i) {
        std::optional<size_t> at = FindKey(data, from, Named('R', 'S', 'P', char('0' + i)));
        if (!at)
            return;
        RecordValues values(data, *at);
        const std::optional<int32_t> x = values.Number();
        const std::optional<int32_t> y = values.Number();
        const std::optional<int32_t> facing = values.Number();
        from = values.End();
        const CWarrior* lord = m_players[i].m_pLord;
        const int32_t lordId = lord ? lord->m_nId : -1;
        Animation* animation = lordId >= 0 && lordId < kLordCount ? &m_pieceAnims[lordId] : nullptr;
        if (BoardPiece* piece = g_board.AddPiece(i, x.value_or(0), y.value_or(0), animation))
            g_board.SetPieceFrameSet(*piece, facing.value_or(0));
    }
}

// A free cell for a treasure: walkable, with no treasure and no player's piece on it.
bool CGame::IsFreeTreasureCell(int32_t x, int32_t y)
{
    const Cell* cell = g_board.GetCell(x, y);
    if (!cell || !cell->walkable)
        return false;
    for (const TreasureSpot& spot : m_treasures)
        if (spot.m_nX == x && spot.m_nY == y)
            return false;
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        if (const BoardPiece* piece = g_board.FindPiece(i)) {
            if (MapPointToCell(piece->mapX, piece->mapY) == CellPos{x, y})
                return false;
        }
    }
    return true;
}

bool CGame::AnyFreeTreasureCell()
{
    for (int32_t y = 0; y < g_board.m_nHeight; ++y)
        for (int32_t x = 0; x < g_board.m_nWidth; ++x)
            if (IsFreeTreasureCell(x, y))
                return true;
    return false;
}

void CGame::ScatterTreasures(std::span<const uint8_t> data)
{
    m_treasures.clear();
    for (size_t p = kScriptFirstCell; std::optional<uint32_t> word = WordAt(data, p);) {
        Pump();
        const int32_t kind = int32_t(*word >> 24) - 'A';
        if ((*word & 0xFFFFFF) != (Named('R', 'S', 'T', 0) & 0xFFFFFF) || kind < 0 || kind >= 5) {
            ++p;
            continue;
        }
        RecordValues values(data, p);
        const int32_t count = values.Number().value_or(0);
        p = values.End();
        // A map with no free cell left gets no more treasures (drawing on it
        // would never end).
        for (int32_t n = 0; n < count && !m_bGameOver && !g_quitFlag && AnyFreeTreasureCell(); ++n) {
            int32_t x = 0;
            int32_t y = 0;
            do {
                x = GameRand() % g_board.m_nWidth;
                y = GameRand() % g_board.m_nHeight;
            } while (!IsFreeTreasureCell(x, y) && !g_quitFlag);
            m_treasures.push_back({x, y, kTreasureKinds[kind]});
            g_board.AddPiece(kTreasurePieceBase + int32_t(m_treasures.size()) - 1, x, y, &m_treasureAnims[kind]);
        }
    }
}

void CGame::ReadStageTexts(std::span<const uint8_t> data)
{
    std::optional<size_t> at = FindKey(data, kScriptFirstCell, "RTIX"_tag);
    if (!at)
        return;
    // The key cell has no value: the texts follow as cells of their own.
    CScriptCellWalker cells(data, *at + 4, CScriptCellWalker::Pump::None);
    for (int32_t i = 1; i >= 0; --i) {
        std::optional<ScriptCell> cell = cells.Next();
        if (!cell)
            return;
        if (cell->type == kCellText)
            m_stageTexts[i] = cells.Text(cell->value);
    }
}

void CGame::ReadVictoryConditions(std::span<const uint8_t> data)
{
    int32_t slot = 0;
    WalkRegion(data, "RTWX"_tag, "RTWY"_tag, [&](Tag key, RecordValues& values) {
        const int32_t kind = int32_t(key >> 24) - '0';
        if ((key & 0xFFFFFF) != (Named('R', 'T', 'W', 0) & 0xFFFFFF) || kind < 0 || kind > 7 || kind == 6)
            return false;
        if (slot >= 4)
            return true;
        if (kind == 7) {
            // The named cities are the ten texts after the key cell's own
            // value; the slot is not used up.
            m_victory[slot].m_nKind = 7;
            values.Number();  // the key cell's own value
            for (std::string& city : m_namedCities)
                city = values.Text();
            return true;
        }
        m_victory[slot].m_nKind = kind;
        SetIfPresent(m_victory[slot].m_nValue, values.Number());
        ++slot;
        return true;
    });
}

// --- whole stages ---------------------------------------------------------------------

// The lords in play from a stage row's slots (the filled slots come first).
static int32_t CountLordSlots(const CStageEntry& entry)
{
    return int32_t(std::count_if(std::begin(entry.m_lordSlots), std::end(entry.m_lordSlots),
                                 [](int32_t slot) { return slot != -1; }));
}

// A new story game's second code of a lord: lord 3's starts with a tab.
static Tag SecondCodeOf(int32_t lordId)
{
    return lordId == 3 ? kTabCode : kBlankCode;
}

const CStageEntry* CGame::StageEntry(int32_t chapter, int32_t stage) const
{
    if (chapter < 0 || stage < 0 || stage > 3 || chapter * 4 + stage >= kStageRows)
        return nullptr;
    return &m_stages[chapter * 4 + stage];
}

// A story stage from the stage file of its row: a new game sets every
// player up from the file; a next stage keeps player 0's lord and lets his
// lord and warriors keep what they won.
static void ReadStoryStage(CGame& game, const CStageEntry& entry, bool nextStage)
{
    const std::vector<uint8_t> data = ReadStageData("data\\stage\\" + entry.m_strStageFile);
    game.m_nLordsInPlay = game.m_nPlayerCount = std::min(CountLordSlots(entry), kMaxPlayers);
    for (int32_t i = nextStage ? 1 : 0; i < game.m_nPlayerCount; ++i) {
        game.m_players[i].m_lordCode = LordCodeOf(entry.m_lordSlots[i]);
        game.m_players[i].m_secondCode = nextStage ? kBlankCode : SecondCodeOf(entry.m_lordSlots[i]);
    }
    for (int32_t i = 0; i < game.m_nPlayerCount; ++i) {
        if (nextStage) {
            game.ReadLordResources(data, entry.m_lordSlots[i], i);
            game.ReadLordAssets(data, entry.m_lordSlots[i], i);
        } else {
            game.ReadStartingResources(data, entry.m_lordSlots[i], i);
            game.ReadPlayerHoldings(data, entry.m_lordSlots[i], i);
        }
        game.m_players[i].m_pLord = LordByCode(game.m_players[i].m_lordCode);
    }
    for (int32_t region : {-1, -2}) {
        if (nextStage)
            game.ReadLordAssets(data, region, 0);
        else
            game.ReadPlayerHoldings(data, region, 0);
    }
    game.PlaceStartSquares(data);
    game.ScatterTreasures(data);
    game.ReadStageTexts(data);
    game.ReadVictoryConditions(data);
}

void CGame::SetupStageFromFile(int32_t chapter, int32_t stage)
{
    if (const CStageEntry* entry = StageEntry(chapter, stage))
        ReadStoryStage(*this, *entry, false);
}

void CGame::LoadUserStage()
{
    const std::vector<uint8_t> data =
        ReadStageData("data\\stage\\MUSER0" + std::to_string(m_nFreeStage + 1) + ".CSC");
    for (int32_t i = 0; i < m_nLordsInPlay && i < kMaxPlayers; ++i) {
        Pump();
        const int32_t lordId = m_players[i].m_pLord ? m_players[i].m_pLord->m_nId : -1;
        ReadStartingResources(data, lordId, i);
        ReadPlayerHoldings(data, lordId, i);
    }
    ReadPlayerHoldings(data, -1, 0);
    ReadPlayerHoldings(data, -2, 0);
    LoadStageTreasures();
    LoadStageVictoryConditions();
    for (int32_t i = 0; i < m_nLordsInPlay && i < kMaxPlayers; ++i) {
        m_players[i].m_lordCode = m_players[i].m_pLord ? LordCodeOf(m_players[i].m_pLord->m_nId) : 0;
        m_players[i].m_secondCode = kBlankCode;
    }
}

static std::string FreeStageFile(int32_t freeStage)
{
    return "data\\stage\\A00" + std::to_string(freeStage + 1) + ".CSC";
}

void CGame::LoadStageTreasures()
{
    const std::vector<uint8_t> data = ReadStageData(FreeStageFile(m_nFreeStage));
    PlaceStartSquares(data);
    ScatterTreasures(data);
}

void CGame::LoadStageVictoryConditions()
{
    ReadVictoryConditions(ReadStageData(FreeStageFile(m_nFreeStage)));
}

void CGame::LoadStageFile()
{
    if (const CStageEntry* entry = StageEntry(m_nChapter, m_nStage))
        ReadStoryStage(*this, *entry, true);
}
