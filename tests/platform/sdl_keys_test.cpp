// The real backend's key map: every key of a keyboard has a virtual key, so a
// wait that any key ends ends on any of them.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_keys.h"

TEST(SdlKeys, EveryKeyHasItsVirtualKey)
{
    const std::pair<SDL_Keycode, int> cases[] = {
        {SDLK_a, 'A'},        {SDLK_z, 'Z'},         {SDLK_0, '0'},           {SDLK_9, '9'},
        {SDLK_F1, 0x70},      {SDLK_F12, 0x7B},      {SDLK_F13, 0x7C},        {SDLK_F24, 0x87},
        {SDLK_RETURN, 0x0D},  {SDLK_KP_ENTER, 0x0D}, {SDLK_ESCAPE, 0x1B},     {SDLK_PRINTSCREEN, 0x2C},
        {SDLK_KP_0, 0x60},    {SDLK_KP_1, 0x61},     {SDLK_KP_9, 0x69},       {SDLK_KP_MULTIPLY, 0x6A},
        {SDLK_KP_PLUS, 0x6B}, {SDLK_KP_MINUS, 0x6D}, {SDLK_KP_PERIOD, 0x6E},  {SDLK_KP_DIVIDE, 0x6F},
        {SDLK_PAUSE, 0x13},   {SDLK_CAPSLOCK, 0x14}, {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},
        {SDLK_LGUI, 0x5B},    {SDLK_APPLICATION, 0x5D},
        {SDLK_SEMICOLON, 0xBA}, {SDLK_EQUALS, 0xBB},  {SDLK_COMMA, 0xBC},      {SDLK_MINUS, 0xBD},
        {SDLK_PERIOD, 0xBE},  {SDLK_SLASH, 0xBF},    {SDLK_BACKQUOTE, 0xC0},  {SDLK_LEFTBRACKET, 0xDB},
        {SDLK_BACKSLASH, 0xDC}, {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
    };
    for (const auto& [key, vk] : cases)
        EXPECT_EQ(plat::sdl::KeyToVk(key), vk) << std::hex << key;
    EXPECT_EQ(plat::sdl::KeyToVk(SDLK_UNKNOWN), 0);
}
