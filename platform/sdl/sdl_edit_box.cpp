/*
 * Turns SDL events into edit_box calls and keeps SDL's text input matched to the focused box.
 * EditBoxEvent handles input as it arrives, while ComposeEditBoxes and SyncTextInput run on the
 * way to a present. The latter two share g_input, whose frame buffer may back the pointer
 * ComposeEditBoxes returns, so that pointer holds only until the next call.
 */
#include "platform/sdl/sdl_edit_box.h"

#include "platform/edit_box_input.h"

namespace plat::sdl {
namespace {

struct TextInputState {
    EditBoxHandle box = 0;  // the box text input was started for
    SDL_Rect rect{};
    std::vector<uint16_t> frame;  // the presented frame with the boxes over it
};

TextInputState g_input;

int VkOfEditKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    default: return 0;
    }
}

void Paste()
{
    if (char* text = SDL_GetClipboardText()) {
        edit_box::TypeUtf8(text);
        SDL_free(text);
    }
}

void KeyDown(const SDL_KeyboardEvent& e)
{
    // Other letters map to 0 here and arrive only as SDL_TEXTINPUT, so a character is not entered
    // twice.
    if (e.keysym.sym == SDLK_v && (e.keysym.mod & KMOD_CTRL))
        Paste();
    else if (int vk = VkOfEditKey(e.keysym.sym))
        edit_box::EditKey(vk);
}

// The box's rectangle in window pixels, for the input method's candidate window.
SDL_Rect WindowRect(SDL_Renderer* renderer, const EditBoxView& view)
{
    // Both corners are converted, not the size, so a letterbox offset cancels out: at double scale
    // x 10, width 100 gives 20 to 220, width 200. Without a renderer the values stay unscaled.
    int left = view.x, top = view.y, right = view.x + view.width, bottom = view.y + view.height;
    if (renderer) {
        SDL_RenderLogicalToWindow(renderer, float(view.x), float(view.y), &left, &top);
        SDL_RenderLogicalToWindow(renderer, float(view.x + view.width), float(view.y + view.height), &right,
                                  &bottom);
    }
    return SDL_Rect{left, top, right - left, bottom - top};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

void EditBoxEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_TEXTINPUT: edit_box::TypeUtf8(e.text.text); break;
    case SDL_KEYDOWN: KeyDown(e.key); break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
            edit_box::FocusAt(e.button.x, e.button.y);
        break;
    default: break;
    }
}

void SyncTextInput(SDL_Renderer* renderer)
{
    EditBoxHandle box = edit_box::TakesTyping() ? FocusedEditBox() : 0;
    EditBoxView view;
    if (box == 0 || !GetEditBoxView(box, view)) {
        if (SDL_IsTextInputActive())
            SDL_StopTextInput();
        // Forgetting the box makes the next focus send its rectangle again, even if unchanged.
        g_input.box = 0;
        return;
    }
    SDL_Rect rect = WindowRect(renderer, view);
    if (!SDL_IsTextInputActive())
        SDL_StartTextInput();
    if (g_input.box != box || !SameRect(rect, g_input.rect))
        SDL_SetTextInputRect(&rect);
    g_input.box = box;
    g_input.rect = rect;
}

const uint16_t* ComposeEditBoxes(const uint16_t* pixels, int32_t width, int32_t height)
{
    return edit_box::Compose(pixels, width, height, g_input.frame);
}

}  // namespace plat::sdl
