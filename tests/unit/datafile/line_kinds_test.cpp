// The line kinds of the data text and the pieces of a line that the scans compare.
#include "datafile/line_kinds.h"

#include <gtest/gtest.h>

#include <string>

namespace gazette::datafile {
namespace {

// Tables of sample lines pin down how a line is classified and where its name, topic and text are
// cut. Each test walks its table and puts the line in a trace, so a failure tells which row broke.
// KindName turns kinds into words, so that a mismatch prints as text. The tests share no state and
// can run in any order.
const char* KindName(LineKind kind) {
  switch (kind) {
    case LineKind::Header: return "header";
    case LineKind::SubHeading: return "sub-heading";
    case LineKind::Blank: return "blank";
    case LineKind::Body: return "body";
  }
  // Reached only by a value that matches none of the cases above.
  return "?";
}

// The first character decides before the last: "::" also ends with a colon, yet it is a header
// line. A leading space takes that away, so " :not a header" is body text.
TEST(LineKinds, DecidedInTheOrderHeaderSubHeadingBlankBody) {
  const struct {
    std::string_view line;
    LineKind kind;
  } cases[] = {
      {":Atlantis Geography", LineKind::Header},
      {":END:", LineKind::Header},
      {":", LineKind::Header},
      {"Location:", LineKind::SubHeading},
      {"  Location:", LineKind::SubHeading},
      {"::", LineKind::Header},
      {"a:b:", LineKind::SubHeading},
      {"", LineKind::Blank},
      {"    ", LineKind::Blank},
      {" \t ", LineKind::Body},
      {"Location: ", LineKind::Body},
      {"Text with a : inside", LineKind::Body},
      {" :not a header", LineKind::Body},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    EXPECT_STREQ(KindName(KindOf(c.line)), KindName(c.kind));
    EXPECT_EQ(IsHeaderLine(c.line), c.kind == LineKind::Header);
    EXPECT_EQ(IsSubHeadingLine(c.line), c.kind == LineKind::SubHeading);
    EXPECT_EQ(IsBlankLine(c.line), c.kind == LineKind::Blank);
  }
  // This check goes by the last character, not by the kind, so a header line passes too; an empty
  // line has no last character and must give false.
  EXPECT_TRUE(EndsWithColon(":END:"));
  EXPECT_FALSE(EndsWithColon(""));
}

// Leading spaces stay in the name; removing them is left to TrimSpaces.
TEST(LineKinds, SubHeadingNameIsTheTextBeforeTheFirstColon) {
  const struct {
    std::string_view line, name;
  } cases[] = {{"Location:", "Location"},
               {"  Leading spaces:", "  Leading spaces"},
               {"Two:colons:", "Two"},
               {":", ""},
               {"no colon", "no colon"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    EXPECT_EQ(SubHeadingName(c.line), c.name);
  }
}

// The colon, the N characters of the name and one space are skipped: for ":Atlantis Geography"
// with N = 8 that is 10 characters, and the topic starts at the 11th. The row with the largest
// size_t guards the sum: N + 2 would wrap round to 1 and give "x" instead of nothing.
TEST(LineKinds, TheTopicIsTheTextFromCharacterNPlus3) {
  const struct {
    std::string_view line;
    std::size_t nameLength;
    std::string_view topic;
  } cases[] = {
      {":Atlantis Geography", 8, "Geography"},
      {":Atlantis People and Society", 8, "People and Society"},
      {":Atlantis ", 8, ""},
      {":Atlantis", 8, ""},                 // shorter than the name and its space
      {":Avalonia Economy", 8, "Economy"},  // only the length of the name counts
      {":END:", 8, ""},
      {":END:", 2, ":"},
      {"", 0, ""},
      {":x", static_cast<std::size_t>(-1), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " / " + std::to_string(c.nameLength));
    EXPECT_EQ(HeaderTopic(c.line, c.nameLength), c.topic);
  }
}

// HeaderTopic trusts the length it is given, so this check is what tells ":Avalonia Economy" from
// a line of Atlantis.
TEST(LineKinds, BeginsWithColonTheNameAndASpace) {
  const struct {
    std::string_view line, country;
    bool begins;
  } cases[] = {
      {":Atlantis Geography", "Atlantis", true},
      {":Atlantis ", "Atlantis", true},
      {":Atlantis", "Atlantis", false},
      {":Atlantisia Geography", "Atlantis", false},  // a longer name that begins with this one
      {":Atlanti Geography", "Atlantis", false},
      {":atlantis Geography", "Atlantis", false},  // case counts
      {"Atlantis Geography", "Atlantis", false},
      {": Geography", "", true},
      {":END:", "Atlantis", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " / " + std::string(c.country));
    EXPECT_EQ(BeginsWithCountry(c.line, c.country), c.begins);
  }
}

// Tabs stay, in line with KindOf, which takes " \t " for body text and not for a blank line.
TEST(LineKinds, TrimRemovesSpacesOnly) {
  const struct {
    std::string_view line, trimmed;
  } cases[] = {{"  two leading", "two leading"},
               {"trailing   ", "trailing"},
               {"  both  ", "both"},
               {"    ", ""},
               {"", ""},
               {"\tTab stays\t", "\tTab stays\t"},
               {" inner  spaces stay ", "inner  spaces stay"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    EXPECT_EQ(TrimSpaces(c.line), c.trimmed);
  }
}

}  // namespace
}  // namespace gazette::datafile
