// The fight's frame loop, the end test, booking the outcome, the network
// frame barrier and releasing a fight.
#include <algorithm>

#include "app/main_dlg.h"
#include "app/settings.h"
#include "base/bytes.h"
#include "base/random.h"
#include "battle/fight_engine.h"
#include "engine/chat.h"
#include "engine/frame.h"
#include "engine/transition.h"
#include "game/game.h"
#include "game/player.h"
#include "game/warrior.h"
#include "net/net_session.h"
#include "screens/town/card_album.h"

namespace {

// Record counters: duel wins, losses, draws; battle wins, losses, draws.
enum : int32_t { kWins = 0, kLosses = 1, kDraws = 2, kBattleOffset = 3 };

// A fleeing result is provisional: CheckEnd later turns it into a win for the other side once the
// fleeing general nears the edge of the field.
bool IsFleeing(Tag result) { return result == kFightLeftFlees || result == kFightRightFlees; }

bool InNetworkSession() { return g_netSession.m_pPlay3A != nullptr; }

}  // namespace

// Frame length in milliseconds. In a network session the local speed setting is ignored, since
// SyncFrame makes the machines wait for each other every frame.
uint32_t CFightEngine::FramePeriod()
{
    if (InNetworkSession())
        return 50;
    switch (g_settings.gameSpeed) {
    case 0: return 80;
    case 2: return 20;
    default: return 50;  // speed 1, and any value the options never offer
    }
}

