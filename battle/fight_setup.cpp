// Setting up a fight: the sides, the units and their occupancy grid.
#include <algorithm>

#include "app/main_dlg.h"
#include "base/random.h"
#include "battle/fight_engine.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "game/game.h"
#include "game/player.h"
#include "game/warrior.h"

namespace {

// Bounds check used before an id indexes g_warriors. It turns a negative or too large id into a
// null warrior, which the rest of the setup reads as a missing side.
bool IsWarriorId(int32_t id) { return id >= 0 && id < kWarriorCount; }

}  // namespace

int32_t FigureKindOf(const CWarrior& warrior) { return warrior.m_nColumn3; }

CFightEngine::CFightEngine() = default;

CFightEngine::~CFightEngine()
{
    ReleaseBattle();
    // The tables are reloaded by every fight; the formation grids and the rest
    // went with ReleaseBattle.
}

// Order matters here: ids and warriors come first, then the side players looked up from those ids,
// then the human side, then PrepareBattle, whose grids and animations AddUnit and the placement
// loop read. The occupancy grid is built last, once the units are in the list. A null leftTroops
// makes the fight a duel of two generals; otherwise it is an army fight.
void CFightEngine::Setup(CMainDlg* mainDlg, int32_t leftWarrior, int32_t rightWarrior, int32_t* leftTroops,
                         int32_t* rightTroops, int32_t leftOrder, int32_t rightOrder, int32_t display)
{
    m_pMainDlg = mainDlg;
    m_army = leftTroops != nullptr;
    m_contact = 0;
    m_result = 0;
    m_closing = 0;
    m_display = display;
    m_warriorIds[0] = leftWarrior;
    m_warriorIds[1] = rightWarrior;
    m_warriors[0] = IsWarriorId(leftWarrior) ? &g_warriors[leftWarrior] : nullptr;
    m_warriors[1] = IsWarriorId(rightWarrior) ? &g_warriors[rightWarrior] : nullptr;
    m_troops[0] = leftTroops;
    // In a duel the right pointer is dropped even if one was passed, so both sides agree on the
    // mode that leftTroops chose.
    m_troops[1] = m_army ? rightTroops : nullptr;
    // An order or formation outside 0..6 is taken as 0.
    m_orderOrFormation[0] = leftOrder >= 0 && leftOrder < kFightOrders ? leftOrder : 0;
    m_orderOrFormation[1] = rightOrder >= 0 && rightOrder < kFightOrders ? rightOrder : 0;
    std::fill(&m_cardBonus[0][0], &m_cardBonus[0][0] + kBonusCount * 2, 0);
    std::fill(&m_cardTimer[0][0], &m_cardTimer[0][0] + kBonusCount * 2, 0u);
    m_goldCards[0] = m_goldCards[1] = nullptr;

    for (int32_t side = 0; side < 2; ++side) {
        m_sidePlayers[side] = GetSidePlayer(side);
        if (m_sidePlayers[side])
            m_goldCards[side] = m_sidePlayers[side]->m_goldCards;
    }
    // Compares the local player with m_sidePlayers, so it has to follow the loop that fills them.
    GetHumanSide();
    PrepareBattle();

    for (CMarkupText& balloon : m_balloon)
        balloon.Init(&g_fonts);
    m_gauge[0] = m_gauge[1] = 0;

    if (!m_army) {
        if (m_warriors[0])
            AddUnit(kUnitLeftGeneral, 0, m_warriors[0]->m_nLife, -720, 600);
        if (m_warriors[1])
            AddUnit(kUnitRightGeneral, 1, m_warriors[1]->m_nLife, 720, 600);
        // A duel starts with the contact flag already set, while an army fight starts with it
        // clear.
        m_contact = 1;
    } else {
        m_contact = 0;
        for (int32_t side = 0; side < 2; ++side) {
            // No warrior: no general and no soldiers on that side.
            if (!m_warriors[side])
                continue;
            // A formation without its grid takes the first grid; with no grid
            // at all the general stands alone where a duel starts him.
            const FormationGrid* grid = nullptr;
            // The order given for a side doubles as the index of its formation grid.
            if (size_t(m_orderOrFormation[side]) < m_grids.size())
                grid = &m_grids[size_t(m_orderOrFormation[side])];
            else if (!m_grids.empty())
                grid = &m_grids.front();
            const Tag general = side == 0 ? kUnitLeftGeneral : kUnitRightGeneral;
            if (!grid) {
                AddUnit(general, side, m_warriors[side]->m_nLife, side == 0 ? -720 : 720, 600);
                continue;
            }
            // The count is read through the caller's pointer and not written here. With a null
            // pointer it is 0, so no positively numbered cell gets a soldier, but the general is
            // still placed.
            const int32_t troops = m_troops[side] ? *m_troops[side] : 0;
            for (int32_t r = 0; r < kFieldRows; ++r) {
                for (int32_t c = 0; c < kGridColumns; ++c) {
                    const int32_t n = grid->cells[r * kGridColumns + c];
                    // The right side mirrors the left: column 0 is the outer edge for both, at x
                    // -1200 and 1200, and higher columns step 40 towards the middle.
                    const int32_t x = side == 0 ? -1200 + 40 * c : 1200 - 40 * c;
                    const int32_t y = 60 * r;
                    if (n == 0)
                        continue;
                    // -1 marks the general's cell and 0 an empty one. A positive number is the
                    // troop count from which the cell is manned: cell 12 holds a soldier with 12
                    // troops or more and stays empty with 11.
                    if (n == -1) {
                        AddUnit(general, side, m_warriors[side]->m_nLife, x, y);
                    } else if (n <= troops) {
                        // One random draw per soldier picks between the side's two soldier kinds.
                        // Both start with 50 hit points.
                        const bool even = GameRand() % 2 == 0;
                        const Tag kind = side == 0 ? (even ? kUnitSoldier01 : kUnitSoldier00)
                                                   : (even ? kUnitSoldier03 : kUnitSoldier02);
                        AddUnit(kind, side, 50, x, y);
                    }
                }
            }
        }
    }
    // A side without a warrior has lost before the fight begins.
    if (!m_warriors[0] || !m_warriors[1])
        m_result = !m_warriors[0] && !m_warriors[1] ? kFightDraw : m_warriors[0] ? kFightLeftWins : kFightRightWins;

    m_picks[0] = m_picks[1] = kNoPick;
    m_frame = 0;
    m_framesSincePicks = 0;
    // AddUnit does not write the grid, so it is filled here in one go from the finished unit list.
    RebuildOccupancy();
    UpdateCamera();
}

