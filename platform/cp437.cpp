// The fixed tables of code page 437: glyph, line-drawing form and ASCII stand-in for all 256 codes.
#include "platform/cp437.h"

#include <array>

#include "platform/cp437_spelling.h"
#include "platform/utf8.h"

namespace gazette::platform {
namespace {

constexpr std::array<char32_t, 256> MakeGlyphs() {
  std::array<char32_t, 256> g{};
  constexpr char32_t low[32] = {
      0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0x00 shows as a blank
      0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
      0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
      0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  constexpr char32_t high[128] = {
      0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
      0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
      0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
      0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
      0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
      0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
      0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
      0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
      0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
      0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
      0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
      0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
      0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
      0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
      0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
      0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
  for (int i = 0; i < 32; ++i) g[static_cast<std::size_t>(i)] = low[i];
  for (int i = 32; i < 127; ++i) g[static_cast<std::size_t>(i)] = static_cast<char32_t>(i);
  // 127 lies between the two lists, so neither covers it and it is set by hand.
  g[127] = 0x2302;
  // high[0] belongs to code 128: code 196 (0xC4) comes from high[68], the horizontal line U+2500.
  for (int i = 0; i < 128; ++i) g[static_cast<std::size_t>(128 + i)] = high[i];
  return g;
}
constexpr std::array<char32_t, 256> kGlyphs = MakeGlyphs();

// Stand-ins for the codes below 32, 127 and 128..255, 32 characters a line.
constexpr char kAsciiLow[] = " @@****o0o0mf!!*><|!PS-|^v><L-^v";
constexpr char kAsciiHigh[] =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--%%!<>###|++++++|+++++"
    "++++-+++++++++=++++++++++++#####"
    "aBGpSsutFTOd8fen=+><||/=o..vn2# ";

// Many codes share one form, because single, double and mixed borders fold together: 201 (double
// corner) and 218 (single corner) both become kUpperLeft. Codes not assigned here keep the zero
// value.
constexpr std::array<LineGlyph, 256> MakeLines() {
  using L = LineGlyph;
  std::array<LineGlyph, 256> t{};
  t[4] = L::kDiamond;
  t[7] = L::kBullet;
  t[24] = L::kUpArrow;
  t[25] = L::kDownArrow;
  t[26] = L::kRightArrow;
  t[27] = L::kLeftArrow;
  t[156] = L::kSterling;
  t[176] = t[177] = t[178] = L::kCheckerboard;
  t[179] = t[186] = L::kVLine;
  t[180] = t[181] = t[182] = t[185] = L::kRightTee;
  t[183] = t[184] = t[187] = t[191] = L::kUpperRight;
  t[188] = t[189] = t[190] = t[217] = L::kLowerRight;
  t[192] = t[200] = t[211] = t[212] = L::kLowerLeft;
  t[193] = t[202] = t[207] = t[208] = L::kBottomTee;
  t[194] = t[203] = t[209] = t[210] = L::kTopTee;
  t[195] = t[198] = t[199] = t[204] = L::kLeftTee;
  t[196] = t[205] = L::kHLine;
  t[197] = t[206] = t[215] = t[216] = L::kPlus;
  t[201] = t[213] = t[214] = t[218] = L::kUpperLeft;
  t[219] = L::kBlock;
  t[227] = L::kPi;
  t[241] = L::kPlusMinus;
  t[242] = L::kGreaterEqual;
  t[243] = L::kLessEqual;
  t[248] = L::kDegree;
  t[249] = t[250] = L::kBullet;
  return t;
}
constexpr std::array<LineGlyph, 256> kLines = MakeLines();

// 32 and 128 characters plus the terminating NUL each.
static_assert(sizeof(kAsciiLow) == 33 && sizeof(kAsciiHigh) == 129);

}  // namespace

// A uint8_t cannot exceed 255, so the index needs no range check.
char32_t Cp437Glyph(std::uint8_t code) { return kGlyphs[code]; }

LineGlyph Cp437LineGlyph(std::uint8_t code) { return kLines[code]; }

char Cp437Ascii(std::uint8_t code) {
  if (code < 32) return kAsciiLow[code];
  if (code == 127) return '^';
  if (code > 127) return kAsciiHigh[code - 128];
  return static_cast<char>(code);
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const char c : cp437) AppendUtf8(out, Cp437Glyph(static_cast<std::uint8_t>(c)));
  return out;
}

// Returns the code, or -1 when there is none. U+00A7 gives -1 although code 21 shows it, so no
// result is ever a control code.
int Cp437FromUnicode(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return static_cast<int>(ch);
  for (int i = 128; i < 256; ++i) {
    if (kGlyphs[static_cast<std::size_t>(i)] == ch) return i;
  }
  return -1;
}

std::string Cp437FromUtf8(std::string_view utf8) {
  std::string out;
  // The loop has no step of its own; DecodeUtf8 moves `at` past what it read.
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t ch = DecodeUtf8(utf8, at);  // a malformed byte: U+FFFD, no code nor spelling
    if (const int code = Cp437FromUnicode(ch); code >= 0) {
      out += static_cast<char>(code);
      continue;
    }
    // Kept in a named string because the view appended below points into it. A spelling may be
    // longer than one character, so columns can shift.
    const std::string spelled = Cp437SpellingOf(ch);
    out += spelled.empty() ? std::string_view("?") : std::string_view(spelled);
  }
  return out;
}

}  // namespace gazette::platform
