// Comparing one section across a small database: who has it, the labels and their order, and
// the rows of each label's order.
#include "datafile/comparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/country_index.h"
#include "datafile/format.h"
#include "datafile/section_lookup.h"
#include "datafile_fixture.h"
#include "support/database_builder.h"

namespace gazette::datafile {
namespace {

using gazette::testing_support::CountryRecord;
using gazette::testing_support::Record;
using gazette::testing_support::Section;
using gazette::testing_support::TopicText;

// The name goes in twice, as the index entry's name and as the record's own. Each record gets a
// Geography topic and an Ethnic groups sub-heading ahead of Population, so a lookup has to pass
// both to reach the section under test.
CountryRecord Country(const std::string& name, const std::vector<std::string>& population) {
  return {name, Record(name, {{"Geography", {{"Area", {"total: 5 sq km"}}}},
                              {"People and Society",
                               {{"Ethnic groups", {"many"}}, {"Population", population}}}})};
}

// The eight entries cover the cases a ranking must tell apart: full sets of labels, a label with
// words instead of a figure, a missing sub-heading, a missing label, and a figure with no label.
class ComparisonTest : public testing_support::DataDirTest {
 protected:
  // The base SetUp comes first because it makes the temporary folder that the writes below go
  // into.
  void SetUp() override {
    DataDirTest::SetUp();
    const auto db = gazette::testing_support::MakeDatabase({
        Country("China",
                {"total: 1,400,000,000 (2024 est.)", "male: 720,000,000", "female: 680,000,000"}),
        Country("Antarctica", {"total: no permanent inhabitants"}),
        // the sub-heading is not this record's: the next record's must not be taken for it
        {"Kiribati", Record("Kiribati", {{"People and Society", {{"Ethnic groups", {"few"}}}}})},
        Country("India", {"total: 1,390,000,000", "male: 725,000,000", "female: 665,000,000"}),
        Country("European Union", {"total: 450,000,000", "male: 220,000,000"}),
        Country("Fiji", {"900,000 (2024 est.)"}),  // no labels at all
        Country("Laos", {"total: 7,900,000", "male: 3,960,000", "female: 3,940,000"}),
        Country("World", {"total: 8,000,000,000", "male: 4,050,000,000", "female: 3,950,000,000"}),
    });
    // The index must be on disk before UseDataFile, which opens the folder's database again after
    // each data file it writes. Only the second opening finds both halves, so the index is taken
    // after it.
    WriteFile(format::kIndexFileName, db.index);
    UseDataFile(db.diskA);
    UseDataFile(db.diskB, format::kSecondDataFileName, format::Half::Second);
    index_ = database_.Index();
  }

  // "rank name text" for each row, "-" for no rank.
  std::vector<std::string> Rows(const Comparison& c, int label, bool smallestFirst) const {
    // Joining rank, name and text in one string lets a single vector comparison pin the order of
    // the rows as well as their contents.
    std::vector<std::string> rows;
    for (const ComparisonRow& row : RankComparison(c, index_, label, smallestFirst)) {
      rows.push_back((row.rank > 0 ? std::to_string(row.rank) : "-") + " " +
                     index_.CountryName[static_cast<std::size_t>(row.entry->entry)] + " " +
                     std::string(row.Text()));
    }
    return rows;
  }

