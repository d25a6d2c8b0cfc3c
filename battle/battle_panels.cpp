/*
 * Helpers shared by the battle screens: filling and painting a warrior's panel, growth after a
 * fight, finding the local person's side, a modal pick menu and tests of whether a warrior is on a
 * list. They keep no state of their own, but work on the global warriors, surface and input
 * controller. Text is put into labels once by FillWarriorPanel, while portrait and life bar are
 * painted anew with each frame.
 */
#include "battle/battle_panels.h"

#include <algorithm>
#include <vector>

#include "app/settings.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/menu_screen.h"
#include "game/board.h"
#include "game/game.h"
#include "game/picture_sets.h"
#include "net/net_session.h"
#include "platform/platform.h"
#include "screens/manage/warrior_info_screen.h"

void FillWarriorPanel(CGame& game, CMenuScreen& panel, int32_t warriorId)
{
    if (warriorId < 0 || warriorId >= kWarriorCount) {
        // Blanked so that a panel does not go on showing the warrior it held before.
        for (Tag label : {kPanelLordName, kPanelWarrior, kPanelTitle, kPanelStats})
            panel.SetLabelText(label, "");
        return;
    }
    const CWarrior& w = g_warriors[warriorId];
    // The owner is himself an index into the warrior table, so it is checked before his name is
    // read.
    const bool hasLord = w.m_nOwner >= 0 && w.m_nOwner < kWarriorCount;
    panel.SetLabelText(kPanelLordName, hasLord ? g_warriors[w.m_nOwner].m_strName : std::string());
    panel.FormatLabel(kPanelWarrior, w.m_strName);
    const bool titled = w.m_nTitle >= 0 && w.m_nTitle < kTitleRows;
    panel.FormatLabel(kPanelTitle, titled ? game.m_titles[w.m_nTitle].m_strName : std::string());
    panel.FormatLabel(kPanelStats, w.GetMartial(), w.GetDefense(), w.GetArchery(), w.GetIntellect());
}

void DrawPanelWarrior(const SurfaceInfo& dst, CMenuScreen& panel, int32_t warriorId)
{
    if (warriorId < 0 || warriorId >= kWarriorCount)
        return;
    const CWarrior& w = g_warriors[warriorId];
    if (const Sprite* anchor = panel.FindImage(kPanelPortrait)) {
        if (const Sprite* portrait = CSurface::FindSprite(g_warriorPictures, w.m_portrait))
            CSurface::DrawSprite(dst,
                                 anchor->offsetX + int32_t(anchor->width) / 2 + panel.m_originX + portrait->offsetX - 400,
                                 anchor->offsetY + int32_t(anchor->height) + panel.m_originY + portrait->offsetY - 300,
                                 portrait);
    }
    if (const Sprite* bar = panel.FindImage(kPanelLife)) {
        // A life of 200 fills the bar; with a bar 120 wide, a life of 50 shows 30 pixels.
        const int32_t shown = int32_t(bar->width) * w.m_nLife / 200;
        if (shown > 0)
            CSurface::DrawSpritePart(dst, bar->offsetX + panel.m_originX, bar->offsetY + panel.m_originY, bar,
                                     Rect{0, 0, shown, int32_t(bar->height)});
    }
}

void DrawPanelIcon(const SurfaceInfo& dst, CMenuScreen& panel, Tag widget, Tag icon)
{
    const Sprite* sprite = panel.FindImage(icon);
    if (!sprite || !panel.FindWidget(widget))
        return;
    const Rect r = panel.GetWidgetRect(widget);
    CSurface::DrawSprite(dst, r.left, r.top, sprite);
}

void AddFightGrowth(CGame& game, int32_t warriorId)
{
    if (warriorId < 0 || warriorId >= kWarriorCount)
        return;
    const int32_t* row = game.m_expTired[2];
    CWarrior& w = g_warriors[warriorId];
    // A fixed part plus a random part below the next entry: 10 and 5 give 10 to 14. A zero entry
    // skips the draw, since a remainder by zero is undefined.
    w.AddByKey("總經"_tag, row[1] + (row[2] != 0 ? GameRand() % row[2] : 0));
    w.AddByKey("疲勞"_tag, row[3] + (row[4] != 0 ? GameRand() % row[4] : 0));
}

