// The pickers of a battle slot's warrior and the owner's answer to an attack
// on his city.
#include <algorithm>
#include <vector>

#include "app/main_dlg.h"
#include "battle/battle_panels.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "game/board.h"
#include "game/game.h"
#include "screens/manage/warrior_info_screen.h"

namespace {

// The panel starts this far to the left of its place and leaves by the same distance, so both
// flights cover equal ground.
constexpr int32_t kFlightDistance = 800;
constexpr Tag kDefenceBoxLabel = "作戰"_tag;
constexpr Tag kIntercept = "迎擊"_tag;
constexpr Tag kAbandon = "棄城"_tag;
constexpr Tag kDefenceScreenKey = "戰逃"_tag;
// Named here: a Tag literal inside a function template is left unevaluated by clang.
constexpr Tag kFlyInEffect = "飛入"_tag;

// A copy of the back buffer that frames restore before drawing.
struct Backdrop {
    std::vector<uint16_t> pixels;
    explicit Backdrop(uint32_t darkenPasses = 0)
    {
        const SurfaceInfo dst = g_surface.Info();
        pixels.assign(dst.pixels, dst.pixels + size_t(dst.width) * size_t(dst.height));
        if (darkenPasses) {
            // Only the copy is darkened; the back buffer keeps its brightness until the first
            // Restore writes the copy over it.
            SurfaceInfo copy = dst;
            copy.pixels = pixels.data();
            CSurface::Darken(copy, darkenPasses);
        }
    }
    // Writes back as many pixels as the constructor took, so the surface must keep its size while
    // the backdrop is in use.
    void Restore() const { std::copy(pixels.begin(), pixels.end(), g_surface.Info().pixels); }
};

// Runs the picker as a modal loop and returns a warrior id, or -1 when the screen is closed, the
// list is empty, the game is over or the program quits. The fill callback supplies the candidates
// after Init and before the first frame.
template <class Fill>
int32_t RunBattlePicker(CGame& game, Fill fill, int32_t player)
{
    game.m_hudScreen.PlayEffect(kFlyInEffect);
    CWarriorInfoScreen screen;
    screen.Init(game.m_pMainDlg, player, &game);
    fill(screen);
    const Backdrop background;  // the caller has darkened the board
    auto frame = [&] {
        background.Restore();
        screen.DrawFrame(g_surface.Info());
        EndFrame();
    };
    // Steps of 10, then 5 more each frame; the last one only what is left.
    auto fly = [&](int32_t direction) {
        // Sixteen steps of 10, 15 and so on up to 85 cover 760; the seventeenth would be 90 and is
        // cut to the 40 left, so the panel lands exactly on 800.
        int32_t step = 10;
        for (int32_t moved = 0; moved < kFlightDistance; step += 5) {
            const int32_t move = std::min(step, kFlightDistance - moved);
            screen.MoveOrigins(direction * move);
            moved += move;
            frame();
        }
    };

    screen.MoveOrigins(-kFlightDistance);
    fly(1);
    int32_t chosen = -1;
    while (!g_quitFlag && !game.m_bGameOver) {
        PumpFrameMessage(game.m_pMainDlg);
        frame();
        const CWarrior* warrior = screen.RunForPicker();
        // Closing is tested before the pick, so a warrior returned in the same frame as a close is
        // dropped.
        if (screen.m_bClose)
            break;
        if (warrior) {
            chosen = warrior->m_nId;
            break;
        }
        if (screen.m_list.empty())
            break;
    }
    if (g_quitFlag)
        chosen = -1;
    fly(-1);
    screen.Free();
    return chosen;
}

// The computer's answer: intercept only with a defender whose grade's
// soldiers the city can fill.
Tag ComputerDefence(CGame& game, const Place& city)
{
    const int32_t best = game.BestWarriorInCity(city.x, city.y, "戰鬥"_tag, 1);
    if (best < 0)
        return kAbandon;
    const int32_t title = g_warriors[best].m_nTitle;
    // A title outside the table needs no soldiers, so an empty garrison is enough. If the grade
    // asks for 300, a city with 299 soldiers is abandoned and one with 300 intercepts.
    const int32_t needed = title >= 0 && title < kTitleRows ? game.m_titles[title].m_nTroops : 0;
    return city.soldiers < needed ? kAbandon : kIntercept;
}

}  // namespace

int32_t CGame::PickWarriorAtPlace(int32_t x, int32_t y, int32_t player)
{
    return RunBattlePicker(*this, [&](CWarriorInfoScreen& s) { s.FillListFromPlace(x, y); }, player);
}

int32_t CGame::PickWarriorOfLord(int32_t lordId, int32_t mode, int32_t player)
{
    return RunBattlePicker(*this, [&](CWarriorInfoScreen& s) { s.FillList(lordId, mode); }, player);
}

// Shows the box until the city's owner answers. Only the abandon widget gives false: without a
// city or an owner, or on quitting, the result is true. The input controller is replaced meanwhile
// and must be put back before returning.
bool CGame::AskCityDefence()
{
    const Tag savedController = g_inputController;
    Place* city = PlaceAtCurrentPlayer(*this);

    CMenuScreen box;
    box.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    box.LoadMenuFile("menu\\m1ba.menu");
    box.SetOrigin(10, 140);
    const Backdrop background(8);
    box.ShowLabel(kDefenceBoxLabel, 1);
    box.FormatLabel(kDefenceBoxLabel, city ? PlaceName(*city) : "");
    box.SetWidgetState(kIntercept, 0);
    box.SetWidgetState(kAbandon, 0);

    CPlayer* defender = OwnerOfPlace(*this, city);
    const CPlayer* attacker = GetCurrentPlayer();
    const bool localTakesPart = (attacker && attacker->m_control == kControlLocal) ||
                                (defender && defender->m_control == kControlLocal);
    g_inputController = localTakesPart ? kControlLocal : kControlComputer;

    Tag answer = 0;
    auto draw = [&] {
        background.Restore();
        box.Draw(g_surface.Info());
        EndFrame();
    };
    while (city && defender && !g_quitFlag && !answer) {
        PumpFrameMessage(m_pMainDlg);
        draw();
        if (defender->m_control == kControlComputer) {
            answer = ComputerDefence(*this, *city);
            // The chosen widget is drawn in its new state before the wait, so the person can see
            // what the computer decided.
            box.SetWidgetState(answer, 2);
            draw();
            WaitOrKey(2000);
        } else {
            answer = TakeScreenInput(box, defender->m_control, int32_t(kDefenceScreenKey), 0);
        }
    }
    box.Unload();
    g_inputController = savedController;
    return answer != kAbandon;
}
