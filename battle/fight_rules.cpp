// What a unit does in a frame (strike, recover, shoot, walk, flee, die), its
// targets and every combat formula. 32-bit integers, divisions truncating
// toward zero; the game's generator is drawn exactly where a formula says.
#include <algorithm>
#include <cstdlib>

#include "app/main_dlg.h"
#include "base/random.h"
#include "battle/fight_engine.h"
#include "game/warrior.h"

namespace {

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

// rand() % n, or 0 without a draw when n is 0.
int32_t DrawBelow(int32_t n) { return n != 0 ? GameRand() % n : 0; }

// The nearest-enemy measure: divisions before squaring.
int32_t Distance(const FightUnit& a, const FightUnit& b)
{
    // Whole cells count, so 79 across and 59 down measure 1 and 0, a distance of 1. Ties are
    // therefore common.
    const int32_t dx = std::abs(a.x - b.x) / 40;
    const int32_t dy = std::abs(a.y - b.y) / 60;
    return dx * dx + dy * dy;
}

// Warrior values, 0 for a side without a warrior.
template <class Get>
int32_t Of(const CWarrior* w, Get get)
{
    return w ? get(*w) : 0;
}

int32_t Martial(const CWarrior* w) { return Of(w, [](const CWarrior& x) { return x.GetMartial(); }); }
int32_t Defense(const CWarrior* w) { return Of(w, [](const CWarrior& x) { return x.GetDefense(); }); }
int32_t Archery(const CWarrior* w) { return Of(w, [](const CWarrior& x) { return x.GetArchery(); }); }
int32_t Intellect(const CWarrior* w) { return Of(w, [](const CWarrior& x) { return x.GetIntellect(); }); }
int32_t Leadership(const CWarrior* w) { return Of(w, [](const CWarrior& x) { return x.GetLeadership(); }); }
int32_t Charm(const CWarrior* w) { return Of(w, [](const CWarrior& x) { return x.GetCharm(); }); }
int32_t Spirit(const CWarrior* w) { return Of(w, [](const CWarrior& x) { return x.GetSpirit(); }); }
int32_t Condition(const CWarrior* w) { return Of(w, [](const CWarrior& x) { return x.GetConditionFactor(); }); }
int32_t Life(const CWarrior* w) { return Of(w, [](const CWarrior& x) { return x.m_nLife; }); }
int32_t BaseMartial(const CWarrior* w) { return Of(w, [](const CWarrior& x) { return x.m_base[kMartial]; }); }

// The nearest enemy fighter when its cell is within reach of u's: one cell
// between soldiers, two between a soldier and a general, three between generals.
FightUnit* InReach(const FightUnit& u, FightUnit* nearest)
{
    if (!nearest)
        return nullptr;
    const FightPoint a = CFightEngine::CellOf(u.x, u.y);
    const FightPoint b = CFightEngine::CellOf(nearest->x, nearest->y);
    const int32_t reach = (u.unitClass + nearest->unitClass) / 2;
    // Each axis is tested by itself, so a diagonal neighbour is within reach of one cell, though
    // Distance rates it farther than a straight one.
    return std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach ? nearest : nullptr;
}

constexpr std::initializer_list<Tag> kStrikeSounds = {"ftc0"_tag, "ftc1"_tag, "ftc2"_tag, "ftd0"_tag, "ftd1"_tag,
                                                      "ftd2"_tag, "fte0"_tag, "fte1"_tag, "fte2"_tag};

}  // namespace

void AddDebugLine(std::string_view format, std::initializer_list<FormatArg> values)
{
    g_debugLines.Add(SafeFormat(format, values));
}

// --- one frame of a unit ------------------------------------------------------------

