// Gold cards in a fight: picks by humans, the computer and other machines,
// played every 50 frames; their values, effects and the effect scene.
#include <algorithm>

#include "base/random.h"
#include "battle/fight_engine.h"
#include "engine/frame.h"
#include "engine/surface.h"
#include "game/item_record.h"
#include "game/player.h"
#include "game/warrior.h"
#include "net/net_session.h"

namespace {

// Duel order names (orders 0..6), as a card's counter order names them.
constexpr Tag kOrderNames[kFightOrders] = {"一般"_tag, "強攻"_tag, "捨命"_tag, "靈活"_tag,
                                           "忍痛"_tag, "全力"_tag, "保命"_tag};

// The HUD widget of card slot n (0..9): "小00".."小09".
Tag SmallCardWidget(int32_t n)
{
    // The two low bytes hold the character and are kept; the digits replace the other two. Slot 2
    // of side 1 is n = 7 and ends in 0 and 7.
    const Tag base = "小00"_tag;
    return MakeTag(uint8_t(base), uint8_t(base >> 8), uint8_t('0' + n / 10), uint8_t('0' + n % 10));
}

// The low byte is ignored: a gauge of 0x12FF is compared as 0x1200.
bool GaugeFull(int32_t gauge) { return (gauge & ~0xFF) >= kGaugeFull; }

}  // namespace

const BattleCardDef* CFightEngine::FindCardDef(Tag kind) const
{
    for (const BattleCardDef& def : m_cardDefs) {
        if (def.kind == kind)
            return &def;
    }
    return nullptr;
}

// The side plays no part in the answer. A battleKind of 0 suits both fights, 1 only an army battle
// and 2 only a duel; once the fight has a result no card can be used.
int32_t CFightEngine::CanUseCard(int32_t, const CCardRecord& card) const
{
    if (m_result != 0)
        return 0;
    const BattleCardDef* def = FindCardDef(card.m_id);
    if (!def || !card.m_present)
        return 0;
    if (m_army)
        return def->battleKind == 0 || def->battleKind == 1;
    return def->battleKind == 0 || def->battleKind == 2;
}

// Works out the number a card is played with. It may draw from GameRand, so two calls for the same
// card can differ and each one moves the random sequence on.
int32_t CFightEngine::GetCardValue(int32_t side, const BattleCardDef& def) const
{
    // The fourth byte is an ASCII digit: '3' is 51, less 48 for '0' gives formation 3.
    if (def.effect == "變陣"_tag)
        return int32_t(uint8_t(def.formationCode >> 24)) - '0';
    // These two effects take the plain base value, with neither a random part nor a counter bonus.
    if (def.effect == "兵力"_tag || def.effect == "降率"_tag)
        return def.baseValue;
    const int32_t o = 1 - side;
    int32_t bonus = 0;
    if (m_army) {
        // The fourth byte of the counter formation, as a raw number.
        if (def.counterFormation != "----"_tag && int32_t(uint8_t(def.counterFormation >> 24)) == m_orderOrFormation[o])
            bonus = def.counterBonus;
    } else if (def.counterOrder == kOrderNames[m_orderOrFormation[o]]) {
        bonus = def.counterBonus;
    }
    const int32_t v = def.baseValue;
    // A base of 20 gives 20 to 39 and a base of -20 gives -20 to -39, before the bonus. The
    // remainder is not negative even for a negative divisor, so subtracting it moves away from
    // zero. A base of 0 must skip both branches, as it cannot be a divisor.
    if (v > 0)
        return v + GameRand() % v + bonus;
    if (v < 0)
        return v - GameRand() % v + bonus;
    return bonus;
}

// Plays one card: value, message, scene, effect, then the card and the gauge are spent. An early
// return spends neither, so a card held back by the computer can be picked again later.
void CFightEngine::UseCard(CCardRecord& card, int32_t side)
{
    if (!card.m_present)
        return;
    const BattleCardDef* def = FindCardDef(card.m_id);
    CPlayer* player = GetSidePlayer(side);
    // The computer keeps "撤退" while its general is above the give-up limit.
    if (player && player->m_control == kControlComputer && def && def->effect == "撤退"_tag) {
        const FightUnit* general = GeneralOf(side);
        if (general && general->hp > GetArmyBreakHp(side))
            return;
    }
    if (!def || !player)
        return;
    // Target modes from 3 up act on the other side, so the scene is centred there.
    const int32_t effectSide = def->targetMode >= 3 ? 1 - side : side;
    // Taken once, so that the message shows the same number the effect applies.
    const int32_t value = GetCardValue(side, *def);
    const std::string message = SafeFormat(def->message, {value});
    ShowCardEffect(card.m_id, effectSide, message);
    ApplyCardEffect(def->effect, side, def->targetMode, value, def->duration);
    // Cleared only after the effect: while "金卡" runs, the played card still fills its slot, so a
    // stolen card cannot land there and be wiped by this line.
    card.m_present = 0;
    m_gauge[side] = 0;
}

