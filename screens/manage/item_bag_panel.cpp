/*
 * Handles clicks on the bag slots and draws the bag with its item names, a description and the
 * carried item. Slot k ties together m_bag[k], a widget and a name label of the same number.
 * HandleInput turns the widget that fired into a slot and leaves the move itself to ClickBagSlot,
 * while DrawDescription reads the records again every frame and so shows the result. The current
 * player is asked for at each step, so the panel follows the turn.
 */
#include "screens/manage/item_bag_panel.h"

#include "app/main_dlg.h"
#include "base/format.h"
#include "engine/font.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "game/game.h"
#include "platform/platform.h"
#include "screens/manage/item_moves.h"

namespace {

constexpr Tag kDescription = "說明"_tag;
constexpr Tag kHeldIcon = "道01"_tag;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr size_t kNameFont = 3;

constexpr Tag SlotWidget(int32_t k) { return NumberedTag("位00"_tag, k); }
constexpr Tag NameLabel(int32_t k) { return NumberedTag("字00"_tag, k); }

}  // namespace

int32_t BagSlotOfWidget(Tag widget)
{
    // A zero tag means no widget and gives -1, so the results of TakeScreenInput and WidgetAt can
    // be passed in unchecked.
    for (int32_t k = 0; k < kBagSlots; ++k)
        if (widget != 0 && widget == SlotWidget(k))
            return k;
    return -1;
}

CPlayer* CItemBagPanel::Owner() const { return m_pGame ? m_pGame->GetCurrentPlayer() : nullptr; }

void CItemBagPanel::Init(CMainDlg* dlg, CGame* game)
{
    m_pMainDlg = dlg;
    m_pGame = game ? game : (dlg ? &dlg->m_game : nullptr);
    m_bagScreen.Init(dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    m_bagScreen.LoadMenuFile("menu\\m50a.menu");
    m_bagScreen.SetOrigin(0, 0);
    if (const CPlayer* owner = Owner())
        for (int32_t k = 0; k < kBagSlots; ++k)
            m_bagScreen.SetWidgetValue(SlotWidget(k), owner->m_bag[k].m_present ? 1 : 0);
}

void CItemBagPanel::Step(CItemRecord* held) { HandleInput(held); }

void CItemBagPanel::HandleInput(CItemRecord* held)
{
    CPlayer* owner = Owner();
    const Tag kind = owner ? owner->m_control : kControlLocal;
    // Input is read before the checks below, even when there is no hand or owner to act on.
    // Without an owner it counts as local.
    const Tag widget = TakeScreenInput(m_bagScreen, kind, kItemBagKey, 0);
    const int32_t slot = BagSlotOfWidget(widget);
    if (!held || !owner || slot < 0)
        return;
    ClickBagSlot(owner->m_bag[slot], *held);
}

void CItemBagPanel::DrawDescription(const SurfaceInfo& dst)
{
    const CPlayer* owner = Owner();
    for (int32_t k = 0; k < kBagSlots; ++k) {
        // Hidden first, so that a slot emptied since the last frame loses its name.
        m_bagScreen.ShowLabel(NameLabel(k), 0);
        if (owner && owner->m_bag[k].m_present) {
            m_bagScreen.FormatLabel(NameLabel(k), std::string_view(owner->m_bag[k].m_name));
            m_bagScreen.ShowLabel(NameLabel(k), 1);
        }
    }
    int32_t x = 0, y = 0;
    plat::GetCursorPos(x, y);
    const int32_t slot = BagSlotOfWidget(m_bagScreen.WidgetAt(x, y));
    m_bagScreen.ShowLabel(kDescription, 0);
    if (owner && slot >= 0 && owner->m_bag[slot].m_present) {
        const CItemRecord& item = owner->m_bag[slot];
        // The item's own text is the format string. For these three kinds it gets the wear and two
        // thirds of the price, rounded down (a price of 100 gives 66); for other kinds the price
        // alone.
        const bool worn = item.m_kind == "武器"_b5.view() || item.m_kind == "弓箭"_b5.view() ||
                          item.m_kind == "貴裝"_b5.view();
        const std::string text =
            worn ? SafeFormat(item.m_text, {item.m_wear, item.m_price * 2 / 3}) : SafeFormat(item.m_text, {item.m_price});
        m_bagScreen.FormatLabel(kDescription, std::string_view(text));
        m_bagScreen.ShowLabel(kDescription, 1);
    }
    // States are taken from the records, so HandleInput need not touch the widgets after a move.
    for (int32_t k = 0; k < kBagSlots; ++k)
        m_bagScreen.SetWidgetValue(SlotWidget(k), owner && owner->m_bag[k].m_present ? 1 : 0);
    m_bagScreen.Draw(dst);
}

Sprite* CItemBagPanel::GetHeldItemImage() { return m_bagScreen.FindImage(kHeldIcon); }

void CItemBagPanel::DrawHover(const CItemRecord& held, const SurfaceInfo& dst)
{
    DrawCarriedItem(dst, held, GetHeldItemImage());
}

void DrawCarriedItem(const SurfaceInfo& dst, const CItemRecord& held, const Sprite* icon)
{
    if (!held.m_present)
        return;
    int32_t x = 0, y = 0;
    plat::GetCursorPos(x, y);
    // Without the icon the name is written at the cursor.
    int32_t left = x, top = y;
    if (icon) {
        // With the cursor at (200, 100) a 40 by 30 icon has its corner at (180, 85) and the name
        // starts at (188, 91).
        left = x - int32_t(icon->width) / 2;
        top = y - int32_t(icon->height) / 2;
        CSurface::DrawSprite(dst, left, top, icon);
        left += 8;
        top += 6;
    }
    if (kNameFont < g_fonts.size())
        g_fonts[kNameFont].font.DrawString(dst, left, top, held.m_name, kWhite, 0);
}
