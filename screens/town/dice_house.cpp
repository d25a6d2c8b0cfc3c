/*
 * Runs a betting table for one die: Run collects chips from the players until a period ends,
 * RollDice lets the computers bet, throws and animates the die, and PayOut credits the winners.
 * The shared state is m_bets, indexed by player and slot. A chip's silver leaves the player when
 * it is placed, so a losing bet needs no further charge. Outside a net game Roll ends a period,
 * while in a net game Run calls RollDice itself. Load has to supply the roll count and chip value
 * before Run, because a count of 0 ends the visit at once.
 */
#include "screens/town/dice_house.h"

#include "app/main_dlg.h"
#include "base/call_log.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/surface.h"
#include "game/game.h"

namespace {

// The position in this table is the slot number used in m_bets: face n sits at n - 1, followed by
// odd and even. PayOut and ComputerBets compute slots from that order, so it can't be rearranged
// on its own.
constexpr Tag kSlotWidgets[kDiceSlots] = {"一點"_tag, "二點"_tag, "三點"_tag, "四點"_tag,
                                          "五點"_tag, "六點"_tag, "單號"_tag, "雙號"_tag};
constexpr int32_t kOddSlot = 6, kEvenSlot = 7;
constexpr int32_t kHandX = 270, kHandY = 60;
constexpr int32_t kDiceHomeX = 262, kDiceHomeY = 100;
constexpr uint32_t kBlinkOnMs = 200, kBlinkPeriodMs = 400;
constexpr int32_t kBlinks = 5;

}  // namespace

int32_t DiceSlotOf(Tag widget)
{
    return WidgetIndex(kSlotWidgets, widget);
}

void CDiceHouseScreen::Load(CMainDlg* mainDlg)
{
    OpenVenue(mainDlg, "menu\\m40\\m40c.menu");
    m_hand.Load("rla\\gamble\\hand.rla", m_handAnimation, false);
    m_hand.Attach(&m_handAnimation);
    m_dice.Load("rla\\gamble\\dice.rla", m_diceAnimation, false);
    m_dice.Attach(&m_diceAnimation);
    m_nDiceX = kDiceHomeX;
    m_nDiceY = kDiceHomeY;
    for (auto& row : m_bets)
        for (int32_t& count : row)
            count = 0;
    ReadStoreRecord();
}

void CDiceHouseScreen::Unload()
{
    // The players are detached before FreeAnimation releases the sprites they were attached to in
    // Load.
    m_hand.Attach(nullptr);
    m_dice.Attach(nullptr);
    CSurface::FreeAnimation(m_handAnimation);
    CSurface::FreeAnimation(m_diceAnimation);
    m_screen.Unload();
    m_info.Unload();
    m_panels.UnloadAll();
}

int32_t CDiceHouseScreen::ChipTotal(int32_t player) const
{
    int32_t total = 0;
    for (int32_t count : m_bets[player])
        total += count;
    return total;
}

// Checks nothing itself: ChangeChip and ComputerBets test the player pointer, the chip limit and
// the silver first.
void CDiceHouseScreen::PutChip(int32_t player, int32_t slot)
{
    CPlayer* p = m_pGame->GetPlayer(player);
    ++m_bets[player][slot];
    p->m_nSilver -= m_nChipValue;
}

// Bad indexes, a missing player and one who isn't in the game are ignored. Adding does nothing at
// the chip limit, which counts all slots together, or when silver is short. A delta that isn't
// positive takes one chip back, and does nothing on an empty slot, so counts can't drop below
// zero.
void CDiceHouseScreen::ChangeChip(int32_t player, int32_t slot, int32_t delta)
{
    if (!m_pGame || player < 0 || player >= kMaxBettors || slot < 0 || slot >= kDiceSlots)
        return;
    CPlayer* p = m_pGame->GetPlayer(player);
    if (!p || !p->m_bInGame)
        return;
    if (delta > 0) {
        if (ChipTotal(player) < kMaxChips && p->m_nSilver >= m_nChipValue)
            PutChip(player, slot);
    } else if (m_bets[player][slot] > 0) {
        --m_bets[player][slot];
        p->m_nSilver += m_nChipValue;
    }
    TotalStakes();
}

void CDiceHouseScreen::TotalStakes()
{
    for (int32_t i = 0; i < kMaxBettors; ++i)
        m_panels.m_stakes[i] = m_nChipValue * ChipTotal(i);
    m_panels.RefreshStakes();
}