// Plays the fight to its end and returns m_result, or 0 when the program quits. Without a display
// the same rules run with no pacing, as fast as the loop can turn.
Tag CFightEngine::Run()
{
    if (m_display) {
        g_transition.Capture();
        DrawFrame();
        g_transition.Play(5);
    }
    ShowTaunt(m_army ? "戰攻"_tag : "單攻"_tag, 1);
    ShowTaunt(m_army ? "戰防"_tag : "單防"_tag, 0);
    if (m_display) {
        PlayRandomSoundTag(true, {"fta0"_tag, "fta1"_tag, "fta2"_tag});
        if (m_army)
            PlayRandomSoundTag(true, {"ftb0"_tag, "fta1"_tag, "ftb2"_tag});
    }
    const uint32_t period = FramePeriod();
    while (!g_quitFlag) {
        const uint32_t t0 = plat::GetTickCount();
        if (m_display) {
            DrawFrame();
            EndFrame();
        }
        PumpFrameMessage(m_pMainDlg);
        // Tested before UpdateFrame, so a general killed in one pass is drawn once more at the top
        // of the next before the loop ends.
        if (CheckEnd())
            break;
        UpdateFrame();
        if (m_display) {
            AdvanceFightClock(period);
            // The rest of the period goes to window messages. The unsigned subtraction keeps the
            // elapsed time right when the tick counter wraps.
            while (plat::GetTickCount() - t0 < period && !g_quitFlag) {
                plat::Message msg;
                if (plat::PeekMessage(msg, true)) {
                    CMainDlg::DispatchWindowMessage(msg);
                    g_chat.HandleMessage(msg);
                } else {
                    plat::Sleep(1);
                }
            }
        }
    }
    // Quitting skips the booking and the wear below, so an interrupted fight leaves no win, loss
    // or draw behind.
    if (g_quitFlag)
        return 0;

    // Booking: the warriors' records and their lords' players' counters.
    CGame* game = m_pMainDlg ? &m_pMainDlg->m_game : nullptr;
    const auto book = [&](int32_t side, int32_t counter) {
        CWarrior* warrior = m_warriors[side];
        if (!warrior)
            return;
        // One index serves both the warrior's record and the player's counters: a lost duel is 1,
        // a lost battle 1 + 3 = 4.
        const int32_t index = counter + (m_army ? kBattleOffset : 0);
        ++warrior->m_record[index];
        CPlayer* player = nullptr;
        if (game)
            game->FindPlayerByLord(warrior->m_nOwner, &player);
        if (player)
            ++player->m_stageCounters[index];
    };
    // CheckEnd returns 1 with a win or a draw and not with a fleeing result, so these branches
    // cover the ways out of the loop.
    if (m_result == kFightLeftWins || m_result == kFightRightWins) {
        const int32_t winner = m_result == kFightLeftWins ? 0 : 1;
        book(winner, kWins);
        book(1 - winner, kLosses);
        const CPlayer* winnerPlayer = m_sidePlayers[winner];
        // The beaten warrior's portrait enters the album unless the winning side has no player or
        // its player bears the computer's name.
        if (winnerPlayer && winnerPlayer->m_strName != std::string("電腦"_b5) && m_warriors[1 - winner]) {
            CCardAlbum album;
            album.RecordSeenCard("武將"_tag, m_warriors[1 - winner]->m_portrait);
        }
        if (m_display) {
            if (FightUnit* general = GeneralOf(winner)) {
                PlayRandomSoundTag(false, {"ftg0"_tag, "ftg1"_tag, "ftg2"_tag});
                general->cursor.SetAction("WIN0"_tag);
                // WIN0 plays to its end before WIN1 replaces it; WIN1 then stays on the general
                // during the three-second hold below.
                while (!g_quitFlag) {
                    DrawFrame();
                    EndFrame();
                    AdvanceFightClock(50);
                    if (general->cursor.IsDone())
                        break;
                }
                general->cursor.SetAction("WIN1"_tag);
            }
        }
    } else if (m_result == kFightDraw) {
        book(0, kDraws);
        book(1, kDraws);
    }

    if (m_display) {
        const uint32_t start = plat::GetTickCount();
        while (plat::GetTickCount() - start < 3000 && !g_quitFlag) {
            DrawFrame();
            EndFrame();
            AdvanceFightClock(FramePeriod());
        }
        // Capture has to come before the banner is set and drawn, since the transition leads from
        // the captured picture to the new one.
        g_transition.Capture();
        // 0 to 7 is the winner's owner, 8 a draw, and -1 means no banner, as for a winner whose
        // owner is outside that range.
        int32_t banner = -1;
        if (m_result == kFightDraw)
            banner = 8;
        else if (m_result == kFightLeftWins || m_result == kFightRightWins) {
            const CWarrior* winner = m_warriors[m_result == kFightLeftWins ? 0 : 1];
            if (winner && winner->m_nOwner >= 0 && winner->m_nOwner < 8)
                banner = winner->m_nOwner;
        }
        // The top byte of a tag is its fourth character, so adding the number there changes the
        // last digit: owner 3 gives "wa03", a draw "wa08".
        if (banner >= 0)
            m_hud.SetWidgetState("wa00"_tag + (Tag(banner) << 24), 0);
        DrawFrame();
        g_transition.Play(0);
    }

    // Wear of the weapon and the bow.
    int32_t d1, d2;
    // The offsets make no wear a frequent outcome. After the cut at 0 a battle costs the weapon 0
    // to 19 and the bow 0 to 2, a duel 0 to 9 and 0 to 4.
    if (m_army) {
        d1 = GameRand() % 30 - 10;
        d2 = GameRand() % 5 - 2;
    } else {
        d1 = GameRand() % 20 - 10;
        d2 = GameRand() % 10 - 5;
    }
    d1 = std::max(d1, 0);
    d2 = std::max(d2, 0);
    // Both warriors lose the same amounts, whoever won. m_wear counts down and stops at 0: 5 less
    // 9 leaves 0.
    for (const auto& [slot, d] : {std::pair{kEquipWeapon, d1}, std::pair{kEquipBow, d2}}) {
        for (CWarrior* warrior : m_warriors) {
            if (warrior)
                warrior->m_equip[slot].m_wear = std::max(warrior->m_equip[slot].m_wear - d, 0);
        }
    }
    return m_result;
}

