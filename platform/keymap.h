// Windows virtual-key codes of the keys the game knows, and their mapping from SDL keys.
#pragma once

namespace hlc {

constexpr int kVkBack = 8;
constexpr int kVkTab = 9;
constexpr int kVkReturn = 13;
constexpr int kVkShift = 16;
constexpr int kVkEscape = 27;
constexpr int kVkSpace = 32;
constexpr int kVkEnd = 35;
constexpr int kVkHome = 36;
constexpr int kVkLeft = 37;
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
constexpr int kVkDelete = 46;
constexpr int kVkNumpad0 = 96;  // .. 105 numpad 9
constexpr int kVkF1 = 112;      // .. 123 F12
// German layout, named after the key's character.
constexpr int kVkUUml = 186;     // Ü
constexpr int kVkPlus = 187;     // +
constexpr int kVkComma = 188;    // ,
constexpr int kVkMinus = 189;    // -
constexpr int kVkPeriod = 190;   // .
constexpr int kVkHash = 191;     // #
constexpr int kVkOUml = 192;     // Ö
constexpr int kVkSharpS = 219;   // ß
constexpr int kVkCaret = 220;    // ^
constexpr int kVkAUml = 222;     // Ä
constexpr int kVkLess = 226;     // <

// The virtual-key code of an SDL key: letters follow the layout's key symbol (so Z and Y
// come out right on a German keyboard), everything else the key's position. 0 when the
// game knows no such key.
int VirtualKeyOf(int sdlScancode, int sdlKeycode);

}  // namespace hlc
