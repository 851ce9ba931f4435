// The importer over the small hand-written package: names, order, structure, layout, index,
// and the self-check that refuses to write broken output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/database_builder.h"
#include "support/test_support.h"
#include "tools/common/tool_error.h"
#include "tools/import/data_layout.h"
#include "tools/import/package.h"
#include "tools_fixture.h"

namespace gazette::tools {
namespace {

using testing_support::DataText;
using testing_support::FilesIn;
using testing_support::kFixtures;
using testing_support::ReadBytes;
using testing_support::RunTool;
using Texts = std::vector<std::string>;

// The expected worlda-k.txt, line for line. Positions matter to other tests: the opening empty
// line puts the first header at byte 2, and element 25, "Exports:", is looked up by number. A line
// added or removed above it, or a new topic or sub-heading anywhere, means changing those numbers
// and the counts too.
const Texts kFirstFile = {
    "",
    ":Atlantis Introduction",
    "Background:",
    "Atlantis rose from the sea in the year 1000 and sank again twice.",
    "Its people call it \"the island\"; its neighbours call it 'the rock'.",
    "Its harbours, from the largest to the smallest, are named in the charter",
    "as: Northgate, Southmere and the Western Steps, each with its own pilots.",
    "",
    ":Atlantis Geography",
    "Location:",
    "Western Ocean, beyond the pillars",
    "",
    "Area:",
    "total: 5,000 sq km",
    "land: 4,990 sq km",
    "water: 10 sq km",
    "",
    "Area - comparative:",
    "slightly larger than Mu",
    "",
    "Climate:",
    "mild",
    "winters: wet",
    "",
    ":Atlantis Economy",
    "Exports:",
    "orichalcum - ten tons a year; pearls -- uncounted",
    "",
    "Budget:",
    "revenues: EUR 300 million",
    "expenditures: EUR 280 million",
    "",
    ":Congo, Republic of the Geography",
    "Location:",
    "Central Fenland, north of the marshes",
    "",
    ":Curacao Geography",
    "Location:",
    "Coral Sea, Sao Island group",
    "",
    ":END:",
};

// Mu's topics keep an order that is not alphabetical, so its index entry must point at People and
// Society, its first header. The text has one byte for each character, as in "25\xF8 S". A hex
// escape takes in every hex digit that follows it, so a letter from A to F straight after one
// would change the byte.
const Texts kSecondFile = {
    "",
    ":Lemurian Isles, The Geography",
    "Location:",
    "Southern Ocean",
    "",
    ":Mu People and Society",
    "Population:",
    "12,000 (2015 est.)",
    "",
    "Nationality:",
    "noun: Muvian(s)",
    "adjective: Muvian",
    "",
    "Drinking water source:",
    "improved: urban: 90% of population",
    "rural: 80% of population",
    "",
    ":Mu Geography",
    "Location:",
    "Pacific Ocean",
    "25\xF8 S",
    "",
    ":END:",
};

using gazette::testing_support::IndexBytes;

// The offset of the ":" of the first line equal to `line` in `text`.
std::int32_t OffsetOf(const std::string& text, const std::string& line) {
  // With a line break on both sides only a whole line matches, not the same words inside a longer
  // one. The 2 added below steps over the leading CR LF to the line's first character. The very
  // first line of a text has no break before it and cannot be found this way.
  const std::size_t at = text.find("\r\n" + line + "\r\n");
  // An EXPECT is used because ASSERT cannot leave a function that returns a value. When the line
  // is absent, npos + 2 wraps round to 1 and the meaningless offset is returned, with the failure
  // already recorded.
  EXPECT_NE(at, std::string::npos) << line;
  return static_cast<std::int32_t>(at + 2);
}

// Offsets are taken from the expected texts, not from the importer's output, so an error in the
// layout cannot hide in both. A positive offset is in worlda-k.txt and a negative one in
// worldl-z.txt. Atlantis and Lemurian Isles are both first in their file, after the two bytes of
// the empty line, hence 2 and -2.
std::string ExpectedIndex() {
  const std::string first = DataText(kFirstFile), second = DataText(kSecondFile);
  return IndexBytes(
      {{"Atlantis", 2},
       {"Congo, Republic of the", OffsetOf(first, ":Congo, Republic of the Geography")},
       {"Curacao", OffsetOf(first, ":Curacao Geography")},
       {"Lemurian Isles, The", -2},
       {"Mu", -OffsetOf(second, ":Mu People and Society")}});
}

// The order follows the names and not the codes: cf comes before cc because "Congo" sorts before
// "Curacao".
TEST(Import, NamesFromTheSummaryMendedAndSortedInByteOrder) {
  const std::vector<Profile> profiles = LoadPackage(kFixtures / "package").profiles;
  std::vector<std::pair<std::string, std::string>> names;
  for (const Profile& profile : profiles) names.emplace_back(profile.code, profile.name);
  EXPECT_EQ(names,
            (std::vector<std::pair<std::string, std::string>>{{"at", "Atlantis"},
                                                              {"cf", "Congo, Republic of the"},
                                                              {"cc", "Curacao"},
                                                              {"lm", "Lemurian Isles, The"},
                                                              {"mu", "Mu"}}))
      << "meta/ is no country; cc has no summary line";
}

TEST(Import, LaysOutEveryRecordAndTheIndexByteForByte) {
  std::vector<Profile> profiles = LoadPackage(kFixtures / "package").profiles;
  const Database db = LayOut(profiles);
  EXPECT_EQ(db.ak.bytes, DataText(kFirstFile));
  EXPECT_EQ(db.lz.bytes, DataText(kSecondFile));
  EXPECT_EQ(db.index, ExpectedIndex());
  // Three topics for Atlantis, one each for Congo, Curacao and Lemurian Isles, and two for Mu make
  // 8.
  EXPECT_EQ(db.topics, 8);
  // Atlantis has 7 sub-headings, Congo, Curacao and Lemurian Isles one each, and Mu 4, which makes
  // 14.
  EXPECT_EQ(db.subHeads, 14);
  // This has to be an ASSERT: with fewer lines than expected, the element lookups below could read
  // past the end.
  ASSERT_EQ(db.ak.lines.size(), kFirstFile.size());
  EXPECT_EQ(db.ak.lines[25].profile, 0) << "line 26, Exports:, is Atlantis's";
  // Topics count from 0 within the profile: Introduction is 0, Geography 1 and Economy 2. Sections
  // count from 0 within the topic, so Exports is section 0 of Economy.
  EXPECT_EQ(db.ak.lines[25].topic, 2);
  EXPECT_EQ(db.ak.lines[25].section, 0);
}

TEST(Import, TheProgramWritesTheDatabaseTheCodesAndOneSummaryLine) {
  gazette::testing_support::TempDir dir;
  const auto out = dir.Path() / "data";
  const auto run =
      RunTool("gazette-import", {(kFixtures / "package").string(), out.string()}, dir.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  // The whole listing is compared, so a temporary file left behind would fail the test as surely
  // as a missing one.
  EXPECT_EQ(FilesIn(out), (Texts{"world92.cod", "world92.ndx", "worlda-k.txt", "worldl-z.txt"}));
  EXPECT_EQ(ReadBytes(out / "world92.cod"),
            "at\tAtlantis\ncf\tCongo, Republic of the\ncc\tCuracao\nlm\tLemurian Isles, The\n"
            "mu\tMu\n")
      << "the index's order";
  EXPECT_EQ(ReadBytes(out / "worlda-k.txt"), DataText(kFirstFile));
  EXPECT_EQ(ReadBytes(out / "worldl-z.txt"), DataText(kSecondFile));
  EXPECT_EQ(ReadBytes(out / "world92.ndx"), ExpectedIndex());
  // The byte count in the summary line covers the two texts and the index. The code list,
  // world92.cod, is not part of it.
  const std::size_t bytes =
      DataText(kFirstFile).size() + DataText(kSecondFile).size() + ExpectedIndex().size();
  EXPECT_EQ(run.out, "gazette-import: 5 entries, 8 topics, 14 sub-headings, " +
                         std::to_string(bytes) + " bytes in " + out.string() +
                         "\n"
                         "gazette-import: rewritten: 2 countries named otherwise than in "
                         "SUMMARY.md, 1 category without fields left out, 1 label with nothing "
                         "after it left out\n");
  EXPECT_EQ(run.err, "") << "no progress line without a terminal";
}

// A package of L to Z countries only: the first file holds no record, yet it is the half at hand,
// so that neither the browser nor a search counts it as missing.
TEST(Import, AHalfWithoutCountriesIsWrittenLongEnoughToCountAsPresent) {
  gazette::testing_support::TempDir dir;
  const auto package = dir.Path() / "package";
  // Mu sorts into the second half, so nothing is left for worlda-k.txt.
  std::filesystem::create_directories(package / "r");
  dir.Write("package/SUMMARY.md", "`mu` Mu\n");
  dir.Write("package/r/mu.json", "{\"Geography\": {\"Location\": \"Pacific Ocean\"}}");
  // The relative "out" is resolved against the working directory given as the last argument, which
  // is why the files are read back from under dir.
  const auto run = RunTool("gazette-import", {package.string(), "out"}, dir.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  // An empty line and ":END:" with their line breaks would be only 9 bytes, short of the more than
  // 10 required below. The sentence in brackets takes the file past that limit and, having no
  // leading colon, is not a header line.
  EXPECT_EQ(ReadBytes(dir.Path() / "out/worlda-k.txt"),
            DataText({"(no countries in this file)", ":END:"}));
  EXPECT_GT(std::filesystem::file_size(dir.Path() / "out/worlda-k.txt"), 10u)
      << "the disk prompt's rule, the stricter of the two";
  const auto check = RunTool("gazette-check", {"out"}, dir.Path());
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  // The lower-case "ocean" has to find "Ocean", and the empty error output shows that the search
  // accepts both halves.
  const auto find = RunTool("gazette-print", {"-d", "out", "--find", "ocean"}, dir.Path());
  EXPECT_EQ(find.status, 0);
  EXPECT_EQ(find.out, "Mu / Geography / Location: Pacific Ocean\n");
  EXPECT_EQ(find.err, "") << "no half is missing";
}

// Two imports of different packages into one folder at once, again and again: each waits for
// the other, both succeed, and the folder always holds one package's files, never a mix.
TEST(Import, TwoImportsRacingIntoOneFolderNeverMixTheirFiles) {
  gazette::testing_support::TempDir dir;
  const std::string packages[] = {(kFixtures / "package").string(),
                                  (kFixtures / "later-package").string()};
  // What each package gives when imported with no rival, one map per package. These are the only
  // two states the shared folder may be in after a round.
  std::vector<std::map<std::string, std::string>> alone;
  // Mapping file names to contents lets one comparison catch a missing file, an extra one and
  // changed bytes alike.
  const auto files = [&](const std::filesystem::path& out) {
    std::map<std::string, std::string> found;
    for (const std::string& name : FilesIn(out)) found[name] = ReadBytes(out / name);
    return found;
  };
  for (const std::string& package : packages) {
    const auto out = dir.Path() / ("alone" + std::to_string(alone.size()));
    ASSERT_EQ(RunTool("gazette-import", {package, out.string()}, dir.Path()).status, 0);
    alone.push_back(files(out));
  }
  // If both packages gave the same files, a mix could not be told from a proper result and the
  // rounds below would prove nothing.
  ASSERT_NE(alone[0], alone[1]);
  const auto out = dir.Path() / "raced";
  std::filesystem::create_directory(out);
  const std::string binary = std::string(GAZETTE_BINARY_DIR) + "/gazette-import";
  // How the two processes overlap differs from run to run, so one round could pass by luck. From
  // the second round on, the folder already holds an earlier import's files, so replacing them is
  // tested as well.
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    pid_t pids[2];
    for (int i = 0; i < 2; ++i) {
      // Both children are started before either is waited for; otherwise the imports would run one
      // after the other and never compete.
      pids[i] = fork();
      if (pids[i] == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // On success execl does not return. If it fails, _exit ends the child at once, so that it
        // neither carries on with the test's own code nor flushes output buffers copied from the
        // parent. The 127 then fails the check for status 0 below.
        execl(binary.c_str(), binary.c_str(), packages[i].c_str(), out.c_str(), nullptr);
        _exit(127);
      }
    }
    // Both children must have ended before the folder is read, or the comparison could catch an
    // import halfway through.
    for (const pid_t pid : pids) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto now = files(out);
    // Which import finishes last is not fixed, so either package's full set is accepted.
    EXPECT_TRUE(now == alone[0] || now == alone[1]) << testing::PrintToString(FilesIn(out));
  }
}

// the name of broken-package/lo.json in its summary, too long for a header line
constexpr const char* kLongName =
    "Long Land of the Hundred and Ninety Characters, which the summary of the package gives "
    "in full, with all its provinces, islands and reefs, and its claims on the outer shoals "
    "too and the rest";

// The name has 190 characters. With the colon before it and " Geography" after it the header line
// comes to 1 + 190 + 10 = 201 bytes, the length the message reports, so a change to the name or
// the topic changes that number.
TEST(Import, TheSelfCheckNamesCountryTopicAndFieldAndWritesNothing) {
  gazette::testing_support::TempDir dir;
  const auto out = dir.Path() / "data";
  std::filesystem::create_directory(out);
  // An index that is already there shows that a refused import leaves the old files as they were,
  // not merely that it adds no new ones.
  dir.Write("data/world92.ndx", "an older index");
  const auto run = RunTool("gazette-import",
                           {(kFixtures / "broken-package").string(), out.string()}, dir.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("gazette-import: " + std::string(kLongName) +
                         " (lo) / Geography: worldl-z.txt:2: a line of 201 bytes"),
            std::string::npos)
      << run.err;
  // Both messages are expected from the same run, so the self-check must not stop at its first
  // finding. This one is about two entries: "Atlantis Minor" is refused because "Atlantis" is a
  // name of its own and also the start of the longer one.
  EXPECT_NE(
      run.err.find("gazette-import: Atlantis Minor (am): world92.ndx: entry 2: \"Atlantis Minor\": "
                   "begins with the name \"Atlantis\""),
      std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
  EXPECT_EQ(FilesIn(out), Texts{"world92.ndx"}) << "no temporary file is left";
  EXPECT_EQ(ReadBytes(out / "world92.ndx"), "an older index");
}

TEST(Import, StopsOnAPackageItCannotUse) {
  gazette::testing_support::TempDir dir;
  // The smallest profile that holds text: one category with one field. Cases use it where the
  // profile itself must be acceptable, so that the error can only come from what the case is
  // about.
  const std::string kText = "{\"G\": {\"F\": \"x\"}}";
  // Each case's name is also the name of its package folder. The last case repeats its name inside
  // the expected path, so the two must be changed together.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path, contents
    std::string message;
  } cases[] = {
      {"no summary", {{"r/at.json", "{}"}}, "SUMMARY.md: cannot be read"},
      {"a code without a name",
       {{"SUMMARY.md", "`at` Atlantis\n"}, {"r/xy.json", "{}"}},
       "xy.json: profile 'xy' has no name in SUMMARY.md"},
      {"not JSON",
       {{"SUMMARY.md", "`at` Atlantis\n"}, {"r/at.json", "{\"Geography\": "}},
       "at.json: not a JSON document"},
      {"two profiles under one name",
       {{"SUMMARY.md", "`at` Atlantis\n`au` Atlantis\n"},
        {"r/at.json", kText},
        {"s/au.json", kText}},
       "profiles 'at' and 'au' are both named Atlantis"},
      {"no profiles", {{"SUMMARY.md", "`at` Atlantis\n"}}, "no profiles in its region folders"},
      {"no text in any profile",
       {{"SUMMARY.md", "`at` Atlantis\n"}, {"r/at.json", "{\"G\": {}}"}},
       "no profile holds any text"},
      {"one code, two different profiles",
       {{"SUMMARY.md", "`at` Atlantis\n"},
        {"r/at.json", kText},
        {"s/at.json", "{\"G\": {\"F\": \"y\"}}"}},
       "r/at.json and " + (dir.Path() / "one code, two different profiles/s/at.json").string() +
           ": two different profiles for the code 'at'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto package = dir.Path() / c.name;
    std::filesystem::create_directories(package);
    for (const auto& [path, bytes] : c.files) {
      // The region folders exist only because a file's path names them. For SUMMARY.md the parent
      // is the package folder itself, which is already there, and the call does nothing.
      std::filesystem::create_directories((package / path).parent_path());
      dir.Write(std::string(c.name) + "/" + path, bytes);
    }
    try {
      LoadPackage(package);
      // Reached only when LoadPackage returns normally. An exception that is not a ToolError
      // passes the handler by and fails the test as well.
      ADD_FAILURE() << "no error";
    } catch (const ToolError& error) {
      // Only a part of the message is looked for, since it can hold the path of a temporary folder
      // that differs between runs.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// A package folder of only regular files: anything else is refused by name before it can make
// the import wait, and no link leads out of the folder.
TEST(Import, ReadsOnlyRegularFilesInsideThePackage) {
  gazette::testing_support::TempDir dir;
  namespace fs = std::filesystem;
  // A usable profile, so that where a file is, or what kind of file it is, remains the only ground
  // for refusing it.
  const std::string profile = "{\"G\": {\"F\": \"x\"}}";
  const struct {
    const char* name;
    // Called on a package that already has a summary and an empty folder "r", to which it adds the
    // one thing the case is about.
    std::function<void(const fs::path& package)> make;
    std::string message;
  } cases[] = {
      {"a FIFO as a profile",
       [](const fs::path& p) { ASSERT_EQ(mkfifo((p / "r/at.json").c_str(), 0644), 0); },
       "r/at.json: not a regular file"},
      {"a FIFO as the summary",
       [&](const fs::path& p) {
         // mkfifo fails on a path that exists, so the ordinary summary has to go first.
         fs::remove(p / "SUMMARY.md");
         // Nothing opens this FIFO for writing, so an importer that simply opened it to read would
         // block, and the test would hang instead of failing.
         ASSERT_EQ(mkfifo((p / "SUMMARY.md").c_str(), 0644), 0);
         std::ofstream(p / "r/at.json") << profile;
       },
       "SUMMARY.md: not a regular file"},
      {"a device as a profile",
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p / "r/at.json"); },
       "r/at.json: leads out of the package folder"},
      {"a link out of the package",
       [&](const fs::path& p) {
         // The file outside is an ordinary, readable profile: the link is refused for where it
         // leads, not for what it holds. With /dev/zero above, which is no regular file either, it
         // is again the place that the message names.
         std::ofstream(p.parent_path() / "outside.json") << profile;
         fs::create_symlink(p.parent_path() / "outside.json", p / "r/at.json");
       },
       "r/at.json: leads out of the package folder"},
      {"a region folder out of the package",
       [&](const fs::path& p) {
         fs::create_directories(p.parent_path() / "elsewhere");
         // The folder behind this link is empty, so the refusal must come from the link itself and
         // not from a file found inside.
         fs::create_directory_symlink(p.parent_path() / "elsewhere", p / "s");
       },
       "/s: leads out of the package folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The extra level gives each case a parent folder of its own, where files outside the package
    // can be put while still being removed with the temporary folder.
    const fs::path package = dir.Path() / c.name / "package";
    fs::create_directories(package / "r");
    // The unnamed stream is closed at the end of the statement, so the summary is fully written
    // before anything reads it.
    std::ofstream(package / "SUMMARY.md") << "`at` Atlantis\n";
    c.make(package);
    try {
      LoadPackage(package);
      ADD_FAILURE() << "no error";
    } catch (const ToolError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// The shapes of the later editions as the data text gives them; the same profile in two region
// folders, as an edition ships some, read once and said so; every rewrite listed with -v.
TEST(Import, LaterShapesAndAProfilePresentTwice) {
  gazette::testing_support::TempDir dir;
  // The -v option is what brings out the separate line for each rewrite that the checks on run.out
  // look for, beside the summary of counts.
  const auto run =
      RunTool("gazette-import", {"-v", (kFixtures / "later-package").string(), "out"}, dir.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  // Both countries sort into the second half, so this one file holds all their text. The second
  // "Area" becomes "Area (2)" instead of being merged with the first, and Terrorism, having no
  // text, gets no header line at all.
  EXPECT_EQ(ReadBytes(dir.Path() / "out/worldl-z.txt"),
            DataText({"",
                      ":Novaria Introduction",
                      "Background:",
                      "Novaria was founded in 1890 by caf\x82 owners & fishers.",
                      "It joined the league in 1920-1921.",
                      "",
                      ":Novaria Geography",
                      "Area:",
                      "total: 1,200 sq km",
                      "land: 1,190 sq km",
                      "",
                      "Area (2):",
                      "the same figure, given again",
                      "",
                      "Natural hazards:",
                      "floods",
                      "storms",
                      "",
                      ":Novaria Government",
                      "Diplomatic representation:",
                      "website: example.org",
                      "consulate: address: street: 1 Harbour Road",
                      "website: https://consulate.example.org/",
                      "",
                      "Ratio; land to sea:",
                      "99 to 1",
                      "",
                      ":Quazar Economy",
                      "Industries:",
                      "software in C++",
                      "tourism",
                      "fishing",
                      "",
                      "Motto:",
                      "Mir i trud (Peace and Labour, in Russian)",
                      "",
                      ":END:"}));
  EXPECT_NE(run.out.find("Novaria (nv) / Terrorism: no field with text"), std::string::npos);
  EXPECT_NE(run.out.find("Novaria (nv) / Geography / Area: this sub-heading again, named "
                         "\"Area (2)\""),
            std::string::npos);
  // The counts are matched as one whole line, so a further kind of rewrite or a different number
  // fails here even if the single lines above are found.
  EXPECT_NE(run.out.find("gazette-import: rewritten: 1 profile present twice, read once, 1 "
                         "category without fields left out, 1 name mended, 1 repeated name told "
                         "apart\n"),
            std::string::npos)
      << run.out;
  // The copy is accepted because it says the same as the first. Two profiles that differ under one
  // code are an error, as the test of unusable packages shows.
  EXPECT_NE(run.out.find("region-two/nv.json: the same as "), std::string::npos) << run.out;
  // The finished files also go through the separate checking program, so the mended and renumbered
  // names have to satisfy its rules and not just match the text above.
  const auto check = RunTool("gazette-check", {"out"}, dir.Path());
  EXPECT_EQ(check.status, 0) << check.out;
}

}  // namespace
}  // namespace gazette::tools