// Modes 0 and 3 aim at the general or warrior of the own and the other side; the modes between and
// above reach the troops. A mode an effect does not handle leaves everything unchanged.
void CFightEngine::ApplyCardEffect(Tag effect, int32_t side, int32_t mode, int32_t value, int32_t duration)
{
    const int32_t other = 1 - side;
    // Hit points have only an upper cap: generals 200, every other unit 50.
    const auto heal = [&](int32_t s, bool othersToo) {
        for (FightUnit& unit : m_units) {
            if (unit.side != s)
                continue;
            // A general at 150 healed by 80 stops at 200. A negative value is added as it stands
            // and can take hit points below zero.
            if (unit.IsGeneral())
                unit.hp = std::min(unit.hp + value, 200);
            else if (othersToo)
                unit.hp = std::min(unit.hp + value, 50);
        }
    };
    const auto bonus = [&](int32_t row, int32_t s, int32_t amount) {
        // Bonuses add up but share one timer, which restarts with the latest card. Two cards of 10
        // make 20, and the whole 20 ends when the second one's duration runs out.
        m_cardBonus[row][s] += amount;
        m_cardTimer[row][s] = uint32_t(duration);
    };
    if (effect == "生命"_tag) {
        m_occupancyStale = true;  // the living may have changed
        switch (mode) {
        case 0: heal(side, false); break;
        case 1:
        case 2: heal(side, true); break;
        case 3: heal(other, false); break;
        case 4: heal(other, true); break;
        default: break;
        }
    } else if (effect == "疲勞"_tag) {
        const int32_t s = mode == 0 ? side : mode == 3 ? other : -1;
        if (s >= 0 && m_warriors[s])
            m_warriors[s]->AddByKey(kKeyFatigue, value);
    } else if (effect == "統率"_tag || effect == "集氣"_tag || effect == "降率"_tag) {
        const int32_t s = mode == 0 ? side : mode == 3 ? other : -1;
        if (s >= 0) {
            if (effect == "統率"_tag)
                bonus(kBonusLeadership, s, value);
            else if (effect == "集氣"_tag)
                bonus(kBonusGauge, s, value);
            else
                bonus(kBonusSurrender, s, 20);
        }
    } else if (effect == "攻擊"_tag || effect == "抵抗"_tag) {
        const int32_t s = mode == 1 ? side : mode == 4 ? other : -1;
        if (s >= 0)
            bonus(effect == "攻擊"_tag ? kBonusAttack : kBonusDefence, s, value);
    } else if (effect == "撤退"_tag) {
        // A pick played in the frame that decided the fight (a general fell or
        // gave in) leaves the outcome: a flight could reopen it for the beaten
        // side, or never end once the fleeing general is gone.
        if (m_result == kFightLeftWins || m_result == kFightRightWins || m_result == kFightDraw)
            return;
        m_result = side == 0 ? kFightLeftFlees : kFightRightFlees;
        ShowTaunt(m_army ? "戰逃"_tag : "單逃"_tag, side);
    } else if (effect == "兵力"_tag) {
        if (m_army)
            AddTroops(side, value);
    } else if (effect == "變陣"_tag) {
        // A formation outside 0..6 has no table row: the formation stays.
        if (value >= 0 && value < kFightFormations)
            m_orderOrFormation[side] = value;
    } else if (effect == "金卡"_tag) {
        if (!m_goldCards[other])
            return;
        // Takes the first card present. It is lost to the other side even when this side has no
        // free slot to receive it.
        CCardRecord* taken = std::find_if(m_goldCards[other], m_goldCards[other] + kGoldCardSlots,
                                          [](const CCardRecord& c) { return c.m_present != 0; });
        if (taken == m_goldCards[other] + kGoldCardSlots)
            return;
        taken->m_present = 0;
        if (!m_goldCards[side])
            return;
        for (int32_t slot = 0; slot < kGoldCardSlots; ++slot) {
            CCardRecord& free = m_goldCards[side][slot];
            if (!free.m_present) {
                free = *taken;
                free.m_present = 1;
                break;
            }
        }
    }
}