void CFightEngine::StepUnit(FightUnit& u)
{
    // The tests below run in order of priority: dead, busy with a timed action, arrow, fleeing,
    // recovering from a strike, shooting, then striking or walking. Each return keeps the later
    // ones from acting in the same frame.
    const int32_t away = u.side == 0 ? -1 : 1;  // the direction away from the enemy
    // A fallen fighter slides 7 back each frame until UpdateFrame removes it at the end of its
    // death animation.
    if (u.hp <= 0 && !u.IsArrow()) {
        u.x += 7 * away;
        return;
    }
    ++u.age;
    const bool wasAlive = u.hp > 0;
    const auto noteLife = [&] {
        if (wasAlive != (u.hp > 0))
            m_occupancyStale = true;
    };
    // A running timer blocks new decisions. Hits taken meanwhile gather in pendingDamage and come
    // off hp together when a hurt phase runs out.
    if (u.actionTimer != 0) {
        --u.actionTimer;
        if (u.action == kActStrike) {
            PlayRandomSoundTag(false, kStrikeSounds);
        } else if (u.action == kActHurt) {
            // Once set, this makes SeekEnemy stop marching straight ahead and choose among the
            // neighbouring cells.
            m_contact = 1;
            // The push grows with the hit, within 3 to 6 a frame: damage 2 gives 3, 8 gives 4 and
            // 20 gives 6. A blocked unit stays where it is.
            const int32_t k = Clamp(u.pendingDamage / 2, 3, 6);
            if (CanMoveTo(u.x + k * away, u.y, u))
                u.x += k * away;
            if (u.actionTimer == 0) {
                AddDebugLine("(%i) subBlood=%i", {u.id, u.pendingDamage});
                u.action = 0;
                u.hp -= u.pendingDamage;
                u.pendingDamage = 0;
                noteLife();
            }
        }
        return;
    }
    if (u.IsArrow()) {
        u.x += u.side == 0 ? 30 : -30;
        FightUnit* t = FindArrowTarget(u);
        // The roll is drawn just when the arrow has a target. The chance takes the shooter's side,
        // the damage the side being hit.
        if (t && GameRand() % 100 < GetArrowHitChance(u.side)) {
            t->action = kActHurt;
            // A timer of 1 makes the damage land at the target's next step, and it cuts short
            // whatever the target was doing.
            t->actionTimer = 1;
            t->pendingDamage += GetArrowDamage(t->side);
            u.hp = 0;
        }
        // For an arrow hp is the number of flight frames left, so one that hits nothing still
        // disappears.
        if (u.hp != 0)
            --u.hp;
        noteLife();
        return;
    }
    if ((m_result == kFightLeftFlees && u.side == 0) || (m_result == kFightRightFlees && u.side == 1)) {
        // Damage still pending is suffered first, in a hurt phase of 10 frames; after that the
        // unit runs on, 4 a frame.
        if (u.pendingDamage == 0) {
            u.action = kActFlee;
            u.actionTimer = 0;
            u.x += 4 * away;
            u.targetX = u.x;
            u.targetY = u.y;
            m_occupancyStale = true;
            RefreshOccupancy();
        } else {
            u.action = kActHurt;
            u.actionTimer = 10;
        }
        u.cursor.SetAction("BACK"_tag);
        return;
    }
    if (u.action == kActStrike) {
        // Recovery after a strike reuses the hurt phase. Even without pending damage it pushes the
        // unit back by 3 a frame, up to 30 over the 10 frames.
        u.action = kActHurt;
        u.cursor.SetAction("DFND"_tag);
        u.actionTimer = 10;
        return;
    }
    if (u.action == kActShoot) {
        u.cursor.SetAction("SHOT"_tag);
        u.actionTimer = 5;
        u.age = 0;
        return;
    }
    FightUnit* fighter = nullptr;
    const FightUnit* any = nullptr;
    ScanEnemies(u, fighter, any);
    if (FightUnit* t = InReach(u, fighter)) {
        // A fleeing enemy is struck without a recovery phase after.
        if (t->action != kActFlee)
            u.action = kActStrike;
        if (u.IsGeneral()) {
            static constexpr Tag kAttacks[] = {"ATT0"_tag, "ATT1"_tag, "ATT2"_tag, "ATT3"_tag};
            u.actionTimer = 30;
            // The choice of animation comes from the tick-based generator, so it uses up no number
            // of the game's own.
            u.cursor.SetAction(kAttacks[g_tickRandom.Next(4, plat::GetTickCount())]);
        } else {
            u.actionTimer = 10;
            u.cursor.SetAction("ATTA"_tag);
        }
        PlayRandomSoundTag(false, kStrikeSounds);
        // Mode 0 is a general as target, whose own defence counts; mode 1 is a soldier, for whom
        // the formulas use a flat 30.
        const int32_t mode = t->IsGeneral() ? 0 : 1;
        // The formulas take the side being hit. The result goes to pendingDamage, not hp, so two
        // fighters can wound each other in the same frame whatever their order in the list.
        if (!m_army)
            t->pendingDamage += GetDuelDamage(t->side);
        else if (u.IsGeneral())
            t->pendingDamage += GetArmyMeleeDamage(t->side, mode);
        else
            t->pendingDamage += GetFormationDamage(t->side, mode);
        return;
    }
    if (u.pendingDamage == 0) {
        u.action = kActSeek;
        u.actionTimer = 0;
        // Without a living enemy the unit's own position is passed, which is too near for a shot.
        SeekEnemy(u, any ? FightPoint{any->x, any->y} : FightPoint{u.x, u.y});
    } else {
        u.action = kActHurt;
        u.cursor.SetAction("DFND"_tag);
        u.actionTimer = 10;
    }
}

