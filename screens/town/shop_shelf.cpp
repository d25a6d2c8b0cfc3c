/*
 * Opens the screens a shop visit needs and handles the small shared parts: finding a shelf slot
 * from a widget, showing one of three messages, and reading the exit screen's input.
 * LoadShopScreens ties them together and fixes the loading order, because the message box takes
 * its position from the keeper panel.
 */
#include "screens/town/shop_shelf.h"

#include "app/main_dlg.h"
#include "engine/screen_input.h"
#include "screens/town/shop_panels.h"
#include "screens/town/shop_scene.h"

int32_t ShelfSlotOfWidget(Tag widget)
{
    // The last byte alone gives the slot: '3' yields 3 and '8' yields -1. The middle bytes are not
    // compared, so callers pass tags of shelf widgets.
    const uint8_t digit = TagByte(widget, 3);
    if (TagByte(widget, 0) == 0 || digit < '0' || digit >= '0' + kShelfSlots)
        return -1;
    return digit - '0';
}

void CShopMessageBox::Load(CMainDlg* mainDlg, CMenuScreen& keeperPanel)
{
    OpenProgramScreen(*this, mainDlg, "menu\\m40\\m40J.menu");
    const Rect at = keeperPanel.GetWidgetRect("對位"_tag);
    SetOrigin(m_originX + at.left, m_originY + at.top);
    m_nShown = 0;
}

void CShopMessageBox::Show(int32_t mode, Tag firstLabel, int32_t a, int32_t b)
{
    SetWidgetState("其ok"_tag, 3);
    SetWidgetState("其no"_tag, 3);
    SetWidgetState("其他"_tag, mode == 0 ? 3 : 0);
    m_nShown = mode;
    // Hiding the three labels first keeps an earlier message from staying under the new one. Mode
    // 2 on "武00" then shows "武01".
    for (int32_t i = 0; i < 3; ++i)
        ShowLabel(NumberedTag(firstLabel, i), 0);
    if (mode < 1 || mode > 3 || firstLabel == 0)
        return;
    const Tag label = NumberedTag(firstLabel, mode - 1);
    ShowLabel(label, 1);
    if (a != 0)
        FormatLabel(label, a, b);
}

void CShopExitScreen::Load(CMainDlg* mainDlg)
{
    OpenProgramScreen(*this, mainDlg, "menu\\m132.menu");
    SetWidgetState("確定"_tag, 0);
}

Tag CShopExitScreen::Run(Tag controlKind)
{
    return TakeScreenInput(*this, controlKind, kShopExitKey, 0);
}

CGame* LoadShopScreens(CMainDlg* mainDlg, CGame* game, const ShopVisitScreens& screens)
{
    if (mainDlg)
        game = &mainDlg->m_game;
    OpenProgramScreen(screens.list, mainDlg, "menu\\m50b.menu");
    screens.keeper.m_pGame = game;
    screens.keeper.Load(mainDlg);
    // Set before Load, which keeps a game it already has; otherwise a later visit would stay on
    // the earlier game.
    screens.scene.m_pGame = game;
    screens.scene.Load(mainDlg);
    screens.box.Load(mainDlg, screens.keeper);
    screens.exit.Load(mainDlg);
    return game;
}