void CDiceHouseScreen::ComputerBets()
{
    if (!m_pGame)
        return;
    for (int32_t i = 0; i < kMaxBettors; ++i) {
        CPlayer* p = m_pGame->GetPlayer(i);
        if (!p || p->m_control != kControlComputer || !p->m_bInGame)
            continue;
        // A computer adds a chip only while its value is at most a third of the silver left: with
        // chips of 100, 300 silver passes and 299 (99 after the division) doesn't.
        auto bet = [&](int32_t slot) {
            if (ChipTotal(i) < kMaxChips && m_nChipValue >= 0 && p->m_nSilver / 3 >= m_nChipValue)
                PutChip(i, slot);
            TotalStakes();
            DrawScene();
        };
        // Parity 0 means odd faces: it selects slot 6 and the number slots 0, 2 and 4, which are
        // faces 1, 3 and 5. A computer therefore never backs both odd and even in one roll, and it
        // tries at most 2 + 4 = 6 chips.
        const int32_t parity = GameRand() % 2;
        const int32_t k = GameRand() % 3;
        for (int32_t n = 0; n < k; ++n)
            bet(kOddSlot + parity);
        const int32_t m = GameRand() % 5;
        for (int32_t n = 0; n < m; ++n) {
            int32_t s = GameRand() % 6;
            // Rejected draws still advance the generator, so a change to this loop also changes
            // the die that RollDice draws afterwards.
            while (s % 2 != parity)
                s = GameRand() % 6;
            bet(s);
        }
    }
}

void CDiceHouseScreen::RollDice()
{
    // The computers draw first, then the die, then its offsets. Machines in a net game work from
    // an agreed seed, so this order of draws has to be the same on all of them.
    ComputerBets();
    // The loops below wait on the progress of these two players, so the animations are attached
    // anew for each roll.
    m_hand.Attach(&m_handAnimation);
    m_dice.Attach(&m_diceAnimation);
    m_nResult = GameRand() % 6 + 1;
    m_dice.SetAction(MakeTag('R', 'S', '0', uint8_t('0' + m_nResult - 1)));
    m_nDiceX = kDiceHomeX;
    // The die lands up to 9 pixels to either side of its home position, and likewise up or down.
    m_nDiceX += GameRand() % 2 == 1 ? GameRand() % 10 : -(GameRand() % 10);
    m_nDiceY = kDiceHomeY;
    m_nDiceY += GameRand() % 2 == 1 ? GameRand() % 10 : -(GameRand() % 10);

    const SurfaceInfo dst = g_surface.Info();
    // Shaking: an empty hand animation (its file missing) ends at once.
    while (!g_quitFlag && m_handAnimation.sprites.size() > 0 && m_hand.GetCurrentSprite() < 2) {
        if (!m_screen.IsEffectPlaying("骰子"_tag))
            m_screen.PlayEffect("骰子"_tag);
        DrawPanels();
        DrawCursorAt(dst, m_hand, kHandX, kHandY);
        DrawChips();
        EndFrame();
    }
    m_screen.PlayEffect("結果"_tag);
    // Landing: a missing dice animation counts as landed.
    while (!g_quitFlag && m_diceAnimation.sprites.size() > 0 && !m_dice.IsDone()) {
        DrawPanels();
        DrawChips();
        DrawCursorAt(dst, m_dice, m_nDiceX, m_nDiceY);
        DrawCursorAt(dst, m_hand, kHandX, kHandY);
        EndFrame();
    }
    // Also reached on quit, since the flag only cuts the loops short; stakes already taken are
    // still settled.
    PayOut(m_nResult);

    int32_t blinks = 0;
    uint32_t t0 = plat::GetTickCount();
    // Each blink shows the face and parity pictures for the first 200 ms and hides them until just
    // past 400, so five blinks take a little over two seconds. The picture tags count from zero: a
    // roll of 4 uses "nu03".
    while (!g_quitFlag && blinks < kBlinks) {
        DrawScene();
        if (plat::GetTickCount() - t0 < kBlinkOnMs) {
            DrawOwnPicture(dst, m_screen, MakeTag('n', 'u', '0', uint8_t('0' + m_nResult - 1)));
            DrawOwnPicture(dst, m_screen, m_nResult % 2 ? "單號"_tag : "雙號"_tag);
        }
        if (plat::GetTickCount() - t0 > kBlinkPeriodMs) {
            ++blinks;
            t0 = plat::GetTickCount();
        }
        DrawChips();
        EndFrame();
    }
    // The chips are cleared only now because PayOut reads them and DrawChips keeps showing them
    // during the blinking. TotalStakes then brings the panels back to zero.
    for (auto& row : m_bets)
        for (int32_t& count : row)
            count = 0;
    TotalStakes();
    DrawScene();
    EndFrame();
}

