// Loading world92.ndx at start-up: entries, the ending byte, files cut short, and the table's
// limit; the file read in one read.
#include "datafile/country_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/start_files.h"
#include "platform/files.h"
#include "support/database_builder.h"
#include "unit/datafile/datafile_fixture.h"

namespace gazette::browser {
namespace {

using datafile::CountryIndex;
using datafile::testing_support::DataDirTest;

// Each test writes world92.ndx byte by byte, or leaves it out, calls LoadCountryIndex and checks
// the tables and the file system afterwards. Bare file names are used throughout, so the tests
// rely on the fixture's working directory.
class CountryIndexTest : public DataDirTest {};

// One entry's bytes, with no end mark after it.
std::string Entry(const std::string& name, std::int32_t position) {
  // An entry is a length byte, the name, then a four-byte position, low byte first: "Mu" at 812
  // takes 1 + 2 + 4 = 7 bytes.
  return gazette::testing_support::IndexBytes({{name, position}}, false);
}

struct Expected {
  std::string name;
  // Signed, because a negative position marks a country whose record lies in the second data file.
  std::int32_t position;
};

std::vector<Expected> Entries(const CountryIndex& index) {
  std::vector<Expected> entries;
  // This check doesn't stop the test, so the loop has its own bound to stay inside the tables. An
  // empty index has CountryLast -1 and gives no entries.
  EXPECT_LT(index.CountryLast, format::kMaxCountries);
  for (int i = 0; i <= index.CountryLast && i < format::kMaxCountries; ++i) {
    entries.push_back({index.CountryName[static_cast<std::size_t>(i)],
                       index.CountryOffset[static_cast<std::size_t>(i)]});
  }
  return entries;
}

bool operator==(const Expected& a, const Expected& b) {
  return a.name == b.name && a.position == b.position;
}
// googletest finds this by argument lookup and prints "Mu@812" when a comparison fails.
void PrintTo(const Expected& e, std::ostream* out) { *out << e.name << "@" << e.position; }

TEST_F(CountryIndexTest, EntriesUpToTheEndingByteOrTheEndOfTheFile) {
  using namespace std::string_literals;
  const std::string three = Entry("Atlantis", 2) + Entry("Lemuria", -2) + Entry("Mu", 812);
  const std::vector<Expected> threeEntries{{"Atlantis", 2}, {"Lemuria", -2}, {"Mu", 812}};
  // 255 is the longest name a single length byte can announce.
  const std::string longName(255, 'N');
  const struct {
    const char* name;
    // The s suffix on the literals keeps their 0 bytes; a plain literal would end at the first
    // one. Bytes missing at the end of a file count as 0: -300 is D4 FE FF FF, and with only D4 FE
    // left it loads as 0xFED4, a positive number.
    std::string bytes;
    std::vector<Expected> entries;
  } cases[] = {
      {"three entries and a 0 byte, then bytes that are ignored",
       three + "\0"s + Entry("Ignored", 5), threeEntries},
      {"three entries without a final 0 byte", three, threeEntries},
      {"the last position lacks its two high bytes",
       Entry("Atlantis", 2) + Entry("Lemuria", -300).substr(0, 10),
       {{"Atlantis", 2}, {"Lemuria", 0xFED4}}},
      {"the last name is cut short",
       Entry("Atlantis", 2) + "\x07Lem"s,
       {{"Atlantis", 2}, {"Lem\0\0\0\0"s, 0}}},
      {"a name of 255 bytes", Entry(longName, 9) + "\0"s, {{longName, 9}}},
      {"positions -300 and 300",
       "\x07Lemuria\xD4\xFE\xFF\xFF\x08"
       "Atlantis\x2C\x01\x00\x00"s,
       {{"Lemuria", -300}, {"Atlantis", 300}}},
      {"a 0 byte first", "\0"s + three, {}},
      {"an empty file", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(format::kIndexFileName, c.bytes);
    CountryIndex index;
    const std::uint64_t reads = platform::ReadAtCount();
    LoadCountryIndex(index);
    // At most one, so a load that has nothing to read may skip the read.
    EXPECT_LE(platform::ReadAtCount() - reads, 1u) << "the index is read in one read";
    EXPECT_EQ(Entries(index), c.entries);
    // The width stays the same whatever the names, even for the one of 255 bytes.
    EXPECT_EQ(index.NameWidth, 23);
    // entries above the last one are empty
    for (int i = index.CountryLast + 1; i < format::kMaxCountries; ++i) {
      EXPECT_EQ(index.CountryName[static_cast<std::size_t>(i)], "");
      EXPECT_EQ(index.CountryOffset[static_cast<std::size_t>(i)], 0);
    }
  }
}

TEST_F(CountryIndexTest, AMissingIndexIsEmptyAndLeftBehindEmpty) {
  ASSERT_FALSE(std::filesystem::exists(format::kIndexFileName));
  CountryIndex index;
  index.CountryLast = 7;  // what an earlier load left is not kept
  LoadCountryIndex(index);
  EXPECT_EQ(index.CountryLast, -1);
  ASSERT_TRUE(std::filesystem::exists(format::kIndexFileName));
  EXPECT_EQ(std::filesystem::file_size(format::kIndexFileName), 0u);
}

TEST_F(CountryIndexTest, MoreEntriesThanTheTablesHoldKeepTheFirst301) {
  std::string bytes;
  // Positions run one ahead of the entry number, so none is 0 and entry 300 must hold 301.
  for (int i = 0; i < 320; ++i) bytes += Entry("Country " + std::to_string(i), i + 1);
  WriteFile(format::kIndexFileName, bytes);
  CountryIndex index;
  const std::uint64_t reads = platform::ReadAtCount();
  LoadCountryIndex(index);
  EXPECT_EQ(platform::ReadAtCount() - reads, 1u);  // of what the tables can take, at most
  // Fatal on failure, since the lines below index entry 300 directly.
  ASSERT_EQ(index.CountryLast, format::kMaxCountries - 1);
  EXPECT_EQ(index.CountryName[0], "Country 0");
  EXPECT_EQ(index.CountryName[300], "Country 300");
  EXPECT_EQ(index.CountryOffset[300], 301);
}

TEST_F(CountryIndexTest, LeavesTheDataFilesOpen) {
  WriteFile(format::kIndexFileName, Entry("Atlantis", 2));
  // 2 + 19 + 2 = 23 bytes, the length expected below.
  WriteFile(format::kFirstDataFileName, "\r\n:Atlantis Geography\r\n");
  platform::OpenBinary(format::kFirstDataFileName, format::kFirstDataFileNo);
  CountryIndex index;
  LoadCountryIndex(index);
  EXPECT_EQ(platform::FileLength(format::kFirstDataFileNo),
            23);  // still open after the index's close
}

}  // namespace
}  // namespace gazette::browser