void CFightEngine::AnimateUnit(FightUnit& u)
{
    if (u.IsArrow())
        return;
    CWarrior* warrior = m_warriors[u.side];
    if (u.hp > 0) {
        // Copied back every frame, since the break and give-up formulas read the warrior's life
        // and not the unit's hp.
        if (u.IsGeneral() && warrior)
            warrior->m_nLife = u.hp;
    } else {
        if (m_display && warrior) {
            if (FigureKindOf(*warrior) == 0)
                PlayRandomSoundTag(false, {"fth0"_tag, "fth1"_tag, "fth2"_tag});
            else
                PlayRandomSoundTag(false, {"fti0"_tag, "fti1"_tag, "fti2"_tag});
        }
        u.hp = 0;
        // The death of a general, or of any fighter in a duel, decides the fight. If two such
        // deaths fall in one frame, the unit later in m_units sets the result.
        if (u.IsGeneral() || !m_army) {
            if (warrior)
                warrior->Release();
            u.cursor.SetAction(u.action == kActFlee ? "BEA2"_tag : "BEAT"_tag);
            const int32_t side = u.side;
            // With a display the fall is shown for 50 frames of 50 ms, about 2.5 seconds, before
            // the winner's taunt.
            WaitFrames(50);
            ShowTaunt(m_army ? "戰強"_tag : "單強"_tag, 1 - side);
            m_result = side == 0 ? kFightRightWins : kFightLeftWins;
            m_closing = side == 0 ? kCloseLeftKilled : kCloseRightKilled;
            if (warrior)
                warrior->m_nLife = 0;
        } else {
            u.cursor.SetAction("DEAD"_tag);
        }
    }
    CountTroops(u.side);
}

// --- targets and movement ----------------------------------------------------------------

void CFightEngine::ScanEnemies(const FightUnit& u, FightUnit*& nearestFighter, const FightUnit*& nearestAny)
{
    // One walk finds both targets: the nearest fighter to strike, and the nearest enemy of any
    // kind, arrows included, to walk toward. On equal distance the earlier in the list stays. The
    // pointers hold until m_units changes.
    nearestFighter = nullptr;
    nearestAny = nullptr;
    int32_t bestFighter = 0, bestAny = 0;
    for (FightUnit& t : m_units) {
        if (t.side == u.side || t.hp <= 0)
            continue;
        const int32_t d = Distance(u, t);
        if (!nearestAny || d < bestAny) {
            nearestAny = &t;
            bestAny = d;
        }
        if (!t.IsArrow() && (!nearestFighter || d < bestFighter)) {
            nearestFighter = &t;
            bestFighter = d;
        }
    }
}

FightUnit* CFightEngine::FindEnemyInReach(const FightUnit& u)
{
    FightUnit* fighter = nullptr;
    const FightUnit* any = nullptr;
    ScanEnemies(u, fighter, any);
    return InReach(u, fighter);
}

FightPoint CFightEngine::FindNearestEnemyPos(const FightUnit& u)
{
    FightUnit* fighter = nullptr;
    const FightUnit* any = nullptr;
    ScanEnemies(u, fighter, any);
    return any ? FightPoint{any->x, any->y} : FightPoint{u.x, u.y};
}

FightUnit* CFightEngine::FindArrowTarget(const FightUnit& arrow)
{
    // The arrow looks 100 ahead of itself: one of side 0 at x 500 tests the cell at x 600.
    const FightPoint cell = CellOf(arrow.x + (arrow.side == 0 ? 100 : -100), arrow.y);
    for (FightUnit& t : m_units) {
        if (t.IsArrow() || t.side == arrow.side)
            continue;
        const FightPoint at = CellOf(t.x, t.y);
        if (at.x == cell.x && at.y == cell.y)
            return &t;
    }
    return nullptr;
}

