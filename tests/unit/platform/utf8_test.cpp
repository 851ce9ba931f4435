// UTF-8: every code point the encoder writes decodes back to itself, and every malformed
// sequence decodes to U+FFFD one byte at a time.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gazette::platform {
namespace {

// Checks the UTF-8 encoder and decoder against fixed bytes and against each other. Decoded calls
// DecodeUtf8 until the offset reaches the end of the text; the loop has no step of its own, so
// each call must move the offset forward, on malformed bytes too, or it would never end. One test
// round-trips code points around the length limits, the other decodes broken sequences.
std::vector<char32_t> Decoded(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t at = 0; at < text.size();) out.push_back(DecodeUtf8(text, at));
  return out;
}

TEST(Utf8, EncodesEachLengthAndDecodesItBack) {
  const struct {
    char32_t ch;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},
      {0x7F, "\x7f"},
      {0xE9, "\xc3\xa9"},
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0x2591, "\xe2\x96\x91"},
      {0xFFFF, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.ch));
    std::string out;
    AppendUtf8(out, c.ch);
    EXPECT_EQ(out, c.bytes);
    // The length comes from the lead byte alone: 0xE2 must give 3.
    EXPECT_EQ(Utf8Length(static_cast<unsigned char>(out[0])), out.size());
    EXPECT_EQ(Decoded(out), std::vector<char32_t>{c.ch});
  }
  std::string past;
  AppendUtf8(past, 0x110000);
  EXPECT_EQ(past, "");
}

TEST(Utf8, MalformedSequencesGiveOneReplacementPerByteTheyCannotUse) {
  constexpr char32_t R = kUtf8Replacement;
  const struct {
    const char* what;
    std::string bytes;
    std::vector<char32_t> chars;
  } cases[] = {
      {"a stray continuation byte",
       "\x80"
       "a",
       {R, U'a'}},
      {"C0 and C1 never lead", "\xc0\x80\xc1\xbf", {R, R, R, R}},
      {"F5 and up never lead", "\xf5\x80", {R, R}},
      {"cut short at the end", "\xe2\x96", {R, R}},
      {"broken by an ASCII byte",
       "\xe2"
       "a",
       {R, U'a'}},
      {"an overlong form", "\xe0\x82\xa2", {R, R, R}},
      {"a surrogate", "\xed\xa0\x80", {R, R, R}},
      {"past U+10FFFF", "\xf4\x90\x80\x80", {R, R, R, R}},
  };
  // A rejected lead uses up one byte and decoding resumes at the next, so E2 61 gives U+FFFD and
  // then 'a'.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decoded(c.bytes), c.chars);
    EXPECT_EQ(CodePointCount(c.bytes), c.chars.size());
  }
}

}  // namespace
}  // namespace gazette::platform