// Advances the fight by one frame. Units first move and strike, then deaths are handled, then
// arrows are released and finished units removed; the cards come last and so act on the settled
// unit list.
void CFightEngine::UpdateFrame()
{
    for (int32_t side = 0; side < 2; ++side)
        m_gauge[side] += m_army ? GetArmyGaugeGain(side) : GetDuelGaugeGain(side);
    for (int32_t& gauge : m_gauge) {
        // The gauge counts in 256ths, so the low eight bits are a fraction and are masked off
        // before the comparison with the full mark.
        if ((gauge & ~0xFF) > kGaugeFull)
            gauge = kGaugeFull;
    }
    if (!m_army && m_frame == 400 && !IsFleeing(m_result)) {
        ShowTaunt("中攻"_tag, 1);
        ShowTaunt("中防"_tag, 0);
    }
    for (size_t i = 0; i < m_units.size(); ++i)
        StepUnit(m_units[i]);
    // Nothing the animation pass does changes who lives: the troop counts it
    // keeps are counted once.
    m_livingSoldiers[0] = m_livingSoldiers[1] = 0;
    for (const FightUnit& u : m_units) {
        if (!u.IsArrow() && u.unitClass == 1 && u.hp > 0 && (u.side == 0 || u.side == 1))
            ++m_livingSoldiers[u.side];
    }
    // While this is set, CountTroops copies the figures above instead of walking all units again
    // for each unit animated. It must be cleared after the pass, because later steps change
    // m_units.
    m_troopsCounted = true;
    for (size_t i = 0; i < m_units.size(); ++i)
        AnimateUnit(m_units[i]);
    m_troopsCounted = false;
    // The count is taken before the loop because AddUnit adds arrows to the list being walked; the
    // new ones are not visited.
    const size_t count = m_units.size();
    for (size_t i = 0; i < count; ++i) {
        FightUnit& u = m_units[i];
        // SeekEnemy sets kActShoot with the timer at 0, so a shot begun in the step pass releases
        // its arrow here in the same frame.
        if (u.IsArrow() || u.action != kActShoot || u.actionTimer != 0)
            continue;
        // u refers into m_units, which may move its elements when it grows. Position and side are
        // copied and the action cleared before AddUnit; u must not be used after it.
        const int32_t side = u.side, x = u.x, y = u.y;
        u.action = 0;
        AddUnit(kUnitArrow, side, 50, x, y);
        PlayRandomSoundTag(false, {"ftf0"_tag, "ftf1"_tag, "ftf2"_tag});
    }
    // An arrow goes as soon as its hp is spent, a fallen fighter once its death animation is done.
    // Pointers into m_units do not survive this.
    if (std::erase_if(m_units, [](const FightUnit& u) { return u.hp <= 0 && (u.IsArrow() || u.cursor.IsDone()); }))
        MarkUnitsChanged();
    UpdateCamera();
    ComputerPickCard();
    HumanPickCard();
    // The barrier also moves the other machines' card picks into m_pickQueue, so it must precede
    // the steps that apply and play them.
    SyncFrame();
    ApplyRemotePicks();
    // The reset is followed by the increment below, so the next frame sees 1 and the fiftieth sees
    // 50: picks are played every 50 frames.
    if (m_framesSincePicks >= 50) {
        PlayPicks();
        m_framesSincePicks = 0;
    }
    TickCardEffects();
    ++m_frame;
    ++m_framesSincePicks;
}

