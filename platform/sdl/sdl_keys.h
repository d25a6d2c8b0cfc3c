// The virtual-key codes (Windows numbering) of SDL keys (internal to
// platform/sdl): every key of a keyboard has one, so that "any key" means any.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

namespace plat::sdl {

// The virtual-key code of an SDL key, or 0 when the game has none for it.
inline int KeyToVk(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + int(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + int(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + int(key - SDLK_F1);
    if (key >= SDLK_F13 && key <= SDLK_F24)
        return VK_F1 + 12 + int(key - SDLK_F13);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return 0x61 + int(key - SDLK_KP_1);  // VK_NUMPAD1..9
    switch (key) {
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_PAUSE: return 0x13;         // VK_PAUSE
    case SDLK_CAPSLOCK: return 0x14;      // VK_CAPITAL
    case SDLK_LGUI: return 0x5B;          // VK_LWIN
    case SDLK_RGUI: return 0x5C;          // VK_RWIN
    case SDLK_APPLICATION: return 0x5D;   // VK_APPS
    case SDLK_KP_0: return 0x60;          // VK_NUMPAD0
    case SDLK_KP_MULTIPLY: return 0x6A;   // VK_MULTIPLY
    case SDLK_KP_PLUS: return 0x6B;       // VK_ADD
    case SDLK_KP_MINUS: return 0x6D;      // VK_SUBTRACT
    case SDLK_KP_PERIOD: return 0x6E;     // VK_DECIMAL
    case SDLK_KP_DIVIDE: return 0x6F;     // VK_DIVIDE
    case SDLK_NUMLOCKCLEAR: return 0x90;  // VK_NUMLOCK
    case SDLK_SCROLLLOCK: return 0x91;    // VK_SCROLL
    case SDLK_SEMICOLON: return 0xBA;     // VK_OEM_1
    case SDLK_EQUALS: return 0xBB;        // VK_OEM_PLUS
    case SDLK_COMMA: return 0xBC;         // VK_OEM_COMMA
    case SDLK_MINUS: return 0xBD;         // VK_OEM_MINUS
    case SDLK_PERIOD: return 0xBE;        // VK_OEM_PERIOD
    case SDLK_SLASH: return 0xBF;         // VK_OEM_2
    case SDLK_BACKQUOTE: return 0xC0;     // VK_OEM_3
    case SDLK_LEFTBRACKET: return 0xDB;   // VK_OEM_4
    case SDLK_BACKSLASH: return 0xDC;     // VK_OEM_5
    case SDLK_RIGHTBRACKET: return 0xDD;  // VK_OEM_6
    case SDLK_QUOTE: return 0xDE;         // VK_OEM_7
    default: return 0;
    }
}

}  // namespace plat::sdl
