// The tools as programs: their command lines, what they print (names in the locale's form),
// their status, and what they leave in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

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

// The sample is read from the source tree, while the tool itself runs in a scratch folder.
const std::filesystem::path kSample = std::filesystem::path(GAZETTE_SOURCE_DIR) / "data/sample";

// Searching backwards from position 0 can match only at the start, so rfind(text, 0) == 0 means
// "begins with". The colon right after "clean" also rules out warnings, which would print "clean,
// 2 warnings:". The counts behind it are not compared, so the sample may grow without a change
// here.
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
  // The whole output is compared, so a fault reported twice or in another file order fails too.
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

// A wrong command line is status 2, while a folder that is missing or lacks its files is status 1.
// The missing folder is named on standard error, but files missing from an existing folder are
// problems of the data and go to standard output, one line each.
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
  // The copy writes the data files without an index, so the one read back below can only come from
  // the tool; the original still supplies the expected bytes.
  Db text = db;
  text.noIndex = true;
  text.WriteTo(dir.Path());
  const auto run = RunTool("gazette-index", {dir.Path().string()}, dir.Path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(ReadBytes(dir.Path() / "world92.ndx"), db.Index());
  EXPECT_NE(run.out.find("  Kestrel Isles"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("gazette-index: 3 entries, 4 topics, 5 sub-headings; "), std::string::npos)
      << run.out;
  // Just these three names may be left, so a temporary file forgotten by the tool would show.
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
    // A fresh folder for each row keeps an index written by one row from being found by the next.
    TempDir dir;
    Db db = SmallDb();
    // Without this the database would write world92.ndx itself, and the check that the tool wrote
    // none would fail.
    db.noIndex = true;
    c.change(db);
    db.WriteTo(dir.Path());
    const auto run = RunTool("gazette-index", {dir.Path().string()}, dir.Path());
    EXPECT_EQ(run.status, 1);
    // The problems go to standard output and the closing refusal to standard error, so each stream
    // is searched for its own part.
    EXPECT_NE(run.out.find(c.report), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("world92.ndx not written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "world92.ndx"));
  }
}

// Help and version are answers: status 0, on standard output, with nothing on standard error for
// help. An unknown option is the reverse: status 2, nothing on standard output, and the complaint
// followed by the usage line on standard error.
TEST(ToolPrograms, HelpVersionAndUnknownOptions) {
  TempDir dir;
  const struct {
    const char* program;
    const char* usage;
  } tools[] = {
      {"gazette-check", "usage: gazette-check DIR\n"},
      {"gazette-index", "usage: gazette-index [--names FILE] DIR\n"},
      {"gazette-import", "usage: gazette-import [-v] PACKAGE_DIR OUT_DIR\n"},
      {"gazette-print", "usage: gazette-print [-d FOLDER] [COUNTRY [TOPIC [SUB-HEADING]]]\n"},
      {"gazette-shelf",
       "usage: gazette-shelf [--every year|quarter|month|week] [--since YYYY-MM-DD] CLONE "
       "SHELF\n"},
  };
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool.program);
    for (const char* help : {"-h", "--help"}) {
      const auto run = RunTool(tool.program, {help}, dir.Path());
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out.rfind(tool.usage, 0), 0u) << run.out;
      EXPECT_EQ(run.err, "");
    }
    const auto version = RunTool(tool.program, {"--version"}, dir.Path());
    EXPECT_EQ(version.status, 0);
    // The literals are joined at compile time, which needs GAZETTE_VERSION to be a quoted string.
    EXPECT_EQ(version.out, std::string(tool.program) + " " GAZETTE_VERSION "\n");
    // A valid folder comes with the unknown option, so a tool that skipped the option and went on
    // to work there would be caught.
    const auto unknown = RunTool(tool.program, {"--bogus", dir.Path().string()}, dir.Path());
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err.rfind(
                  std::string(tool.program) + ": unknown option '--bogus'\n" + tool.usage, 0),
              0u)
        << unknown.err;
    EXPECT_EQ(FilesIn(dir.Path()), Texts{}) << "an answer or a refusal touches nothing";
  }
}

