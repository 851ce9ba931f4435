// The search over a whole small database: which sections it finds, in what order, and where.
#include "datafile/finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/line_reader.h"
#include "datafile_fixture.h"
#include "platform/files.h"

namespace gazette::datafile {
namespace {

using testing_support::DataDirTest;
using testing_support::DataText;
using Texts = std::vector<std::string>;

// A data file in the making: an empty first line, the records, a closing line.
struct FileText {
  std::string text = "\r\n";
  std::int32_t Add(const Texts& lines) {
    const auto offset = static_cast<std::int32_t>(text.size());
    text += DataText(lines);
    return offset;
  }
  std::string Closed() const { return text + ":END:\r\n"; }
};

class FinderTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    const std::int32_t atlantis = diskA_.Add({
        ":Atlantis Geography",
        "Location:",
        "In the western ocean, where the Great",
        "  River meets the sea.",
        "",
        "Rivers:",
        "the Great River",  // a second section with the word
        ":Atlantis People",
        "Languages:",
        "Atlantean, Fran\x87"
        "ais",                  // français
        ":Atlantis Geography",  // a second run of the topic: the menus never reach it
        "Hidden:",
        "a great river nobody can open",
    });
    const std::int32_t freedonia = diskA_.Add({
        ":Freedonia Economy",
        "Exports:",
        "nothing of note",
        "Imports:",
        "nothing of note either",
        "Imports:",  // the second Imports opens the first one's section
        "a great river of goods",
    });
    const std::int32_t lemuria = diskB_.Add({
        ":Lemuria Geography",
        "Location:",
        "sunk under the Great River's mouth",
    });
    index_.CountryName[0] = "Atlantis";
    index_.CountryOffset[0] = atlantis;
    index_.CountryName[1] = "Freedonia";
    index_.CountryOffset[1] = freedonia;
    index_.CountryName[2] = "Lemuria";
    index_.CountryOffset[2] = -lemuria;
    index_.CountryLast = 2;
    WriteFile(format::kFirstDataFileName, diskA_.Closed());
    WriteFile(format::kSecondDataFileName, diskB_.Closed());
    database_ = Database::Open(Dir());
    database_.Index() = index_;
  }

  // Each hit as "Country / Topic / Sub-heading @line:column+length" of its first span.
  Texts Found(std::string_view query, SearchedFiles files = {}, std::size_t limit = 100,
              bool* cut = nullptr) {
    const FindResult result = FindInDatabase(database_, FoldQuery(query), files, limit);
    if (cut != nullptr) *cut = result.cut;
    Texts found;
    for (const Hit& hit : result.hits) {
      const MatchSpan& at = hit.match.front();
      found.push_back(index_.CountryName[static_cast<std::size_t>(hit.entry)] + " / " + hit.topic +
                      " / " + hit.subHead + " @" + std::to_string(at.line) + ":" +
                      std::to_string(at.column) + "+" + std::to_string(at.length));
    }
    return found;
  }

  FileText diskA_, diskB_;
  CountryIndex index_;
};

TEST_F(FinderTest, EverySectionTheMenusOfferInBothFilesInIndexOrder) {
  EXPECT_EQ(Found("great river"), (Texts{
                                      "Atlantis / Geography / Location @1:32+5",  // across lines
                                      "Atlantis / Geography / Rivers @1:4+11",
                                      "Lemuria / Geography / Location @1:15+11",
                                  }));
  EXPECT_EQ(Found("francais"), (Texts{"Atlantis / People / Languages @1:11+8"}));
  EXPECT_EQ(Found("imports"), (Texts{"Freedonia / Economy / Imports @0:0+7"}));
}

TEST_F(FinderTest, NothingWhenTheQueryIsAbsentOrOnlyWhereNoMenuLeads) {
  EXPECT_EQ(Found("nobody can open"), Texts{});
  EXPECT_EQ(Found("river of goods"), Texts{});
  EXPECT_EQ(Found("geography"), Texts{});  // header lines are not page text
  EXPECT_EQ(Found("   "), Texts{});
}

