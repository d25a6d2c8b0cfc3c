// The SDL side of the text-entry boxes (internal to platform/sdl): typed text
// through SDL text input (an input method works), editing keys, paste and
// clicks, and the boxes painted over the presented frame.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace plat::sdl {

// Hands an event to the boxes. Keys and clicks still become window messages.
void EditBoxEvent(const SDL_Event& e);
// Text input runs while a box takes typing, its candidate window at the box.
void SyncTextInput(SDL_Renderer* renderer);
// The frame to upload: the pixels, or a copy with the shown boxes painted.
const uint16_t* ComposeEditBoxes(const uint16_t* pixels, int32_t width, int32_t height);

}  // namespace plat::sdl