// Returns 1 when the fight is over. Giving up has two outcomes: surrender sets the opponent's win
// directly, while flight sets a fleeing result that later calls follow until the general is far
// enough out.
int32_t CFightEngine::CheckEnd()
{
    if (m_result == kFightLeftWins || m_result == kFightRightWins || m_result == kFightDraw)
        return 1;
    // Remembered so that a flight decided in this call is first checked against the edge in the
    // next one, after the units have moved.
    const Tag resultAtStart = m_result;
    for (int32_t s = 0; s < 2 && m_result == 0; ++s) {
        FightUnit* own = GeneralOf(s);
        // Nobody gives up in the first 200 frames, and no random number is drawn for it.
        if (!own || m_frame <= 200)
            continue;
        bool givesUp;
        if (m_army) {
            // The draw is made just when the condition holds. Changing the order of these tests
            // would shift the random numbers that follow.
            const bool may = own->hp < GetArmyBreakHp(s) || GetArmyLossRate(s) >= 25;
            givesUp = may && GameRand() % 100 < GetArmyBreakChance(s);
        } else {
            givesUp = own->hp < GetDuelBreakHp(s) && GameRand() % 100 < GetDuelBreakChance(s);
        }
        if (!givesUp)
            continue;
        if (GameRand() % 100 < GetSurrenderChance(s)) {
            if (FightUnit* opponent = GeneralOf(1 - s))
                opponent->cursor.SetAction("WAIT"_tag);
            m_result = s == 0 ? kFightRightWins : kFightLeftWins;
            m_closing = s == 0 ? kCloseLeftSurrenders : kCloseRightSurrenders;
            ShowTaunt(m_army ? "戰降"_tag : "單降"_tag, s);
            ShowTaunt(m_army ? "戰得"_tag : "單得"_tag, 1 - s);
            if (m_warriors[s] && m_warriors[1 - s])
                m_warriors[s]->LeavePost(m_warriors[1 - s]->m_nOwner);
        } else {
            m_result = s == 0 ? kFightLeftFlees : kFightRightFlees;
            ShowTaunt(m_army ? "戰逃"_tag : "單逃"_tag, s);
        }
    }
    if (resultAtStart != 0) {
        const int32_t s = m_result == kFightLeftFlees ? 0 : m_result == kFightRightFlees ? 1 : -1;
        if (s >= 0) {
            const FightUnit* general = GeneralOf(s);
            const int32_t column = general ? CellOf(general->x, general->y).x : -1;
            if (general && (s == 0 ? column <= 15 : column >= 55)) {
                // The side's living units run 50 steps of 10, 500 in all, off the field. Their
                // targets move along, so no old step target is left to pull them back.
                for (int32_t step = 0; step < 50; ++step) {
                    for (FightUnit& unit : m_units) {
                        if (unit.side != s || unit.hp <= 0)
                            continue;
                        unit.x += s == 0 ? -10 : 10;
                        unit.targetX = unit.x;
                        unit.targetY = unit.y;
                    }
                    m_occupancyStale = true;
                    if (m_display) {
                        DrawFrame();
                        EndFrame();
                        AdvanceFightClock(50);
                        PumpFrameMessage(m_pMainDlg);
                        WaitOrKey(50);
                    }
                }
                m_result = s == 0 ? kFightRightWins : kFightLeftWins;
                ShowTaunt(m_army ? "戰勝"_tag : "單勝"_tag, 1 - s);
                return 1;
            }
        }
    }
    // A duel still undecided at frame 600 is a draw, but a flight under way is allowed to finish.
    // Battles have no such limit here.
    if (!m_army && m_frame == 600 && !IsFleeing(m_result)) {
        ShowTaunt("和攻"_tag, 1);
        ShowTaunt("和防"_tag, 0);
        m_result = kFightDraw;
        return 1;
    }
    return 0;
}

