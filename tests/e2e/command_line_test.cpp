// The browser's command line: -h, --help and --version answer on standard output and end at
// once; an unknown option or a second argument is refused with the usage; FOLDER starts the
// browser in that folder, as if it had been started there, once it holds the index.
#include <gtest/gtest.h>

#include <regex>

#include "tests/e2e/atlas.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

TEST(CommandLine, AnswersAndRefusalsEndAtOnceAndTouchNothing) {
  TestFolder notAFolder;
  notAFolder.Write("plain", "text");
  const std::string file = notAFolder.Path("plain");
  const std::string nowhere = notAFolder.Path("nowhere");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;  // a pattern for what the terminal shows (standard output)
    std::string err;  // a pattern for standard error
  } cases[] = {
      {{"--help"}, 0, "^usage: gazette \\[FOLDER\\]\r\n(  .*\r\n)+$", "^$"},
      {{"-h", "--bogus"}, 0, "^usage: gazette \\[FOLDER\\]\r\n", "^$"},  // in order: -h first
      {{"--version"}, 0, "^gazette " GAZETTE_VERSION "\r\n$", "^$"},
      {{"--bogus"}, 2, "^$", "^gazette: unknown option '--bogus'\nusage: gazette \\[FOLDER\\]\n"},
      {{"-x", "--help"}, 2, "^$", "^gazette: unknown option '-x'\n"},
      {{".", "."}, 2, "^$", "^gazette: too many arguments\nusage: gazette \\[FOLDER\\]\n"},
      {{file}, 2, "^$", "^gazette: " + file + ": not a folder\n$"},
      {{nowhere}, 2, "^$", "^gazette: " + nowhere + ": No such file or directory\n$"},
      {{notAFolder.Dir()},
       1,
       "^$",  // a folder, but without the index: nothing is made in it
       "^gazette: " + notAFolder.Dir() + " holds no database \\(world92.ndx\\)\n$"},
  };
  for (const auto& c : cases) {
    std::string name;
    for (const std::string& arg : c.args) name += " " + arg;
    SCOPED_TRACE(name);
    TestFolder folder;
    PtySession s({.dir = folder.Dir(), .captureStderr = true, .name = name, .args = c.args});
    ASSERT_TRUE(s.Started()) << s.LaunchError();
    EXPECT_EQ(s.WaitForExit(5s), c.status) << s.Dump();
    EXPECT_TRUE(std::regex_search(s.Raw(), std::regex(c.out))) << testing::PrintToString(s.Raw());
    EXPECT_TRUE(std::regex_search(s.Stderr(), std::regex(c.err)))
        << testing::PrintToString(s.Stderr());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
  }
  EXPECT_EQ(notAFolder.Names(), std::vector<std::string>{"plain"});
}

TEST(CommandLine, AFolderArgumentBrowsesTheDatabaseThere) {
  TestFolder atlas;
  WriteAtlas(atlas);
  atlas.Remove(kDiskBFile);  // made again there, not in the folder the browser started in
  TestFolder elsewhere;
  PtySession s({.dir = elsewhere.Dir(), .name = "gazette FOLDER", .args = {atlas.Dir()}});
  std::string why;
  ASSERT_TRUE(WalkTo(s, Level::kTopicMenu, View{}, why)) << why;
  LeaveAtlas(s, Level::kTopicMenu, atlas);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  EXPECT_TRUE(atlas.Exists(kDiskBFile));
  EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace gazette::e2e
