// UTF-8 encoding and strict decoding.
#include "platform/utf8.h"

#include <cstdint>

namespace gazette::platform {

// Turns code points into UTF-8 bytes and back, keeping no state between calls. DecodeUtf8 takes
// the sequence length from Utf8Length and moves past the continuation bytes only once the whole
// sequence has passed its checks. CodePointCount repeats that decoding to the end of the text, so
// a malformed byte counts as one character.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x110000) {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

std::size_t Utf8EncodedLength(char32_t ch) {
  return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  ++at;
  const std::size_t length = Utf8Length(lead);
  if (length == 1) return lead;
  // `at` is already past the lead, so length - 1 bytes must remain; an E2 that ends the text stops
  // here.
  if (length == 0 || at + length - 1 > text.size()) return kUtf8Replacement;
  constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  // The shift leaves the lead's payload bits: for E2 82 AC the mask is 0x0F, and the value grows
  // from 0x2 to 0x82 to 0x20AC.
  char32_t value = lead & (0x7Fu >> length);
  for (std::size_t i = 0; i + 1 < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0u) != 0x80u) return kUtf8Replacement;
    value = (value << 6) | (next & 0x3Fu);
  }
  // E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, so it is refused as
  // overlong.
  if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return kUtf8Replacement;
  }
  at += length - 1;
  return value;
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) DecodeUtf8(text, at);
  return count;
}

}  // namespace gazette::platform