TEST_F(FinderTest, AMissingFileIsSearchedAsAbsent) {
  EXPECT_EQ(Found("great river", {.first = false, .second = true}),
            (Texts{"Lemuria / Geography / Location @1:15+11"}));
  EXPECT_EQ(Found("great river", {.first = true, .second = false}).size(), 2u);
  EXPECT_EQ(Found("great river", {.first = false, .second = false}), Texts{});
}

TEST_F(FinderTest, TheLimitKeepsTheFirstHitsAndSaysSo) {
  bool cut = false;
  EXPECT_EQ(Found("great river", {}, 1, &cut), (Texts{"Atlantis / Geography / Location @1:32+5"}));
  EXPECT_TRUE(cut);
  EXPECT_EQ(Found("great river", {}, 3, &cut).size(), 3u);
  EXPECT_FALSE(cut);
}

// A page may run past its record's end, and a sub-heading line with a second ":" opens the
// page of the first line of its name found later, in another record too: a word there is found
// in the section whose page shows it.
TEST_F(FinderTest, APageReadPastItsRecordIsSearchedAsShown) {
  FileText disk;
  const std::int32_t atlantis =
      disk.Add({":Atlantis Geography", "Climate:mild:", "Location:", "West."});
  const std::int32_t lemuria = disk.Add({":Lemuria Geography", "tin mines before any sub-heading",
                                         "Location:", "East.", "Climate:", "cold tundra"});
  WriteFile(format::kFirstDataFileName, disk.Closed());
  WriteFile(format::kSecondDataFileName, FileText().Closed());
  index_ = CountryIndex();
  index_.CountryName[0] = "Atlantis";
  index_.CountryOffset[0] = atlantis;
  index_.CountryName[1] = "Lemuria";
  index_.CountryOffset[1] = lemuria;
  index_.CountryLast = 1;
  database_ = Database::Open(Dir());
  database_.Index() = index_;
  EXPECT_EQ(Found("tin mines"), (Texts{"Atlantis / Geography / Location @2:0+9"}));
  EXPECT_EQ(Found("cold tundra"), (Texts{"Atlantis / Geography / Climate @1:0+11",
                                         "Lemuria / Geography / Climate @1:0+11"}));
  EXPECT_EQ(Found("east"), (Texts{"Lemuria / Geography / Location @1:0+4"}));
}

// Records whose sub-heading line with a second ":" opens a page found nowhere: each walk would
// read on to the end of the data for it, but no page that begins past the word's last place
// can hold the word, and the walk ends there. The data past the records is read about once.
TEST_F(FinderTest, AWalkAwaitsAPageOnlyWhileTheWordLiesAhead) {
  constexpr int kRecords = 20;
  FileText disk;
  index_ = CountryIndex();
  for (int i = 0; i < kRecords; ++i) {
    const std::string name = "Country " + std::to_string(i + 1);
    index_.CountryName[static_cast<std::size_t>(i)] = name;
    index_.CountryOffset[static_cast<std::size_t>(i)] =
        disk.Add({":" + name + " Geography", "Climate:mild:", "Location:", "tin and copper"});
  }
  index_.CountryLast = kRecords - 1;
  const std::size_t before = disk.text.size();
  while (disk.text.size() - before < (512u << 10)) disk.text += "A line of no note at all.\r\n";
  WriteFile(format::kFirstDataFileName, disk.Closed());
  WriteFile(format::kSecondDataFileName, FileText().Closed());
  database_ = Database::Open(Dir());
  database_.Index() = index_;
  const std::uint64_t reads = platform::ReadAtCount();
  const Texts found = Found("tin", {}, 100);
  const std::uint64_t tailReads = (512u << 10) / (4 * format::kDataBlockSize);
  EXPECT_LE(platform::ReadAtCount() - reads, 4 * kRecords + 2 * tailReads);
  ASSERT_EQ(found.size(), static_cast<std::size_t>(kRecords));
  EXPECT_EQ(found.front(), "Country 1 / Geography / Location @1:0+3");
}

}  // namespace
}  // namespace gazette::datafile
