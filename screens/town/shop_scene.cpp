/*
 * Chooses a shop's picture and keeper from the place under the current player's piece, draws them
 * with the player's figure, and moves that figure in and out in loops that block the caller. Load
 * has to run first: it fills the menu, the keeper and the figure's position at the door. WalkIn
 * and WalkOut both step through Walk, which shows its frames by way of Draw and leaves the result
 * in the figure's coordinates. WalkOut also releases the interior, so another visit starts with
 * Load again.
 */
#include "screens/town/shop_scene.h"

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/transition.h"
#include "game/board.h"
#include "game/game.h"

namespace {

constexpr ShopInterior kInteriors[] = {
    {"武器"_tag, "menu\\m51a.menu", "rla\\m51\\m51a.rla"}, {"雜貨"_tag, "menu\\m51b.menu", "rla\\m51\\m51b.rla"},
    {"工匠"_tag, "menu\\m51c.menu", "rla\\m51\\m51c.rla"}, {"卡片"_tag, "menu\\m51d.menu", "rla\\m51\\m51d.rla"},
    {"鐵匠"_tag, "menu\\m51e.menu", "rla\\m51\\m51e.rla"}, {"藥鋪"_tag, "menu\\m51f.menu", "rla\\m51\\m51f.rla"},
    {"軍機"_tag, "menu\\m51g.menu", "rla\\m51\\m51g.rla"}, {"學堂"_tag, "menu\\m51h.menu", "rla\\m51\\m51h.rla"},
    {"校場"_tag, "menu\\m51i.menu", "rla\\m51\\m51i.rla"}, {"回春"_tag, "menu\\m51j.menu", "rla\\m51\\m51j.rla"},
    {"酒店"_tag, "menu\\m51k.menu", "rla\\m51\\m51k.rla"}, {0, "menu\\m51l.menu", "rla\\m51\\m51l.rla"},
};

constexpr Tag kWalk = "WALK"_tag, kStop = "STOP"_tag;
// Draw picks one of these by a number drawn with bound 3, so that bound must follow the length of
// this list.
constexpr Tag kIdleActions[] = {"STOP"_tag, "STP2"_tag, "STP3"_tag};
constexpr uint16_t kDirectionIn = 3, kDirectionOut = 1;
constexpr uint32_t kStepWaitMs = 50;

}  // namespace

const ShopInterior& FindShopInterior(Tag subKind)
{
    for (const ShopInterior& row : kInteriors)
        if (row.subKind == subKind)
            return row;
    // The last row answers for a kind not found above, whatever its own tag, so a new row must go
    // before it.
    return kInteriors[std::size(kInteriors) - 1];
}

Place* PlaceUnderActor(CGame& game)
{
    return GetPlaceUnderPlayer(game.m_nCurrentPlayer);
}

void CShopScene::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    if (mainDlg && !m_pGame)
        m_pGame = &mainDlg->m_game;
    Init(mainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    SetOrigin(0, 0);
    if (Place* place = m_pGame ? PlaceUnderActor(*m_pGame) : nullptr) {
        const ShopInterior& interior = FindShopInterior(place->subKind);
        LoadMenuFile(interior.menuFile);
        m_keeper.Load(interior.animationFile, m_interior, false);
    }
    m_keeper.Attach(&m_interior);

    // The figure looks like the lord's piece on the board.
    m_figure.Attach(nullptr);
    if (const BoardPiece* piece = m_pGame ? g_board.FindPiece(m_pGame->m_nCurrentPlayer) : nullptr)
        m_figure.CopyStateFrom(piece->anim);
    // Set after the copy, so the figure faces inward and walks whatever the piece was doing on the
    // board.
    m_figure.SetDirection(kDirectionIn);
    m_figure.SetAction(kWalk);
    m_nFigureX = kShopDoorX;
    m_nFigureY = kShopDoorY;
}

void CShopScene::Draw(const SurfaceInfo& dst)
{
    CMenuScreen::Draw(dst);
    int32_t ox = 0, oy = 0;
    if (const Sprite* anchor = FindImage("參00"_tag))
        if (const Sprite* keeper = m_keeper.GetSprite()) {
            m_keeper.GetOffset(ox, oy);
            CSurface::DrawSprite(dst, anchor->offsetX + ox, anchor->offsetY + oy, keeper);
        }
    if (const Sprite* mask = FindImage("mask"_tag))
        CSurface::DrawSprite(dst, mask->offsetX, mask->offsetY, mask);
    // Idle variety from the tick sum: the game's draws stay in step across machines.
    if (m_figure.GetAnimation() && m_figure.GetAction() != kWalk && m_figure.IsDone())
        m_figure.SetAction(kIdleActions[g_tickRandom.Next(3, plat::GetTickCount())]);
    if (const Sprite* figure = m_figure.GetSprite()) {
        m_figure.GetOffset(ox, oy);
        CSurface::DrawSprite(dst, m_nFigureX + ox, m_nFigureY + oy, figure);
    }
}

void CShopScene::Walk(uint16_t direction, int32_t stepX, int32_t stepY)
{
    m_figure.SetAction(kWalk);
    m_figure.SetDirection(direction);
    // The frame is drawn before the position moves: walking in, the first frame shows (244, 400),
    // the tenth (325, 346), and the end point (334, 340) appears with the next draw.
    for (int32_t step = 0; step < kShopWalkSteps; ++step) {
        Draw(g_surface.Info());
        EndFrame();
        m_nFigureX += stepX;
        m_nFigureY += stepY;
        WaitOrKey(kStepWaitMs);
    }
}

void CShopScene::WalkIn()
{
    // Captured before the interior is drawn over the surface, so the transition can start from the
    // earlier picture.
    g_transition.Capture();
    Draw(g_surface.Info());
    g_transition.Play(-1);
    Walk(kDirectionIn, kShopStepX, kShopStepY);
    m_figure.SetAction(kStop);
}

void CShopScene::WalkOut()
{
    // The negated steps lead back to the door from wherever WalkIn left the figure; the position
    // is not reset here.
    Walk(kDirectionOut, -kShopStepX, -kShopStepY);
    // The keeper is detached first, so it does not go on pointing at frames that are about to be
    // freed.
    m_keeper.Attach(nullptr);
    CSurface::FreeAnimation(m_interior);
    Unload();
}
