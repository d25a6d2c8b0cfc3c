// A computer player's choice of hand slot and route: the cell of best score
// at each slot's exact distance, a gold card being worth 20 less than a die.
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/card_images.h"
#include "game/game.h"

namespace {

constexpr int32_t kSlots = 2 + kGoldCardSlots;
constexpr int32_t kNoValue = -1000;
constexpr int32_t kCardCost = 20;
constexpr uint32_t kShownOpacity = 22;

// The first node of best score (strictly above `value`) at exactly `steps`;
// the scan stops at the first deeper node.
void BestAtDistance(const CRouteFinder& finder, int32_t steps, int32_t& value, int32_t& target)
{
    for (int32_t i = 0; i < finder.m_nNodes; ++i) {
        const RouteNode& node = finder.m_pNodes[i];
        if (node.depth > steps)
            break;
        if (node.depth == steps && node.score > value) {
            value = node.score;
            target = i;
        }
    }
}

}  // namespace

void CGame::ChooseComputerMove()
{
    if (m_bSkipMove) {
        m_nSteps = 0;
        m_phase = kPhaseMove;
        return;
    }
    CPlayer* player = GetCurrentPlayer();
    if (!player)
        return;

    CMenuScreen panel;
    panel.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    panel.LoadMenuFile("menu\\m110.menu");
    const Rect shown = panel.GetWidgetRect(kChoicePreview);

    CRouteFinder finder;
    if (const BoardPiece* piece = g_board.FindPiece(m_nCurrentPlayer))
        g_board.CenterOn(piece->mapX, piece->mapY);
    const CellPos start = GetCurrentPlayerPos();
    finder.Begin(start.x, start.y, g_board.GetPieceDirection(m_nCurrentPlayer),
                 player->m_pLord ? player->m_pLord->m_nId : -1);
    finder.Expand();

    int32_t value[kSlots];
    int32_t target[kSlots];
    for (int32_t i = 0; i < kSlots; ++i) {
        value[i] = kNoValue;
        target[i] = 0;
    }
    for (int32_t d = 0; d < 2; ++d)
        BestAtDistance(finder, player->m_dice[d].m_nValue, value[d], target[d]);
    for (int32_t k = 0; k < kGoldCardSlots; ++k) {
        const CCardRecord& card = player->m_goldCards[k];
        if (!card.m_present)
            continue;
        BestAtDistance(finder, card.m_steps, value[k + 2], target[k + 2]);
        value[k + 2] -= kCardCost;
    }
    int32_t chosen = 0;
    for (int32_t i = 1; i < kSlots; ++i)
        if (value[i] > value[chosen])
            chosen = i;

    // The choice is shown for one frame.
    const SurfaceInfo info = g_surface.Info();
    DrawFrame(info);
    auto show = [&](const Sprite* sprite, int32_t dx, int32_t dy) {
        if (sprite)
            CSurface::DrawSpriteAlpha(info, shown.left + 1 + dx, shown.top + dy, sprite, kShownOpacity);
    };
    if (chosen < 2) {
        const int32_t face = player->m_dice[chosen].m_nValue - 1;
        if (face >= 0 && face < 12)
            show(CSurface::FindSprite(g_cardImages, NumberedTag("ic00"_tag, face)), 0, 0);
    } else {
        const CCardRecord& card = player->m_goldCards[chosen - 2];
        show(CSurface::FindSprite(g_goldCardImages, card.m_id), 0, 0);
        if (card.m_steps >= 1 && card.m_steps <= 12)
            if (const Sprite* figure = CSurface::FindSprite(g_goldCardImages, NumberedTag("pb00"_tag, card.m_steps - 1)))
                show(figure, figure->offsetX, figure->offsetY);
    }
    EndFrame();
    panel.Unload();

    // The route to the target; the entries past it are marked empty so the
    // walk never takes a cell of an earlier route.
    const int32_t cells = finder.GetPath(m_computerPath, target[chosen]);
    for (int32_t i = cells; i < kWalkPathLength; ++i)
        m_computerPath[i] = {-1, -1};
    finder.End();

    m_nChosenSlot = chosen;
    m_phase = kPhaseCount;
}
