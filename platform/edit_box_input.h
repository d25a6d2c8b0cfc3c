// What the backends feed into the text-entry boxes (internal to platform/):
// typed text, editing keys, clicks, and the frame the boxes are painted over.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace plat::edit_box {

// Whether the focused box is shown and enabled, so that it takes typing.
bool TakesTyping();
// Inserts typed UTF-8 text at the caret of the focused box (converted to
// Big5, control characters dropped, cut to the cap). True when a box took it.
bool TypeUtf8(std::string_view utf8);
// Backspace, Delete, Left, Right, Home or End on the focused box; true when it was one of them.
bool EditKey(int vk);
// Focuses the topmost shown, enabled box under a back-buffer point, caret at
// the end of its text; false (focus unchanged) when none is there.
bool FocusAt(int32_t x, int32_t y);
// The frame to present: the pixels themselves when no box is shown or no
// painter is set, else a copy in `scratch` with every shown box painted.
const uint16_t* Compose(const uint16_t* pixels, int32_t width, int32_t height, std::vector<uint16_t>& scratch);

}  // namespace plat::edit_box