// Announces this machine's frame, then holds until each other player has announced one. Card picks
// found on the way are kept for this frame.
void CFightEngine::SyncFrame()
{
    if (!InNetworkSession())
        return;
    ByteWriter wait;
    wait.U32("戰等"_tag);
    g_netSession.SendToAll(wait.Data());
    // Each other machine counts once a frame, its messages taken in its own
    // order: a fast machine's next "戰等" never stands in for a slow one's.
    std::vector<uint32_t> counted;
    // The 1 stands for this machine: with three players two others must report. Quitting or an
    // aborted session also ends the wait.
    while (counted.size() + 1 < g_netSync.m_players.size() && !g_quitFlag && !g_netSync.m_bAbort) {
        PumpFrameMessage(nullptr);
        std::vector<uint32_t> blocked;  // senders whose next message must wait
        for (size_t i = 0; i < g_netSync.m_queue.size();) {
            const NetQueueEntry& entry = g_netSync.m_queue[i];
            // Copied by value because entry refers into the queue and is dead after an erase,
            // while the sender is still needed then.
            const uint32_t sender = entry.sender;
            const auto seen = [sender](const std::vector<uint32_t>& list) {
                return std::find(list.begin(), list.end(), sender) != list.end();
            };
            if (sender == 0 || seen(counted) || seen(blocked)) {
                ++i;
                continue;
            }
            // The first four bytes form the tag, lowest byte first. A shorter message gets tag 0
            // and falls through to the last branch.
            const Tag tag = entry.size >= 4 ? Tag(entry.data[0] | entry.data[1] << 8 | entry.data[2] << 16 |
                                                   uint32_t(entry.data[3]) << 24)
                                            : 0;
            if (tag == "戰卡"_tag) {
                BattleCardPick pick;
                if (g_netSync.TakeBattleCard(pick, i))
                    m_pickQueue.push_back(pick);
            } else if (tag == "戰等"_tag) {
                g_netSync.m_queue.erase(g_netSync.m_queue.begin() + ptrdiff_t(i));
                counted.push_back(sender);
            } else if (tag == "作戰"_tag || tag == "單挑"_tag || tag == "戰OK"_tag || tag == "單OK"_tag) {
                // A battle order arriving late: nothing reads it any more.
                g_netSync.m_queue.erase(g_netSync.m_queue.begin() + ptrdiff_t(i));
            } else {
                // An unknown message stays queued for another reader, and the later ones of its
                // sender wait behind it, so their order is kept.
                blocked.push_back(sender);
                ++i;
            }
        }
    }
}

// Holds the picture for n frames of 50 ms without advancing the fight: m_frame, timers and
// positions stand still. Without a display it returns at once.
void CFightEngine::WaitFrames(int32_t n)
{
    if (!m_display)
        return;
    for (int32_t i = 0; i < n && !g_quitFlag; ++i) {
        const uint32_t t = plat::GetTickCount();
        DrawFrame();
        EndFrame();
        AdvanceFightClock(50);
        PumpFrameMessage(nullptr);
        while (plat::GetTickCount() - t < 50 && !g_quitFlag)
            plat::Sleep(1);
    }
}

void CFightEngine::ReleaseBattle()
{
    m_pickQueue.clear();
    if (m_display) {
        // The sounds must be freed before the list is cleared, since the handles live in its
        // elements. Entries with id 0 are passed over.
        for (FightSound& sound : m_sounds) {
            if (sound.id != 0)
                g_sound.FreeSound(&sound.sound);
        }
        m_sounds.clear();
        for (TauntCategory& taunt : m_taunts)
            taunt.lines.clear();
        m_hud.Unload();
        m_scene.clear();
        m_scene.shrink_to_fit();
        m_sceneWidth = m_sceneHeight = 0;
        ++m_sceneLoads;
        m_fieldKept = false;
        m_fieldRows.clear();
        m_fieldRows.shrink_to_fit();
    }
    m_units.clear();
    MarkUnitsChanged();
    DropCopies();
    m_copyPool.clear();
    m_unitDraws.clear();
    m_blocks.clear();
    m_blockSlots.clear();
    CSurface::FreeAnimationArray(m_animations);
    m_grids.clear();
    for (CMarkupText& balloon : m_balloon)
        balloon.Clear();
    m_unitSizes.clear();
}