void CFightEngine::SeekEnemy(FightUnit& u)
{
    SeekEnemy(u, FindNearestEnemyPos(u));
}

void CFightEngine::SeekEnemy(FightUnit& u, FightPoint p)
{
    // CanShoot narrows the distance further, to between 400 and 800. Resetting age below keeps the
    // general from shooting again for at least 20 frames.
    if (u.IsGeneral() && u.age > 20 && CanShoot(u.side) && std::abs(p.y - u.y) <= 60 && std::abs(p.x - u.x) > 300 &&
        std::abs(p.x - u.x) < 1000) {
        u.age = 0;
        u.action = kActShoot;
    }
    // A new step is chosen just on arrival, so a unit finishes its way to one cell before it
    // reacts to an enemy that has moved.
    if (u.x == u.targetX && u.y == u.targetY) {
        bool found = false;
        FightPoint step{};
        // Before contact the lines march straight ahead one cell at a time, without asking
        // CanMoveTo.
        if (m_contact) {
            static constexpr FightPoint kNeighbours[] = {{40, 0},    {40, 60},  {0, 60},  {-40, 60},
                                                         {-40, 0},   {-40, -60}, {0, -60}, {40, -60}};
            int32_t best = 0;
            for (const FightPoint& d : kNeighbours) {
                const int32_t cx = u.x + d.x;
                const int32_t cy = u.y + d.y;
                if (!CanMoveTo(cx, cy, u))
                    continue;
                // The distance across is squared and so outweighs the rows. For an enemy 400 to
                // the right and 120 down, (40, 60) costs 129720, (40, 0) 129840 and (0, 60)
                // 160120, so the diagonal wins.
                const int32_t cost = std::abs(cx - p.x) * std::abs(cx - p.x) + 2 * std::abs(cy - p.y);
                if (!found || cost < best) {
                    found = true;
                    best = cost;
                    step = {cx, cy};
                }
            }
        } else {
            found = true;
            step = {u.x + (u.side == 0 ? 40 : -40), u.y};
        }
        if (!found) {
            u.cursor.SetAction("STND"_tag);
        } else {
            u.cursor.SetAction("FAWD"_tag);
            u.targetX = step.x;
            u.targetY = step.y;
            m_occupancyStale = true;
        }
        // A new step target is walked toward in the same frame.
        if (u.x == u.targetX && u.y == u.targetY)
            return;
    }
    // Moves by at most 7 and never past the target. A step of 40 across takes 6 frames and one of
    // 60 down takes 9, so a diagonal step ends with a purely vertical part.
    const auto toward = [](int32_t from, int32_t to) {
        return from < to ? std::min(from + 7, to) : std::max(from - 7, to);
    };
    u.x = toward(u.x, u.targetX);
    u.y = toward(u.y, u.targetY);
    RefreshOccupancy();
}

int32_t CFightEngine::CanShoot(int32_t side)
{
    FightUnit* general = GeneralOf(side);
    const CWarrior* warrior = m_warriors[side];
    if (!general || !warrior)
        return 0;
    const uint16_t direction = general->cursor.GetDirection();
    if ((side == 0 && direction == 0) || (side == 1 && direction == 1))
        return 0;
    if (!warrior->m_equip[kEquipBow].m_present)
        return 0;
    const FightPoint p = FindNearestEnemyPos(*general);
    // Both limits are exclusive. FindNearestEnemyPos gives the general's own place when no enemy
    // lives, so the distance is 0 and the answer is no.
    const int32_t dx = std::abs(p.x - general->x);
    return dx > 400 && dx < 800 ? 1 : 0;
}

void CFightEngine::CountTroops(int32_t side)
{
    if (!m_army || !m_troops[side])
        return;
    // In the animation pass the figures UpdateFrame has just taken are used; at other times the
    // soldiers are counted afresh. Generals and arrows do not count as troops.
    if (m_troopsCounted) {
        *m_troops[side] = m_livingSoldiers[side];
        return;
    }
    int32_t count = 0;
    for (const FightUnit& unit : m_units) {
        if (unit.side == side && !unit.IsArrow() && unit.unitClass == 1 && unit.hp > 0)
            ++count;
    }
    *m_troops[side] = count;
}