  // The fixture's own copy, which Rows uses to turn entry numbers into names; replacing the index
  // inside database_ later does not change it.
  CountryIndex index_;
};

// World and European Union are placed by their figures but neither get nor use up a rank, so Laos
// is 3 although it is fifth in the list. Ranks count from the largest figure in either direction:
// smallest first, Laos still shows 3.
TEST_F(ComparisonTest, RanksTheEntriesThatHaveTheSectionByTheirCommonLabel) {
  const Comparison c = CompareSection(database_, {}, "People and Society", "Population");
  // The empty label at the end stands for Fiji's bare figure. Kiribati has no Population, so it
  // adds no label and no row.
  EXPECT_EQ(c.labels, (std::vector<std::string>{"total", "male", "female", ""}));
  ASSERT_EQ(c.label, 0);
  EXPECT_EQ(Rows(c, c.label, false), (std::vector<std::string>{
                                         "- World 8,000,000,000",
                                         "1 China 1,400,000,000",
                                         "2 India 1,390,000,000",
                                         "- European Union 450,000,000",
                                         "3 Laos 7,900,000",
                                         "- Antarctica total: no permanent inhabitants",
                                         "- Fiji 900,000 (2024 est.)",
                                     }));
  // the next label; and turned over, the entries without a figure still come last
  EXPECT_EQ(Rows(c, 1, true), (std::vector<std::string>{
                                  "3 Laos 3,960,000",
                                  "- European Union 220,000,000",
                                  "2 China 720,000,000",
                                  "1 India 725,000,000",
                                  "- World 4,050,000,000",
                                  "- Antarctica total: no permanent inhabitants",
                                  "- Fiji 900,000 (2024 est.)",
                              }));
  // Label 3 is the empty one. Only Fiji has a figure under it, so it leads with rank 1, and the
  // text is the figure without "(2024 est.)".
  EXPECT_EQ(Rows(c, 3, false)[0], "1 Fiji 900,000");
}

TEST_F(ComparisonTest, LeavesOutTheFilesNotAtHandAndListsASectionWithoutFiguresInIndexOrder) {
  const Comparison a = CompareSection(database_, {.first = true, .second = false},
                                      "People and Society", "Population");
  ASSERT_EQ(a.label, 0);
  // Eight entries, less Kiribati without the section and the two in the second file, leave five.
  EXPECT_EQ(Rows(a, a.label, false).size(), 5u);  // neither Laos nor World

  const Comparison text = CompareSection(database_, {}, "People and Society", "Ethnic groups");
  EXPECT_TRUE(text.labels.empty());
  // With no label to rank by, the label is -1, and RankComparison must accept that value in the
  // call below.
  EXPECT_EQ(text.label, -1);
  EXPECT_EQ(Rows(text, text.label, false),
            (std::vector<std::string>{"- China many", "- Antarctica many", "- Kiribati few",
                                      "- India many", "- European Union many", "- Fiji many",
                                      "- Laos many", "- World many"}));
  EXPECT_TRUE(CompareSection(database_, {}, "People and Society", "Nothing").entries.empty());
}

TEST_F(ComparisonTest, FindsASectionByItsNamesExactlyElseFolded) {
  // The literal is split after \x90 because a hex escape takes in every hex digit that follows,
  // and the c of "conomie" is one.
  const gazette::testing_support::Database db = gazette::testing_support::MakeDatabase(
      {{"Chad", Record("Chad", {{"Geography", {{"AREA", {"folded"}}, {"Area", {"exact"}}}},
                                {"\x90"
                                 "conomie",
                                 {{"Budget", {"x"}}}}})}});
  UseDataFile(db.diskA);
  // The folder still holds the index SetUp wrote, and UseDataFile has just loaded it again. The
  // new one must therefore be put in afterwards, so that entry 0 is Chad.
  database_.Index() = ParseCountryIndex(db.index);
  const auto find = [&](std::string_view topic, std::string_view subHead) {
    const std::optional<SectionPlace> place = FindSection(database_, 0, topic, subHead);
    return place ? std::to_string(place->topicEntry) + " " + place->topic + " / " +
                       std::to_string(place->subHeadEntry) + " " + place->subHead
                 : "none";
  };
  // AREA comes first and matches when folded, yet the exact name at place 1 wins.
  EXPECT_EQ(find("Geography", "Area"), "0 Geography / 1 Area");
  EXPECT_EQ(find("geography", "area"), "0 Geography / 0 AREA");  // the first folded match
  EXPECT_EQ(find("economie", "budget"),
            "1 \x90"
            "conomie / 0 Budget");
  // Folding still compares whole names: "Areas" does not match on its first four letters.
  EXPECT_EQ(find("Geography", "Areas"), "none");
  EXPECT_EQ(find("History", "Area"), "none");
}

TEST_F(ComparisonTest, NamesEveryTopicAndSubHeadingOfTheDatabaseOnce) {
  EXPECT_EQ(TopicsInDatabase(database_, {}),
            (std::vector<std::string>{"Geography", "People and Society"}));
  // Kiribati lacks Population, so the list gathers the sub-headings of several records, and a name
  // that many records repeat appears once.
  EXPECT_EQ(SubHeadsInDatabase(database_, {}, "People and Society"),
            (std::vector<std::string>{"Ethnic groups", "Population"}));
  // Geography is in the database, but with neither file selected there is no record to take
  // sub-headings from.
  EXPECT_TRUE(
      SubHeadsInDatabase(database_, {.first = false, .second = false}, "Geography").empty());
}

}  // namespace
}  // namespace gazette::datafile
