/*
 * Runs the pig race: betting, the race itself, the result and the payout. Run repeats a frame loop
 * in which bettors buy or return tickets through ApplyBet and ChangeTicket until a race starts.
 * RunRace lets the computer players bet, advances the field by RaceField::Step and hands the
 * leader to ShowResult, which pays through PayOut. Silver leaves a player when he buys a ticket,
 * so the payout only adds. The m_tickets table carries the bets from purchase to payout, which
 * empties it.
 */
#include "screens/town/pig_race.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/main_dlg.h"
#include "base/call_log.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/surface.h"
#include "game/game.h"

namespace {

constexpr Tag kRunnerWidgets[kRunners] = {"一號"_tag, "二號"_tag, "三號"_tag, "四號"_tag};
constexpr Tag kStand = "STND"_tag, kRun = "FAWD"_tag, kStopped = "BACK"_tag;
constexpr uint32_t kStepMs = 50;
constexpr uint32_t kPlacesMs = 3000, kWinnerMs = 2000, kMarkOnMs = 100, kMarkPeriodMs = 200;
constexpr uint32_t kAfterRaceBaseMs = 1000;
constexpr int32_t kTrackLength = 1150, kTrackRight = 550;

// "名0" + digit and the like: two Big5 bytes, '0' and a digit.
Tag Numbered(Tag zero, int32_t digit)
{
    return zero + (uint32_t(digit) << 24);
}

}  // namespace

void RaceField::Step()
{
    // Starts from zero every step and looks only at runners that move, so a standing runner cannot
    // become leader. When nobody moves, the leader of the last step stays.
    int32_t best = 0;
    for (int32_t i = 0; i < kRunners; ++i) {
        if (action[i] == kRun) {
            // A runner that stops still covers this step's 5 to 9 units. A standing one has a 1 in
            // 20 chance per step to start again and moves from the next step on.
            if (GameRand() % 50 == 0)
                action[i] = kStopped;
            distance[i] += 5 + GameRand() % 5;
            if (distance[i] > best) {
                best = distance[i];
                leader = i;
            }
        } else if (GameRand() % 20 == 0) {
            action[i] = kRun;
        }
    }
    // The camera never moves back within a race, even when the front runners stand still, and
    // halts at its limit.
    camera = std::min(std::max(camera, best), kCameraLimit);
}

int32_t RunnerOf(Tag widget)
{
    return WidgetIndex(kRunnerWidgets, widget);
}

void CPigRaceScreen::Load(CMainDlg* mainDlg)
{
    OpenVenue(mainDlg, "menu\\m40\\m40d.menu");
    for (int32_t i = 0; i < kRunners; ++i) {
        m_runners[i].Load(SafeFormat("rla\\racing\\bi%02d.rla", {i}), m_runnerAnimations[i], false);
        m_runners[i].Attach(&m_runnerAnimations[i]);
    }
    ResetRunners();
    for (auto& row : m_tickets)
        for (int32_t& count : row)
            count = 0;
    m_nLocalPlayer = m_pGame ? m_pGame->GetLocalPlayerIndex() : 0;
    ReadStoreRecord();
}

void CPigRaceScreen::Unload()
{
    for (int32_t i = 0; i < kRunners; ++i) {
        // Detached before the animation is freed, so that no runner is left pointing at it.
        m_runners[i].Attach(nullptr);
        CSurface::FreeAnimation(m_runnerAnimations[i]);
    }
    m_screen.Unload();
    m_info.Unload();
    m_panels.UnloadAll();
}

void CPigRaceScreen::ResetRunners()
{
    for (int32_t i = 0; i < kRunners; ++i) {
        m_runners[i].Attach(&m_runnerAnimations[i]);
        m_field.distance[i] = 0;
        // Lanes lie at 215, 175, 135 and 95, so a higher index stands further up the screen.
        m_laneY[i] = 215 - 40 * i;
        m_field.action[i] = kStand;
        m_runners[i].SetAction(kStand);
    }
    m_field.camera = 0;
}

int32_t CPigRaceScreen::TicketTotal(int32_t player) const
{
    int32_t total = 0;
    for (int32_t count : m_tickets[player])
        total += count;
    return total;
}

