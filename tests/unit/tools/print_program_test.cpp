// gazette-print as a program: each level of the menus, how names are chosen, the search with its
// exit status, and what reaches the terminal of the data's bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/command_line.h"
#include "support/test_support.h"
#include "tools_fixture.h"

namespace gazette::tools {
namespace {

using gazette::testing_support::TempDir;
using testing_support::Db;
using testing_support::FilesIn;
using testing_support::RunTool;
using testing_support::SmallDb;
using testing_support::Texts;
using testing_support::ToolRun;

// SmallDb with a second country beginning "Atl", a wrapped line and an accented word.
Db PrintDb() {
  // The second data file stays as SmallDb makes it, which is where Lemuria's "Southern Ocean."
  // comes from; just the first file and the index entries are replaced here.
  Db db = SmallDb();
  db.ak = {"",
           ":Atlantis Geography",  // 2
           "Location:",
           "In the western ocean, where the Great",
           "  River meets the sea.",
           "",
           "Climate:",
           "Mild.",
           ":Atlantis People",
           "Population:",
           "12,000 in Caf\x82 Town",
           ":Atlantica Geography",  // 12
           "Location:",
           "Far out.",
           ":Kestrel Isles Geography",  // 15
           "Location:",
           "An archipelago on the great river.",
           ":END:"};
  // An entry is a name, the data file (0 for `ak`, 1 for `lz`) and the line of the country's first
  // heading, counted from 1. Atlantica's heading is `ak[11]`, so its entry says 12. A line added
  // or taken out above a heading means changing the numbers here too.
  db.entries = {
      {"Atlantis", 0, 2}, {"Atlantica", 0, 12}, {"Kestrel Isles", 0, 15}, {"Lemuria", 1, 2}};
  return db;
}

// gazette-print on the database in `dir`, in a UTF-8 locale unless another is given.
ToolRun Print(const TempDir& dir, std::vector<std::string> args,
              const std::string& locale = "C.UTF-8") {
  // The folder goes in front of the test's own arguments, so a case with no arguments still reads
  // this database. Tests that need their own `-d`, or none, call RunTool directly.
  args.insert(args.begin(), {"-d", dir.Path().string()});
  return RunTool("gazette-print", args, dir.Path(), locale);
}

// Goes down one level with each name added: countries, topics, sub-headings, then the section's
// text. The countries come in index order, not sorted, and the wrapped line of the Location
// section is printed without its indent.
TEST(PrintProgram, EachLevelPrintsWhatItsMenuOrPageShows) {
  TempDir dir;
  PrintDb().WriteTo(dir.Path());
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{}, "Atlantis\nAtlantica\nKestrel Isles\nLemuria\n"},
      {{"Atlantis"}, "Geography\nPeople\n"},
      {{"Atlantis", "Geography"}, "Location\nClimate\n"},
      {{"Atlantis", "Geography", "Location"},
       "Location:\nIn the western ocean, where the Great\nRiver meets the sea.\n"},
      {{"Lemuria", "Geography", "Location"}, "Location:\nSouthern Ocean.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun run = Print(dir, c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    // Standard error must stay empty on success, so that a stray warning fails the test even when
    // the output is right.
    EXPECT_EQ(run.err, "");
  }
  // Checked after all the runs: reading a database leaves its three files and adds none, neither a
  // lock nor a temporary file.
  EXPECT_EQ(FilesIn(dir.Path()), (Texts{"world92.ndx", "worlda-k.txt", "worldl-z.txt"}));
}

// Tries the rules in order of strength. "Atlantis" is taken exactly and "atlantis" in any case;
// "kest" fits one country and is accepted, while "Atl" fits both Atlantis and Atlantica and is
// refused with the two listed. The same rules hold for topics and sub-headings, as "geo" and "loc"
// show.
TEST(PrintProgram, NamesMatchExactlyThenInAnyCaseThenByAUniquePrefix) {
  TempDir dir;
  PrintDb().WriteTo(dir.Path());
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;  // or, for status 1, what stderr begins with
  } cases[] = {
      {{"Atlantis", "People"}, 0, "Population\n"},  // exact, though "Atlantica" begins alike
      {{"ATLANTICA"}, 0, "Geography\n"},
      {{"atlantis", "people"}, 0, "Population\n"},
      {{"kest", "geo"}, 0, "Location\n"},
      {{"Lem\u016Bria"}, 0, "Geography\n"},  // ū, which code page 437 lacks, as u
      {{"lemuria", "GEOGRAPHY", "loc"}, 0, "Location:\nSouthern Ocean.\n"},
      {{"Atl"},
       1,
       "gazette-print: \"Atl\" could be any of these countries:\n  Atlantis\n"
       "  Atlantica\n"},
      {{"Zembla"}, 1, "gazette-print: no country \"Zembla\"; the countries are:\n  Atlantis\n"},
      {{"Atlantis", "Economy"},
       1,
       "gazette-print: no topic \"Economy\"; the topics are:\n"
       "  Geography\n  People\n"},
      {{"Atlantis", "Geography", "Rain"}, 1, "gazette-print: no sub-heading \"Rain\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun run = Print(dir, c.args);
    EXPECT_EQ(run.status, c.status);
    // The field `out` serves twice: on success it is the whole standard output, on refusal just
    // the beginning of the message, so a case need not spell out the full list of names that
    // follows.
    if (c.status == 0) {
      EXPECT_EQ(run.out, c.out) << run.err;
    } else {
      EXPECT_EQ(run.out, "");
      // `rfind` with position 0 can match at the start alone, so this asks whether the message
      // begins with the text, not whether it contains it somewhere.
      EXPECT_EQ(run.err.rfind(c.out, 0), 0u) << run.err;
    }
  }
}

// Status 0 means a hit, 1 none, and 2 a search without a word in it, blanks included. The words
// "great" and "river" need not share a line: in Atlantis they stand on two lines of one wrapped
// paragraph, and the line shown is the one with "Great". Case and accents make no difference to a
// match, but the hit is printed with the accent the data has.
TEST(PrintProgram, FindPrintsEveryHitAndExitsAsGrepDoes) {
  TempDir dir;
  PrintDb().WriteTo(dir.Path());
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
      {{"--find", "great", "river"},
       0,
       "Atlantis / Geography / Location: In the western ocean, where the Great\n"
       "Kestrel Isles / Geography / Location: An archipelago on the great river.\n"},
      {{"--find", "cafe town"}, 0, "Atlantis / People / Population: 12,000 in Café Town\n"},
      {{"--find", "café"}, 0, "Atlantis / People / Population: 12,000 in Café Town\n"},
      // a letter code page 437 lacks, as the importer spells it
      {{"--find", "caf\u0113 t\u014Dwn"},
       0,
       "Atlantis / People / Population: 12,000 in Café Town\n"},
      {{"--find", "lithium"}, 1, ""},
      {{"--find"}, 2, ""},
      {{"--find", "  "}, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun run = Print(dir, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // Compared for failures as well: with status 1 or 2 nothing may appear on standard output,
    // where a script would take it for a hit.
    EXPECT_EQ(run.out, c.out);
  }
}

TEST(PrintProgram, AMissingDataFileIsSearchedAsAbsentAndNamedWhenNeeded) {
  TempDir dir;
  Db db = PrintDb();
  // The index still lists Lemuria, whose text would be in the file left out. The search for
  // "ocean" therefore gives the Atlantis line alone, though Lemuria's "Southern Ocean." would
  // match too.
  db.noLz = true;
  db.WriteTo(dir.Path());
  const ToolRun found = Print(dir, {"--find", "ocean"});
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.out, "Atlantis / Geography / Location: In the western ocean, where the Great\n");
  EXPECT_EQ(found.err, "gazette-print: worldl-z.txt is missing; not searched\n");
  // A search can do without the missing file and ends with 0 and a note; a page that lies in it
  // cannot be shown, so this ends with 2 and names the file.
  const ToolRun page = Print(dir, {"Lemuria"});
  EXPECT_EQ(page.status, 2);
  EXPECT_EQ(page.err, "gazette-print: Lemuria is in worldl-z.txt, which is missing\n");
  EXPECT_FALSE(dir.Exists("worldl-z.txt"));  // nothing is created
}

// Areas with labelled lines in both data files, World among them, and one without a figure.
Db RankDb() {
  // Starts from an empty Db rather than SmallDb, so the comparison holds no area but those written
  // here. The entries at the end count lines from 1, as in PrintDb.
  Db db;
  db.ak = {"",
           ":Atlantis Geography",  // 2
           "Area:",
           "total: 1,200 sq km",
           "land: 1,000 sq km",
           "water: 200 sq km",
           ":Atlantis People",
           "Population:",
           "12,000",
           ":Kestrel Isles Geography",  // 10
           "Area:",
           "total: NA",
           ":END:"};
  db.lz = {"",
           ":Lemuria Geography",  // 2
           "Area:",
           "total: 3.5 thousand sq km",
           "land: 3,490 sq km",
           "water: 10 sq km",
           ":World Geography",  // 7
           "Area:",
           "total: 510 million sq km",
           "land: 149 million sq km",
           ":END:"};
  db.entries = {{"Atlantis", 0, 2}, {"Kestrel Isles", 0, 10}, {"Lemuria", 1, 2}, {"World", 1, 7}};
  return db;
}

// The columns are rank, country, figure and the line the figure was read from. Figures are
// compared as whole numbers, largest first: "3.5 thousand" becomes 3500 and so stands above 1,200.
// World is listed first but without a rank, so Lemuria is still number 1. Rows without a figure
// come last, with the rank and figure columns left empty.
TEST(PrintProgram, RankPrintsTheComparisonOfASectionTabApart) {
  TempDir dir;
  RankDb().WriteTo(dir.Path());
  // With the label "WATER", World has no such line: it loses its place at the top and joins the
  // rows without a figure, shown by its first line. For People the list has one row, since a
  // country lacking the section is left out rather than shown empty.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;  // or, for status 1, what stderr begins with
  } cases[] = {
      {{"--rank", "Geography", "Area"},
       0,
       "\tWorld\t510000000\ttotal: 510 million sq km\n"
       "1\tLemuria\t3500\ttotal: 3.5 thousand sq km\n"
       "2\tAtlantis\t1200\ttotal: 1,200 sq km\n"
       "\tKestrel Isles\t\ttotal: NA\n"},
      {{"--rank", "geo", "area", "WATER"},
       0,
       "1\tAtlantis\t200\twater: 200 sq km\n"
       "2\tLemuria\t10\twater: 10 sq km\n"
       "\tKestrel Isles\t\ttotal: NA\n"
       "\tWorld\t\ttotal: 510 million sq km\n"},
      {{"--rank=People", "Population"}, 0, "1\tAtlantis\t12000\t12,000\n"},
      {{"--rank", "Geography", "Rain"}, 1, "gazette-print: no sub-heading \"Rain\""},
      {{"--rank", "Geography", "Area", "sea"}, 1, "gazette-print: no label \"sea\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun run = Print(dir, c.args);
    EXPECT_EQ(run.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(run.out, c.out) << run.err;
    } else {
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.rfind(c.out, 0), 0u) << run.err;
    }
  }