void CFightEngine::TickCardEffects()
{
    for (int32_t row = 0; row < kBonusCount; ++row) {
        for (int32_t side = 0; side < 2; ++side) {
            // A timer of 0 is not counted down, so a bonus given with duration 0 does not expire
            // here. When a timer goes from 1 to 0, the summed bonus of that row and side is
            // cleared at once.
            if (m_cardTimer[row][side] != 0 && --m_cardTimer[row][side] == 0)
                m_cardBonus[row][side] = 0;
        }
    }
}

void CFightEngine::ComputerPickCard()
{
    for (int32_t side = 0; side < 2; ++side) {
        // Drawn for both sides before any test, so this draw does not depend on who plays them.
        // Only a 0 goes on, a chance of one in ten per call.
        const int32_t r = GameRand() % 10;
        const CPlayer* player = m_sidePlayers[side];
        if (r != 0 || !player || player->m_control != kControlComputer || !GaugeFull(m_gauge[side]))
            continue;
        // One slot is tried per call; if it is empty or its card does not suit the fight, the side
        // picks nothing this time.
        const int32_t slot = GameRand() % 5;
        if (m_picks[side] < 0 && m_goldCards[side] && CanUseCard(side, m_goldCards[side][slot]))
            m_picks[side] = slot;
    }
}

void CFightEngine::HumanPickCard()
{
    if (m_humanSide != 0 && m_humanSide != 1)
        return;
    if (!m_display)
        return;
    const Tag widget = m_hud.Poll();
    for (int32_t n = 0; n < 2 * kGoldCardSlots; ++n) {
        if (widget != SmallCardWidget(n) || !m_hud.FindWidget(widget))
            continue;
        // The widgets run through side 0's slots first, then side 1's. A click on the other side's
        // card, or one made before the gauge is full, is ignored.
        const int32_t side = n / kGoldCardSlots;
        const int32_t slot = n % kGoldCardSlots;
        if (side != m_humanSide || m_picks[side] >= 0 || !GaugeFull(m_gauge[side]) || !m_goldCards[side] ||
            !CanUseCard(side, m_goldCards[side][slot]))
            return;
        m_picks[side] = slot;
        // The frame number travels with the pick, because ApplyRemotePicks matches queued picks to
        // the frame they were made in.
        g_netSync.SendBattleCard(side, m_frame, m_picks);
        return;
    }
}

void CFightEngine::ApplyRemotePicks()
{
    for (auto it = m_pickQueue.begin(); it != m_pickQueue.end();) {
        // Picks for another frame stay queued. After an erase the iterator already points at the
        // next entry, so it is advanced only here.
        if (it->frame != m_frame) {
            ++it;
            continue;
        }
        m_picks[it->side] = it->slot;
        it = m_pickQueue.erase(it);
    }
}

void CFightEngine::PlayPicks()
{
    // Side 0 plays first, so its "金卡" can take the very card side 1 has picked; UseCard then finds
    // it absent and does nothing.
    for (int32_t side = 0; side < 2; ++side) {
        if (m_goldCards[side] && m_picks[side] >= 0) {
            UseCard(m_goldCards[side][m_picks[side]], side);
            if (m_display)
                m_hud.SetWidgetState(SmallCardWidget(side * kGoldCardSlots + m_picks[side]), 3);
        }
        // Cleared even when no card was played, since a new pick is accepted only while this is
        // negative.
        m_picks[side] = kNoPick;
    }
}

// Places up to n soldiers on free cells around the cell the general is heading for, nearest
// squares first. Without a general, or with n at 0 or below, nothing is added.
void CFightEngine::AddTroops(int32_t side, int32_t n)
{
    const FightUnit* general = GeneralOf(side);
    if (!general || n <= 0)
        return;
    const FightPoint c = CellOf(general->targetX, general->targetY);
    // Every larger square scans the inner cells again, and the occupancy grid is not updated here,
    // so this keeps a cell from being taken twice.
    bool chosen[kFieldRows][kFieldColumns] = {};
    std::vector<FightPoint> cells;
    for (int32_t k = 0; int32_t(cells.size()) < n; ++k) {
        // The square is 4 by 4 at first and grows by one cell on each side: around column 10 it
        // spans 8 to 11, then 7 to 12.
        const int32_t left = c.x - 2 - k, right = c.x + 1 + k;
        const int32_t top = c.y - 2 - k, bottom = c.y + 1 + k;
        for (int32_t col = left; col <= right && int32_t(cells.size()) < n; ++col) {
            for (int32_t row = top; row <= bottom && int32_t(cells.size()) < n; ++row) {
                if (!IsOnField({col, row}) || m_occupancy[row][col] != 0 || chosen[row][col])
                    continue;
                chosen[row][col] = true;
                cells.push_back({col, row});
            }
        }
        // Once the square covers the whole field there is nothing left to find.
        if (left <= 0 && right >= kFieldColumns - 1 && top <= 0 && bottom >= kFieldRows - 1)
            break;
    }
    for (const FightPoint& cell : cells) {
        const bool even = GameRand() % 2 == 0;
        const Tag kind = side == 0 ? (even ? kUnitSoldier01 : kUnitSoldier00) : (even ? kUnitSoldier03 : kUnitSoldier02);
        const FightPoint pos = CellToPos(cell.x, cell.y);
        // New soldiers start with 50 hit points, the same cap that healing applies to units other
        // than generals.
        AddUnit(kind, side, 50, pos.x, pos.y);
    }
}

