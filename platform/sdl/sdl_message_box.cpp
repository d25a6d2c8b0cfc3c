/*
 * Shows a message in a plain SDL window, drawn through the window surface without a renderer, and
 * blocks in its own event loop until dismissed. The font and text are prepared first, then video
 * and the window, so each early return undoes just what was already started. A false result lets
 * the caller fall back to another box.
 */
#include <SDL.h>

#include "platform/sdl/sdl_message_box.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/unifont_text.h"

namespace plat::sdl {
namespace {

// Where Debian's "unifont" package puts the font.
constexpr const char* kUnifontHex = "/usr/share/unifont/unifont.hex";
constexpr const char* kButtonText = "確定";

constexpr int32_t kMargin = 20, kLineGap = 4;
constexpr int32_t kButtonWidth = 96, kButtonHeight = 28;

struct Colour {
    uint8_t r, g, b;
};
constexpr Colour kPaper{240, 238, 232}, kInk{20, 20, 20}, kButton{214, 210, 200}, kButtonEdge{120, 116, 108};

void Fill(SDL_Surface* s, int32_t x, int32_t y, int32_t w, int32_t h, Colour c)
{
    const SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

void DrawText(SDL_Surface* s, const TextBitmap& text, int32_t left, int32_t top)
{
    const uint32_t ink = SDL_MapRGB(s->format, kInk.r, kInk.g, kInk.b);
    for (int32_t y = 0; y < text.height; ++y) {
        for (int32_t x = 0; x < text.width; ++x) {
            // Pixels without ink are skipped, so the paper or button colour already filled in
            // stays visible.
            if (!text.Ink(x, y))
                continue;
            const SDL_Rect dot{left + x, top + y, 1, 1};
            SDL_FillRect(s, &dot, ink);
        }
    }
}

}  // namespace

bool ShowUnifontMessageBox(const std::string& utf8Caption, const std::string& utf8Text, SDL_Window* parent)
{
    std::ifstream file(kUnifontHex, std::ios::binary);
    if (!file)
        return false;
    const std::string font((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const TextBitmap text = RenderUnifontText(font, utf8Text, kLineGap);
    const TextBitmap button = RenderUnifontText(font, kButtonText, 0);
    // Text that renders to no width counts as failure, checked before video starts so there is
    // nothing to undo.
    if (text.width == 0)
        return false;

    // Video may be down if no display exists yet. It is shut down at the end only if it was
    // started here, which leaves a running display untouched.
    const bool ownVideo = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (ownVideo && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // The three margins lie above the text, between text and button, and below the button. Text of
    // 50 by 32 gives a window of 136 by 120, with the button at 20, 72.
    const int32_t width = std::max(text.width, kButtonWidth) + 2 * kMargin;
    const int32_t height = text.height + 3 * kMargin + kButtonHeight;
    SDL_Window* window = SDL_CreateWindow(utf8Caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_SHOWN);
    if (!window) {
        if (ownVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (parent)
        SDL_SetWindowModalFor(window, parent);
    const SDL_Rect buttonRect{(width - kButtonWidth) / 2, height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight};
    const uint32_t id = SDL_GetWindowID(window);
    bool done = false;
    bool pressed = false;
    while (!done) {
        // Fetched again on each pass because a window change can invalidate the surface. Redrawing
        // after every event also covers exposure and the pressed look.
        if (SDL_Surface* s = SDL_GetWindowSurface(window)) {
            Fill(s, 0, 0, width, height, kPaper);
            DrawText(s, text, kMargin, kMargin);
            Fill(s, buttonRect.x, buttonRect.y, buttonRect.w, buttonRect.h, kButtonEdge);
            // Inset by one pixel on each side, so the fill beneath remains as the border.
            Fill(s, buttonRect.x + 1, buttonRect.y + 1, buttonRect.w - 2, buttonRect.h - 2, pressed ? kPaper : kButton);
            DrawText(s, button, buttonRect.x + (kButtonWidth - button.width) / 2,
                     buttonRect.y + (kButtonHeight - button.height) / 2);
            SDL_UpdateWindowSurface(window);
        }
        SDL_Event e;
        if (!SDL_WaitEvent(&e))
            break;
        // Meaningful only for mouse button events; the other cases never use it.
        const SDL_Point at{e.button.x, e.button.y};
        switch (e.type) {
        case SDL_QUIT: done = true; break;
        case SDL_WINDOWEVENT:
            // Plain assignment loses nothing, since done is still false whenever an event is
            // handled.
            done = e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_CLOSE;
            break;
        case SDL_KEYDOWN:
            done = e.key.windowID == id && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_ESCAPE ||
                                            e.key.keysym.sym == SDLK_SPACE || e.key.keysym.sym == SDLK_KP_ENTER);
            break;
        case SDL_MOUSEBUTTONDOWN:
            pressed = e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT && SDL_PointInRect(&at, &buttonRect);
            break;
        case SDL_MOUSEBUTTONUP:
            // The press must have begun on the button and the release must land there too;
            // releasing elsewhere clears pressed and keeps the box open.
            done = pressed && e.button.windowID == id && SDL_PointInRect(&at, &buttonRect);
            pressed = false;
            break;
        default: break;
        }
    }
    SDL_DestroyWindow(window);
    if (ownVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

}  // namespace plat::sdl