void CPigRaceScreen::ChangeTicket(int32_t player, int32_t runner, int32_t delta)
{
    if (!m_pGame || player < 0 || player >= kMaxBettors || runner < 0 || runner >= kRunners)
        return;
    CPlayer* p = m_pGame->GetPlayer(player);
    if (!p || !p->m_bInGame)
        return;
    // Only the sign of delta counts: one call moves one ticket. Count and silver change together,
    // so a returned ticket gives back one ticket price.
    if (delta > 0) {
        if (TicketTotal(player) < kMaxTickets && p->m_nSilver >= m_nTicketPrice) {
            ++m_tickets[player][runner];
            p->m_nSilver -= m_nTicketPrice;
        }
    } else if (m_tickets[player][runner] > 0) {
        --m_tickets[player][runner];
        p->m_nSilver += m_nTicketPrice;
    }
    RecomputeStakes();
}

void CPigRaceScreen::RecomputeStakes()
{
    for (int32_t i = 0; i < std::min(m_panels.Count(), kMaxBettors); ++i)
        m_panels.m_stakes[i] = m_nTicketPrice * TicketTotal(i);
    m_panels.RefreshStakes();
}

void CPigRaceScreen::ComputerBets()
{
    // The price divides below; a table price under 1 buys nothing.
    if (!m_pGame || m_nTicketPrice < 1)
        return;
    for (int32_t i = 0; i < kMaxBettors; ++i) {
        CPlayer* p = m_pGame->GetPlayer(i);
        if (!p || p->m_control != kControlComputer || !p->m_bInGame)
            continue;
        for (int32_t k = 0; k < 10; ++k) {
            // The limit shrinks as silver is spent. With 500 silver and a price of 200 it is 6
            // tries; one purchase leaves 300 silver and 3 tries, a second leaves 100 and ends the
            // betting.
            if (k >= 3 * (p->m_nSilver / m_nTicketPrice))
                break;
            if (GameRand() % 2 == 1) {
                const int32_t r = GameRand() % 4;
                if (TicketTotal(i) < kMaxTickets && p->m_nSilver >= m_nTicketPrice) {
                    ++m_tickets[i][r];
                    p->m_nSilver -= m_nTicketPrice;
                }
            }
            RecomputeStakes();
            DrawScene();
        }
    }
}

void CPigRaceScreen::PlayCheer(std::initializer_list<Tag> ids)
{
    if (ids.size() == 0)
        return;
    const int32_t index = g_tickRandom.Next(int32_t(ids.size()), plat::GetTickCount());
    const Tag id = *(ids.begin() + index);
    // Called every frame, so a sound already playing is not started again; another from the list
    // can still join it.
    if (!m_screen.IsEffectPlaying(id))
        m_screen.PlayEffect(id);
}

int32_t CPigRaceScreen::RunRace()
{
    // Stays -1 if the loop ends before any step, which is how the code after it knows there is no
    // winner.
    m_field.leader = -1;
    uint32_t t = plat::GetTickCount();
    ComputerBets();
    for (int32_t i = 0; i < kRunners; ++i) {
        m_field.action[i] = kRun;
        m_runners[i].SetAction(kRun);
    }
    while (!g_quitFlag) {
        PlayCheer({"豬r0"_tag, "豬r1"_tag, "豬r2"_tag});
        // One step at most a frame, however long the frame took.
        if (plat::GetTickCount() - t > kStepMs) {
            Tag before[kRunners];
            std::copy(std::begin(m_field.action), std::end(m_field.action), before);
            m_field.Step();
            for (int32_t i = 0; i < kRunners; ++i)
                if (m_field.action[i] != before[i])
                    m_runners[i].SetAction(m_field.action[i]);
            t = plat::GetTickCount();
        }
        DrawScene();
        DrawTickets();
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
        if (m_field.Finished())
            break;
    }
    for (int32_t i = 0; i < kRunners; ++i) {
        m_field.action[i] = kStopped;
        m_runners[i].SetAction(kStopped);
    }
    // Closed before the first step: no winner, nothing paid.
    if (m_field.leader != -1)
        ShowResult(m_field.leader);
    // Has to wait until ShowResult is done, since that ranks the runners by the distances cleared
    // here. The leader is not reset, so it can still be returned.
    ResetRunners();
    DrawScene();
    EndFrame();
    WaitOrKey(kAfterRaceBaseMs);
    return m_field.leader;
}