// Reads m_warriors, m_army and m_display, so Setup assigns those first. The rule tables and grids
// load for every fight; sounds, HUD, scene and animations load only when the fight is displayed.
void CFightEngine::PrepareBattle()
{
    LoadCardDefs();
    LoadOrders();
    LoadFormations();
    LoadFormationGrids("data\\Fight\\array.csc");
    if (!m_display)
        return;
    LoadSounds();
    LoadTaunts();
    m_hud.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    m_hud.LoadMenuFile("menu\\m750.menu");
    const CWarrior* left = m_warriors[0];
    const CWarrior* right = m_warriors[1];
    // Calls the given getter through a member pointer and yields 0 for a missing warrior, so the
    // labels below need no null checks of their own.
    const auto value = [](const CWarrior* w, int32_t (CWarrior::*get)() const) { return w ? (w->*get)() : 0; };
    if (m_army) {
        m_hud.SetWidgetState("士兵"_tag, 0);
        m_hud.ShowLabel("士兵"_tag, 1);
        m_hud.SetWidgetState("作戰"_tag, 0);
        // The three labels keep their tags in both modes but show different figures: leadership,
        // spirit and martial for an army, martial, defense and archery for a duel.
        m_hud.FormatLabel("武藝"_tag, value(left, &CWarrior::GetLeadership), value(right, &CWarrior::GetLeadership));
        m_hud.FormatLabel("防禦"_tag, value(left, &CWarrior::GetSpirit), value(right, &CWarrior::GetSpirit));
        m_hud.FormatLabel("箭術"_tag, value(left, &CWarrior::GetMartial), value(right, &CWarrior::GetMartial));
    } else {
        m_hud.SetWidgetState("單挑"_tag, 0);
        m_hud.FormatLabel("武藝"_tag, value(left, &CWarrior::GetMartial), value(right, &CWarrior::GetMartial));
        m_hud.FormatLabel("防禦"_tag, value(left, &CWarrior::GetDefense), value(right, &CWarrior::GetDefense));
        m_hud.FormatLabel("箭術"_tag, value(left, &CWarrior::GetArchery), value(right, &CWarrior::GetArchery));
    }
    m_hud.FormatLabel("才智"_tag, value(left, &CWarrior::GetIntellect), value(right, &CWarrior::GetIntellect));
    const CGame* game = m_pMainDlg ? &m_pMainDlg->m_game : nullptr;
    // Gives an empty name when there is no main dialog, no warrior, or a title outside the table,
    // which keeps the index into m_titles in range.
    const auto titleName = [game](const CWarrior* w) {
        if (!game || !w || w->m_nTitle < 0 || w->m_nTitle >= kTitleRows)
            return std::string();
        return game->m_titles[w->m_nTitle].m_strName;
    };
    m_hud.FormatLabel("官階"_tag, titleName(left), titleName(right));
    m_hud.FormatLabel("生命"_tag, left ? left->m_nLife : 0, right ? right->m_nLife : 0);
    // The owner is itself a warrior id, so the lord's name comes from g_warriors. A missing
    // warrior or an owner out of range shows the placeholder text for none.
    const auto lordName = [](const CWarrior* w) {
        if (!w || w->m_nOwner < 0 || w->m_nOwner >= kWarriorCount)
            return std::string("　無　"_b5);
        return g_warriors[w->m_nOwner].m_strName;
    };
    m_hud.FormatLabel("主左"_tag, lordName(left));
    m_hud.FormatLabel("主右"_tag, lordName(right));
    m_hud.FormatLabel("名左"_tag, left ? left->m_strName : std::string());
    m_hud.FormatLabel("名右"_tag, right ? right->m_strName : std::string());
    LoadScene();
    LoadAnimations();
}

