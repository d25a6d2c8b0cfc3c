/*
 * Offers three hire slots filled with drawn warriors and settles at most one hire when the visit
 * ends. Load opens the screens and draws the warriors, Run loops over drawing, slot input and the
 * confirm bar, and HireChosen takes the silver once after that loop. The slots only raise their
 * m_nChosen flags, and KeepOneChoice must follow them in each pass to bring the flags down to one.
 * The slot it last accepted lives in the global g_talentSelectedSlot, which outlasts the visit.
 */
#include "screens/town/talent_house.h"

#include "app/main_dlg.h"
#include "base/call_log.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/surface.h"
#include "game/game.h"
#include "screens/manage/warrior_info_screen.h"
#include "screens/town/card_album.h"
#include "screens/town/ranch_camp.h"
#include "screens/town/shop_scene.h"

int32_t g_talentSelectedSlot = -1;

namespace {

constexpr int32_t kStartX = 120, kStartY = 450;
constexpr uint32_t kComputerBaseMs = 2000;
constexpr Tag kJoin = "加入"_tag;

}  // namespace

void CTalentHouseScreen::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    if (mainDlg && !m_pGame)
        m_pGame = &mainDlg->m_game;
    OpenProgramScreen(m_house, mainDlg, "menu\\m40\\m40g.menu");
    OpenProgramScreen(m_confirm, mainDlg, "menu\\m132.menu");
    m_confirm.SetWidgetState("確定"_tag, kWidgetNormal);
    // Both end the visit; the panel's file may hide "離開".
    m_confirm.SetWidgetState("離開"_tag, kWidgetNormal);
    m_info.m_pGame = m_pGame;
    m_info.Load(mainDlg);
    const Rect at = m_house.GetWidgetRect("商位"_tag);
    m_info.SetOrigin(at.left, at.top);
    for (int32_t k = 0; k < kTalentSlots; ++k) {
        // Adding k to the top byte raises the last digit of the tag: k = 2 turns "武00" into "武02".
        const Rect r = m_house.GetWidgetRect("武00"_tag + (uint32_t(k) << 24));
        // One draw a slot; a warrior drawn twice leaves the later slot empty.
        const int32_t id = m_pGame ? m_pGame->BestWarriorOfLord(0, kListFree, 0, 0) : -1;
        CWarrior* warrior = FindWarrior(id);
        // Only the slots below k are compared, since those were filled in this same pass. Draws of
        // A, A, B leave slot 1 empty and put B in slot 2.
        for (int32_t before = 0; before < k && warrior; ++before)
            if (m_slots[before].m_pWarrior == warrior)
                warrior = nullptr;
        m_slots[k].m_pGame = m_pGame;
        m_slots[k].Load(mainDlg, warrior, 0);
        m_slots[k].SetOrigin(r.left, r.top);
    }
    m_figure.TakeOver(m_pGame, kStartX, kStartY);
}

void CTalentHouseScreen::Unload()
{
    for (CHireScreen& slot : m_slots)
        slot.Unload();
    m_house.Unload();
    m_info.Unload();
    m_confirm.Unload();
}

// The null test keeps an empty slot from matching a null warrior.
bool CTalentHouseScreen::IsInSlot(const CWarrior* warrior) const
{
    for (const CHireScreen& slot : m_slots)
        if (warrior && slot.m_pWarrior == warrior)
            return true;
    return false;
}

void CTalentHouseScreen::KeepOneChoice()
{
    for (int32_t k = 0; k < kTalentSlots; ++k) {
        // The slot accepted before is skipped, so a newer choice beats it: with slot 0 accepted
        // and slots 0 and 2 chosen, slot 2 wins and slot 0 is cleared. From -1 with slots 1 and 2
        // chosen, slot 1 wins.
        if (!m_slots[k].m_nChosen || k == g_talentSelectedSlot)
            continue;
        g_talentSelectedSlot = k;
        for (int32_t other = 0; other < kTalentSlots; ++other)
            if (other != k) {
                m_slots[other].SetWidgetState(kJoin, kWidgetDisabled);
                m_slots[other].m_nChosen = 0;
            }
        return;
    }
}

void CTalentHouseScreen::HireChosen()
{
    CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (!player || !player->m_pLord)
        return;
    for (CHireScreen& slot : m_slots) {
        if (!slot.m_nChosen || !slot.m_pWarrior)
            continue;
        // Ownership is the lord's id, not the player's index.
        slot.m_pWarrior->m_nOwner = player->m_pLord->m_nId;
        player->m_nSilver -= slot.WarriorPrice(0);
        // Only player 0 of a game that is not a net game records the card.
        if (!m_pGame->m_bNetGame && m_pGame->m_nCurrentPlayer == 0)
            CCardAlbum().RecordSeenCard(kAlbumWarriors, slot.m_pWarrior->m_portrait);
        // Stops after one hire, so a second flag could never charge twice.
        return;
    }
}

void CTalentHouseScreen::DrawScene()
{
    const SurfaceInfo dst = g_surface.Info();
    const CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    m_house.FormatLabel("主銀"_tag, player ? player->m_nSilver : 0);
    m_house.Draw(dst);
    m_info.Draw(dst);
    m_confirm.Draw(dst);
    m_figure.Draw(dst);
    for (CHireScreen& slot : m_slots)
        slot.Draw(dst);
}

void CTalentHouseScreen::Run()
{
    NoteCall("CTalentHouseScreen::Run");
    CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (!player)
        return;
    auto draw = [this] { DrawScene(); };
    m_figure.Enter(*m_pGame, draw);

    // Read once, so the whole visit follows the control the player had on entering.
    const Tag control = player->m_control;
    while (!g_quitFlag) {
        DrawScene();
        (void)m_house.Poll();
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
        if (control == kControlComputer) {
            // k is advanced before use, so a draw of 2 tries the slots in the order 0, 1, 2. The
            // loop stops at the first slot that becomes chosen.
            int32_t k = GameRand() % kTalentSlots;
            for (int32_t tries = 0; tries < kTalentSlots; ++tries) {
                k = (k + 1) % kTalentSlots;
                m_slots[k].Run(0);
                if (m_slots[k].m_nChosen)
                    break;
            }
            DrawScene();
            EndFrame();
            WaitOrKey(kComputerBaseMs);
        }
        m_info.Run();
        // A computer's slots run a second time here, so two can end up chosen; KeepOneChoice
        // decides between them.
        for (CHireScreen& slot : m_slots)
            slot.Run(0);
        KeepOneChoice();
        // A computer leaves after one pass and never reads the confirm bar.
        if (control == kControlComputer)
            break;
        const Tag t = TakeScreenInput(m_confirm, control, kVenueConfirmKey, ScreenRelay::WidgetsAndPressButton);
        if (t == "確定"_tag || t == "離開"_tag)
            break;
    }
    // "確定" and "離開" alike hire the chosen warrior.
    HireChosen();
    m_figure.Leave(draw);
}