void CDiceHouseScreen::PayOut(int32_t result)
{
    // Stakes are booked as a loss first and winnings added on top: with chips of 100, one on 3 and
    // one on odd, a roll of 3 gives -200 + 600 + 200 = +600. Silver is only credited below, as
    // PutChip has already taken the stakes.
    for (int32_t i = 0; i < std::min(m_panels.Count(), kMaxBettors); ++i)
        for (int32_t count : m_bets[i])
            m_panels.m_winLoss[i] -= count * m_nChipValue;
    bool paid = false;
    const int32_t players = m_pGame ? std::min(m_pGame->m_nPlayerCount, kMaxBettors) : 0;
    for (int32_t i = 0; i < players; ++i) {
        CPlayer* p = m_pGame->GetPlayer(i);
        if (!p)
            break;
        auto pay = [&](int32_t count, int32_t times) {
            if (count <= 0)
                return;
            const int32_t won = count * m_nChipValue * times;
            p->m_nSilver += won;
            m_panels.m_winLoss[i] += won;
            paid = true;
        };
        if (result >= 1 && result <= 6)
            pay(m_bets[i][result - 1], 6);
        pay(m_bets[i][result % 2 ? kOddSlot : kEvenSlot], 2);
    }
    if (paid)
        m_screen.PlayEffect("中獎"_tag);
}

void CDiceHouseScreen::Roll()
{
    RollDice();
    --m_nRollsLeft;
    NextPeriod();
}

void CDiceHouseScreen::Run()
{
    NoteCall("CDiceHouseScreen::Run");
    if (!m_pGame)
        return;
    BeginVisit("music\\Mu52.wav");
    // Counts below 1 from the data end the visit like a count used up.
    while (!g_quitFlag && m_nRollsLeft > 0) {
        DrawScene();
        DrawChips();
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
        if (m_pGame->m_bNetGame) {
            // The machines close each period together; the agreed seed throws the die.
            const PeriodEnd end = TakeBetsInStep("賭場"_tag, [this] { m_info.Run(); });
            if (end == PeriodEnd::Leave)
                return;
            if (end == PeriodEnd::Roll) {
                // This branch counts the roll and restarts the betting clock itself instead of
                // going through Roll.
                RollDice();
                --m_nRollsLeft;
                m_dwStartTick = plat::GetTickCount();
            }
            continue;
        }
        const int32_t players = std::min(m_pGame->m_nPlayerCount, kMaxBettors);
        for (int32_t i = 0; i < players; ++i) {
            const Tag t = TakeBettorInput(*m_pGame, m_screen, i, "賭場"_tag);
            if (t == "離開"_tag)
                return;
            // The time is tested on each player's turn, so a period ends even when nobody clicks.
            // Input that arrives with the roll is not applied as a bet.
            if (t == "開始"_tag || plat::GetTickCount() - m_dwStartTick > kBettingPeriodMs)
                Roll();
            else
                ApplyBet(i, t);
            m_info.Run();
        }
    }
}

void CDiceHouseScreen::ApplyBet(int32_t player, Tag widget)
{
    if (const int32_t slot = DiceSlotOf(widget); slot >= 0) {
        m_screen.PlayEffect("下注"_tag);
        ChangeChip(player, slot, m_screen.m_buttons == 1 ? 1 : -1);
    }
}

void CDiceHouseScreen::DrawScene()
{
    const SurfaceInfo dst = g_surface.Info();
    DrawPanels();
    DrawCursorAt(dst, m_dice, m_nDiceX, m_nDiceY);
    DrawPeriodBar(dst, m_screen, m_dwStartTick);
}

void CDiceHouseScreen::DrawChips()
{
    DrawStacks(kDiceSlots, [this](int32_t player, int32_t slot) { return m_bets[player][slot]; });
}
