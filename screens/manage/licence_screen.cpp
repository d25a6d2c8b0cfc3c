/*
 * Sells shop licences and shows the pictures of those already held. The price table is read from a
 * file into m_licences, whose row i belongs to the same kind as kShopKinds[i] and the player's
 * m_licences[i]. Init must come before Run, which lets the player tick kinds, keeps the choice
 * within his silver and books the purchase only when he leaves. Fill is the drawing half of each
 * frame and puts the ticks of held licences back.
 */
#include "screens/manage/licence_screen.h"

#include <algorithm>
#include <vector>

#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/script_cells.h"
#include "engine/sound.h"
#include "game/game.h"
#include "platform/platform.h"

namespace {

// The picture and position widget of kind i: "p-1a".."p-1l", "位00".."位11".
Tag PictureId(int32_t kind)
{
    return MakeTag('p', '-', '1', uint8_t('a' + kind));
}

Tag PositionWidget(int32_t kind)
{
    // Two decimal digits follow the character's two bytes, so kind 11 ends in '1', '1'.
    return MakeTag(0xA6, 0xEC, uint8_t('0' + kind / 10), uint8_t('0' + kind % 10));
}

}  // namespace

void CLicencePicturePanel::Init(CMainDlg* mainDlg, CGame* game)
{
    m_pMainDlg = mainDlg;
    // The dialog may be null only when a game is given.
    m_pGame = game ? game : &mainDlg->m_game;
    OpenProgramScreen(m_screen, mainDlg, "menu\\m50f.menu");
}

void CLicencePicturePanel::Draw(const SurfaceInfo& dst)
{
    // Drawn first, so that the licence pictures lie on top; without a current player the bare
    // panel remains.
    m_screen.Draw(dst);
    const CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (!player)
        return;
    for (int32_t i = 0; i < kShopKindCount; ++i)
        if (player->m_licences[i].m_present) {
            const Rect r = m_screen.GetWidgetRect(PositionWidget(i));
            CSurface::DrawSprite(dst, r.left + 1, r.top, m_screen.FindImage(PictureId(i)));
        }
}

void CLicenceScreen::Init(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    m_pGame = mainDlg ? &mainDlg->m_game : nullptr;
    OpenProgramScreen(m_screen, mainDlg, "menu\\m30\\m340.menu");
    LoadLicences();
}

void CLicenceScreen::LoadLicences()
{
    std::vector<uint8_t> data;
    if (plat::ReadFile("data\\item\\I_Perm.csc", data))
        ReadLicences(data);
}

// Ten cells make one licence, taken in file order: the 23rd cell is column 2 of row 2, a name.
// Reading stops at the end of the cells, at a cell that cannot be read or when the table is full,
// and rows not reached keep what they held.
void CLicenceScreen::ReadLicences(std::span<const uint8_t> data)
{
    constexpr int32_t kValues = 10;
    CScriptCellWalker cells(data);
    int32_t number = 0, value = 0, row = 0;
    std::string text;
    while (cells.InCells() && row < kShopKindCount) {
        const std::optional<ScriptCell> cell = cells.Next();
        if (!cell)
            break;
        if (cell->type == kCellInt || cell->type == kCellTag)
            number = int32_t(cells.Word(cell->value).value_or(0));
        else if (cell->type == kCellText)
            text = cells.Text(cell->value);
        CItemRecord& record = m_licences[row];
        switch (value) {
        case 0: record.m_number = number; break;
        case 1: record.m_id = Tag(number); break;
        case 2: record.m_name = text; break;
        case 3: record.m_kind = text; break;
        case 4: record.m_maxWear = number; break;
        case 5: record.m_price = number; break;
        case 6: record.m_attribute = Tag(number); break;
        case 7: record.m_value = number; break;
        case 8: record.m_text = text; break;
        // Column 9, since value runs from 0 to 9.
        default: record.m_chance = number; break;
        }
        if (++value == kValues) {
            value = 0;
            ++row;
        }
    }
}