  // Without the second file Lemuria and World drop out and Atlantis moves up from rank 2 to rank
  // 1. The run still ends with 0, so the note on standard error is what tells the reader that the
  // ranking is partial.
  Db half = RankDb();
  half.noLz = true;
  TempDir halfDir;
  half.WriteTo(halfDir.Path());
  const ToolRun run = Print(halfDir, {"--rank", "Geography", "Area"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "1\tAtlantis\t1200\ttotal: 1,200 sq km\n\tKestrel Isles\t\ttotal: NA\n");
  EXPECT_EQ(run.err, "gazette-print: worldl-z.txt is missing; not compared\n");
}

// Calls RunTool rather than Print, which would put a valid `-d` before the options under test. The
// folder holds no database, as the second case needs.
TEST(PrintProgram, ErrorsOfTheCommandLineAndTheFolderExitTwo) {
  TempDir dir;
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"-d", (dir.Path() / "nowhere").string()}, "not a folder"},
      {{"-d", dir.Path().string()}, "no world92.ndx here"},
      {{"-x"}, "unknown option '-x'"},
      {{"-d"}, "option '-d' needs a value"},
      {{"a", "b", "c", "d"}, "more names than levels"},
      {{"--rank", "Geography"}, "--rank takes a topic, a sub-heading and perhaps a label"},
      {{"--rank", "a", "b", "c", "d"}, "--rank takes a topic"},
      {{"--rank", "a", "b", "--find", "c"}, "--find and --rank do not go together"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun run = RunTool("gazette-print", c.args, dir.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // A refused run must not leave anything behind in the folder it was pointed at or started in.
  EXPECT_EQ(FilesIn(dir.Path()), Texts{});
}

TEST(PrintProgram, HelpAndVersionOnStandardOutput) {
  TempDir dir;
  for (const char* flag : {"-h", "--help"}) {
    const ToolRun help = RunTool("gazette-print", {flag}, dir.Path());
    EXPECT_EQ(help.status, 0);
    // Just the beginning of the usage text is fixed, so options can be added to the help without
    // touching this test.
    EXPECT_EQ(help.out.rfind("usage: gazette-print [-d FOLDER] [COUNTRY", 0), 0u) << help.out;
  }
  const ToolRun version = RunTool("gazette-print", {"--version"}, dir.Path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, platform::VersionLine("gazette-print") + "\n");
}

// Every byte of the data as text: in UTF-8 its glyph, elsewhere its ASCII stand-in; never a
// control byte, and never a byte that a non-UTF-8 terminal would read as a C1 control.
TEST(PrintProgram, NoDataByteReachesTheTerminalAsAControl) {
  TempDir dir;
  Db db = SmallDb();
  // the bytes 1 to 255 but line ends, ":" and spaces, 63 to a line within the page's 76 columns
  std::string every;
  // Leaves 251 of the 255 codes. A line end would split the line and a colon or space could change
  // how the text is read or wrapped, so those four are left out.
  for (int code = 1; code < 256; ++code) {
    if (code != '\n' && code != '\r' && code != ':' && code != ' ')
      every += static_cast<char>(code);
  }
  // The line at index 3 gives way to the test bytes. The lines before it keep their numbers, so
  // index entries pointing at them stay right.
  db.ak.erase(db.ak.begin() + 3);
  // 251 bytes at 63 to a line make four lines, of 63, 63, 63 and 62 bytes. `at / 63` runs from 0
  // to 3 and puts them at indexes 3 to 6, in code order.
  for (std::size_t at = 0; at < every.size(); at += 63)
    db.ak.insert(db.ak.begin() + 3 + static_cast<std::ptrdiff_t>(at / 63), every.substr(at, 63));
  db.WriteTo(dir.Path());
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    const ToolRun run = Print(dir, {"Atlantis", "Geography", "Location"}, locale);
    ASSERT_EQ(run.status, 0) << run.err;
    for (std::size_t i = 0; i < run.out.size(); ++i) {
      // Plain `char` may be signed, and then a byte such as 0x84 would be negative and fail the
      // comparison with 0x20.
      const auto byte = static_cast<unsigned char>(run.out[i]);
      if (byte == '\n') continue;
      EXPECT_GE(byte, 0x20) << "at " << i;
      EXPECT_NE(byte, 0x7F) << "at " << i;
      // The test for bytes from 0x80 up belongs to the "C" locale alone: in UTF-8 they are
      // ordinary parts of a longer character, such as the accented letters looked for below.
      if (std::string_view(locale) == "C") {
        EXPECT_LT(byte, 0x80) << "at " << i;
      }
    }
    // The checks above would pass on output with the odd bytes simply dropped. These make sure
    // they are shown: as glyphs in UTF-8, and as plain letters in the "C" locale, where
    // "äàåçêëèïîìÄÅ" becomes "aaaceeeiiiAA".
    if (std::string_view(locale) == "C.UTF-8") {
      EXPECT_NE(run.out.find("☺☻♥"), std::string::npos);
      EXPECT_NE(run.out.find("äàåçêëèïîìÄÅ"), std::string::npos);
    } else {
      EXPECT_NE(run.out.find("aaaceeeiiiAA"), std::string::npos);
    }
  }
}

