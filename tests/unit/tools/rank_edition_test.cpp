// gazette-print --rank on the latest weekly edition in GAZETTE_EDITIONS: the rankings a reader
// would check first come out as the figures say. Skipped, saying so, where the variable is unset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tools_fixture.h"

namespace gazette::tools {
namespace {

namespace fs = std::filesystem;
using testing_support::RunProgram;
using testing_support::RunTool;
using testing_support::Tar;

// The fields of each line of `out`, apart by tabs.
std::vector<std::vector<std::string>> Rows(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    rows.push_back(fields);
  }
  return rows;
}

TEST(RankEdition, TheLatestEditionRanksAsItsFiguresSay) {
  const char* folder = std::getenv("GAZETTE_EDITIONS");
  if (folder == nullptr || *folder == '\0') {
    GTEST_SKIP() << "skipped: GAZETTE_EDITIONS is not set, so there is no edition to rank";
  }
  std::vector<fs::path> editions;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 7 && name.compare(name.size() - 7, 7, ".tar.xz") == 0)
      editions.push_back(entry.path());
  }
  ASSERT_FALSE(editions.empty()) << "no *.tar.xz in " << folder;
  const fs::path latest = *std::max_element(editions.begin(), editions.end());
  SCOPED_TRACE(latest.filename().string());
  gazette::testing_support::TempDir dir;
  ASSERT_EQ(
      RunProgram(Tar(), {"-xJf", latest.string(), "-C", dir.Path().string()}, dir.Path()).status,
      0);
  const fs::path data = dir.Path() / "data";
  const auto import =
      RunTool("gazette-import", {(dir.Path() / "package").string(), data.string()}, dir.Path());
  ASSERT_EQ(import.status, 0) << import.err;
  const auto rank = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"-d", data.string(), "--rank"});
    const auto run = RunTool("gazette-print", args, dir.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    return Rows(run.out);
  };

  // the two most populous countries first; World and the European Union in place, unranked
  const auto people = rank({"People and Society", "Population"});
  ASSERT_GT(people.size(), 200u);
  std::vector<std::string> top;
  for (const auto& row : people) {
    if (row[1] == "World" || row[1] == "European Union") {
      EXPECT_EQ(row[0], "") << row[1];
      EXPECT_NE(row[2], "") << row[1];
    } else if (top.size() < 2) {
      top.push_back(row[0] + " " + row[1]);
    }
  }
  EXPECT_EQ(top, (std::vector<std::string>{"1 China", "2 India"}));

  // the largest country first, past the oceans; its land and water lines rank too
  for (const char* label : {"total", "land", "water"}) {
    SCOPED_TRACE(label);
    const auto area = rank({"Geography", "Area", label});
    const auto first =
        std::find_if(area.begin(), area.end(), [](const auto& row) { return row[0] == "1"; });
    ASSERT_NE(first, area.end());
    EXPECT_EQ((*first)[1], std::string(label) == "water" ? "Canada" : "Russia");
    EXPECT_EQ((*first)[3].rfind(std::string(label) + ": ", 0), 0u) << (*first)[3];
  }

  // purchasing-power GDP in dollars, scale words applied: trillions at the top
  const auto gdp = rank({"Economy", "Real GDP (purchasing power parity)"});
  const auto first =
      std::find_if(gdp.begin(), gdp.end(), [](const auto& row) { return row[0] == "1"; });
  ASSERT_NE(first, gdp.end());
  EXPECT_EQ((*first)[1], "China");
  EXPECT_GT(std::stod((*first)[2]), 1e13);
  EXPECT_NE((*first)[3].find("trillion"), std::string::npos);
}

}  // namespace
}  // namespace gazette::tools