// Held kinds are left out because Fill keeps their toggles ticked. With kinds at 300 and 500
// ticked and the first one held, the cost is 500. Needs a current player.
int32_t CLicenceScreen::SelectionCost()
{
    const CPlayer* player = m_pGame->GetCurrentPlayer();
    int32_t cost = 0;
    for (int32_t i = 0; i < kShopKindCount; ++i)
        if (m_screen.GetWidgetValue(kShopKinds[i]) && !player->m_licences[i].m_present)
            cost += m_licences[i].m_price;
    return cost;
}

void CLicenceScreen::Fill(const SurfaceInfo& dst)
{
    const CPlayer* player = m_pGame->GetCurrentPlayer();
    // A held licence cannot be unticked. Toggles keep their value against
    // SetWidgetValue, so the value is written directly.
    for (int32_t i = 0; i < kShopKindCount; ++i)
        if (MenuWidget* toggle = m_screen.FindWidget(kShopKinds[i]); toggle && player->m_licences[i].m_present)
            toggle->value = 1;
    // The label shows the cost and what would be left: with 1000 silver and 300 ticked, 300 and
    // 700. The purse itself is not touched here.
    const int32_t cost = SelectionCost();
    m_screen.FormatLabel("資料"_tag, cost, player->m_nSilver - cost);
    m_screen.Draw(dst);
}

void CLicenceScreen::Run()
{
    CPlayer* player = m_pGame->GetCurrentPlayer();
    if (!player)
        return;
    // The board as it stands, dimmed, is the background of every frame.
    const SurfaceInfo screen = g_surface.Info();
    // A copy is needed because every frame is drawn into this same surface. The loop copies it
    // back whole, so the surface must keep its size meanwhile.
    std::vector<uint16_t> dimmed(screen.pixels, screen.pixels + size_t(screen.width) * screen.height);
    const SurfaceInfo background{screen.width, screen.height, dimmed.data()};
    CSurface::Darken(background, 8);
    CLicencePicturePanel panel;
    panel.Init(m_pMainDlg);
    m_screen.Poll();
    // Fill does this too, but only after the input step; here it makes the first input find the
    // held kinds ticked.
    for (int32_t i = 0; i < kShopKindCount; ++i)
        if (MenuWidget* toggle = m_screen.FindWidget(kShopKinds[i]); toggle && player->m_licences[i].m_present)
            toggle->value = 1;

    bool done = false;
    while (!g_quitFlag && !done) {
        PumpFrameMessage(m_pMainDlg);
        const SurfaceInfo dst = g_surface.Info();
        std::copy(dimmed.begin(), dimmed.end(), dst.pixels);
        panel.Poll();
        const Tag widget = TakeScreenInput(m_screen, player->m_control, int32_t("商許"_tag), m_screen.m_buttons);
        // The cost already includes the toggle just pressed. With 1000 silver and 800 ticked,
        // another 300 makes 1100, so that toggle goes back to 0 and the earlier choice stands.
        // This comes before the leaving branch, which charges without a check of its own.
        if (widget != 0 && player->m_nSilver < SelectionCost())
            if (MenuWidget* pressed = m_screen.FindWidget(widget))
                pressed->value = 0;
        if (widget == "離開"_tag) {
            done = true;
            for (int32_t i = 0; i < kShopKindCount; ++i)
                if (m_screen.GetWidgetValue(kShopKinds[i]) && !player->m_licences[i].m_present) {
                    // Only the present flag and the silver change; the price comes from this
                    // screen's table. A loop ended by the quit flag buys nothing.
                    player->m_licences[i].m_present = 1;
                    player->m_nSilver -= m_licences[i].m_price;
                }
        }
        // Drawn after the purchase, so the last frame shows a cost of 0 and the silver really
        // left.
        Fill(dst);
        panel.Draw(dst);
        EndFrame();
    }
    // Only the local panel is unloaded; m_screen is left to the caller, through FreeScreenMenu.
    panel.FreeScreenMenu();
}