// Text written in UTF-8 passes the format but would show each accented letter as two code
// page 437 characters: one warning a file, at its first such line, and still status 0; the
// indexer warns alike before its summary.
TEST(CheckProgram, WarnsOfDataTextThatLooksLikeUtf8) {
  // A line is suspected only if all of it reads as UTF-8. The box drawing row holds the valid pair
  // \xCD\xBB and the lead byte row the valid pair \xC3\xA9, yet neither is warned of, because
  // other bytes in the same line break the encoding.
  const struct {
    const char* name;
    std::string line;  // the first body line of Atlantis
    bool warned;
  } cases[] = {
      {"UTF-8 of an accented letter", "Caf\xC3\xA9 society.", true},
      {"UTF-8 of a three-byte character", "Nine \xE2\x82\xAC.", true},
      {"code page 437 accented letters", "Caf\x82 M\x81nchen.", false},
      {"code page 437 box drawing", "\xC9\xCD\xCD\xBB", false},
      {"a UTF-8 lead byte before a code page 437 letter", "\xC3\x20 and \xC3\xA9", false},
      {"plain ASCII", "First line of text.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Db db = SmallDb();
    db.ak[3] = c.line;
    // The second file gets a UTF-8 line too, so a warned row expects one warning from each file;
    // the other rows put plain text back, or their output would not be clean.
    db.lz[3] = "Also \xC3\xA9.";
    if (!c.warned) db.lz[3] = "Southern Ocean.";
    db.WriteTo(dir.Path());
    const auto run = RunTool("gazette-check", {dir.Path().string()}, dir.Path());
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string warning =
        ": looks like UTF-8; the data text is code page 437: iconv -f UTF-8 -t CP437//TRANSLIT\n";
    EXPECT_EQ(run.out, c.warned ? "worlda-k.txt:4" + warning + "worldl-z.txt:4" + warning +
                                      "gazette-check: " + dir.Path().string() +
                                      ": clean, 2 warnings: 3 entries, 4 topics, 5 sub-headings\n"
                                : "gazette-check: " + dir.Path().string() +
                                      ": clean: 3 entries, 4 topics, 5 sub-headings\n");

    // The index is removed so that the indexer starts from the data text alone.
    std::filesystem::remove(dir.Path() / "world92.ndx");
    const auto index = RunTool("gazette-index", {dir.Path().string()}, dir.Path());
    EXPECT_EQ(index.status, 0) << index.out << index.err;
    // Cutting the output at the summary lets ends_with check that both warnings stand directly
    // before it, after the listed names.
    const std::size_t summary = index.out.find("gazette-index: ");
    EXPECT_EQ(index.out.substr(0, summary)
                  .ends_with("worlda-k.txt:4" + warning + "worldl-z.txt:4" + warning),
              c.warned)
        << index.out;
  }
}

// A name beyond ASCII, "M\x81nchen" (München in code page 437): gazette-index lists it and
// gazette-check quotes it in one form, the glyphs in a UTF-8 locale and escapes in others.
TEST(ToolPrograms, ShowNamesTheSameWay) {
  TempDir dir;
  Db db = SmallDb();
  const std::string name = "M\x81nchen";
  // M sorts after K, so the checker reports Kestrel Isles as out of order and has to quote the new
  // name.
  db.entries[0].name = name;  // first in the index, out of order before Kestrel Isles
  for (const int line : {2, 9}) {
    std::string& header = db.ak[static_cast<std::size_t>(line - 1)];
    // Only the name is replaced; what follows ":Atlantis" in the header, its topic, is kept. Both
    // header lines must change alike, or the record would carry two names.
    header = ":" + name + header.substr(std::string(":Atlantis").size());
  }
  db.WriteTo(dir.Path());
  const struct {
    const char* locale;
    std::string shown;
    std::size_t columns;  // the width of the name as shown
  } cases[] = {{"C.UTF-8", "M\u00FCnchen", 7}, {"C", "M\\x81nchen", 10}};
  for (const auto& [locale, shown, columns] : cases) {
    SCOPED_TRACE(locale);
    const auto check = RunTool("gazette-check", {dir.Path().string()}, dir.Path(), locale);
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(
        check.out.find("\"Kestrel Isles\": out of order after \"" + std::string(shown) + "\""),
        std::string::npos)
        << check.out;
    // The fault in the order lies in the index alone, so the same data text in a folder without
    // one is indexed with status 0.
    TempDir text;
    Db unindexed = db;
    unindexed.noIndex = true;
    unindexed.WriteTo(text.Path());
    const auto index = RunTool("gazette-index", {text.Path().string()}, text.Path(), locale);
    EXPECT_EQ(index.status, 0) << index.out << index.err;
    // padded to the name column by characters, not bytes
    EXPECT_NE(index.out.find("\n  " + shown + std::string(50 - columns, ' ') + " worlda-k.txt:2\n"),
              std::string::npos)
        << index.out;
  }
}

// Header lines whose names cannot be told from their topics: refused, naming the lines, unless
// --names gives the names.
TEST(IndexProgram, RefusesAnUncertainSplitUnlessTheNamesAreGiven) {
  TempDir dir;
  Db db;
  db.ak = {"",
           ":Atlantis People and Society",
           "Climate:",
           "Mild.",
           ":New Zealand People and Society",
           "Climate:",
           "Cool.",
           ":END:"};
  db.lz = {""};
  db.noIndex = true;
  db.WriteTo(dir.Path());
  const auto guessed = RunTool("gazette-index", {dir.Path().string()}, dir.Path());
  EXPECT_EQ(guessed.status, 1);
  EXPECT_EQ(guessed.out.rfind("worlda-k.txt:2: the country's name in \":Atlantis People and "
                              "Society\" is not certain: ",
                              0),
            0u)
      << guessed.out;
  EXPECT_NE(guessed.out.find("\nworlda-k.txt:5: the country's name in \":New Zealand People"),
            std::string::npos)
      << guessed.out;
  EXPECT_EQ(guessed.err, "gazette-index: 2 problems; world92.ndx not written\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "world92.ndx"));

  TempDir lists;
  const auto names = (lists.Path() / "names").string();
  // The stream is a temporary, closed at the end of this statement, so the list is on disk before
  // the tool starts. Binary mode keeps the bytes as written: one name ends with a carriage return
  // and line feed, a blank line follows, and the next ends with a line feed alone. The tool must
  // accept all of these.
  std::ofstream(names, std::ios::binary) << "Atlantis\r\n\nNew Zealand\n";
  const auto listed = RunTool("gazette-index", {"--names", names, dir.Path().string()}, dir.Path());
  EXPECT_EQ(listed.status, 0) << listed.out << listed.err;
  Db expected = db;
  expected.entries = {{"Atlantis", 0, 2}, {"New Zealand", 0, 5}};
  EXPECT_EQ(ReadBytes(dir.Path() / "world92.ndx"), expected.Index());

  // This run also covers the --names=FILE spelling; above, the file was an argument of its own. An
  // unreadable list is status 1, not the 2 of a wrong command line.
  const auto unreadable =
      RunTool("gazette-index",
              {"--names=" + (lists.Path() / "nowhere").string(), dir.Path().string()}, dir.Path());
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_NE(unreadable.err.find("nowhere: cannot be read"), std::string::npos) << unreadable.err;
}

}  // namespace
}  // namespace gazette::tools
