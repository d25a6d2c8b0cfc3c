// Choosing one warrior: the pickers rank a list without a screen (computer
// players, card effects); the choosers fly the warrior information screen in
// over the board and let the acting player pick.
#include <algorithm>
#include <vector>

#include "app/main_dlg.h"
#include "engine/frame.h"
#include "game/game.h"
#include "screens/manage/warrior_info_screen.h"

namespace {

constexpr Tag kFlyInEffect = "飛入"_tag;
constexpr int32_t kFlightDistance = 800;

enum class ChooserList { Lord, City };

}  // namespace

CPlayer* CGame::FindPlayerOfWarrior(int32_t warriorId)
{
    if (warriorId < 0 || warriorId >= kWarriorCount)
        return nullptr;
    const int32_t owner = g_warriors[warriorId].m_nOwner;
    if (owner < 0)
        return nullptr;
    for (CPlayer& player : m_players)
        if (player.m_pLord && player.m_pLord->m_nId == owner)
            return &player;
    return nullptr;
}

// Fills an unseen warrior information screen and takes a rank of its list.
template <class Fill>
static int32_t PickRanked(CGame& game, Fill fill, Tag key, int32_t rank)
{
    CWarriorInfoScreen screen;
    screen.Begin(game.m_pMainDlg, &game);
    fill(screen);
    const CWarrior* best = screen.PickRanked(key, rank);
    screen.End();
    return best ? best->m_nId : -1;
}

int32_t CGame::BestWarriorOfLord(int32_t lordId, int32_t mode, Tag key, int32_t rank)
{
    return PickRanked(*this, [&](CWarriorInfoScreen& screen) { screen.FillList(lordId, mode); }, key, rank);
}

int32_t CGame::BestWarriorInCity(int32_t x, int32_t y, Tag key, int32_t rank)
{
    return PickRanked(*this, [&](CWarriorInfoScreen& screen) { screen.FillListFromPlace(x, y); }, key, rank);
}

// The chooser: fly the screen in from the left over a copy of the board, step
// it until the player picks (or leaves, when cancelling is allowed), fly it out.
static int32_t RunChooser(CGame& game, ChooserList list, int32_t a, int32_t b, int32_t player, bool cancellable)
{
    game.m_hudScreen.PlayEffect(kFlyInEffect);
    CWarriorInfoScreen screen;
    screen.Init(game.m_pMainDlg, player, &game);
    if (list == ChooserList::City)
        screen.FillListFromPlace(a, b);
    else
        screen.FillList(a, b);

    const SurfaceInfo dst = g_surface.Info();
    const size_t pixels = size_t(dst.width) * size_t(dst.height);
    std::vector<uint16_t> background(dst.pixels, dst.pixels + pixels);
    if (list == ChooserList::City) {
        SurfaceInfo copy = dst;
        copy.pixels = background.data();
        CSurface::Darken(copy, 12);
    }
    auto frame = [&] {
        std::copy(background.begin(), background.end(), dst.pixels);
        screen.DrawFrame(dst);
        EndFrame();
    };
    // Each frame moves by a step that starts at 10 and grows by 5; the last
    // move is what remains.
    auto fly = [&](int32_t direction) {
        int32_t step = 10;
        for (int32_t moved = 0; moved < kFlightDistance; step += 5) {
            frame();
            const int32_t move = std::min(step, kFlightDistance - moved);
            screen.MoveOrigins(direction * move);
            moved += move;
        }
    };

    screen.MoveOrigins(-kFlightDistance);
    fly(1);
    int32_t chosen = -1;
    while (!g_quitFlag && !game.m_bGameOver && !screen.m_list.empty()) {
        PumpFrameMessage(game.m_pMainDlg);
        frame();
        if (const CWarrior* warrior = screen.RunWithMode(nullptr, 0)) {
            chosen = warrior->m_nId;
            break;
        }
        if (cancellable && screen.m_bClose)
            break;
    }
    fly(-1);
    screen.Free();
    return chosen;
}

int32_t CGame::ChooseWarriorOfLord(int32_t lordId, int32_t mode, int32_t player)
{
    return RunChooser(*this, ChooserList::Lord, lordId, mode, player, false);
}

int32_t CGame::ChooseWarriorOfLordOrCancel(int32_t lordId, int32_t mode, int32_t player)
{
    return RunChooser(*this, ChooserList::Lord, lordId, mode, player, true);
}

int32_t CGame::ChooseWarriorInCity(int32_t x, int32_t y, int32_t player)
{
    return RunChooser(*this, ChooserList::City, x, y, player, false);
}
