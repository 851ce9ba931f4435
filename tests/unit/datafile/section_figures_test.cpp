// A page's labelled lines and the figure each label states, and the order of a comparison.
#include "datafile/section_figures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "datafile/ranking.h"

namespace gazette::datafile {
namespace {

// "label=value@line" for each figure, "label=-@line" without a value.
std::string Described(const std::vector<std::string>& lines) {
  std::string out;
  for (const SectionFigure& f : ReadSectionFigures(lines)) {
    if (!out.empty()) out += " ";
    out += std::string(f.label) + "=" + (f.value ? std::string(f.figureText) : "-") + "@" +
           std::to_string(f.line);
  }
  return out;
}

TEST(SectionFigures, OneFigureForEachLabelInPageOrder) {
  const struct {
    std::vector<std::string> lines;
    std::string figures;
  } cases[] = {
      {{"total: 8,765,432 sq km", "land: 8,500,000 sq km", "water: 265,432 sq km"},
       "total=8,765,432@0 land=8,500,000@1 water=265,432@2"},
      // a labelled line goes on over the unlabelled lines after it, parentheses and all
      {{"highest point: Mount Tall (the highest peak of the range and the highest point on",
        "the island) 4,321 m", "lowest point: Low Basin -123 m"},
       "highest point=4,321@1 lowest point=-123@2"},
      // the lines before the first label have the empty label; notes state no figure
      {{"1,000 (2019 est.)", "note: 5 of them, since 2016"}, "=1,000@0"},
      {{"NA", "note 2: 5 of them"}, "=-@0"},
      {{"Real GDP (purchasing power parity) 2024: $12.345 trillion (2024 est.)",
        "Real GDP (purchasing power parity) 2023: $12.001 trillion (2023 est.)"},
       "Real GDP (purchasing power parity) 2024=$12.345 trillion@0 "
       "Real GDP (purchasing power parity) 2023=$12.001 trillion@1"},
      // a label twice: the first one; a label without a figure is still a label
      {{"total: 5", "total: 7", "Currency: yuan per US dollar -"}, "total=5@0 Currency=-@2"},
      // no label: text before ": " that opens with a parenthesis, or is too long to be one
      {{"revenues: $1.5 trillion (2022 est.) note: central government revenues",
        "(excluding grants): converted at 5"},
       "revenues=$1.5 trillion@0"},
      {{std::string(kMaxLabelLength + 1, 'a') + ": 12"}, "=12@0"},
      // a scale word carried to the next line still counts, though the line shows only the number
      {{"total: 3.2", "million people"}, "total=3.2@0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.figures);
    EXPECT_EQ(Described(c.lines), c.figures);
  }
  const std::vector<std::string> scaled{"total: 3.2", "million people"};
  EXPECT_EQ(ReadSectionFigures(scaled).front().value, 3.2e6);
}

TEST(SectionFigures, APageOfLabelsOnEveryLineKeepsItsFirstOnes) {
  std::vector<std::string> lines;
  for (int i = 0; i < 400; ++i)
    lines.push_back("label " + std::to_string(i) + ": " + std::to_string(i));
  const std::vector<SectionFigure> figures = ReadSectionFigures(lines);
  ASSERT_EQ(figures.size(), kMaxLabelsPerPage);
  EXPECT_EQ(figures.back().label, "label " + std::to_string(kMaxLabelsPerPage - 1));
}

// "rank:input" for each row of the order.
std::string Order(const std::vector<RankInput>& inputs, bool smallestFirst) {
  std::string out;
  for (const RankedEntry& r : RankFigures(inputs, smallestFirst)) {
    if (!out.empty()) out += " ";
    out += std::to_string(r.rank) + ":" + std::to_string(r.input);
  }
  return out;
}

TEST(Ranking, LargestFirstWithTheEntriesApartUnrankedAndTheOnesWithoutAFigureLast) {
  const std::optional<double> none;
  const std::vector<RankInput> inputs{
      {5.0, false},   // 0
      {none, false},  // 1
      {9.0, true},    // 2: World, say
      {7.0, false},   // 3
      {5.0, false},   // 4: the same figure as 0, the same rank
      {-1.0, false},  // 5
      {none, true},   // 6
      {6.0, true},    // 7: between 3 and 0, moving neither's rank
  };
  EXPECT_EQ(Order(inputs, false), "0:2 1:3 0:7 2:0 2:4 4:5 0:1 0:6");
  // turned over, each entry keeps its rank, equal figures stay in index order, and the entries
  // without a figure stay last
  EXPECT_EQ(Order(inputs, true), "4:5 2:0 2:4 0:7 1:3 0:2 0:1 0:6");
  EXPECT_EQ(Order({}, false), "");
}

TEST(Ranking, TheEntriesThatStandApart) {
  for (const char* name : {"World", "European Union", "Pacific Ocean", "Arctic Ocean"})
    EXPECT_TRUE(StandsApart(name)) << name;
  for (const char* name : {"Worlds", "Russia", "Ocean", "Oceania", "European union"})
    EXPECT_FALSE(StandsApart(name)) << name;
}

}  // namespace
}  // namespace gazette::datafile