// --- formulas -------------------------------------------------------------------------------

int32_t CFightEngine::GetAttack(int32_t s) const
{
    // Martial 90 with a bonus of 10 gives 40; without a bonus, 60 or less gives 0.
    return Clamp(Martial(m_warriors[s]) + m_cardBonus[kBonusAttack][s] - 60, 0, 120);
}

int32_t CFightEngine::GetDefence(int32_t s) const
{
    return Clamp(Martial(m_warriors[s]) + m_cardBonus[kBonusDefence][s] + m_orders[m_orderOrFormation[s]].defence, 30,
                 190);
}

int32_t CFightEngine::GetArmyDefence(int32_t s) const
{
    // No order term here: in a battle m_orderOrFormation is an index into m_formations, not into
    // m_orders.
    return Clamp(Martial(m_warriors[s]) + m_cardBonus[kBonusDefence][s], 30, 170);
}

int32_t CFightEngine::GetSoldierStrength(int32_t s) const
{
    const CWarrior* w = m_warriors[s];
    // Multiplied before dividing to keep precision: leadership 90 at condition 100 gives 30 * 100
    // / 300 = 10. Leadership below 60 adds nothing but takes nothing away.
    const int32_t q = std::max(0, (Leadership(w) + m_cardBonus[kBonusLeadership][s] - 60) * Condition(w) / 300);
    const int32_t r = DrawBelow(Spirit(w));
    return Clamp(m_cardBonus[kBonusAttack][s] + r / 10 + q + 2, 2, 40);
}

int32_t CFightEngine::GetDuelGaugeGain(int32_t s) const
{
    const CWarrior* w = m_warriors[s];
    // The result is in 256ths. Intellect 80, spirit 60 and an order gauge of 50 give 460 * 100 /
    // 120 = 383, plus 10 is 393, and 393 * 256 / 100 = 1006, nearly 4 whole points a frame.
    return ((5 * Intellect(w) + Spirit(w)) * (m_orders[m_orderOrFormation[s]].gauge + 50) / 120 +
            m_cardBonus[kBonusGauge][s] + 10) *
           256 / 100;
}

int32_t CFightEngine::GetArmyGaugeGain(int32_t s) const
{
    const CWarrior* w = m_warriors[s];
    // Intellect and leadership of 80 without bonuses give 240 + 10 = 250, then 640, or 2.5 points
    // a frame.
    return ((5 * Intellect(w) + Leadership(w) + m_cardBonus[kBonusLeadership][s]) / 2 + m_cardBonus[kBonusGauge][s] +
            10) *
           256 / 100;
}

int32_t CFightEngine::GetDuelBreakHp(int32_t s) const
{
    // The base value is used, so a stronger fighter holds out longer: 90 breaks below 60 hp, 100
    // or more below 50.
    return Clamp(150 - BaseMartial(m_warriors[s]), 50, 120);
}

int32_t CFightEngine::GetArmyBreakHp(int32_t s) const
{
    return Clamp(180 - BaseMartial(m_warriors[s]), 80, 150);
}

int32_t CFightEngine::GetDuelBreakChance(int32_t s) const
{
    const CWarrior* w = m_warriors[s];
    const CWarrior* o = m_warriors[1 - s];
    // Spirit alone leaves 68 to 93, and each advantage over the opponent lowers it. With all three
    // and the best spirit 18 remains, which the final scaling makes 20; the top becomes 100.
    int32_t c = 100 - Clamp(Spirit(w) / 4, 7, 32);
    if (Intellect(w) > Intellect(o))
        c -= 20;
    if (Life(w) > Life(o))
        c -= 20;
    if (Martial(w) > Martial(o))
        c -= 10;
    return Clamp(c, 18, 90) * 100 / 90;
}

int32_t CFightEngine::GetArmyLossRate(int32_t s) const
{
    const int32_t own = m_troops[s] ? *m_troops[s] : 0;
    const int32_t enemy = m_troops[1 - s] ? *m_troops[1 - s] : 0;
    // CheckEnd lets a general give up from 25 on. Ten enemies against 3 give 110 / 4 = 27, but 2
    // against none just 30 / 5 = 6, because the first term swells the divisor when few enemies are
    // left.
    return Clamp((10 * enemy + 10) / (std::max(0, 6 - enemy) + own + 1), 0, 510);
}

