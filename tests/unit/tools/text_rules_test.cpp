// The import's text rules: transliteration to code page 437, pieces, and paragraph wrapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/import/cp437_text.h"
#include "tools/import/pieces.h"
#include "tools/import/wrap.h"

namespace gazette::tools {
namespace {

using Texts = std::vector<std::string>;

TEST(Utf8ToCp437, PunctuationIsSpelledOutAndOtherCharactersTakeTheirCodePageByte) {
  const struct {
    const char* name;
    std::string utf8;
    std::string cp437;
  } cases[] = {
      {"plain ASCII", "Area: 5 sq km", "Area: 5 sq km"},
      {"curly single quotes", "\u2018it\u2019s\u2019", "'it's'"},
      {"curly double quotes", "\u201Cso\u201D", "\"so\""},
      {"en dash", "1990\u20132000", "1990-2000"},
      {"em dash", "war\u2014peace", "war--peace"},
      {"euro sign", "\u20AC5 billion", "EUR 5 billion"},
      {"replacement character", "S\uFFFDo", "S?o"},
      {"letters of code page 437", "Cura\u00E7ao, S\u00E3o, \u00C5land",
       "Cura\x87"
       "ao, S?o, \x8Fland"},
      {"signs of code page 437", "25\u00B0C \u00B1 \u00BD",
       "25\xF8"
       "C \xF1 \xAB"},
      {"no code page byte", "\u4E2D \u0141\u00F3d\u017A",
       "? ?\xA2"
       "d?"},
      {"line feed kept", "one\ntwo", "one\ntwo"},
      {"tab and other controls",
       "a\tb\rc\x01"
       "d\x7F",
       "a?b?c?d?"},
      {"four-byte character", "\xF0\x9F\x98\x80!", "?!"},
      {"stray continuation byte",
       "a\x80"
       "b",
       "a?b"},
      {"sequence cut short", "ab\xE2\x80", "ab??"},
      {"overlong form of /", "\xC0\xAF", "??"},
      {"surrogate", "\xED\xA0\x80", "???"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437);
  }
}

TEST(TextPieces, SplitAtPlusPlusAndLineFeedsFoldedTrimmedAndEmptiesDropped) {
  const struct {
    const char* name;
    std::string text;
    Texts pieces;
  } cases[] = {
      {"one piece", "Southern Asia", {"Southern Asia"}},
      {"plus plus", "$5 (2014 est.) ++ $4 (2013 est.)", {"$5 (2014 est.)", "$4 (2013 est.)"}},
      {"line feeds", "first\nsecond\n\nthird", {"first", "second", "third"}},
      {"runs of spaces folded", "  a   b  ", {"a b"}},
      {"leading plus plus", " ++ urban: 84% ++ rural: 81%", {"urban: 84%", "rural: 81%"}},
      {"spaces only", "   \n  ++  ", {}},
      {"empty", "", {}},
      {"a single plus stays", "a + b +", {"a + b +"}},
      {"three plus signs", "a+++b", {"a", "+b"}},
      {"lead-in joins the next piece", "note:\nthe rest", {"note: the rest"}},
      {"lead-ins join on", "a:++b:++c", {"a: b: c"}},
      {"lead-in across an empty piece", "a: ++ ++ b", {"a: b"}},
      {"a last lead-in is dropped", "Muslim 99%\nreligious affiliation:\n\n   \n", {"Muslim 99%"}},
      {"a colon inside stays", "ratio: 1:2", {"ratio: 1:2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextPieces(c.text), c.pieces);
  }
}

// "word" repeated to make lines of a known width: n words are 5n - 1 characters.
std::string Words(int count, const std::string& word = "word") {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? " " : "") + word;
  return text;
}

TEST(WrapParagraph, GreedyAtSeventySixColumns) {
  const std::string fifteen = Words(15);  // 74 characters
  const struct {
    const char* name;
    std::string paragraph;
    Texts lines;
  } cases[] = {
      {"short", "Asia", {"Asia"}},
      {"empty", "", {}},
      {"exactly 76", fifteen + " a", {fifteen + " a"}},
      {"77 breaks before the last word", fifteen + " ab", {fifteen, "ab"}},
      {"several lines", Words(40), {Words(15), Words(15), Words(10)}},
      {"a long word is cut", std::string(80, 'x') + " y", {std::string(76, 'x'), "xxxx y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Texts lines = WrapParagraph(c.paragraph);
    EXPECT_EQ(lines, c.lines);
    for (const auto& line : lines) EXPECT_LE(line.size(), format::kMaxPageWidth);
  }
}

TEST(WrapParagraph, AFullLinesLastWordEndingWithAColonMovesDown) {
  const std::string fourteen = Words(14);  // 69 characters
  const struct {
    const char* name;
    std::string paragraph;
    Texts lines;
  } cases[] = {
      {"the lead-in goes down with its text",
       fourteen + " total: 1,234 sq km",
       {fourteen, "total: 1,234 sq km"}},
      {"a colon on the last line stays", fourteen + " a:", {fourteen + " a:"}},
      {"a colon inside a word stays", fourteen + " 1:2 ratio", {fourteen + " 1:2", "ratio"}},
      {"a line of one word cannot give it up",
       std::string(70, 'x') + ": " + std::string(10, 'y'),
       {std::string(70, 'x') + ":", std::string(10, 'y')}},
      {"the moved word may move again",
       fourteen + " a: " + fourteen + " b: cccc",
       {fourteen, "a: " + fourteen, "b: cccc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrapParagraph(c.paragraph), c.lines);
  }
}

}  // namespace
}  // namespace gazette::tools
