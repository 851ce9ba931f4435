// The keys as the keyboard services hand them out: one character in code page 437, or character
// 0 followed by the PC scan code of an extended key. The one list of the codes that have names.
#pragma once

#include <cstdint>
#include <string>

namespace gazette::platform {

using KeyText = std::string;

// PC scan codes of the extended keys the terminal can send; the keypad with Num Lock off sends
// the same.
namespace scan {
constexpr std::uint8_t kF1 = 59, kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77,
                       kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83, kF11 = 133,
                       kF12 = 134;
}

// Characters of keys that have no glyph of their own.
namespace keychar {
constexpr char kEnter = '\r', kEsc = '\x1b', kBackspace = '\b';
}

inline KeyText CharacterKey(char c) { return KeyText(1, c); }
inline KeyText ExtendedKey(std::uint8_t scanCode) {
  return KeyText{'\0', static_cast<char>(scanCode)};
}

}  // namespace gazette::platform