void CPigRaceScreen::ShowResult(int32_t winner)
{
    int32_t order[kRunners];
    std::copy(std::begin(m_field.distance), std::end(m_field.distance), order);
    // Sorts the distances, then the loop below swaps each for the index of its runner: 900, 1150,
    // 870, 1000 becomes 1, 3, 0, 2.
    std::stable_sort(std::begin(order), std::end(order), std::greater<int32_t>());
    for (int32_t& entry : order)
        entry = int32_t(std::find(std::begin(m_field.distance), std::end(m_field.distance), entry) -
                        std::begin(m_field.distance));
    m_screen.PlayEffect("結果"_tag);
    const SurfaceInfo dst = g_surface.Info();
    uint32_t tb = plat::GetTickCount();
    int32_t markX[kRunners] = {}, markY[kRunners] = {};
    for (uint32_t start = plat::GetTickCount(); !g_quitFlag && plat::GetTickCount() - start < kPlacesMs;) {
        DrawScene();
        // The marks blink on a 200 ms cycle: drawn for the first 100 ms, hidden for the rest.
        if (plat::GetTickCount() - tb > kMarkPeriodMs)
            tb = plat::GetTickCount();
        if (plat::GetTickCount() - tb < kMarkOnMs)
            for (int32_t k = 0; k < kRunners; ++k) {
                // The lane pictures are numbered opposite to the runners. If runner 1 came first,
                // the picture "名02" lends its offset and the first-place mark "名00" is drawn
                // there.
                if (const Sprite* lane = m_screen.FindImage(Numbered("名00"_tag, 3 - order[k]))) {
                    markX[k] = lane->offsetX;
                    markY[k] = lane->offsetY;
                }
                if (const Sprite* mark = m_screen.FindImage(Numbered("名00"_tag, k)))
                    CSurface::DrawSprite(dst, markX[k], markY[k], mark);
            }
        DrawTickets();
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
    }
    bool won = false;
    const int32_t players = m_pGame ? std::min(m_pGame->m_nPlayerCount, kMaxBettors) : 0;
    for (int32_t i = 0; i < players; ++i)
        won = won || m_tickets[i][winner] > 0;
    if (won)
        m_screen.PlayEffect("中獎"_tag);
    const Rect crown = m_screen.GetWidgetRect(Numbered("冠00"_tag, winner));
    for (uint32_t start = plat::GetTickCount(); !g_quitFlag && plat::GetTickCount() - start < kWinnerMs;) {
        DrawScene();
        if (won && plat::GetTickCount() - tb < kMarkOnMs)
            DrawOwnPicture(dst, m_screen, Numbered("中00"_tag, winner));
        if (plat::GetTickCount() - tb > kMarkPeriodMs)
            tb = plat::GetTickCount();
        DrawTickets();
        if (const Sprite* chan = m_screen.FindImage("chan"_tag))
            CSurface::DrawSprite(dst, crown.left, crown.top, chan);
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
    }
    // Paid even when the quit flag cut the display short. The stakes are recomputed afterwards
    // because the payout empties the tickets.
    PayOut(winner);
    RecomputeStakes();
}

void CPigRaceScreen::PayOut(int32_t winner)
{
    // Books every ticket as lost first; the winning ones are added back below. At a price of 100,
    // two tickets on the winner and one on another runner give -300 + 800, so +500.
    for (int32_t i = 0; i < std::min(m_panels.Count(), kMaxBettors); ++i)
        for (int32_t count : m_tickets[i])
            m_panels.m_winLoss[i] -= count * m_nTicketPrice;
    const int32_t players = m_pGame ? std::min(m_pGame->m_nPlayerCount, kMaxBettors) : 0;
    for (int32_t i = 0; i < players && winner >= 0 && winner < kRunners; ++i) {
        CPlayer* p = m_pGame->GetPlayer(i);
        if (!p)
            break;
        const int32_t won = m_tickets[i][winner] * m_nTicketPrice * 4;
        p->m_nSilver += won;
        m_panels.m_winLoss[i] += won;
    }
    for (auto& row : m_tickets)
        for (int32_t& count : row)
            count = 0;
}

