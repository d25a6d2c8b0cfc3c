/*
 * Lets the current player spend fame to raise warriors by one title each, up to a limit per visit.
 * Run draws, takes input and hands the chosen warrior to Appoint, which checks the promotion,
 * books it and reports the result through ShowBox. The appointment count both ends the visit and
 * sets the key under which input is relayed. Init must come before Run, as it loads both screens
 * and resets that count.
 */
#include "screens/manage/appoint_screen.h"

#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "game/game.h"
#include "game/promotion.h"
#include "screens/manage/warrior_info_screen.h"

namespace {

constexpr const char* kAppointMenu = "menu\\m30\\m310.menu";
constexpr const char* kBoxMenu = "menu\\m1b0.menu";
constexpr Tag kAppoint = "封官"_tag;
constexpr Tag kLeave = "離開"_tag;
constexpr uint32_t kFameLabel = "名望"_tag;
constexpr uint32_t kTableLabel = "資料"_tag;
constexpr uint32_t kDoneBox = "封官"_tag;
constexpr uint32_t kFameBox = "封名"_tag;
constexpr uint32_t kLimitBox = "封等"_tag;
constexpr uint32_t kBoxEffect = "m1b0"_tag;
// Every appointment of a visit is relayed under a screen key of its own.
constexpr uint32_t kAppointScreenKey = "m310"_tag;

}  // namespace

void CAppointScreen::Init(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    // Without a dialog the game pointer stays null: the fame reads 0, the table gets no arguments,
    // and Run ends after its first frame.
    m_pGame = mainDlg ? &mainDlg->m_game : nullptr;
    OpenProgramScreen(m_screen, mainDlg, kAppointMenu);
    OpenProgramScreen(m_box, mainDlg, kBoxMenu);
    const CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    m_screen.FormatLabel(kFameLabel, player ? player->m_nFame : 0);
    std::vector<FormatArg> table;
    // Row 0 of the titles is left out; each further title adds three arguments in the order name,
    // fame cost, troops.
    for (int32_t t = 1; t <= kTopTitle && m_pGame; ++t) {
        const CTitleEntry& title = m_pGame->m_titles[t];
        table.push_back(title.m_strName);
        table.push_back(title.m_nFameCost);
        table.push_back(title.m_nTroops);
    }
    m_screen.FormatLabel(kTableLabel, std::span<const FormatArg>(table));
    m_nAppointments = 0;
}

void CAppointScreen::Free()
{
    m_screen.Unload();
    m_box.Unload();
}

void CAppointScreen::Draw(const SurfaceInfo& dst)
{
    if (m_pGame)
        m_pGame->DrawFrame(dst);
    m_screen.Draw(dst);
}

// The three messages share one box screen, so the label is switched on for this showing and off
// again afterwards; otherwise the next box would show it too. The box is drawn over whatever the
// surface already holds.
template <class... Args>
void CAppointScreen::ShowBox(uint32_t label, bool effect, const Args&... args)
{
    m_box.ShowLabel(label, 1);
    m_box.FormatLabel(label, args...);
    m_box.Draw(g_surface.Info());
    if (effect)
        m_box.PlayEffect(kBoxEffect);
    EndFrame();
    WaitOrKey(2000);
    m_box.ShowLabel(label, 0);
}

void CAppointScreen::Appoint(int32_t warriorId)
{
    CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    // An id outside the warrior table, such as -1, is dropped here before it can index g_warriors.
    if (!player || warriorId < 0 || warriorId >= kWarriorCount)
        return;
    CWarrior& warrior = g_warriors[warriorId];
    int32_t cost = 0;
    switch (CheckPromotion(warrior, player->m_nFame, m_pGame->m_titles, &cost)) {
    case PromotionCheck::kPromote:
        ++m_nAppointments;
        // The title goes up before the box is shown, so the box names the new title and not the
        // old one.
        ++warrior.m_nTitle;
        player->m_nFame -= cost;
        m_screen.FormatLabel(kFameLabel, player->m_nFame);
        ShowBox(kDoneBox, false, warrior.m_strName, m_pGame->m_titles[warrior.m_nTitle].m_strName);
        break;
    case PromotionCheck::kLacksFame:
        // A player without a lord gets an empty name.
        ShowBox(kFameBox, true, player->m_pLord ? player->m_pLord->m_strName : std::string());
        break;
    case PromotionCheck::kAtLimit:
        ShowBox(kLimitBox, true, warrior.m_strName);
        break;
    }
}

void CAppointScreen::Run()
{
    while (!g_quitFlag) {
        Draw(g_surface.Info());
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
        const CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
        if (!player)
            break;
        const Tag widget =
            player->m_control == kControlComputer
                ? Tag(0)
                : TakeScreenInput(m_screen, player->m_control, int32_t(kAppointScreenKey + uint32_t(m_nAppointments)), 0);
        // The count is tested after drawing, so the screen appears once more with the reduced fame
        // after the last appointment.
        if (widget == kLeave || m_nAppointments >= kAppointmentsPerVisit)
            break;
        if (widget != kAppoint || !player->m_pLord)
            continue;
        // Nothing is checked here, because Appoint ignores a negative id.
        Appoint(m_pGame->ChooseWarriorOfLordOrCancel(player->m_pLord->m_nId, kListPromotable, -1));
    }
}
