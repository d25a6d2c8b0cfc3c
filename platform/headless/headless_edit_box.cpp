/*
 * Hands typed text, editing keys and clicks straight to the edit_box input functions and returns
 * their answers.
 */
#include "platform/headless/headless_edit_box.h"

#include "platform/edit_box_input.h"

namespace plat::headless {

bool TypeText(std::string_view utf8) { return edit_box::TypeUtf8(utf8); }
bool EditKey(int vk) { return edit_box::EditKey(vk); }
bool ClickEditBox(int32_t x, int32_t y) { return edit_box::FocusAt(x, y); }

}  // namespace plat::headless
