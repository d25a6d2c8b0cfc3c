// Test control of the text-entry boxes in the headless backend: typing and
// editing keys reach the focused box as they would from the keyboard.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat::headless {

// Types UTF-8 text into the focused box; false when no box takes typing.
bool TypeText(std::string_view utf8);
// An editing key (VK_BACK, VK_DELETE, VK_LEFT, VK_RIGHT, VK_HOME, VK_END) on the focused box.
bool EditKey(int vk);
// A click at a back-buffer point focuses the shown, enabled box there.
bool ClickEditBox(int32_t x, int32_t y);

}  // namespace plat::headless