int32_t CFightEngine::GetArmyBreakChance(int32_t s) const
{
    const int32_t own = m_troops[s] ? *m_troops[s] : 0;
    const int32_t enemy = m_troops[1 - s] ? *m_troops[1 - s] : 0;
    // The inner division truncates first: 9 enemies against 1 give 15 * 5 - 6 - 15 = 54, but
    // against 3 the ratio is 2 and the result is cut to 0. Lost life is then added point for
    // point.
    const int32_t x = Clamp(15 * ((enemy + 1) / (own + 1)) - 6 * own - 15, 0, 90);
    return Clamp(x + std::max(0, 100 - Life(m_warriors[s])), 0, 100);
}

int32_t CFightEngine::GetSurrenderChance(int32_t s) const
{
    const CWarrior* w = m_warriors[s];
    const CWarrior* o = m_warriors[1 - s];
    int32_t chance = std::max(0, (Charm(o) - Spirit(w) - 30) / 3);
    if (w && w->IsLord())
        chance -= 200;
    // Fatigue counts above 100: 130 adds 10. A lord's deduction of 200 comes before the final cut,
    // so these additions must first make it good.
    chance += std::max(0, ((w ? w->m_nFatigue : 0) - 100) / 3);
    chance += m_cardBonus[kBonusSurrender][s];
    return Clamp(chance, 0, 106);
}

int32_t CFightEngine::GetArrowHitChance(int32_t s) const
{
    // Scaled so that the limits 15 and 75 become 20 and 100 percent: archery 100 gives 66, and 150
    // or more is a sure hit.
    return Clamp(Archery(m_warriors[s]) / 2, 15, 75) * 100 / 75;
}

int32_t CFightEngine::GetDuelDamage(int32_t t) const
{
    const int32_t a = 1 - t;
    // Attack 40 at condition 100 with no order bonus gives 60 + 10 = 70. With a spirit draw of 30
    // and defence 110 the damage is 140 * 85 / 1000 = 11.
    const int32_t m = GetAttack(a) * (Condition(m_warriors[a]) + 50) / 100 + m_orders[m_orderOrFormation[a]].damage + 10;
    const int32_t r = DrawBelow(Spirit(m_warriors[a]));
    const int32_t d = Condition(m_warriors[t]) * GetDefence(t) / 100;
    return Clamp((250 - d) * (r / 3 + m + 5) / 1000, 1, 56);
}

int32_t CFightEngine::GetArmyMeleeDamage(int32_t t, int32_t mode) const
{
    const int32_t a = 1 - t;
    const int32_t m = GetAttack(a) * Condition(m_warriors[a]) / 100 + 30;
    const int32_t r = DrawBelow(Spirit(m_warriors[a]));
    // Against a soldier, attack 40 at condition 100 and a draw of 30 give 101 * 220 / 820 = 27.
    const int32_t d = mode == 0 ? Condition(m_warriors[t]) * GetArmyDefence(t) / 100 : 30;
    return Clamp((r / 5 + 5 + m + 20) * (250 - d) / 820, 5, 55);
}

int32_t CFightEngine::GetFormationDamage(int32_t t, int32_t mode) const
{
    const int32_t a = 1 - t;
    // The table is read from the attacker's formation to the defender's, so swapping the indices
    // would reverse who profits.
    const int32_t adv = m_formations[m_orderOrFormation[a]].advantage[m_orderOrFormation[t]];
    const int32_t d = mode == 0 ? Defense(m_warriors[t]) : 30;
    // Strength 17 against a soldier with advantage 5 gives 17 * 270 * 10 * 10 / 32000 = 14, plus 2
    // is 16. The one random draw is inside GetSoldierStrength.
    return Clamp(GetSoldierStrength(a) * (300 - d) * (adv + 5) * 10 / 32000 + 2, 2, 30);
}

int32_t CFightEngine::GetArrowDamage(int32_t t) const
{
    const CWarrior* w = m_warriors[1 - t];
    const int32_t bonus = w && w->m_equip[kEquipBow].m_present ? w->m_equip[kEquipBow].m_value : 0;
    // Archery 80 draws 0 to 7; below 10 the range is 0 and nothing is drawn. The floor of 8 below
    // means that a weak bow still hurts.
    const int32_t r = DrawBelow(Archery(w) / 10);
    return Clamp(r + bonus + 3, 8, 46);
}
