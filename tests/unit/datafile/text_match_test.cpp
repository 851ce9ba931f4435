// The find rule: folding, the query's form, and where a phrase matches in the lines of a page.
#include "datafile/text_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gazette::datafile {
namespace {

using Spans = std::vector<std::tuple<int, int, int>>;  // line, column, length

Spans Find(const std::vector<std::string>& lines, std::string_view query) {
  Spans spans;
  for (const MatchSpan& s : FindInLines(lines, FoldQuery(query))) {
    spans.emplace_back(s.line, s.column, s.length);
  }
  return spans;
}

TEST(TextMatch, QueriesAreFoldedAndTheirSpacesSqueezed) {
  const struct {
    std::string query, folded, longest;
  } cases[] = {
      {"Danube", "danube", "danube"},
      {"  Main   Danube Canal ", "main danube canal", "danube"},
      {"\x82t\x82", "ete", "ete"},           // été: accents go
      {"\x80\x9A\xA5", "cun", "cun"},        // Ç Ü Ñ
      {"\xE1\xE0", "\xE1\xE0", "\xE1\xE0"},  // ß and α have no plain letter: kept
      {"   ", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(FoldQuery(c.query), c.folded);
    EXPECT_EQ(LongestWord(FoldQuery(c.query)), c.longest);
  }
}

TEST(TextMatch, WhereAPhraseMatchesInThePageLines) {
  const std::vector<std::string> page = {
      "Waterways:",
      "1,622 km (most on Danube River)",
      "carries goods; Main-Danube",
      "Canal links   North Sea",
      "Caf\x82 at S\x84o Paulo",
  };
  const struct {
    const char* query;
    Spans spans;
  } cases[] = {
      {"danube", {{1, 18, 6}}},                         // the first match only
      {"DANUBE RIVER", {{1, 18, 12}}},                  // case
      {"main-danube canal", {{2, 15, 11}, {3, 0, 5}}},  // across the break of two lines
      {"links north", {{3, 6, 13}}},                    // a run of spaces is one space
      {"cafe at sao", {{4, 0, 11}}},                    // accented letters match plain ones
      {"caf\x82", {{4, 0, 4}}},                         // and themselves
      {"waterways: 1,622", {{0, 0, 10}, {1, 0, 5}}},    // the sub-heading line is page text
      {"river) carries", {{1, 25, 6}, {2, 0, 7}}},
      {"danuberiver", {}},
      {"sea caf", {{3, 20, 3}, {4, 0, 3}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(Find(page, c.query), c.spans);
  }
}

// Each word of a query matches at the start of a word of the text: its first word after a letter
// or a digit does not count, its last may end inside a word.
TEST(TextMatch, AQueryMatchesOnlyWhereItBeginsAWord) {
  const std::vector<std::string> page = {
      "Latin, tinplate; tin",
      "continuing the Danube- bottomed",
      "Sao Tom\x82 (tin 2%) l'\x90tat",
  };
  const struct {
    const char* query;
    Spans spans;
  } cases[] = {
      {"tin", {{0, 7, 3}}},                          // tinplate, past Latin
      {"tin,", {}},                                  // only inside "Latin,"
      {"tin 2", {{2, 10, 5}}},                       // after "(": a word starts
      {"in", {}},                                    // inside Latin, tinplate, continuing
      {"tin continuing", {{0, 17, 3}, {1, 0, 10}}},  // a phrase, across the break
      {"danub", {{1, 15, 5}}},                       // the last word may end in one
      {"danube- bottomed", {{1, 15, 16}}},           // its marks and spaces as written
      {"tome", {{2, 4, 4}}},                         // not "bottomed"
      {"etat", {{2, 20, 4}}},                        // after "'", accents folded
      {"(tin", {{2, 9, 4}}},                         // no letter first: anywhere
      {"2%", {{2, 14, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(Find(page, c.query), c.spans);
  }
}

TEST(TextMatch, TheWordSearchFoldsAsTheMatcherDoes) {
  const struct {
    const char* word;
    const char* text;
    bool in;
  } cases[] = {
      {"danube", "the Danube delta", true},
      {"danube", "DANUB", false},
      {"ete", "un \x90t\x82 chaud", true},
      {"zz", "z", false},
      {"aa", "baa", true},
      {"", "anything", true},
      {"sea", "", false},
      {"abab", "aabab", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " in " + c.text);
    EXPECT_EQ(FoldedWord(c.word).In(c.text), c.in);
  }
}

}  // namespace
}  // namespace gazette::datafile
