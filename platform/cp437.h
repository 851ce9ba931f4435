// What each of the 256 code page 437 codes looks like on a terminal: a printable Unicode
// character for UTF-8 terminals, and for others a line-drawing form or the nearest ASCII.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gazette::platform {

// The glyph of a code: never a control character, so no data byte can act on the terminal.
char32_t Cp437Glyph(std::uint8_t code);

// Line-drawing forms a VT100-style alternate character set offers; kNone when the code has none.
// clang-format off
enum class LineGlyph : std::uint8_t {
  kNone, kHLine, kVLine, kUpperLeft, kUpperRight, kLowerLeft, kLowerRight, kLeftTee, kRightTee,
  kTopTee, kBottomTee, kPlus, kCheckerboard, kBlock, kBullet, kDegree, kPlusMinus, kLessEqual,
  kGreaterEqual, kPi, kSterling, kDiamond, kUpArrow, kDownArrow, kLeftArrow, kRightArrow,
};
// clang-format on
LineGlyph Cp437LineGlyph(std::uint8_t code);

// The nearest printable ASCII character (0x20..0x7E) for terminals without UTF-8.
char Cp437Ascii(std::uint8_t code);

// Code page 437 text as the UTF-8 of its glyphs.
std::string Cp437ToUtf8(std::string_view cp437);

// The code page 437 code of a Unicode character, or -1 when it has none (keyboard input).
int Cp437FromUnicode(char32_t ch);

// UTF-8 text (a command line's) in code page 437: each character as its code, or as its nearest
// spelling where it has none ("São" Sao, see Cp437SpellingOf); "?" for one with neither and for
// each byte of an ill-formed sequence.
std::string Cp437FromUtf8(std::string_view utf8);

}  // namespace gazette::platform
