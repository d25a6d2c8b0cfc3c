// The warrior information screen's input step: the frame (page tabs, lord
// tabs, scroll bar), then the current page (sort headers, rows, equipment
// slots), with the item in hand and the dismissal offer on the rows.
#include <algorithm>

#include "app/main_dlg.h"
#include "engine/chat.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "game/game.h"
#include "net/net_session.h"
#include "screens/manage/item_moves.h"
#include "screens/manage/warrior_info_names.h"
#include "screens/manage/warrior_info_screen.h"

using namespace warrior_info;

namespace {

constexpr int32_t kRightButton = 2;
// Besides naming the label, this tag is cast to int32 as the screen key of the dismissal box's
// relayed input.
constexpr Tag kDismissLabel = "解聘"_tag;
constexpr Tag kYes = "是00"_tag;
constexpr Tag kNo = "否00"_tag;

}  // namespace

// Decides how a player's input is obtained. With no game everything counts as local; a computer
// player is recognised before the local index is compared, so a computer in the local seat still
// answers as a computer. An index outside the game has no player record and is judged by the
// comparison alone.
Tag CWarriorInfoScreen::ControlKind(int32_t player) const
{
    if (!m_pGame)
        return kControlLocal;
    if (const CPlayer* who = m_pGame->IsPlayerIndex(player) ? &m_pGame->m_players[player] : nullptr;
        who && who->m_control == kControlComputer)
        return kControlComputer;
    return player == m_pGame->m_nLocalPlayer ? kControlLocal : kControlRemote;
}

// A right press beside any widget crosses with the frame only, and a page's
// widget that fires while it is down is dropped: another machine takes the
// frame's press and a page's click in frames of its own, and were they
// relayed apart it could close on the press alone (the page's click then left
// for a reader that is gone) or act on the click beside no press.
Tag CWarriorInfoScreen::TakeInput(CMenuScreen& screen, int32_t screenKey, bool picker)
{
    if (picker)
        return screen.Poll();
    const Tag control = ControlKind(m_nPlayer);
    if (&screen == &m_frameScreen)
        return TakeScreenInput(screen, control, screenKey, ScreenRelay::WidgetsAndRightPress);
    if (control == kControlLocal && m_frameScreen.m_buttons == kRightButton) {
        screen.Poll();  // a press on a row still registers: its release fires
        return 0;
    }
    return TakeScreenInput(screen, control, screenKey, ScreenRelay::WidgetsAndPressButton);
}

// Stores the dismiss mode for ClickRow, which reads it from the member later in the same step.
CWarrior* CWarriorInfoScreen::Run(CItemRecord* item, uint8_t dismissMode)
{
    m_bDismissMode = dismissMode;
    // An empty list ends the step before any input is taken, and front() below needs at least one
    // entry.
    if (m_list.empty())
        return nullptr;
    // The computer gives no input: its choice is the first listed warrior.
    if (ControlKind(m_nPlayer) == kControlComputer)
        return m_list.front();
    return Step(item, false);
}

CWarrior* CWarriorInfoScreen::RunWithMode(CItemRecord* item, uint8_t dismissMode) { return Run(item, dismissMode); }

CWarrior* CWarriorInfoScreen::RunForPicker()
{
    m_bDismissMode = 0;
    if (m_list.empty())
        return nullptr;
    return Step(nullptr, true);
}

