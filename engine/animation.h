// Animations (sprites with steps, directions and Tag-named actions) and the
// playback cursor that never owns its animation.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/tag.h"
#include "engine/sprite.h"

struct Animation {};

class CAnimPlayer {
public:
    int32_t Load(std::string_view fileName, Animation& out, bool streamed);
    void Attach(Animation* animation);
    void SetAction(Tag action);
    // The sprite to draw now, advancing time first; null when none.
    Sprite* GetSprite();
    void GetOffset(int32_t& x, int32_t& y) const;
};
