/*
 * Keeps a bank deposit for each player and lets the current player shift silver between purse and
 * deposit with one bar. Load clears the deposits and draws a rate, Run holds the deposit screen
 * open, and ApplyInterest grows the deposits and draws the next rate. During a visit the bar's
 * value is the deposit and the purse is whatever remains of a total fixed at the start.
 */
#include "screens/town/bank_screen.h"

#include <algorithm>
#include <limits>

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "game/game.h"

namespace {

constexpr const char* kBankMenu = "menu\\m30\\m300.menu";
constexpr Tag kBankScreenKey = "銀行"_tag;
constexpr Tag kDepositBar = "捲軸"_tag;
constexpr Tag kLeave = "離開"_tag;
constexpr uint32_t kInfoLabel = "資料"_tag;

int32_t DrawRate()
{
    return GameRand() % 3 + 1;
}

}  // namespace

// The division drops fractions: 250 at 3 percent grows by 7 to 257, while 33 at 3 percent earns
// nothing.
int32_t DepositWithInterest(int32_t deposit, int32_t rate)
{
    const int64_t grown = int64_t(deposit) + int64_t(deposit) * rate / 100;
    return int32_t(std::clamp<int64_t>(grown, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

void CBankScreen::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    m_pGame = mainDlg ? &mainDlg->m_game : nullptr;
    OpenProgramScreen(m_screen, mainDlg, kBankMenu);
    std::fill(std::begin(m_deposits), std::end(m_deposits), 0);
    m_nRate = DrawRate();
}

void CBankScreen::Unload()
{
    m_screen.Unload();
}

void CBankScreen::ApplyInterest()
{
    for (int32_t& deposit : m_deposits)
        deposit = DepositWithInterest(deposit, m_nRate);
    // Drawn after the loop, so all deposits grow by the rate that was on show and the new one
    // counts from the next call.
    m_nRate = DrawRate();
}

void CBankScreen::DrawInfo(const SurfaceInfo& dst)
{
    const int32_t p = m_pGame ? m_pGame->m_nCurrentPlayer : 0;
    const CPlayer* player = m_pGame ? m_pGame->GetPlayer(p) : nullptr;
    m_screen.FormatLabel(kInfoLabel, m_nRate, player ? player->m_nSilver : 0, player ? m_deposits[p] : 0);
    m_screen.Draw(dst);
}

void CBankScreen::Run()
{
    const int32_t p = m_pGame ? m_pGame->m_nCurrentPlayer : -1;
    CPlayer* player = m_pGame ? m_pGame->GetPlayer(p) : nullptr;
    if (!player)
        return;
    // Silver and deposit together never change during a visit; a total past
    // the int32 range is held at its top (the bar's range is one more).
    m_nVisitTotal = int32_t(std::min<int64_t>(int64_t(player->m_nSilver) + m_deposits[p],
                                              std::numeric_limits<int32_t>::max() - 1));
    // One more than the total, so that the bar can reach the total itself and put all the silver
    // in the bank.
    m_screen.SetWidgetRange(kDepositBar, m_nVisitTotal + 1);
    // The loop copies the bar into the deposit on its first pass, so the bar must hold the old
    // deposit before then.
    m_screen.SetWidgetValue(kDepositBar, m_deposits[p]);
    while (!g_quitFlag) {
        PumpFrameMessage(m_pMainDlg);
        const Tag widget = TakeScreenInput(m_screen, player->m_control, int32_t(kBankScreenKey), 0);
        m_deposits[p] = m_screen.GetWidgetValue(kDepositBar);
        player->m_nSilver = m_nVisitTotal - m_deposits[p];
        DrawInfo(g_surface.Info());
        EndFrame();
        // Tested after the transfer, so a bar movement in the leaving frame still counts.
        if (widget == kLeave)
            break;
    }
}
