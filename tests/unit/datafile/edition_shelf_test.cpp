// The editions a shelf folder holds, where a database folder sits among them, and the profile
// codes that follow a country from one edition to another.
#include "datafile/edition_shelf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "datafile/codes_file.h"
#include "datafile/profile_codes.h"
#include "support/temp_folder.h"

namespace gazette::datafile {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Dates(const std::vector<ShelfEdition>& editions) {
  std::vector<std::string> dates;
  for (const ShelfEdition& edition : editions) dates.push_back(edition.date);
  return dates;
}

TEST(EditionShelf, DatedFoldersWithAnIndexOldestFirstAndThePlaceOfEach) {
  testing_support::TempFolder shelf;
  const fs::path dir = shelf.Dir();
  for (const char* name : {"2021-03-01", "2016-11-21", "2025-11-27", "2023-09-28"}) {
    fs::create_directory(dir / name);
    std::ofstream(dir / name / "world92.ndx") << '\0';
  }
  fs::create_directory(dir / "2019-01-01");              // no index: no edition
  fs::create_directory(dir / ".making-2020-01-01-abc");  // one being made
  fs::create_directory(dir / "2020-13-01");              // no date
  std::ofstream(dir / "2018-01-01") << "a file";
  const std::vector<std::string> dates = {"2016-11-21", "2021-03-01", "2023-09-28", "2025-11-27"};
  EXPECT_EQ(Dates(EditionsOnShelf(dir)), dates);

  const auto place = PlaceOnShelf(dir / "2021-03-01");
  ASSERT_TRUE(place);
  EXPECT_EQ(Dates(place->editions), dates);
  EXPECT_EQ(place->current, 1u);
  // the shelf itself, a folder on no shelf, a dated folder that holds no edition
  EXPECT_FALSE(PlaceOnShelf(dir));
  EXPECT_FALSE(PlaceOnShelf(dir / "2019-01-01"));
  EXPECT_FALSE(PlaceOnShelf(dir / "nowhere"));
  EXPECT_EQ(EditionsOnShelf(dir / "nowhere").size(), 0u);
}

// The codes beside an index, each entry's found by its name: a line the index lacks, an entry
// the file lacks, and a file in another order all give each entry its own code or none.
TEST(EditionShelf, ProfileCodesFollowTheIndexByName) {
  testing_support::TempFolder folder;
  CountryIndex index;
  index.CountryName[0] = "Austria";
  index.CountryName[1] = "Czechia";
  index.CountryName[2] = "Eswatini";
  index.CountryLast = 2;
  EXPECT_EQ(ReadProfileCodes(folder.Dir(), index), std::vector<std::string>{}) << "no file";
  folder.Write(kCodesFileName, "ez\tCzechia\r\nau\tAustria\nxx\tAtlantis\nno tab\n");
  EXPECT_EQ(ReadProfileCodes(folder.Dir(), index), (std::vector<std::string>{"au", "ez", ""}));
}

}  // namespace
}  // namespace gazette::datafile