// A network game or a person taking part shows the fight whatever the setting says; the setting
// decides for battles between computers.
int32_t IsFightShown(int32_t humanSide)
{
    return g_netSession.m_pPlay3A || humanSide != -1 || g_settings.showComputerBattles ? 1 : 0;
}

void SaveScreenOnPrintKey(const SurfaceInfo& dst)
{
    // The high bit means the key is down at this moment. The tick count in the name keeps pictures
    // from different moments apart.
    if (!(plat::GetAsyncKeyState(plat::VK_SNAPSHOT) & 0x8000))
        return;
    CSurface::SaveBMP(dst, SafeFormat("cap%0#4i.bmp", {plat::GetTickCount()}));
}

Place* PlaceAtCurrentPlayer(CGame& game)
{
    return GetPlaceUnderPlayer(game.m_nCurrentPlayer);
}

// Compares owner codes, not player indexes; a code of zero or below means the place has no owner.
CPlayer* OwnerOfPlace(CGame& game, const Place* place)
{
    if (!place || place->ownerCode <= 0)
        return nullptr;
    for (int32_t i = 0; i < game.m_nPlayerCount && i < kMaxPlayers; ++i)
        if (LordCode(&game.m_players[i]) == place->ownerCode)
            return &game.m_players[i];
    return nullptr;
}

void LoadBattleScreen(CMenuScreen& screen, CMainDlg* dlg, std::string_view path)
{
    screen.Init(dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    screen.LoadMenuFile(path);
}

// Defenders are looked at first, so a player found on both sides counts as side 0. Null entries
// among them do no harm, as the local player is known not to be null by then. Finding a side also
// switches input to the local person.
int32_t LocalPersonSide(CGame& game, std::initializer_list<const CPlayer*> defenders)
{
    const CPlayer* local = game.GetLocalPlayer();
    int32_t side = -1;
    if (local && local->m_control == kControlLocal) {
        if (std::find(defenders.begin(), defenders.end(), local) != defenders.end())
            side = 0;
        else if (game.GetCurrentPlayer() == local)
            side = 1;
    }
    if (side != -1)
        g_inputController = kControlLocal;
    return side;
}

int32_t RunPickMenu(CMainDlg* dlg, std::string_view path, int32_t x, int32_t y, std::span<const Tag> widgets,
                    const std::function<void(CMenuScreen&)>& prepare)
{
    const SurfaceInfo dst = g_surface.Info();
    // The menu is drawn over this copy each frame, so earlier frames leave no trace. The copy
    // takes the pixels as one unbroken block of width times height.
    const std::vector<uint16_t> background(dst.pixels, dst.pixels + size_t(dst.width) * size_t(dst.height));
    CMenuScreen menu;
    LoadBattleScreen(menu, dlg, path);
    menu.SetOrigin(menu.m_originX + x, menu.m_originY + y);
    // Runs before the first poll, so a widget disabled here cannot be picked.
    if (prepare)
        prepare(menu);
    Tag fired = 0;
    while (!g_quitFlag && !fired) {
        std::copy(background.begin(), background.end(), dst.pixels);
        menu.Draw(dst);
        fired = menu.Poll();
        EndFrame();
        PumpFrameMessage(dlg);
    }
    menu.Unload();
    const auto found = std::find(widgets.begin(), widgets.end(), fired);
    // Another widget firing, or the window closing, gives -1 like a cancelled pick.
    return fired && found != widgets.end() ? int32_t(found - widgets.begin()) : -1;
}

// Builds the warrior list as the info screen would, without showing it, and looks for the id. The
// search has to finish before End, while the list is still in use.
template <class Fill>
static bool ListHolds(CGame& game, Fill fill, int32_t warriorId)
{
    CWarriorInfoScreen list;
    list.Begin(game.m_pMainDlg, &game);
    fill(list);
    const bool holds = std::any_of(list.m_list.begin(), list.m_list.end(),
                                   [warriorId](const CWarrior* w) { return w->m_nId == warriorId; });
    list.End();
    return holds;
}

bool LordListHolds(CGame& game, int32_t lordId, int32_t mode, int32_t warriorId)
{
    return ListHolds(game, [&](CWarriorInfoScreen& list) { list.FillList(lordId, mode); }, warriorId);
}

bool PlaceListHolds(CGame& game, int32_t x, int32_t y, int32_t warriorId)
{
    return ListHolds(game, [&](CWarriorInfoScreen& list) { list.FillListFromPlace(x, y); }, warriorId);
}
