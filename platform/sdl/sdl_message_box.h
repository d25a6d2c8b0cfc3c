// A message box of our own, its text drawn from GNU Unifont: the window
// system's own box draws with the display's core fonts, which on most
// machines lack many Traditional Chinese characters and measure their lines
// too short.
#pragma once

#include <SDL.h>

#include <string>

namespace plat::sdl {

// Shows the box until it is closed, its button pressed, or Enter, Escape or
// Space typed; false (nothing shown) when the font file cannot be read or
// the window cannot open.
bool ShowUnifontMessageBox(const std::string& utf8Caption, const std::string& utf8Text, SDL_Window* parent);

}  // namespace plat::sdl
