// The eight lords of a lord screen (story, free game, network lobby), each
// drawn in the rectangle of its widget "wa00".."wa07" of the screen: the
// chosen lord plays his selection animation, then his two last pictures take
// turns; the others rest; a hovered one glows. A lord screen type has the
// members m_nLord, m_restSprites, m_restOffsets, m_players, m_anim and
// m_dwFlipTick.
#pragma once

#include <cstdint>

#include "app/lord_screens.h"
#include "engine/animation.h"
#include "engine/menu_screen.h"
#include "engine/surface.h"
#include "platform/platform.h"

inline constexpr int32_t kLordFigures = 8;

// The picture of a step of an animation, with its draw offset.
inline const Sprite* LordStepPicture(const Animation& animation, int32_t step, AnimOffset& offset)
{
    if (step < 0 || size_t(step) >= animation.stepSprites.size())
        return nullptr;
    const size_t index = animation.stepSprites[size_t(step)];
    if (index >= animation.sprites.size())
        return nullptr;
    offset = index < animation.offsets.size() ? animation.offsets[index] : AnimOffset{};
    return &animation.sprites[index];
}

// Loads the selection animation and keeps each lord's resting picture (the
// first of his direction).
template <class LordScreen>
inline void LoadLordFigures(LordScreen& s)
{
    s.m_players[0].Load("rla\\m010\\selking.rla", s.m_anim, false);
    for (int32_t d = 0; d < kLordFigures; ++d) {
        CAnimPlayer& player = s.m_players[d];
        player.Attach(&s.m_anim);
        player.SetDirection(uint16_t(d));
        s.m_restSprites[d] = player.GetSprite();
        player.GetOffset(s.m_restOffsets[d].x, s.m_restOffsets[d].y);
    }
}

// Makes a lord the chosen one and restarts his animation.
template <class LordScreen>
inline void ChooseLordFigure(LordScreen& s, int32_t lord)
{
    s.m_nLord = lord;
    s.m_players[lord].Attach(&s.m_anim);
    s.m_players[lord].SetDirection(uint16_t(lord));
}

// Draws the eight lords, 7 down to 0; those of the mask's bits (bit d: lord
// d) are chosen.
template <class LordScreen>
inline void DrawLordFigures(LordScreen& s, CMenuScreen& screen, const SurfaceInfo& dst, uint32_t chosen)
{
    for (int32_t d = kLordFigures - 1; d >= 0; --d) {
        const MenuWidget* widget = screen.FindWidget(LordWidgetTag(d));
        if (!widget)
            continue;
        const Rect rect = screen.GetWidgetRect(LordWidgetTag(d));
        const Sprite* sprite = s.m_restSprites[d];
        AnimOffset offset = s.m_restOffsets[d];
        const bool isChosen = (chosen >> d) & 1u;
        if (isChosen) {
            CAnimPlayer& player = s.m_players[d];
            if (!player.IsDone()) {
                sprite = player.GetSprite();
                player.GetOffset(offset.x, offset.y);
            } else {
                // The last two pictures of the sequence take turns.
                const uint32_t now = plat::GetTickCount();
                if (now - s.m_dwFlipTick > 400)
                    s.m_dwFlipTick = now;
                const int32_t back = now - s.m_dwFlipTick < 200 ? 1 : 2;
                sprite = LordStepPicture(s.m_anim, int32_t(player.GetSequenceEnd()) - back, offset);
            }
            offset.y += 10;
        }
        if (!sprite)
            continue;
        const int32_t x = (rect.left + rect.right) / 2 + offset.x;
        const int32_t y = rect.bottom + offset.y;
        if (!isChosen && widget->state == kWidgetHover) {
            CSurface::DrawSpriteDarkened(dst, x, y, sprite, 15);
            CSurface::DrawSpriteAdditive(dst, x, y, sprite);
        } else {
            CSurface::DrawSprite(dst, x, y, sprite);
        }
    }
}

// Draws the eight lords with the screen's one chosen lord.
template <class LordScreen>
inline void DrawLordFigures(LordScreen& s, CMenuScreen& screen, const SurfaceInfo& dst)
{
    DrawLordFigures(s, screen, dst, s.m_nLord >= 0 && s.m_nLord < kLordFigures ? 1u << s.m_nLord : 0u);
}