// Runs one frame of input. The frame screen has to be read before the page, because TakeInput
// looks at the frame's m_buttons when it decides whether to drop a local player's page click.
CWarrior* CWarriorInfoScreen::Step(CItemRecord* item, bool picker)
{
    const Tag widget = TakeInput(m_frameScreen, kInfoFrameKey, picker);
    // Read on each step, so the row and slot lookups below use the scroll position of this frame.
    m_nFirstRow = m_frameScreen.GetWidgetValue(kScrollBar);
    for (int32_t page = 0; page < kPageCount; ++page)
        if (widget != 0 && widget == kPageTabs[page])
            g_infoPage = page;
    for (int32_t i = 0; i < kLordTabs; ++i)
        if (widget != 0 && widget == LordTab(i))
            SelectLord(i);
    // Closing is only flagged here. The current page still runs in this step, and its return value
    // still reaches the caller.
    if (m_frameScreen.m_buttons == kRightButton)
        m_bClose = 1;
    switch (g_infoPage) {
    case 0: return RunBasicPage(m_basicPage, m_pGame ? m_pGame->m_nCurrentPlayer : 0, item, picker);
    case 1: return RunAttributePage(m_otherPages, item, picker);
    case 2: return RunExperiencePage(m_otherPages, item, picker);
    case 3: return RunFormationPage(m_otherPages, item, picker);
    // PickRanked can set g_infoPage to 4 for its two combat keys; on such a page no page screen is
    // read and nobody is chosen.
    default: return nullptr;
    }
}

// Compares the fired widget with the first headerCount column tags and sorts the list on a match;
// widget 0 means nothing fired.
void CWarriorInfoScreen::SortByHeader(Tag header, int32_t headerCount)
{
    for (int32_t i = 0; i < headerCount; ++i) {
        if (header != 0 && header == Column(i)) {
            g_warriorSortColumn = header;
            // The direction flips on each header click, also when the column changes. Begin leaves
            // it at 0, so the first click after it sorts with 1 and the next, on whichever column,
            // with 0.
            g_warriorSortDescending = g_warriorSortDescending == 0 ? 1 : 0;
            SortWarriors(m_list.data(), m_list.data() + m_list.size());
            return;
        }
    }
}

// Turns a row widget into a list index and writes it only on success. With first row 3, row widget
// 2 gives index 5, which is a hit in a list of 6 and a miss in a list of 5.
bool CWarriorInfoScreen::ClickedRow(Tag widget, int32_t& index) const
{
    for (int32_t k = 0; k < kRowsShown; ++k) {
        // The range check matters because SelectLord may have refilled the list with fewer
        // warriors after m_nFirstRow was read in this step.
        const int64_t at = int64_t(m_nFirstRow) + k;
        if (widget != 0 && widget == RowWidget(k) && at >= 0 && at < int64_t(m_list.size())) {
            index = int32_t(at);
            return true;
        }
    }
    return false;
}

// The index must lie inside m_list, as ClickedRow guarantees. A refused or declined dismissal
// falls through to the ordinary click, so the item is used and the warrior is returned.
CWarrior* CWarriorInfoScreen::ClickRow(int32_t index, CItemRecord* item, bool smithToo)
{
    CWarrior& warrior = *m_list[size_t(index)];
    if (m_bDismissMode && OfferDismissal(warrior)) {
        // The row now shows somebody nobody clicked: the item stays in hand
        // and nobody is chosen.
        m_list.erase(m_list.begin() + index);
        return nullptr;
    }
    if (item)
        UseItemOnWarrior(warrior, *item, smithToo);
    return &warrior;
}

CWarrior* CWarriorInfoScreen::RunBasicPage(CMenuScreen& screen, int32_t currentPlayer, CItemRecord* item, bool picker)
{
    const Tag widget = TakeInput(screen, kInfoPageKeys[0], picker);
    if (widget != 0 && screen.m_buttons == kRightButton)
        m_bClose = 1;
    SortByHeader(widget, kBasicHeaders);
    // A row click returns before the equipment step, so one widget never does both.
    if (int32_t index = 0; ClickedRow(widget, index))
        return ClickRow(index, item, false);
    EquipmentSlotStep(widget, currentPlayer, item);
    return nullptr;
}

