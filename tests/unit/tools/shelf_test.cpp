// gazette-shelf over a history made in the test from the small packages: an edition per period
// with the drafts and broken commits passed over, the fall-back, the incremental run, and each
// exit status; the calendar's periods and the EDITION file on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/git_history.h"
#include "support/test_support.h"
#include "tools/import/import_run.h"
#include "tools/shelf/shelf_folder.h"
#include "tools/shelf/shelf_plan.h"
#include "tools_fixture.h"

namespace gazette::tools {
namespace {

namespace fs = std::filesystem;
using gazette::testing_support::FileTree;
using gazette::testing_support::GitHistory;
using gazette::testing_support::ReadTree;
using testing_support::FilesIn;
using testing_support::kFixtures;
using testing_support::ReadBytes;
using testing_support::RunTool;
using Texts = std::vector<std::string>;

// The history: an early draft in another layout, two editions in 2016, one in 2017 followed by
// a broken one (a gzip file as a profile), and 2018 with only an edition the importer's
// self-check refuses.
class ShelfHistory : public testing::Test {
 protected:
  void SetUp() override {
    good_ = ReadTree(kFixtures / "package");
    later_ = ReadTree(kFixtures / "later-package");
    FileTree broken = good_;
    broken["region-one/at.json"] = std::string("\x1f\x8b\x08\x00\x00\x00", 6);
    GitHistory history(Clone());
    ids_["draft"] =
        history.Commit({{"profiles/at.json", good_["region-one/at.json"]}}, "2015-03-01");
    ids_["2016a"] = history.Commit(good_, "2016-05-01");
    ids_["2016b"] = history.Commit(later_, "2016-09-01");
    ids_["2017"] = history.Commit(good_, "2017-02-01");
    ids_["gzip"] = history.Commit(broken, "2017-08-01");
    ids_["2018"] = history.Commit(ReadTree(kFixtures / "broken-package"), "2018-04-01");
  }
  fs::path Clone() const { return dir_.Path() / "clone"; }
  fs::path Shelf() const { return dir_.Path() / "shelf"; }
  testing_support::ToolRun Run(const Texts& args) const {
    Texts all = args;
    all.push_back(Clone().string());
    all.push_back(Shelf().string());
    return RunTool("gazette-shelf", all, dir_.Path());
  }
  // The three files gazette-import writes for `package` on disk.
  Texts Imported(const fs::path& package) const {
    const fs::path out = dir_.Path() / "imported";
    fs::remove_all(out);
    ImportPackage(FolderSource(package), out);
    return {ReadBytes(out / "world92.ndx"), ReadBytes(out / "worlda-k.txt"),
            ReadBytes(out / "worldl-z.txt")};
  }
  Texts OnShelf(const std::string& date) const {
    const fs::path edition = Shelf() / date;
    return {ReadBytes(edition / "world92.ndx"), ReadBytes(edition / "worlda-k.txt"),
            ReadBytes(edition / "worldl-z.txt")};
  }