// Plays the scene of a card and returns only when it is over, so the fight stands still meanwhile.
// It is presentation only: when it is skipped, UseCard still applies the effect.
void CFightEngine::ShowCardEffect(Tag cardId, int32_t side, const std::string& message)
{
    if (!m_display)
        return;
    const BattleCardDef* def = FindCardDef(cardId);
    if (!def)
        return;
    CMarkupText text;
    text.Init(&g_fonts);
    text.SetText(message);
    const std::string name = TagToString(def->effectName);
    Animation effect;
    CAnimPlayer player;
    if (!player.Load(SafeFormat("rla\\fight\\%s.rla", {name}), effect, true))
        return;
    player.Attach(&effect);

    // The focus: an 800 x 440 rectangle about the side's centre, kept inside the scene.
    const FightPoint centre = GetSideCentre(side);
    const FightPoint p = Project(centre.x, centre.y);
    int32_t focus[4] = {p.x - 400, p.y - 220, p.x + 400, p.y + 220};
    const auto shift = [&](int32_t dx, int32_t dy) {
        focus[0] += dx, focus[2] += dx, focus[1] += dy, focus[3] += dy;
    };
    // Each shift moves both opposite edges, so the size is kept. A centre at x = 300 gives -100 to
    // 700, which becomes 0 to 800.
    if (focus[0] < 0)
        shift(-focus[0], 0);
    if (focus[2] > m_sceneWidth)
        shift(m_sceneWidth - focus[2], 0);
    if (focus[1] < 0)
        shift(0, -focus[1]);
    if (focus[3] > m_sceneHeight)
        shift(0, m_sceneHeight - focus[3]);

    // Ten frames of 50 ms moving the view a tenth of the way each, edges in 24.8.
    const auto zoom = [&](const int32_t (&from)[4], const int32_t (&to)[4]) {
        for (int32_t frame = 1; frame <= 10; ++frame) {
            const uint32_t start = plat::GetTickCount();
            // The tenth is worked out in 1/256 units to keep its fraction: from 0 to 100 it is
            // 2560, and frame 3 gives 7680 >> 8 = 30.
            for (int32_t e = 0; e < 4; ++e)
                m_view[e] = ((from[e] << 8) + ((to[e] - from[e]) << 8) / 10 * frame) >> 8;
            DrawFrame();
            EndFrame();
            AdvanceFightClock(50);
            // Unsigned subtraction keeps the elapsed time right when the tick counter wraps;
            // quitting ends the wait early.
            while (plat::GetTickCount() - start < 50 && !g_quitFlag)
                plat::Sleep(1);
        }
    };
    int32_t start[4];
    // Saved before zooming, which overwrites m_view, so that the last zoom can lead back to it.
    std::copy(std::begin(m_view), std::end(m_view), start);
    zoom(start, focus);

    SurfaceInfo screen{};
    g_surface.GetInfo(screen);
    // The zoomed scene is kept and copied back before each effect frame; otherwise the frames
    // would pile up on one another.
    const std::vector<uint16_t> kept(screen.pixels, screen.pixels + size_t(screen.width) * screen.height);
    SoundRecord sound;
    // If the sound cannot be loaded, the scene plays without it.
    if (g_sound.LoadWave(SafeFormat("sound\\ig\\%s.wav", {name}), &sound))
        g_sound.Play(&sound, 0, false);
    text.SetPen(200, 380);
    while (!player.IsDone() && !g_quitFlag) {
        PumpFrameMessage(m_pMainDlg);
        std::copy(kept.begin(), kept.end(), screen.pixels);
        CSurface::DrawEffectFrame(screen, player, effect, 400, 300);
        text.Draw(screen);
        EndFrame();
    }
    g_sound.FreeSound(&sound);
    text.Clear();
    // The player is attached to the animation, so its stream is closed before the animation is
    // freed.
    player.CloseStream();
    CSurface::FreeAnimation(effect);
    zoom(focus, start);
}