// A shelf of four editions of PrintDb: Atlantis's population changes; the oldest names the country
// otherwise but gives it the same code, the next has no codes (the name must do), and the third
// lacks the section.
class PrintEditions : public testing::Test {
 protected:
  // Builds the shelf anew for each test: `dir_` is the shelf, and each edition is a full database
  // in a subfolder named by its date.
  void SetUp() override {
    const struct {
      const char* date;
      const char* name;
      std::vector<std::string> population;
      const char* codes;
    } editions[] = {
        {"2016-11-21",
         "Atlantis Magna",
         {"Population:", "9,000 (2016 est.)"},
         "at\tAtlantis Magna\n"},
        {"2019-01-07", "Atlantis", {"Population:", "9,500 (2019 est.)"}, ""},
        {"2021-03-01", "Atlantis", {"Religions:", "many"}, "at\tAtlantis\n"},
        {"2025-11-27",
         "Atlantis",
         {"Population:", "total: $1.5 million (2025 est.)", "note"},
         "at\tAtlantis\n"},
    };
    for (const auto& edition : editions) {
      Db db = PrintDb();
      // These indexes follow the layout of PrintDb's `ak`: 1 and 8 are the two Atlantis headings,
      // 9 and 10 the sub-heading and text under People. Changing the lines in PrintDb means
      // changing them here.
      db.ak[1] = std::string(":") + edition.name + " Geography";
      db.ak[8] = std::string(":") + edition.name + " People";
      db.ak[9] = edition.population[0];
      db.ak[10] = edition.population[1];
      if (edition.population.size() > 2) db.ak.insert(db.ak.begin() + 11, edition.population[2]);
      db.entries = {{edition.name, 0, 2}, {"Lemuria", 1, 2}};
      const auto folder = dir_.Path() / edition.date;
      std::filesystem::create_directory(folder);
      db.WriteTo(folder);
      // An edition with an empty string gets no code file at all, rather than an empty one.
      if (*edition.codes != '\0') std::ofstream(folder / "world92.cod") << edition.codes;
    }
  }
  // Hides the free function Print within this fixture. An empty `folder` names the shelf itself, a
  // date names one edition on it.
  ToolRun Print(const std::string& folder, std::vector<std::string> args) {
    args.insert(args.begin(), {"-d", (dir_.Path() / folder).string(), "--editions"});
    return RunTool("gazette-print", args, dir_.Path(), "C.UTF-8");
  }
  TempDir dir_;
};

