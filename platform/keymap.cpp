// The one table from SDL keys to Windows virtual-key codes.
#include "platform/keymap.h"

#include <SDL2/SDL_keyboard.h>

namespace hlc {

namespace {
// Turns an SDL key into a Windows virtual-key code by trying rules in order: the layout's letter
// first, then ranges of positions computed by offset, and last a linear search of the table for
// keys that form no run. Several positions may share one code, as both Shift keys do.
struct KeyPair {
    SDL_Scancode sc;
    int vk;
};

// Positions on a German keyboard, named by the US key at the same place.
constexpr KeyPair kByPosition[] = {
    {SDL_SCANCODE_BACKSPACE, kVkBack},
    {SDL_SCANCODE_TAB, kVkTab},
    {SDL_SCANCODE_RETURN, kVkReturn},
    {SDL_SCANCODE_KP_ENTER, kVkReturn},
    {SDL_SCANCODE_LSHIFT, kVkShift},
    {SDL_SCANCODE_RSHIFT, kVkShift},
    {SDL_SCANCODE_ESCAPE, kVkEscape},
    {SDL_SCANCODE_SPACE, kVkSpace},
    {SDL_SCANCODE_END, kVkEnd},
    {SDL_SCANCODE_HOME, kVkHome},
    {SDL_SCANCODE_LEFT, kVkLeft},
    {SDL_SCANCODE_UP, kVkUp},
    {SDL_SCANCODE_RIGHT, kVkRight},
    {SDL_SCANCODE_DOWN, kVkDown},
    {SDL_SCANCODE_DELETE, kVkDelete},
    {SDL_SCANCODE_LEFTBRACKET, kVkUUml},
    {SDL_SCANCODE_RIGHTBRACKET, kVkPlus},
    {SDL_SCANCODE_COMMA, kVkComma},
    {SDL_SCANCODE_SLASH, kVkMinus},
    {SDL_SCANCODE_PERIOD, kVkPeriod},
    {SDL_SCANCODE_NONUSHASH, kVkHash},
    {SDL_SCANCODE_BACKSLASH, kVkHash},  // X11 reports the ISO # key here
    {SDL_SCANCODE_SEMICOLON, kVkOUml},
    {SDL_SCANCODE_MINUS, kVkSharpS},
    {SDL_SCANCODE_GRAVE, kVkCaret},
    {SDL_SCANCODE_APOSTROPHE, kVkAUml},
    {SDL_SCANCODE_NONUSBACKSLASH, kVkLess},
};
}  // namespace

int VirtualKeyOf(int scancode, int keycode) {
    // A German Z key sits at the US Y position but has the symbol z, so it gives 'A' + 25 = 'Z'.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
    // Reached when the layout's symbol is no Latin letter, as on a Cyrillic layout.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL places 0 after 9, so zero needs its own line, here and on the keypad.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return kVkNumpad0 + 1 + (scancode - SDL_SCANCODE_KP_1);
    if (scancode == SDL_SCANCODE_KP_0) return kVkNumpad0;
    // F5 gives 112 + 4 = 116.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return kVkF1 + (scancode - SDL_SCANCODE_F1);
    for (const KeyPair& p : kByPosition)
        if (p.sc == scancode) return p.vk;
    return 0;
}

}  // namespace hlc
