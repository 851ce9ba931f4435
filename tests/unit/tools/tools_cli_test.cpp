// gazette-check and gazette-index as programs: what they print, their status, and what they
// leave in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/test_support.h"
#include "tools_fixture.h"

namespace gazette::tools {
namespace {

using gazette::testing_support::TempDir;
using testing_support::Db;
using testing_support::FilesIn;
using testing_support::ReadBytes;
using testing_support::RunTool;
using testing_support::SmallDb;
using testing_support::Texts;

const std::filesystem::path kSample = std::filesystem::path(GAZETTE_SOURCE_DIR) / "data/sample";

TEST(CheckProgram, TheSampleDatabaseIsClean) {
  TempDir scratch;
  const auto run = RunTool("gazette-check", {kSample.string()}, scratch.Path());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.rfind("gazette-check: " + kSample.string() + ": clean: ", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(CheckProgram, OneLineAProblemThenTheSummaryAndStatusOne) {
  TempDir dir;
  Db db = SmallDb();
  db.ak[3] = "First\tline.";
  db.lz[3] = "Southern Ocean:  ";
  std::swap(db.entries[0], db.entries[1]);
  db.WriteTo(dir.Path());
  const auto run = RunTool("gazette-check", {dir.Path().string()}, dir.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.out,
      "world92.ndx: entry 2: \"Atlantis\": out of order after \"Kestrel Isles\"; names go in "
      "ascending byte order\n"
      "worlda-k.txt:4: a tab at column 6\n"
      "worldl-z.txt:4: a body line ending with \":\" and spaces; a sub-heading line ends with its "
      "\":\"\n"
      "gazette-check: " +
          dir.Path().string() + ": 3 problems: 3 entries, 4 topics, 5 sub-headings\n");
}

TEST(CheckProgram, UsageAndAFolderThatIsNotThere) {
  TempDir dir;
  const auto usage = RunTool("gazette-check", {}, dir.Path());
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("usage: gazette-check DIR"), std::string::npos);
  const auto missing = RunTool("gazette-check", {(dir.Path() / "nowhere").string()}, dir.Path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("not a folder"), std::string::npos);
  const auto empty = RunTool("gazette-check", {dir.Path().string()}, dir.Path());
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(
      empty.out.rfind("world92.ndx: missing or unreadable\nworlda-k.txt: missing or unreadable\n"
                      "worldl-z.txt: missing or unreadable\n",
                      0),
      0u)
      << empty.out;
  EXPECT_EQ(FilesIn(dir.Path()), Texts{}) << "checking creates no file";
}

TEST(IndexProgram, WritesTheIndexOfHandWrittenDataText) {
  TempDir dir;
  const Db db = SmallDb();
  Db text = db;
  text.noIndex = true;
  text.WriteTo(dir.Path());
  const auto run = RunTool("gazette-index", {dir.Path().string()}, dir.Path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(ReadBytes(dir.Path() / "world92.ndx"), db.Index());
  EXPECT_NE(run.out.find("  Kestrel Isles"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("gazette-index: 3 entries, 4 topics, 5 sub-headings; "), std::string::npos)
      << run.out;
  EXPECT_EQ(FilesIn(dir.Path()), (Texts{"world92.ndx", "worlda-k.txt", "worldl-z.txt"}));
}

TEST(IndexProgram, RefusesDataTheCheckerWouldRejectAndWritesNothing) {
  const struct {
    const char* name;
    std::function<void(Db&)> change;
    std::string report;
  } cases[] = {
      {"a country in both files",
       [](Db& db) {
         db.lz.insert(db.lz.end() - 1, {":Atlantis Economy", "Trade:", "Fish.", ""});
       },
       "worldl-z.txt:6: \"Atlantis\" is found in both files: it has header lines in worlda-k.txt "
       "from line 2 on\n"},
      {"a record at the first byte", [](Db& db) { db.lz.erase(db.lz.begin()); },
       "worldl-z.txt:1: the record of \"Lemuria\" starts at the file's first byte"},
      {"a tab", [](Db& db) { db.ak[3] = "First\tline."; }, "worlda-k.txt:4: a tab at column 6\n"},
      {"a data file missing", [](Db& db) { db.noLz = true; },
       "worldl-z.txt: missing or unreadable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Db db = SmallDb();
    db.noIndex = true;
    c.change(db);
    db.WriteTo(dir.Path());
    const auto run = RunTool("gazette-index", {dir.Path().string()}, dir.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(c.report), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("world92.ndx not written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "world92.ndx"));
  }
}

}  // namespace
}  // namespace gazette::tools
