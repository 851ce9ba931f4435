// The record walk over records laid out well and badly: every table and page as the scans alone
// give them, the record read once, and a stop asked for ends it.
#include "datafile/record_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/database.h"
#include "datafile_fixture.h"
#include "platform/files.h"
#include "support/walk_agreement.h"

namespace gazette::datafile {
namespace {

using gazette::testing_support::ExpectFindAgreesWithWalks;
using gazette::testing_support::ExpectWalkAgreesWithScans;
using gazette::testing_support::ExpectWalksAgreeWithScans;
using gazette::testing_support::WordsOf;
using testing_support::DataDirTest;
using testing_support::DataText;
using Texts = std::vector<std::string>;

// A data file of an empty line and `lines`, and the countries to walk: each from its line (an
// index into `lines`).
struct Layout {
  const char* name;
  Texts lines;
  std::vector<std::pair<std::string, std::size_t>> walks;
};

Texts Numbered(const std::string& stem, int count, const std::string& end = "") {
  Texts lines;
  for (int i = 1; i <= count; ++i) lines.push_back(stem + std::to_string(i) + end);
  return lines;
}

Texts Joined(std::initializer_list<Texts> parts) {
  Texts all;
  for (const Texts& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<Layout> Layouts() {
  return {
      {"the worked example, and the next record",
       {":Atlantis Geography", "Location:", "First line of text.", "",
        "  Second line of text, written with two leading spaces.", ":Atlantis Geography",
        "Climate:", "One line of text.", ":Atlantis People", "Population:", "One line of text.",
        ":Lemuria Geography", "Location:", ":END:"},
       {{"Atlantis", 0}, {"Lemuria", 11}, {"Lemuria", 3}}},
      {"a returning topic, and one name twice",
       {":Atlantis Geography", "Location:", "Here.", ":Atlantis People", "Industries:", "Fishing.",
        "Industries:", "Weaving.", ":Atlantis Geography", "Climate:", "Mild.", ":END:"},
       {{"Atlantis", 0}}},
      {"sub-heading lines with a second colon: their pages lie later, elsewhere or nowhere",
       {":Atlantis Geography", "Climate:mild:", "Warm.",
        "Rivers:x:", "Never:y:", "Location:", "West.", ":Atlantis People",
        "Climate:", "The people's climate.", "Location:x:", ":Lemuria Geography",
        "Rivers:", "Lemurian rivers.", ":END:", "After the end.", "Location:", "Far beyond."},
       {{"Atlantis", 0}, {"Lemuria", 11}}},
      {"an empty first topic, listed where it comes again",
       {":Atlantis ", "Preface:", "Words.", "Preface:x:", ":Atlantis Geography", "Location:",
        "West.", ":Atlantis ", "Appendix:", "More words.", ":Atlantis People", "Many:", ":END:"},
       {{"Atlantis", 0}}},
      {"an empty first topic never listed",
       {":Atlantis ", "Preface:", "Words.", ":Atlantis Geography", "Location:", ":END:"},
       {{"Atlantis", 0}}},
      {"more topics than the menu has rows",
       Joined({Numbered(":Atlantis Topic ", 26), {"Field:", ":END:"}}),
       {{"Atlantis", 0}, {"Atlantis", 23}}},
      {"more sub-headings than the menu holds, and more page lines than a page",
       Joined({{":Atlantis Census"},
               Numbered("District ", 260, ":"),
               {":Atlantis History", "Chronicle:"},
               Numbered("Year ", 600, "."),
               {":END:"}}),
       {{"Atlantis", 0}}},
      {"spaces in names and lines",
       {":Atlantis Economy", "     ", "  Indented name:", "   ", "   Leading and trailing   ",
        "\tA tab is not trimmed ", "", "Labor force:", "  Wide.", "Indented name:", "Found.",
        ":END:"},
       {{"Atlantis", 0}}},
      {"names that begin alike, and a same-length name with the same topic",
       {":Atlantis Geography", "Location:", "West.", ":Atlantisia Geography",
        "Location:", "Further west.", ":Atlantis Economy", "Trade:", "Tin.", ":Avalonia Economy",
        "Currency:", "Apples.", ":END:"},
       {{"Atlantis", 0}, {"Atlantisia", 3}, {"Atlantis", 6}, {"Avalonia", 9}}},
      {"header lines ending with a colon, and body lines before any sub-heading",
       {":Atlantis Geo:", "Stray body line.", "Location:", "West.", ":Atlantis Geo:", "Later.",
        "Climate:", ":Atlantis Geography", "Location:", "Again.",
        ":Atlantis Geography:", "Not shown.", ":END:"},
       {{"Atlantis", 0}}},
      {"no closing lines: the record and its last page end with the data",
       {":Atlantis Geography", "Location:", "West.", ":Atlantis People", "Population:", "Few.",
        "Missing:x:"},
       {{"Atlantis", 0}, {"Atlantis", 4}}},
  };
}

class RecordWalkTest : public DataDirTest {
 protected:
  // Writes the layout as worlda-k.txt; the offset of each of its lines.
  std::vector<std::int32_t> Write(const Texts& lines) {
    UseDataFile(DataText(Texts{""}) + DataText(lines));
    std::vector<std::int32_t> offsets;
    std::int32_t at = 2;
    for (const std::string& line : lines) {
      offsets.push_back(at);
      at += static_cast<std::int32_t>(line.size() + 2);
    }
    offsets.push_back(at);
    return offsets;
  }
};

TEST_F(RecordWalkTest, GivesWhatTheScansAloneGiveHoweverTheRecordIsLaidOut) {
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    const std::vector<std::int32_t> offsets = Write(layout.lines);
    const auto walk = [this](std::string_view country, std::int32_t position) {
      ExpectWalkAgreesWithScans(database_, {country, format::Half::First, position});
    };
    for (const auto& [country, line] : layout.walks) walk(country, offsets[line]);
    // what names no record: no position, the file's end, a name that is no country
    walk("Atlantis", 0);
    walk("Atlantis", offsets.back());
    walk("Atlant", offsets.front());

    // the search, which walks only the records where a word lies within a walk's reach, finds
    // every word of the layout where walking each record does
    CountryIndex& index = database_.Index();
    index.CountryLast = -1;
    for (const auto& [country, line] : layout.walks) {
      const auto entry = static_cast<std::size_t>(++index.CountryLast);
      index.CountryName[entry] = country;
      index.CountryOffset[entry] = offsets[line];
    }
    ExpectFindAgreesWithWalks(database_, WordsOf(layout.lines));
  }
}

TEST_F(RecordWalkTest, TheSampleDatabaseWalkedCountryByCountry) {
  const Database sample = Database::Open(std::filesystem::path(GAZETTE_SOURCE_DIR) / "data/sample");
  ASSERT_GE(sample.Index().CountryLast, 0);
  ExpectWalksAgreeWithScans(sample);
  ExpectFindAgreesWithWalks(sample, {"the", "river", "total:", "of the", "population"});
}

// A record of many sections, each page read by a scan of its own, costs a read of the record
// per section; the walk reads it once, a stretch of the line reader's at a time.
TEST_F(RecordWalkTest, ReadsTheRecordOnce) {
  Texts lines;
  for (int topic = 1; topic <= 23; ++topic) {
    lines.push_back(":Atlantis Topic " + std::to_string(topic));
    for (int section = 1; section <= 40; ++section) {
      lines.push_back("Section " + std::to_string(section) + ":");
      for (int line = 1; line <= 5; ++line)
        lines.push_back("A body line of some length, line " + std::to_string(line) + ".");
    }
  }
  lines.push_back(":END:");
  const std::vector<std::int32_t> offsets = Write(lines);
  std::size_t pages = 0;
  RecordWalk walk("Atlantis", [&pages](const WalkedSection&) { return ++pages, true; });
  const std::uint64_t before = platform::ReadAtCount();
  ASSERT_TRUE(walk.Run(reader_, offsets.front()));
  EXPECT_EQ(pages, 23u * 40u);
  const std::int64_t bytes = offsets.back();
  EXPECT_LE(platform::ReadAtCount() - before,
            static_cast<std::uint64_t>(bytes / (4 * format::kDataBlockSize) + 2));
}

TEST_F(RecordWalkTest, StopsWhenTheVisitOrTheCheckSaysSo) {
  Texts lines{":Atlantis History"};
  for (int section = 1; section <= 5000; ++section) {
    lines.push_back("Year " + std::to_string(section) + ":");
    lines.push_back("Events.");
  }
  const std::vector<std::int32_t> offsets = Write(lines);
  std::size_t pages = 0;
  RecordWalk byVisit("Atlantis", [&pages](const WalkedSection&) { return ++pages < 3; });
  EXPECT_FALSE(byVisit.Run(reader_, offsets.front()));
  EXPECT_EQ(pages, 3u);

  // the topic scan reads on to the end of the data, long after the pages
  int checks = 0;
  RecordWalk byCheck(
      "Atlantis", [](const WalkedSection&) { return true; }, [&checks] { return ++checks < 2; });
  EXPECT_FALSE(byCheck.Run(reader_, offsets.front()));
  EXPECT_EQ(checks, 2);
}

}  // namespace
}  // namespace gazette::datafile