// Returns the new unit's id. Appending may reallocate m_units, so FightUnit pointers obtained
// before the call must be looked up again.
int32_t CFightEngine::AddUnit(Tag kind, int32_t side, int32_t hp, int32_t x, int32_t y)
{
    FightUnit unit;
    // Target equals position, so the unit starts with nowhere to go; the occupancy grid is marked
    // from the target.
    unit.targetX = unit.x = x;
    unit.targetY = unit.y = y;
    unit.kind = kind;
    unit.side = side;
    unit.hp = hp;
    // Taken before the unit joins m_units, so its own default id is not counted as in use.
    unit.id = NewUnitId();
    unit.unitClass = kind == kUnitLeftGeneral || kind == kUnitRightGeneral ? 3 : 1;
    unit.cursor.Attach(GetAnimation(kind));
    if (kind == kUnitArrow)
        unit.cursor.SetDirection(uint16_t(side));
    unit.cursor.SetAction("STND"_tag);
    // Saved first because the unit is moved from on the next line.
    const int32_t id = unit.id;
    m_units.push_back(std::move(unit));
    MarkUnitsChanged();
    return id;
}

int32_t CFightEngine::NewUnitId() const
{
    if (g_quitFlag)
        return 0;
    // Ids in use are dense from 0 in a fight of a few hundred units: a bit set
    // finds the lowest free one in one pass.
    std::vector<bool> used(m_units.size() + 1, false);
    for (const FightUnit& unit : m_units) {
        if (unit.id >= 0 && size_t(unit.id) < used.size())
            used[size_t(unit.id)] = true;
    }
    return int32_t(std::find(used.begin(), used.end(), false) - used.begin());
}

FightUnit* CFightEngine::FindUnitById(int32_t id)
{
    for (FightUnit& unit : m_units) {
        if (unit.id == id)
            return &unit;
    }
    return nullptr;
}

FightUnit* CFightEngine::FindUnitByKind(Tag kind)
{
    for (FightUnit& unit : m_units) {
        if (unit.kind == kind)
            return &unit;
    }
    return nullptr;
}

// Any side other than 0 means the right. Null when that side has no general in the list.
FightUnit* CFightEngine::GeneralOf(int32_t side)
{
    return FindUnitByKind(side == 0 ? kUnitLeftGeneral : kUnitRightGeneral);
}

// Divisions truncate toward zero: column 35 spans x from -59 to 19.
FightPoint CFightEngine::CellOf(int32_t x, int32_t y)
{
    return {(x + 20) / 40 + 35, (y + 30) / 60};
}

// Column 35 lies at x 0 and row 0 at y 0; column 53, row 10 gives 720, 600.
FightPoint CFightEngine::CellToPos(int32_t c, int32_t r)
{
    return {40 * c - 1400, 60 * r};
}