void CPigRaceScreen::Race()
{
    RunRace();
    --m_nRacesLeft;
    NextPeriod();
}

void CPigRaceScreen::Run()
{
    NoteCall("CPigRaceScreen::Run");
    if (!m_pGame)
        return;
    BeginVisit("music\\Mu51.wav");
    bool leaving = false;
    // Counts below 1 from the data end the visit like a count used up.
    while (!g_quitFlag && !leaving && m_nRacesLeft > 0) {
        PlayCheer({"豬h0"_tag, "豬h1"_tag, "豬h2"_tag});
        DrawScene();
        DrawTickets();
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
        const int32_t players = std::min(m_pGame->m_nPlayerCount, kMaxBettors);
        if (m_pGame->m_bNetGame) {
            // The machines close each period together; the agreed seed runs the race.
            const PeriodEnd end = TakeBetsInStep("賽豬"_tag, [] {});
            leaving = end == PeriodEnd::Leave;
            if (end == PeriodEnd::Roll) {
                RunRace();
                --m_nRacesLeft;
                // Restarts the betting clock, which ran on during the race.
                m_dwStartTick = plat::GetTickCount();
            }
        }
        for (int32_t i = 0; i < players && !m_pGame->m_bNetGame; ++i) {
            const Tag t = TakeBettorInput(*m_pGame, m_screen, i, "賽豬"_tag);
            if (t == "離開"_tag) {
                leaving = true;
                break;
            }
            // One bettor pressing "開始" starts the race for all; otherwise it starts when the
            // betting period has run out.
            if (t == "開始"_tag || plat::GetTickCount() - m_dwStartTick > kBettingPeriodMs)
                Race();
            else
                ApplyBet(i, t);
        }
        m_panels.PollAll();
        m_info.Run();
    }
}

void CPigRaceScreen::ApplyBet(int32_t player, Tag widget)
{
    if (const int32_t runner = RunnerOf(widget); runner >= 0) {
        m_screen.PlayEffect("下注"_tag);
        // Button 1 buys a ticket and button 2 returns one; other values change nothing.
        if (m_screen.m_buttons == 1)
            ChangeTicket(player, runner, 1);
        else if (m_screen.m_buttons == 2)
            ChangeTicket(player, runner, -1);
    }
}

void CPigRaceScreen::DrawTrack()
{
    const Sprite* track = m_screen.FindImage("跑道"_tag);
    if (!track)
        return;
    const SurfaceInfo dst = g_surface.Info();
    // The track's right edge starts at x 550 and slides right with the camera while runners move
    // left along it. The two cancel out for a runner whose distance equals the camera, who stays
    // at 1700 minus the track width.
    const int32_t trackX = m_field.camera + kTrackRight - int32_t(track->width);
    CSurface::DrawSprite(dst, trackX, track->offsetY, track);
    // Drawn from the top lane down, so a runner in a lower lane covers the one behind.
    for (int32_t i = kRunners - 1; i >= 0; --i)
        DrawCursorAt(dst, m_runners[i], trackX + kTrackLength - m_field.distance[i], m_laneY[i]);
}

void CPigRaceScreen::DrawScene()
{
    const SurfaceInfo dst = g_surface.Info();
    DrawTrack();
    DrawPanels();
    int32_t x = 0, y = 0;
    plat::GetCursorPos(x, y);
    for (Tag widget : kRunnerWidgets) {
        const Rect r = m_screen.GetWidgetRect(widget);
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
            continue;
        // The local player's chip follows the cursor, centred on it, while the cursor is over a
        // runner's widget.
        if (const Sprite* chip = m_pGame ? FindChipSprite(*m_pGame, m_screen, m_nLocalPlayer) : nullptr)
            CSurface::DrawSprite(dst, x - int32_t(chip->width) / 2, y - int32_t(chip->height) / 2, chip);
        break;
    }
    DrawPeriodBar(dst, m_screen, m_dwStartTick);
}

void CPigRaceScreen::DrawTickets()
{
    // The stacks read the counts at draw time, so a bet shows on the next frame.
    DrawStacks(kRunners, [this](int32_t player, int32_t runner) { return m_tickets[player][runner]; });
}
