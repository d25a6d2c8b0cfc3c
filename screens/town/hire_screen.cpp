/*
 * Shows one warrior for hire and keeps the player's answer in m_nChosen. Load binds the player and
 * warrior and fills the labels, Run turns each frame's input into the answer, and Draw paints the
 * panel with the portrait. No silver changes hands here; the flag is the outcome. Load and Run
 * each take halfPrice, and the same value must go to both or the price shown differs from the
 * price tested.
 */
#include "screens/town/hire_screen.h"

#include <algorithm>

#include "app/main_dlg.h"
#include "engine/screen_input.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/picture_sets.h"
#include "game/places/place_visits.h"

namespace {

constexpr Tag kHire = "聘請"_tag, kJoin = "加入"_tag;
constexpr int32_t kLeftButton = 1;

}  // namespace

void CHireScreen::Load(CMainDlg* mainDlg, CWarrior* warrior, int32_t halfPrice)
{
    m_pMainDlg = mainDlg;
    if (mainDlg && !m_pGame)
        m_pGame = &mainDlg->m_game;
    m_pPlayer = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    m_pWarrior = warrior;
    m_nChosen = 0;
    if (m_pPlayer && m_pWarrior) {
        OpenProgramScreen(*this, mainDlg, "menu\\m40\\m40g1.menu");
        DrawRow(halfPrice);
    }
}

void CHireScreen::DrawRow(int32_t halfPrice)
{
    const CWarrior& w = *m_pWarrior;
    FormatLabel("武將"_tag, w.m_strName);
    FormatLabel("資料"_tag, w.GetMartial(), w.GetArchery(), w.GetIntellect(), w.GetLeadership(), w.GetPolitics(),
                w.GetCommerce(), w.GetCharm(), w.GetSpirit());
    FormatLabel("官階"_tag, m_pGame->m_titles[std::clamp(w.m_nTitle, 0, kTitleRows - 1)].m_strName);
    FormatLabel("薪水"_tag, w.GetSalary());
    FormatLabel("價錢"_tag, WarriorPrice(halfPrice));
}

int32_t CHireScreen::WarriorPrice(int32_t halfPrice) const
{
    // Folding to 0 or 1 before the narrowing keeps a value such as 256 from turning into 0.
    return m_pWarrior ? m_pWarrior->GetHirePrice(m_pPlayer, uint8_t(halfPrice != 0)) : 0;
}

Tag CHireScreen::ComputerDecides(int32_t halfPrice)
{
    // With 1000 silver the limit is 300: a price of 299 is taken, 300 is not.
    if (WarriorPrice(halfPrice) >= Mul32(m_pPlayer->m_nSilver, 30) / 100)
        return 0;
    // Run accepts the widget only with the left button, and no real input has set it on this path.
    m_buttons = kLeftButton;
    return kHire;
}

Tag CHireScreen::Run(int32_t halfPrice)
{
    if (!m_pWarrior || !m_pPlayer)
        return 0;
    const Tag widget = m_pPlayer->m_control == kControlComputer
                           ? ComputerDecides(halfPrice)
                           : TakeScreenInput(*this, m_pPlayer->m_control, m_pWarrior->m_nId,
                                             ScreenRelay::WidgetsAndPressButton);
    if (widget == kHire && m_buttons == kLeftButton) {
        // Too little silver leaves an earlier choice as it was.
        if (m_pPlayer->m_nSilver >= WarriorPrice(halfPrice)) {
            SetWidgetState(kJoin, kWidgetNormal);
            m_nChosen = 1;
        }
    } else if (widget == kHire) {
        SetWidgetState(kJoin, kWidgetDisabled);
        m_nChosen = 0;
    }
    return widget;
}

void CHireScreen::Draw(const SurfaceInfo& dst)
{
    if (!m_pWarrior || !m_pPlayer)
        return;
    DrawBackground(dst);
    // This image lends only its place and size; the picture drawn is the warrior's own.
    if (const Sprite* anchor = FindImage("人頭"_tag)) {
        const int32_t left = anchor->offsetX + m_originX, top = anchor->offsetY + m_originY;
        DrawAnchored(dst, {left, top, left + int32_t(anchor->width), top + int32_t(anchor->height)},
                     CSurface::FindSprite(g_warriorPictures, m_pWarrior->m_portrait), 300);
    }
    DrawWidgets(dst);
    DrawLabels(dst);
}

void CHireScreen::Unload()
{
    if (m_pWarrior && m_pPlayer)
        CMenuScreen::Unload();
}