// Units hold the cell they are heading for, not the one they are leaving. A general covers three
// by three cells, clipped at the field edge, and a soldier one. Where units overlap, the later one
// in the list keeps the cell.
void CFightEngine::RebuildOccupancy()
{
    m_occupancyStale = false;
    std::fill(&m_occupancy[0][0], &m_occupancy[0][0] + kFieldRows * kFieldColumns, 0);
    for (const FightUnit& unit : m_units) {
        if (unit.hp <= 0)
            continue;
        const FightPoint cell = CellOf(unit.targetX, unit.targetY);
        const int32_t reach = unit.IsGeneral() ? 1 : 0;
        for (int32_t r = cell.y - reach; r <= cell.y + reach; ++r) {
            for (int32_t c = cell.x - reach; c <= cell.x + reach; ++c) {
                // Stored as id + 1 because id 0 is valid and 0 has to mean an empty cell.
                if (IsOnField({c, r}))
                    m_occupancy[r][c] = unit.id + 1;
            }
        }
    }
}

// Answers from the grid as last rebuilt. A general needs his whole three by three block on the
// field and is stopped by enemies only, so he passes through his own soldiers. A soldier is
// stopped by any other living unit of either side, except his own general.
int32_t CFightEngine::CanMoveTo(int32_t x, int32_t y, const FightUnit& unit) const
{
    const FightPoint cell = CellOf(x, y);
    if (!IsOnField(cell))
        return 0;
    // The holder of a cell, when it is another unit.
    const auto holderAt = [&](int32_t c, int32_t r) -> const FightUnit* {
        const int32_t mark = m_occupancy[r][c];
        if (mark == 0 || mark == unit.id + 1)
            return nullptr;
        return UnitWithId(mark - 1);
    };
    if (unit.IsGeneral()) {
        for (int32_t r = cell.y - 1; r <= cell.y + 1; ++r) {
            for (int32_t c = cell.x - 1; c <= cell.x + 1; ++c) {
                if (!IsOnField({c, r}))
                    return 0;
                const FightUnit* holder = holderAt(c, r);
                if (holder && holder->side != unit.side && holder->hp != 0)
                    return 0;
            }
        }
        return 1;
    }
    const FightUnit* holder = holderAt(cell.x, cell.y);
    if (holder && holder->hp > 0 && !(holder->IsGeneral() && holder->side == unit.side))
        return 0;
    return 1;
}

// Looks up through an id-to-index table that is rebuilt on the first call after it goes stale,
// which keeps repeated grid checks cheap. Unused ids hold -1.
const FightUnit* CFightEngine::UnitWithId(int32_t id) const
{
    if (m_idIndexStale) {
        m_idIndex.clear();
        for (size_t i = 0; i < m_units.size(); ++i) {
            const int32_t unitId = m_units[i].id;
            if (unitId < 0)
                continue;
            if (size_t(unitId) >= m_idIndex.size())
                m_idIndex.resize(size_t(unitId) + 1, -1);
            // The first unit with an id wins, matching FindUnitById. Duplicates can occur because
            // NewUnitId returns 0 once the quit flag is set.
            if (m_idIndex[size_t(unitId)] < 0)
                m_idIndex[size_t(unitId)] = int32_t(i);
        }
        m_idIndexStale = false;
    }
    if (id < 0 || size_t(id) >= m_idIndex.size() || m_idIndex[size_t(id)] < 0)
        return nullptr;
    return &m_units[size_t(m_idIndex[size_t(id)])];
}

CPlayer* CFightEngine::GetSidePlayer(int32_t side) const
{
    if (!m_pMainDlg || side < 0 || side > 1)
        return nullptr;
    return m_pMainDlg->m_game.FindPlayerOfWarrior(m_warriorIds[side]);
}

// Yields -1 when the local player owns neither side. The null test on local matters: without it a
// missing player would match a side that has none.
void CFightEngine::GetHumanSide()
{
    CPlayer* local = m_pMainDlg ? m_pMainDlg->m_game.GetLocalPlayer() : nullptr;
    if (local && local == m_sidePlayers[0])
        m_humanSide = 0;
    else if (local && local == m_sidePlayers[1])
        m_humanSide = 1;
    else
        m_humanSide = -1;
}

Animation* CFightEngine::GetAnimation(Tag kind)
{
    for (Animation& animation : m_animations) {
        if (animation.value == kind)
            return &animation;
    }
    return nullptr;
}

// An unknown kind gets a size of zero instead of an error.
FightUnitSize CFightEngine::GetUnitSize(Tag kind) const
{
    for (const FightUnitSize& size : m_unitSizes) {
        if (size.kind == kind)
            return size;
    }
    return {kind, 0, 0};
}