TEST_F(PrintEditions, TheSectionOfEveryEditionOldestFirst) {
  // The 2016 edition is found although it says "Atlantis Magna", as both carry the code "at". The
  // 2021 edition has the country but not the section, and keeps its place with a line saying so
  // instead of being skipped.
  const auto run = Print("", {"atlantis", "people", "population"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "2016-11-21\nPopulation:\n9,000 (2016 est.)\n\n"
            "2019-01-07\nPopulation:\n9,500 (2019 est.)\n\n"
            "2021-03-01\nPopulation:\nnot in the 2021-03-01 edition\n\n"
            "2025-11-27\nPopulation:\ntotal: $1.5 million (2025 est.)\nnote\n");
  // one line an edition, the tabs as they are; the names chosen in the edition named, whose
  // country the others find by its code, but the one without codes by its name, which differs
  const auto figures = Print("2016-11-21", {"--figure", "Atlantis Magna", "People", "Population"});
  EXPECT_EQ(figures.status, 0) << figures.err;
  // The figure column is empty where there is nothing to read, so the number of tabs stays the
  // same. The year in "(2016 est.)" does not enter the figure, and "$1.5 million" is written out
  // as 1500000.
  EXPECT_EQ(figures.out,
            "2016-11-21\t9000\t9,000 (2016 est.)\n"
            "2019-01-07\t\tnot in the 2019-01-07 edition\n"
            "2021-03-01\t\tnot in the 2021-03-01 edition\n"
            "2025-11-27\t1500000\ttotal: $1.5 million (2025 est.)\n");
}

TEST_F(PrintEditions, WhatItRefuses) {
  // "Religions" does stand in the 2021 edition, yet it is refused: being in some edition is not
  // enough. The path through ".." leads back to the shelf and is accepted as one, since the
  // complaint is about the country and not the folder.
  const struct {
    std::string folder;
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {"", {"Atlantis", "People"}, 2, "--editions takes a country, a topic and a sub-heading"},
      {"", {"Atlantis", "People", "Religions"}, 1, "no sub-heading \"Religions\""},
      {"2016-11-21/..", {"Nowhere", "People", "Population"}, 1, "no country \"Nowhere\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const auto run = Print(c.folder, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  // A lone database with no dated folders in it is a good folder for other commands, but not for
  // `--editions`.
  TempDir plain;
  PrintDb().WriteTo(plain.Path());
  const auto run =
      RunTool("gazette-print",
              {"-d", plain.Path().string(), "--editions", "Atlantis", "People", "Population"},
              plain.Path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("is no shelf of editions"), std::string::npos) << run.err;
  // Here `--figure` comes without `--editions`, which the fixture's Print would have added, and
  // that is an error of the command line.
  const auto figure = RunTool("gazette-print", {"--figure", "Atlantis"}, plain.Path());
  EXPECT_EQ(figure.status, 2);
}

}  // namespace
}  // namespace gazette::tools