// Pages 1 to 3 share one menu screen. Their titles and row labels are switched on each step so
// that those of the current page alone are shown.
CWarrior* CWarriorInfoScreen::RunOtherPage(int32_t page, int32_t screenKey, CMenuScreen& screen, CItemRecord* item,
                                           bool picker)
{
    // Starts at 1 because page 0 has a screen of its own.
    for (int32_t p = 1; p < kPageCount; ++p) {
        screen.ShowLabel(kPageTabs[p], p == page);
        for (int32_t k = 0; k < kRowsShown; ++k)
            screen.ShowLabel(RowLabel(p, k), p == page);
    }
    const Tag widget = TakeInput(screen, screenKey, picker);
    if (widget != 0 && screen.m_buttons == kRightButton)
        m_bClose = 1;
    SortByHeader(widget, kOtherHeaders);
    // Button value 1 is required, so a right press on a row raises m_bClose above and chooses
    // nobody.
    if (int32_t index = 0; screen.m_buttons == 1 && ClickedRow(widget, index))
        return ClickRow(index, item, true);
    return nullptr;
}

CWarrior* CWarriorInfoScreen::RunAttributePage(CMenuScreen& screen, CItemRecord* item, bool picker)
{
    return RunOtherPage(1, kInfoPageKeys[1], screen, item, picker);
}

CWarrior* CWarriorInfoScreen::RunExperiencePage(CMenuScreen& screen, CItemRecord* item, bool picker)
{
    return RunOtherPage(2, kInfoPageKeys[2], screen, item, picker);
}

CWarrior* CWarriorInfoScreen::RunFormationPage(CMenuScreen& screen, CItemRecord* item, bool picker)
{
    return RunOtherPage(3, kInfoPageKeys[3], screen, item, picker);
}

void CWarriorInfoScreen::EquipmentSlotStep(Tag widget, int32_t currentPlayer, CItemRecord* item)
{
    // Slots react only with an item in hand, and only while no lord tab is chosen or the chosen
    // tab is the current player's own.
    if (!item || widget == 0 || (m_nLordTab != -1 && m_nLordTab != currentPlayer))
        return;
    for (int32_t slot = 0; slot < kRowsShown * kEquipSlots; ++slot) {
        if (widget != SlotWidget(slot))
            continue;
        // Three slots make a row: with first row 4, slot 7 lies in shown row 2, list index 6, and
        // 7 % 3 = 1 is its armour.
        const int64_t at = int64_t(m_nFirstRow) + slot / kEquipSlots;
        if (at >= 0 && at < int64_t(m_list.size())) {
            CWarrior& warrior = *m_list[size_t(at)];
            ClickEquipmentSlot(warrior.m_equip[slot % kEquipSlots], slot % kEquipSlots, *item);
        }
        return;
    }
}

// Runs a small modal loop of its own and returns true only after the warrior has been released.
// The caller must then drop him from the list.
bool CWarriorInfoScreen::OfferDismissal(CWarrior& warrior)
{
    const CPlayer* current = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    // Only the current player's own warriors can be dismissed, and never a lord. Passing this test
    // also proves m_pGame non-null for the code below.
    if (warrior.IsLord() || !current || !current->m_pLord || warrior.m_nOwner != current->m_pLord->m_nId)
        return false;
    CMenuScreen box;
    box.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    box.LoadMenuFile("menu\\m1ba.menu");
    box.ShowLabel(kDismissLabel, 1);
    box.FormatLabel(kDismissLabel, std::string_view(warrior.m_strName));
    box.SetWidgetState(kYes, kWidgetNormal);
    box.SetWidgetState(kNo, kWidgetNormal);
    const Tag kind = ControlKind(m_pGame->m_nCurrentPlayer);
    Tag answer = 0;
    // The quit flag ends the loop without an answer, which is treated like a no further down.
    while (answer != kYes && answer != kNo && !g_quitFlag) {
        PumpFrameMessage(m_pMainDlg);
        const SurfaceInfo dst = g_surface.Info();
        // The caller's loop is held up while the box is open, so the screen beneath has to be
        // redrawn here, before the box is drawn over it.
        DrawFrame(dst);
        DrawPage(dst);
        box.Draw(dst);
        EndFrame();
        answer = TakeScreenInput(box, kind, int32_t(kDismissLabel), 0);
    }
    box.Unload();
    if (answer != kYes)
        return false;
    warrior.Release();
    return true;
}
