// UTF-8 decoding and the transliteration of profile text into code page 437.
#include "tools/import/cp437_text.h"

#include <cstdint>

#include "platform/cp437.h"

namespace gazette::tools {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the character that starts at `at` and moves `at` past it. A byte that cannot start a
// character, a sequence cut short, an overlong form, a surrogate or a value past U+10FFFF gives
// U+FFFD and moves on by one byte, so that no input byte is read twice or skipped unseen.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  ++at;
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t value = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1, value = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2, value = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3, value = lead & 0x07u, least = 0x10000;
  } else {
    return kReplacement;
  }
  if (at + static_cast<std::size_t>(more) > text.size()) return kReplacement;
  for (int i = 0; i < more; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0u) != 0x80u) return kReplacement;
    value = (value << 6) | (next & 0x3Fu);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return kReplacement;
  }
  at += static_cast<std::size_t>(more);
  return value;
}

void Append(char32_t ch, std::string& out) {
  switch (ch) {
    case U'\n': out += '\n'; return;
    case 0x2018:
    case 0x2019: out += '\''; return;
    case 0x201C:
    case 0x201D: out += '"'; return;
    case 0x2013: out += '-'; return;
    case 0x2014: out += "--"; return;
    case 0x20AC: out += "EUR "; return;
    case kReplacement: out += '?'; return;
    default: break;
  }
  const int code = platform::Cp437FromUnicode(ch);
  out += code < 0 ? '?' : static_cast<char>(code);
}

}  // namespace

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) Append(NextCodePoint(utf8, at), out);
  return out;
}

}  // namespace gazette::tools
