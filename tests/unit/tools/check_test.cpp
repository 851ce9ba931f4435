// The checker over a small database and one break of each rule: every problem it reports, with
// its place, and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tools/check/data_check.h"
#include "tools/common/problems.h"
#include "tools_fixture.h"

namespace gazette::tools {
namespace {

using testing_support::Db;
using testing_support::SmallDb;
using testing_support::Texts;

struct Expected {
  std::string place;     // "worlda-k.txt:4", "world92.ndx: entry 2" or "worldl-z.txt"
  std::string fragment;  // part of what is wrong
};

// Goes through real files, because the page scans read from disk. The folder lives until the
// return value has been made, so the scans are done before it goes away.
CheckResult Check(const Db& db) {
  gazette::testing_support::TempDir dir;
  db.WriteTo(dir.Path());
  return CheckDataSet(ReadDataSet(dir.Path()));
}

Texts Formatted(const CheckResult& result) {
  Texts lines;
  for (const Problem& problem : result.problems) lines.push_back(FormatProblem(problem));
  return lines;
}

// Compares the whole list in order, so an extra problem fails as surely as a missing one. A case
// must therefore mend whatever its change upsets besides the rule it breaks, above all the
// positions of later records.
void ExpectProblems(const Db& db, const std::vector<Expected>& expected) {
  const CheckResult result = Check(db);
  const Texts reported = Formatted(result);
  EXPECT_TRUE(result.scansRun);
  ASSERT_EQ(reported.size(), expected.size()) << testing::PrintToString(reported);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(reported[i].rfind(expected[i].place + ": ", 0), 0u) << reported[i];
    EXPECT_NE(reported[i].find(expected[i].fragment), std::string::npos) << reported[i];
  }
}

// A country of one topic and one section, for databases with many countries. The topic names
// the country, so that no record's header line reads as the one before it's topic.
Texts TinyRecord(const std::string& name) {
  // Four lines: header, sub-heading, text and blank. The tests count on that length when they work
  // out line numbers.
  return {":" + name + " About " + name, "Location:", "Here.", ""};
}

// Variants that come close to breaking a rule but must yield no problem. In ak and lz, the lines
// of worlda-k.txt and worldl-z.txt, index n is line n + 1; an entry's line is the line its
// position points at.
TEST(Check, TheSmallDatabaseAndItsAllowedVariantsAreClean) {
  const struct {
    const char* name;
    std::function<void(Db&)> change;
  } cases[] = {
      {"as it is", [](Db&) {}},
      {"line feeds without carriage returns", [](Db& db) { db.lineEnd = "\n"; }},
      {"a blank line of spaces, and body lines with outer spaces",
       [](Db& db) {
         db.ak[4] = "    ";
         db.ak[3] = "  First line of text.  ";
       }},
      {"the topic's header line again before its next section",
       [](Db& db) {
         db.ak.insert(db.ak.begin() + 5, ":Atlantis Geography");
         db.entries[1].line += 1;
       }},
      {"a position on an earlier line with no other country's header before the record",
       [](Db& db) { db.lz.insert(db.lz.begin() + 1, "Lemuria, as first written down"); }},
      {"a closing header line and then a line ending with a colon",
       [](Db& db) {
         // This closing line does not end with a colon, so a later line has to. Without "End:" the
         // result is the problem that RecordRulesAndLimits expects for ":END".
         db.lz.back() = ":END";
         db.lz.push_back("End:");
       }},
      {"a sub-heading line with leading spaces", [](Db& db) { db.ak[5] = "  Climate:"; }},
      {"an empty data file with no record",
       [](Db& db) {
         db.lz.clear();
         db.entries.pop_back();
       }},
      {"no final 0 byte in the index",
       [](Db& db) {
         std::string index = db.Index();
         index.pop_back();
         db.rawIndex = index;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Db db = SmallDb();
    c.change(db);
    const CheckResult result = Check(db);
    EXPECT_EQ(Formatted(result), Texts{});
    EXPECT_TRUE(result.scansRun);
  }
  // Shows that the clean result came from records actually read. Atlantis has the topics Geography
  // and People and the other two countries one each, which makes 4; Geography has two sub-headings
  // and the other three topics one each, which makes 5.
  const CheckResult result = Check(SmallDb());
  EXPECT_EQ(result.entries, 3);
  EXPECT_EQ(result.topics, 4);
  EXPECT_EQ(result.subHeads, 5);
}

TEST(Check, IndexEntries) {
  const struct {
    const char* name;
    std::function<void(Db&)> change;
    std::vector<Expected> expected;
  } cases[] = {
      {"missing", [](Db& db) { db.noIndex = true; }, {{"world92.ndx", "missing or unreadable"}}},
      {"empty", [](Db& db) { db.rawIndex = ""; }, {{"world92.ndx", "holds no entries"}}},
      {"cut short inside an entry",
       [](Db& db) {
         db.entries.pop_back();
         std::string index = db.Index();
         index.pop_back();  // the 0 byte
         // The length byte promises 7 characters and 3 follow. The missing 4 are reported as 0
         // bytes and the missing position as 0, so the cut entry raises a second problem.
         // Lemuria's real header line, now without an entry, raises the third.
         db.rawIndex = index + "\x07Lem";
       },
       {{"world92.ndx: entry 3", "cut short by the end of the file"},
        {"world92.ndx: entry 3", "\"Lem\\x00\\x00\\x00\\x00\": position 0 names no record"},
        {"worldl-z.txt:2", "a header line of no country in the index"}}},
      {"out of order",
       [](Db& db) { std::swap(db.entries[0], db.entries[1]); },
       {{"world92.ndx: entry 2", "\"Atlantis\": out of order after \"Kestrel Isles\""}}},
      {"a name given twice",
       [](Db& db) { db.entries.insert(db.entries.begin() + 1, db.entries[0]); },
       {{"world92.ndx: entry 2", "the same name as entry 1"}}},
      {"a name of 51 characters",
       [](Db& db) {
         // 13 + 38 = 51 characters, one more than fits. Index and header line get the same name,
         // so that the record is still found and its length is the sole problem.
         const std::string name = "Kestrel Isles" + std::string(38, 'e');
         db.entries[1].name = name;
         db.ak[12] = ":" + name + " Geography";
       },
       {{"world92.ndx: entry 2", "a name of 51 characters; the topic menu fits 50"}}},
      {"a name that begins with another name and a space",
       [](Db& db) {
         const Texts minor = TinyRecord("Atlantis Minor");
         db.ak.insert(db.ak.begin() + 12, minor.begin(), minor.end());
         db.entries.insert(db.entries.begin() + 1, {"Atlantis Minor", 0, 13});
         db.entries[2].line += 4;
       },
       {{"world92.ndx: entry 2",
         "\"Atlantis Minor\": begins with the name \"Atlantis\" (entry 1) and a space"}}},
      {"a position of 0",
       [](Db& db) { db.entries[0].raw = 0; },
       {{"world92.ndx: entry 1", "position 0 names no record"}}},
      {"the most negative position",
       [](Db& db) { db.entries[2].raw = INT32_MIN; },
       {{"world92.ndx: entry 3", "position -2147483648 has no positive offset"}}},
      {"a position with the wrong sign",
       [](Db& db) { db.entries[2].raw = 2; },
       {{"world92.ndx: entry 3",
         "first header line at or after the position, line 2 of worlda-k.txt \":Atlantis "
         "Geography\", is "
         "not one of this country's"}}},
      {"a position past the end of its file",
       [](Db& db) { db.entries[2].raw = -500; },
       {{"world92.ndx: entry 3", "position -500 lies past the end of worldl-z.txt (59 bytes)"}}},
      {"a position inside a line",
       [](Db& db) { db.entries[0].raw = 3; },
       {{"world92.ndx: entry 1",
         "position 3 is inside line 2 of worlda-k.txt, not at the start of a line"}}},
      {"a position into a missing file",
       [](Db& db) { db.noLz = true; },
       {{"world92.ndx: entry 3", "position -2 points into worldl-z.txt, which is missing"},
        {"worldl-z.txt", "missing or unreadable"}}},
      {"a position with no header line after it",
       [](Db& db) {
         db.lz = {"", "Some text."};
         db.entries[2].line = 2;
       },
       {{"world92.ndx: entry 3", "no header line follows line 2 of worldl-z.txt"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Db db = SmallDb();
    c.change(db);
    ExpectProblems(db, c.expected);
  }
}

TEST(Check, MoreThan301EntriesAreBeyondTheBrowsersTables) {
  Db db;
  // The empty first line keeps the first record off byte 0, as position 0 names no record.
  db.ak = {""};
  for (int i = 0; i < 302; ++i) {
    char name[24];
    // Leading zeros make byte order the same as number order; without them "Country 10" would sort
    // before "Country 2" and the index would be out of order.
    std::snprintf(name, sizeof name, "Country %03d", i);
    // Worked out before the record is appended, so it is the line after the last one present: 1 +
    // 1 = 2 for the first record, 5 + 1 = 6 for the second.
    db.entries.push_back({name, 0, static_cast<int>(db.ak.size()) + 1});
    const Texts record = TinyRecord(name);
    db.ak.insert(db.ak.end(), record.begin(), record.end());
  }
  db.ak.push_back(":END:");
  db.lz = {""};
  ExpectProblems(db, {{"world92.ndx: entry 302",
                       "the index holds 302 entries; the browser reads the first 301"}});
}

// Enough records for the scan run to share them among several threads; what each finds is
// reported as if one had run them all.
TEST(Check, TheScansOfManyRecordsReportAsOne) {
  Db db;
  db.ak = {""};
  for (int i = 0; i < 60; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "Country %03d", i);
    db.entries.push_back({name, 0, static_cast<int>(db.ak.size()) + 1});
    Texts record = TinyRecord(name);
    if (i == 17 || i == 42) record[1] = "Location: here:";
    db.ak.insert(db.ak.end(), record.begin(), record.end());
  }
  db.ak.push_back(":END:");
  db.lz = {""};
  // the page of such a section finds the next record's "Location:" and shows that one
  ExpectProblems(db,
                 {{"worlda-k.txt:71", "a sub-heading line with a \":\" at column 9"},
                  {"worlda-k.txt:71",
                   "the page of \"Location\" (topic \"About Country 017\" of \"Country 017\") "
                   "shows other lines than the section, from its line 1: \"Location:\""},
                  {"worlda-k.txt:171", "a sub-heading line with a \":\" at column 9"},
                  {"worlda-k.txt:171",
                   "the page of \"Location\" (topic \"About Country 042\" of \"Country 042\")"}});
}

// Limits are tried with a value one past them, such as 195 bytes against 194. Columns count from
// 1, so the tab after the 5 letters of "First" is at column 6. The body line of 77 characters is
// 80 bytes long, but its outer spaces do not count toward the 76.
TEST(Check, EveryLinesOwnRules) {
  const struct {
    const char* name;
    std::function<void(Db&)> change;
    std::vector<Expected> expected;
  } cases[] = {
      {"a line of 195 bytes",
       [](Db& db) { db.ak[4] = std::string(195, ' '); },
       {{"worlda-k.txt:5", "a line of 195 bytes; at most 194"}}},
      {"a line longer than the checker holds, its length still counted whole",
       [](Db& db) { db.ak.push_back(std::string(200000, ' ')); },
       {{"worlda-k.txt:18", "a line of 200000 bytes; at most 194"}}},
      {"a tab",
       [](Db& db) { db.ak[3] = "First\tline."; },
       {{"worlda-k.txt:4", "a tab at column 6"}}},
      {"a control character",
       [](Db& db) { db.ak[3] = "First line\x01"; },
       {{"worlda-k.txt:4", "control character 0x01 at column 11"}}},
      {"a carriage return inside a line",
       [](Db& db) { db.ak[3] = "First\rline"; },
       {{"worlda-k.txt:4", "a carriage return at column 6 not before a line feed"}}},
      {"a sub-heading line with a second colon",
       [](Db& db) { db.ak[5] = "Climate: mild:"; },
       {{"worlda-k.txt:6", "a sub-heading line with a \":\" at column 8 before its last character"},
        {"worlda-k.txt:6", "the page scan does not find the section \"Climate\""}}},
      {"a sub-heading name of 78 characters",
       [](Db& db) { db.ak[5] = std::string(78, 'C') + ":"; },
       {{"worlda-k.txt:6", "a sub-heading name of 78 characters; at most 77"}}},
      {"a body line of 77 characters",
       [](Db& db) { db.ak[3] = "  " + std::string(77, 'x') + " "; },
       {{"worlda-k.txt:4",
         "a body line of 77 characters without its outer spaces; the page shows 76"}}},
      {"a body line ending with a colon and spaces",
       [](Db& db) { db.ak[6] = "Winters:  "; },
       {{"worlda-k.txt:7", "a body line ending with \":\" and spaces"}}},
      {"a body line between a header line and its sub-heading",
       [](Db& db) {
         db.ak.insert(db.ak.begin() + 9, {"", "Stray text."});
         db.entries[1].line += 2;
       },
       {{"worlda-k.txt:11", "belongs to no section"}}},
      {"an empty topic",
       [](Db& db) { db.ak[8] = ":Atlantis "; },
       {{"worlda-k.txt:9", "a header line of \"Atlantis\" with an empty topic"}}},
      {"a topic ending with a colon",
       [](Db& db) { db.ak[8] = ":Atlantis People:"; },
       {{"worlda-k.txt:9", "the topic \"People:\" ends with \":\""}}},
      {"a topic of 51 characters",
       [](Db& db) { db.ak[8] = ":Atlantis " + std::string(51, 'P'); },
       {{"worlda-k.txt:9", "a topic of 51 characters; at most 50"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Db db = SmallDb();
    c.change(db);
    ExpectProblems(db, c.expected);
  }
}

// A file broken on every line is reported in bounded memory: the first problems of each kind in
// the order of the lines, the rest counted.
TEST(Check, ProblemsPastTheFirstTenThousandAreCountedNotListed) {
  Db db = SmallDb();
  db.ak.insert(db.ak.end(), 10005, "A\ttab.");  // after the closing line
  const CheckResult result = Check(db);
  ASSERT_EQ(result.problems.size(), 10000u);
  EXPECT_EQ(result.unlisted, 5u);
  EXPECT_EQ(FormatProblem(result.problems.front()), "worlda-k.txt:18: a tab at column 2");
  EXPECT_EQ(FormatProblem(result.problems.back()), "worlda-k.txt:10017: a tab at column 2");
}

// Header lines met before their country's record is found (here in the file before it) are
// outside it only if it is found: then listed up to the limit and counted past it, else none.
TEST(Check, HeaderLinesBeforeTheirRecordIsFoundCountOnlyIfItIs) {
  Db db = SmallDb();
  db.ak.insert(db.ak.end(), 10003, ":Lemuria Economy");  // after the closing line
  const CheckResult found = Check(db);
  ASSERT_EQ(found.problems.size(), 10000u);
  EXPECT_EQ(found.unlisted, 3u);
  EXPECT_EQ(FormatProblem(found.problems.front()),
            "worlda-k.txt:18: a header line of \"Lemuria\", whose record is in worldl-z.txt "
            "(line 2)");
  EXPECT_EQ(FormatProblem(found.problems.back()).rfind("worlda-k.txt:10017: ", 0), 0u);

  db.entries[2].line = 6;  // the closing line: the first header line there is not Lemuria's
  const CheckResult lost = Check(db);
  EXPECT_EQ(lost.unlisted, 0u);
  EXPECT_EQ(Formatted(lost),
            Texts{"world92.ndx: entry 3: \"Lemuria\": the first header line at or after the "
                  "position, line 6 of worldl-z.txt \":END:\", is not one of this country's"});
}

TEST(Check, ALastLineWithoutALineFeed) {
  Db db = SmallDb();
  gazette::testing_support::TempDir dir;
  // The whole set is written first and worldl-z.txt then written over; in the other order WriteTo
  // would bring the line feed back.
  db.WriteTo(dir.Path());
  std::string text = db.Text(1);
  text.resize(text.size() - 2);
  dir.Write("worldl-z.txt", text);
  EXPECT_EQ(
      Formatted(CheckDataSet(ReadDataSet(dir.Path()))),
      Texts{"worldl-z.txt:6: the last line has no line feed, so the line reader never returns it"});
}

// Lines put into the middle of worlda-k.txt shift Kestrel Isles, so those cases correct
// entries[1].line, or entries[2].line where an entry was added before it. Lines added just before
// the closing line shift no record.
TEST(Check, RecordRulesAndLimits) {
  const struct {
    const char* name;
    std::function<void(Db&)> change;
    std::vector<Expected> expected;
  } cases[] = {
      {"24 topics",
       [](Db& db) {
         Texts lines;
         for (int t = 1; t <= 22; ++t) {
           lines.push_back(":Atlantis Topic " + std::to_string(t));
           lines.insert(lines.end(), {"Location:", "Here.", ""});
         }
         db.ak.insert(db.ak.begin() + 12, lines.begin(), lines.end());
         db.entries[1].line += static_cast<int>(lines.size());
       },
       {{"worlda-k.txt:97", "\"Atlantis\" has 24 topics; the topic menu shows the first 23"}}},
      {"252 sub-headings",
       [](Db& db) {
         Texts lines;
         for (int s = 1; s <= 250; ++s)
           lines.insert(lines.end(), {"Place " + std::to_string(s) + ":", "Here."});
         db.ak.insert(db.ak.begin() + 8, lines.begin(), lines.end());
         db.entries[1].line += static_cast<int>(lines.size());
       },
       {{"worlda-k.txt:507",
         "topic \"Geography\" of \"Atlantis\" has 252 sub-headings; the sub-topic menu holds "
         "251"}}},
      {"a section of 502 lines",
       [](Db& db) {
         // The sub-heading, the first text line and these 500 make 502; the blank line after them
         // is not counted.
         const Texts lines(500, "More text.");
         db.ak.insert(db.ak.begin() + 4, lines.begin(), lines.end());
         db.entries[1].line += 500;
       },
       {{"worlda-k.txt:3",
         "the section \"Location\" has 502 lines with its sub-heading line; a page holds 501"}}},
      {"a topic with no sub-heading",
       [](Db& db) {
         db.ak.erase(db.ak.begin() + 9, db.ak.begin() + 12);
         db.entries[1].line -= 3;
       },
       {{"worlda-k.txt:9", "topic \"People\" of \"Atlantis\" has no sub-heading"}}},
      {"a topic that comes again after another",
       [](Db& db) {
         // The repeat is a problem because People stands between; in the clean variants a header
         // is repeated within its own topic.
         db.ak.insert(db.ak.begin() + 12, {":Atlantis Geography", "Coast:", "Long.", ""});
         db.entries[1].line += 4;
       },
       {{"worlda-k.txt:13",
         "topic \"Geography\" of \"Atlantis\" comes again after other topics (first at line 2)"}}},
      {"a sub-heading twice under one topic",
       [](Db& db) { db.ak[5] = "Location:"; },
       {{"worlda-k.txt:6",
         "the sub-heading \"Location\" comes twice under topic \"Geography\" of \"Atlantis\""}}},
      {"a sub-topic menu that would run on into the next record",
       [](Db& db) {
         // Atlantis and Bermudas both have 8 letters, so colon, name and space take 10 characters
         // and the topic starts at character 11 in either header. Atlantis ends with People and
         // the next record begins with it, so from that column on the two look like one topic.
         // ":Closing Geography" does the same to the 7 letters of Lemuria, from character 10.
         const Texts next = {":Bermudas People", "Harbours:", "Two.", ""};
         db.ak.insert(db.ak.begin() + 12, next.begin(), next.end());
         db.entries.insert(db.entries.begin() + 1, {"Bermudas", 0, 13});
         db.entries[2].line += 4;
       },
       {{"worlda-k.txt:13",
         "this line ends the record of \"Atlantis\", but read from character 11 on it is its "
         "\"People\" again"}}},
      {"a country's header line after the end of its record",
       [](Db& db) {
         db.ak.insert(db.ak.end() - 1, {":Atlantis Economy", "Trade:", "Fish.", ""});
       },
       {{"worlda-k.txt:17",
         "a header line of \"Atlantis\" after the end of its record (line 13)"}}},
      {"a country in both files",
       [](Db& db) {
         db.lz.insert(db.lz.end() - 1, {":Atlantis Economy", "Trade:", "Fish.", ""});
       },
       {{"worldl-z.txt:6",
         "a header line of \"Atlantis\", whose record is in worlda-k.txt (line 2)"}}},
      {"a header line before the record position",
       [](Db& db) { db.entries[0].line = 9; },
       {{"worlda-k.txt:2", "a header line of \"Atlantis\" before its record position (line 9)"}}},
      {"a country the index lacks",
       [](Db& db) { db.entries.erase(db.entries.begin() + 1); },
       {{"worlda-k.txt:13", "a header line of no country in the index"}}},
      {"no closing line",
       [](Db& db) { db.lz.pop_back(); },
       {{"worldl-z.txt:5", "the record of \"Lemuria\" runs to the end of the file"}}},
      {"a closing line that reads as one of the last record's topics",
       [](Db& db) { db.lz.back() = ":Closing Geography"; },
       {{"worldl-z.txt:6", "read from character 10 on it is its \"Geography\" again"},
        {"worldl-z.txt:6", "no line ending with \":\" at or after this closing line"}}},
      {"a closing line with no line ending with a colon after it",
       [](Db& db) { db.lz.back() = ":END"; },
       {{"worldl-z.txt:6",
         "no line ending with \":\" at or after this closing line: the page of the last "
         "section of \"Lemuria\" would run on"}}},
      {"an empty first topic, which the topic menu leaves out",
       [](Db& db) { db.ak[1] = ":Atlantis "; },
       {{"worlda-k.txt:2", "a header line of \"Atlantis\" with an empty topic"},
        {"worlda-k.txt:2",
         "the topic menu of \"Atlantis\" lists \"People\", but its header lines give \"\", "
         "\"People\""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Db db = SmallDb();
    c.change(db);
    ExpectProblems(db, c.expected);
  }
}

TEST(Check, WithoutTheFilesOnDiskOnlyTheScansAreLeftOut) {
  const Db db = SmallDb();
  Db broken = SmallDb();
  broken.ak[3] = "First\tline.";
  // The set is built from bytes, with no folder for the page scans to read. An empty problem list
  // therefore covers less here, which scansRun being false tells the caller.
  const CheckResult clean = CheckDataSet(MakeDataSet(db.Index(), db.Text(0), db.Text(1)));
  EXPECT_FALSE(clean.scansRun);
  EXPECT_TRUE(clean.problems.empty());
  const CheckResult result =
      CheckDataSet(MakeDataSet(broken.Index(), broken.Text(0), broken.Text(1)));
  EXPECT_EQ(Formatted(result), Texts{"worlda-k.txt:4: a tab at column 6"});
}

}  // namespace
}  // namespace gazette::tools