  gazette::testing_support::TempDir dir_;
  FileTree good_, later_;
  std::map<std::string, std::string> ids_;
};

TEST_F(ShelfHistory, ByYearTheNewestCommitThatImportsWithDraftsAndBrokenOnesPassedOver) {
  const auto run = Run({});
  EXPECT_EQ(run.status, 1) << run.err;  // 2018 has no edition that imports
  EXPECT_EQ(FilesIn(Shelf()), (Texts{"2016-09-01", "2017-02-01"}));
  // read from the repository's objects, the same as from the package on disk
  EXPECT_EQ(OnShelf("2016-09-01"), Imported(kFixtures / "later-package"));
  EXPECT_EQ(OnShelf("2017-02-01"), Imported(kFixtures / "package"));
  EXPECT_EQ(ParseEdition(ReadBytes(Shelf() / "2017-02-01" / "EDITION")),
            (EditionRecord{"2017-02-01", ids_["2017"], "year", {ids_["gzip"]}}));
  // each failure with the importer's own words, and the period given up
  EXPECT_NE(run.err.find("2017-08-01 " + ids_["gzip"].substr(0, 12) +
                         ": region-one/at.json: not a JSON document"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("2018-04-01 " + ids_["2018"].substr(0, 12) + ": "), std::string::npos);
  EXPECT_NE(run.err.find("2018: no commit of the period imports; skipped"), std::string::npos);
  EXPECT_EQ(run.out,
            "gazette-shelf: 2 editions in " + Shelf().string() +
                " (2 made, 0 kept); 1 period skipped; 2 commits that would not import passed "
                "over; 1 commit in another layout passed over\n");
}

TEST_F(ShelfHistory, ByQuarterEachQuarterWithAnEdition) {
  const auto run = Run({"--every", "quarter"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(FilesIn(Shelf()), (Texts{"2016-05-01", "2016-09-01", "2017-02-01"}));
  EXPECT_NE(run.err.find("2017-Q3: no commit of the period imports; skipped"), std::string::npos);
  EXPECT_NE(run.err.find("2018-Q2: no commit of the period imports; skipped"), std::string::npos);
  const auto since = Run({"--every", "quarter", "--since", "2016-06-01"});
  EXPECT_EQ(since.status, 1) << since.err;
  EXPECT_NE(since.out.find("(0 made, 2 kept)"), std::string::npos) << since.out;
}

TEST_F(ShelfHistory, RunAgainItKeepsWhatItMadeAndTakesANewerCommitOfAPeriod) {
  ASSERT_EQ(Run({}).status, 1);
  const auto made = fs::last_write_time(Shelf() / "2016-09-01" / "worlda-k.txt");
  const auto again = Run({});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.out.find("(0 made, 2 kept)"), std::string::npos) << again.out;
  // the commit that failed before is not imported again; 2018's are
  EXPECT_EQ(again.err.find("2017-08-01"), std::string::npos) << again.err;
  EXPECT_EQ(fs::last_write_time(Shelf() / "2016-09-01" / "worlda-k.txt"), made);

  // a newer edition of 2017 and a good one of 2018: 2017's old edition makes room for it
  {
    GitHistory history(Clone());
    ids_["2017b"] = history.Commit(later_, "2017-11-01");
    ids_["2018b"] = history.Commit(good_, "2018-06-01");
  }
  const auto newer = Run({});
  EXPECT_EQ(newer.status, 0) << newer.err;
  EXPECT_EQ(FilesIn(Shelf()), (Texts{"2016-09-01", "2017-11-01", "2018-06-01"}));
  EXPECT_NE(newer.out.find("(2 made, 1 kept, 1 replaced)"), std::string::npos) << newer.out;
}

TEST_F(ShelfHistory, ErrorsEndWithStatusTwoAndLeaveNoHalfEdition) {
  fs::create_directories(dir_.Path() / "plain");
  std::ofstream(dir_.Path() / "a-file") << "x";
  GitHistory drafts(dir_.Path() / "drafts");
  drafts.Commit({{"profiles/at.json", good_["region-one/at.json"]}}, "2015-03-01");
  const struct {
    Texts args;
    std::string message;
  } cases[] = {
      {{(dir_.Path() / "plain").string(), Shelf().string()}, "plain: not a git repository"},
      {{Clone().string(), (dir_.Path() / "a-file").string()}, "a-file: not a folder"},
      {{(dir_.Path() / "drafts").string(), Shelf().string()}, "holds a package of profiles"},
      {{"--since", "2019-01-01", Clone().string(), Shelf().string()}, "no commit since 2019-01-01"},
      {{"--since", "2019-02-30", Clone().string(), Shelf().string()}, "--since takes a date"},
      {{"--every", "day", Clone().string(), Shelf().string()}, "--every takes year"},
      {{Clone().string()}, "usage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto run = RunTool("gazette-shelf", c.args, dir_.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(Shelf()));
  }
  // the broken commits leave nothing behind on the shelf
  ASSERT_EQ(Run({"--since", "2017-06-01"}).status, 1);
  EXPECT_EQ(FilesIn(Shelf()), Texts{});
}

// The weekly editions GAZETTE_EDITIONS names, trimmed to three countries each and committed on
// their dates, between an early draft and, after the second, a commit whose profile is cut
// short: one edition a year, the same as each trimmed edition imported from disk.
TEST(ShelfEditions, OneEditionAYearFromTheRealEditions) {
  const char* folder = std::getenv("GAZETTE_EDITIONS");
  if (folder == nullptr || *folder == '\0') {
    GTEST_SKIP() << "skipped: GAZETTE_EDITIONS is not set, so there are no editions to shelve";
  }
  std::vector<fs::path> editions;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().ends_with(".tar.xz")) editions.push_back(entry.path());
  }
  std::sort(editions.begin(), editions.end());
  ASSERT_FALSE(editions.empty()) << "no *.tar.xz in " << folder;
  gazette::testing_support::TempDir dir;
  const fs::path clone = dir.Path() / "clone", shelf = dir.Path() / "shelf";
  GitHistory history(clone);
  history.Commit({{"README.md", "drafts to come\n"}}, "2014-12-01");
  Texts dates;
  for (const fs::path& edition : editions) {
    // profiles-YYYY-MM-DD.tar.xz
    const std::string date = edition.filename().string().substr(9, 10);
    SCOPED_TRACE(date);
    const fs::path unpacked = dir.Path() / date;
    fs::create_directories(unpacked);
    const std::vector<std::string> members = {"*package/SUMMARY.md", "*package/europe/au.json",
                                              "*package/europe/gm.json", "*package/europe/sz.json"};
    Texts args = {"-xJf", edition.string(), "-C", unpacked.string(), "--wildcards"};
    args.insert(args.end(), members.begin(), members.end());
    const auto unpack = testing_support::RunProgram("/usr/bin/tar", args, dir.Path());
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    FileTree files = ReadTree(unpacked / "package");
    history.Commit(files, date);
    if (dates.empty()) {
      files["europe/au.json"].resize(files["europe/au.json"].size() / 2);
      history.Commit(files, date.substr(0, 4) + "-12-31");
    }
    dates.push_back(date);
  }
  const auto run = RunTool("gazette-shelf", {clone.string(), shelf.string()}, dir.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(FilesIn(shelf), dates);
  EXPECT_NE(run.err.find("-12-31 "), std::string::npos) << "the profile cut short";
  EXPECT_NE(run.out.find("1 commit in another layout passed over"), std::string::npos);
  for (const std::string& date : dates) {
    SCOPED_TRACE(date);
    const fs::path out = dir.Path() / "imported";
    fs::remove_all(out);
    ImportPackage(FolderSource(dir.Path() / date / "package"), out);
    for (const char* name : {"world92.ndx", "worlda-k.txt", "worldl-z.txt"}) {
      EXPECT_EQ(ReadBytes(shelf / date / name), ReadBytes(out / name)) << name;
    }
  }
}

TEST(ShelfPeriods, DatesFallInTheirPeriods) {
  const struct {
    const char* date;
    Every every;
    const char* period;
  } cases[] = {
      {"2021-03-01", Every::kYear, "2021"},
      {"2021-03-31", Every::kQuarter, "2021-Q1"},
      {"2021-04-01", Every::kQuarter, "2021-Q2"},
      {"2021-12-30", Every::kMonth, "2021-12"},
      {"2021-03-01", Every::kWeek, "2021-W09"},
      // ISO weeks: the year of a week is its Thursday's
      {"2021-01-03", Every::kWeek, "2020-W53"},
      {"2024-12-30", Every::kWeek, "2025-W01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + std::string(EveryName(c.every)));
    EXPECT_EQ(PeriodOf(c.date, c.every), c.period);
  }
  for (const char* text : {"2021-02-29", "2021-13-01", "2021-3-01", "20210301", ""}) {
    EXPECT_FALSE(IsDate(text)) << text;
  }
}

TEST(ShelfPeriods, EditionFileReadsBackAndRefusesWhatItDidNotWrite) {
  const std::string id(40, 'a'), other(40, 'b');
  const EditionRecord record{"2021-03-01", id, "quarter", {other}};
  EXPECT_EQ(ParseEdition(FormatEdition(record)), record);
  for (const std::string& text :
       Texts{"date 2021-03-01\n", "commit " + id + "\n", "commit " + id + "\ndate 2021-02-30\n",
             "commit " + id + "\ndate 2021-03-01\nowner me\n"}) {
    EXPECT_FALSE(ParseEdition(text)) << text;
  }
}

}  // namespace
}  // namespace gazette::tools
