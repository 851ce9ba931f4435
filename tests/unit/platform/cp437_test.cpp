// The code page 437 tables: every code shows as a printable character, never a control.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace gazette::platform {
namespace {

TEST(Cp437, EveryCodeHasAPrintableGlyphAndAsciiStandIn) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const char32_t glyph = Cp437Glyph(static_cast<std::uint8_t>(code));
    EXPECT_GE(glyph, 0x20u);
    EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0);  // neither DEL nor a C1 control
    const char ascii = Cp437Ascii(static_cast<std::uint8_t>(code));
    EXPECT_GE(ascii, 0x20);
    EXPECT_LT(ascii, 0x7F);
    if (code != 0 && code != 32) {
      EXPECT_TRUE(seen.insert(glyph).second) << "glyph shared";
    }
  }
}

TEST(Cp437, KnownGlyphsAndTheirWayBack) {
  EXPECT_EQ(Cp437Glyph(0), U' ');
  EXPECT_EQ(Cp437Glyph(23), U'↨');
  EXPECT_EQ(Cp437Glyph(177), U'▒');
  EXPECT_EQ(Cp437Glyph(201), U'╔');
  EXPECT_EQ(Cp437Glyph(255), U'\u00A0');
  EXPECT_EQ(Cp437FromUnicode(U'é'), 0x82);
  EXPECT_EQ(Cp437FromUnicode(U'A'), 'A');
  EXPECT_EQ(Cp437FromUnicode(U'€'), -1);
  EXPECT_EQ(Cp437FromUtf8("caf\u00e9 \u2248 \u20ac"), "caf\x82 \xF7 EUR");  // € spelled
  EXPECT_EQ(Cp437FromUtf8("S\u00e3o Tom\u00e9 \u0416"), "Sao Tom\x82 ?");   // Ж: no spelling
  EXPECT_EQ(Cp437FromUtf8("a\xE9"
                          "b\xC3"),
            "a?b?");                                  // Latin-1 bytes, a cut-off sequence
  EXPECT_EQ(Cp437LineGlyph(205), LineGlyph::kHLine);  // doubles fall back to single lines
  EXPECT_EQ(Cp437LineGlyph('A'), LineGlyph::kNone);
}

}  // namespace
}  // namespace gazette::platform
