// The import's text rules: transliteration to code page 437, pieces, and paragraph wrapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/text_match.h"
#include "tools/import/cp437_text.h"
#include "tools/import/pieces.h"
#include "tools/import/wrap.h"

namespace gazette::tools {
namespace {

using Texts = std::vector<std::string>;

TEST(Utf8ToCp437, CodePageBytesOrTheNearestSpellingAndOtherScriptsRomanized) {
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
      {"letters of code page 437 keep their byte",
       "Cura\u00E7ao, \u00E9 \u00FC \u00F1 \u00F4 \u00C5land",
       "Cura\x87"
       "ao, \x82 \x81 \xA4 \x93 \x8Fland"},
      {"signs of code page 437", "25\u00B0C \u00B1 \u00BD",
       "25\xF8"
       "C \xF1 \xAB"},
      {"other Latin letters spelled without their marks",
       "S\u00E3o \u014D \u015F \u021B \u0141\u00F3d\u017A",
       "Sao o s t L\xA2"
       "dz"},
      {"signs spelled out", "\u2026 \u2122", "... (TM)"},
      {"no-break space", "5\u00A0km", "5 km"},
      {"other scripts romanized first", "\u041C\u0438\u0440, \u0391\u03B8\u03AE\u03BD\u03B1",
       "Mir, Athena"},
      {"line feed kept, a carriage return one too", "one\ntwo\r\nthree\rfour",
       "one\ntwo\nthree\nfour"},
      {"a tab is a space, other controls a ?",
       "a\tb\x01"
       "d\x7F",
       "a b?d?"},
      {"a sign without a spelling by its name", "\xF0\x9F\x98\x80!", "[grinning face]!"},
      {"a mark without one left out", "n\u0330a\u200B", "na"},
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

// The nearest spelling may itself be a code page letter: U+04AF comes out as \x81 and U+04E9 as
// \x94, not as plain u and o. A noted run takes in the space between its words, so two Khmer words
// give one [Khmer script], but the spaces around the run and the full stop after it stay.
TEST(Utf8ToCp437, LettersLeftOutsideTheCodePageSpelledNearestAndOtherScriptsNoted) {
  const struct {
    const char* name;
    std::string utf8;
    std::string cp437;
  } cases[] = {
      {"Kyrgyz letters Any-Latin leaves", "\u0414\u04AF\u0439\u043D\u04E9\u043B\u04AF\u043A",
       "D\x81jn\x94l\x81k"},
      {"Tajik ones", "\u04B3\u0430\u049B\u0438\u049B\u0430\u0442", "hakikat"},
      {"Azerbaijani schwa", "\u018Fsas m\u0259lumatlar", "Esas melumatlar"},
      {"modifier letters", "Hawai\u02BBi, \u02BFArab, \u02BEalif", "Hawai'i, 'Arab, 'alif"},
      {"Kurdish letters in the Arabic script", "\u0695\u06C6\u0698", "rozh"},
      {"an Arabic comma", "\u0643\u062A\u0627\u0628\u060C", "ktab,"},
      {"a script nothing spells, one note for its run",
       "sample: \u1781\u17D2\u1798\u17C2\u179A \u1797\u17B6\u179F\u17B6. (Khmer)",
       "sample: [Khmer script]. (Khmer)"},
      {"another, between Latin words", "a \u0EA5\u0EB2\u0EA7 b", "a [Lao script] b"},
      {"a run ends at a digit", "\u0EA5 2 \u0EA7", "[Lao script] 2 [Lao script]"},
      {"and at a line feed", "\u0EA5\n\u0EA7", "[Lao script]\n[Lao script]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437);
  }
}

TEST(Utf8ToCp437, LongRunsGoToIcuInPiecesWithTheSameResult) {
  // Both strings grow in step, so a letter lost, doubled or romanized differently where one piece
  // meets the next breaks the comparison.
  std::string word, romanized;
  for (int i = 0; i < 100; ++i) {  // one word of 300 letters
    word += "\u041C\u0438\u0440";
    romanized += "Mir";
  }
  EXPECT_EQ(Utf8ToCp437(word), romanized);
  std::string marks = "\u4E2D";  // a letter with more marks than any piece holds
  for (int i = 0; i < 1000; ++i) marks += "\u0301";
  // Neither the tone mark of the romanized syllable nor the 1000 accents leave a trace, not even a
  // ?, and the text behind them is still converted.
  EXPECT_EQ(Utf8ToCp437(marks + " x"), "zhong x");
}

// A ++ separates only as a word of its own. A piece ending with a colon is joined to the next
// non-empty one by a space; if none follows, its length decides: four words are dropped as a
// heading without text, five are kept. The words are counted after joining, so "a: b:" goes but
// "a: b: c d: e:" stays.
TEST(TextPieces, SplitAtPlusPlusOfItsOwnAndLineFeedsFoldedTrimmedAndEmptiesDropped) {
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
      {"three plus signs", "a +++ b", {"a +++ b"}},
      {"plus plus inside a word", "C++ and x++y", {"C++ and x++y"}},
      {"plus plus at either end", "++ a ++", {"a"}},
      {"plus plus next to a line feed", "a\n++\nb ++\nc", {"a", "b", "c"}},
      {"lead-in joins the next piece", "note:\nthe rest", {"note: the rest"}},
      {"lead-ins join on", "a: ++ b: ++ c", {"a: b: c"}},
      {"lead-in across an empty piece", "a: ++ ++ b", {"a: b"}},
      {"a last lead-in is dropped", "Muslim 99%\nreligious affiliation:\n\n   \n", {"Muslim 99%"}},
      {"so is one of four words", "x ++ note on the figures:", {"x"}},
      {"and lead-ins joined so", "x ++ a: ++ b:", {"x"}},
      {"a last sentence ending with a colon stays",
       "there are three bodies, each of which acts as an executive:",
       {"there are three bodies, each of which acts as an executive:"}},
      {"lead-ins joined into a sentence stay", "a: ++ b: ++ c d: ++ e:", {"a: b: c d: e:"}},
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
  // The space goes before each word but the first, so the text never ends with one: 15 words are
  // 60 letters and 14 spaces. A count of 0 gives an empty string.
  for (int i = 0; i < count; ++i) text += (i ? " " : "") + word;
  return text;
}

// A sixteenth word would bring a line of 74 to 79 characters, so 40 words fall into 15, 15 and 10.
// The rest of a cut word is filled up like any other line: 80 x leave four, and the y joins them.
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
    // The rows spell out the width as 76, while this ties it to the format's constant: were that
    // lowered below 76, the full lines would fail here.
    for (const auto& line : lines) EXPECT_LE(line.size(), format::kMaxPageWidth);
  }
}

// A token too long for a line first moves to a line of its own, which is why "see" stands alone
// although part of the URL would fit beside it. The URL then breaks after its 71st character, the
// hyphen before "islands/", since those 8 more would make 79. Without a usable separator the cut
// falls at exactly 76.
TEST(WrapParagraph, ALongTokenBreaksAfterTheSeparatorNearestTheWidth) {
  const std::string url =
      "https://www.example.gov/reports/2025-annual-report-on-the-state-of-the-islands/"
      "lemuria/?lang=en&page=2";
  const struct {
    const char* name;
    std::string paragraph;
    Texts lines;
  } cases[] = {
      {"a URL at its path separators",
       "see " + url + " there",
       {"see", "https://www.example.gov/reports/2025-annual-report-on-the-state-of-the-",
        "islands/lemuria/?lang=en&page=2 there"}},
      {"each of the other separators",
       std::string(70, 'x') + "_" + std::string(10, 'y'),
       {std::string(70, 'x') + "_", std::string(10, 'y')}},
      {"the last within the width, not the first",
       "a=" + std::string(60, 'b') + "&" + std::string(20, 'c'),
       {"a=" + std::string(60, 'b') + "&", std::string(20, 'c')}},
      {"one at the very start does not count",
       "/" + std::string(80, 'x'),
       {"/" + std::string(75, 'x'), std::string(5, 'x')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrapParagraph(c.paragraph), c.lines);
  }
}

TEST(WrapParagraph, AWordOfABrokenUrlIsFoundWhole) {
  // cut at the width, "atlantis" would be "atlan" at the end of one line and "tis/" on the next
  const std::string url =
      "https://example.gov/reports/2025-trafficking-in-persons-report/lemuria/atlantis/"
      "index.html?lang=en&page=2&view=full&id=1";
  // The test depends on where column 76 falls: "lemuria/" ends at 71, so a plain cut would split
  // "atlantis/" after five letters. The length check makes an edit of the URL that shifts this
  // stop the test.
  ASSERT_EQ(url.size(), 120u);
  const Texts lines = WrapParagraph("see " + url);
  // The break after "lemuria/" leaves two of these words on the URL's first line and two on its
  // second.
  for (const char* query : {"atlantis", "lemuria", "persons-report", "index.html"}) {
    SCOPED_TRACE(query);
    EXPECT_FALSE(datafile::FindInLines(lines, datafile::FoldQuery(query)).empty());
  }
}

// In the data text a line ending with a colon is a sub-heading and one beginning with a colon is a
// header, so wrapped body text must produce neither. " total:" would fill the first line to
// exactly 76 but is moved down. Where a colon has to open a line, a space is put before it, and a
// colon ending the whole paragraph turns into a semicolon.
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
      {"a colon that ends the paragraph becomes ;", fourteen + " a:", {fourteen + " a;"}},
      {"a colon inside a word stays", fourteen + " 1:2 ratio", {fourteen + " 1:2", "ratio"}},
      {"a line of one word takes the beginning of the next",
       std::string(70, 'x') + ": " + std::string(10, 'y'),
       {std::string(70, 'x') + ": yyyy", std::string(6, 'y')}},
      {"or gives up its colons when the next word has nothing to give",
       std::string(70, 'x') + "::: " + std::string(10, ':'),
       {std::string(70, 'x'), " ::: :::::::::;"}},
      {"a line never begins with a colon", Words(15) + " :y", {Words(15), " :y"}},
      {"a long word is not cut after a colon",
       std::string(75, 'x') + ":yy",
       {std::string(75, 'x'), " :yy"}},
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
