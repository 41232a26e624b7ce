/*
 * Translates SDL key codes into the program's virtual-key codes. Letters, digits and F1 to F12 are
 * mapped by arithmetic on their ranges, and other keys by a linear search of two tables. With
 * NumLock off, the keypad table is searched first, so keypad keys become navigation keys before
 * the named table can give their digit codes.
 */
#include "platform/VirtualKeyMap.h"

#include "platform/WindowMessage.h"

#include <SDL.h>

#include <array>
#include <span>

namespace platform {
namespace {

struct KeyPair {
    SDL_Keycode keycode;
    uint32_t virtualKey;
};

// Left and right modifier keys share one code each, and keypad Enter reports as Return.
constexpr std::array kNamedKeys{
    KeyPair{SDLK_BACKSPACE, VK_BACK},     KeyPair{SDLK_TAB, VK_TAB},
    KeyPair{SDLK_CLEAR, VK_CLEAR},        KeyPair{SDLK_RETURN, VK_RETURN},
    KeyPair{SDLK_KP_ENTER, VK_RETURN},    KeyPair{SDLK_LSHIFT, VK_SHIFT},
    KeyPair{SDLK_RSHIFT, VK_SHIFT},       KeyPair{SDLK_LCTRL, VK_CONTROL},
    KeyPair{SDLK_RCTRL, VK_CONTROL},      KeyPair{SDLK_LALT, VK_MENU},
    KeyPair{SDLK_RALT, VK_MENU},          KeyPair{SDLK_PAUSE, VK_PAUSE},
    KeyPair{SDLK_CAPSLOCK, VK_CAPITAL},   KeyPair{SDLK_ESCAPE, VK_ESCAPE},
    KeyPair{SDLK_SPACE, VK_SPACE},        KeyPair{SDLK_PAGEUP, VK_PRIOR},
    KeyPair{SDLK_PAGEDOWN, VK_NEXT},      KeyPair{SDLK_END, VK_END},
    KeyPair{SDLK_HOME, VK_HOME},          KeyPair{SDLK_LEFT, VK_LEFT},
    KeyPair{SDLK_UP, VK_UP},              KeyPair{SDLK_RIGHT, VK_RIGHT},
    KeyPair{SDLK_DOWN, VK_DOWN},          KeyPair{SDLK_PRINTSCREEN, VK_SNAPSHOT},
    KeyPair{SDLK_INSERT, VK_INSERT},      KeyPair{SDLK_DELETE, VK_DELETE},
    KeyPair{SDLK_LGUI, VK_LWIN},          KeyPair{SDLK_RGUI, VK_RWIN},
    KeyPair{SDLK_APPLICATION, VK_APPS},   KeyPair{SDLK_KP_0, VK_NUMPAD0},
    KeyPair{SDLK_KP_1, VK_NUMPAD0 + 1},   KeyPair{SDLK_KP_2, VK_NUMPAD0 + 2},
    KeyPair{SDLK_KP_3, VK_NUMPAD0 + 3},   KeyPair{SDLK_KP_4, VK_NUMPAD0 + 4},
    KeyPair{SDLK_KP_5, VK_NUMPAD0 + 5},   KeyPair{SDLK_KP_6, VK_NUMPAD0 + 6},
    KeyPair{SDLK_KP_7, VK_NUMPAD0 + 7},   KeyPair{SDLK_KP_8, VK_NUMPAD0 + 8},
    KeyPair{SDLK_KP_9, VK_NUMPAD9},       KeyPair{SDLK_KP_MULTIPLY, VK_MULTIPLY},
    KeyPair{SDLK_KP_PLUS, VK_ADD},        KeyPair{SDLK_KP_MINUS, VK_SUBTRACT},
    KeyPair{SDLK_KP_PERIOD, VK_DECIMAL},  KeyPair{SDLK_KP_DIVIDE, VK_DIVIDE},
    KeyPair{SDLK_NUMLOCKCLEAR, VK_NUMLOCK}, KeyPair{SDLK_SCROLLLOCK, VK_SCROLL},
    KeyPair{SDLK_SEMICOLON, VK_OEM_1},    KeyPair{SDLK_EQUALS, VK_OEM_PLUS},
    KeyPair{SDLK_COMMA, VK_OEM_COMMA},    KeyPair{SDLK_MINUS, VK_OEM_MINUS},
    KeyPair{SDLK_PERIOD, VK_OEM_PERIOD},  KeyPair{SDLK_SLASH, VK_OEM_2},
    KeyPair{SDLK_BACKQUOTE, VK_OEM_3},    KeyPair{SDLK_LEFTBRACKET, VK_OEM_4},
    KeyPair{SDLK_BACKSLASH, VK_OEM_5},    KeyPair{SDLK_RIGHTBRACKET, VK_OEM_6},
    KeyPair{SDLK_QUOTE, VK_OEM_7},
};

constexpr std::array kKeypadWithoutNumLock{
    KeyPair{SDLK_KP_0, VK_INSERT},   KeyPair{SDLK_KP_1, VK_END},      KeyPair{SDLK_KP_2, VK_DOWN},
    KeyPair{SDLK_KP_3, VK_NEXT},     KeyPair{SDLK_KP_4, VK_LEFT},     KeyPair{SDLK_KP_5, VK_CLEAR},
    KeyPair{SDLK_KP_6, VK_RIGHT},    KeyPair{SDLK_KP_7, VK_HOME},     KeyPair{SDLK_KP_8, VK_UP},
    KeyPair{SDLK_KP_9, VK_PRIOR},    KeyPair{SDLK_KP_PERIOD, VK_DELETE},
};

// Returns the code of the first matching pair, or 0 when none matches; callers also read 0 as "no
// key".
uint32_t Find(std::span<const KeyPair> pairs, int32_t keycode)
{
    for (const KeyPair& pair : pairs) {
        if (pair.keycode == keycode)
            return pair.virtualKey;
    }
    return 0;
}

} // namespace

uint32_t VirtualKeyFromKeycode(int32_t keycode, bool numLock)
{
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return 'A' + static_cast<uint32_t>(keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<uint32_t>(keycode);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return VK_F1 + static_cast<uint32_t>(keycode - SDLK_F1);
    if (!numLock) {
        // A zero answer from Find falls through to the named keys.
        if (const uint32_t navigation = Find(kKeypadWithoutNumLock, keycode))
            return navigation;
    }
    return Find(kNamedKeys, keycode);
}

} // namespace platform
