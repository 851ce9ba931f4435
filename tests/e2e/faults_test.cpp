// Faults of the database and the folder: a missing or empty index gives an empty list and is
// left empty; a missing or empty data file brings the disk prompt and is left empty; a file
// that cannot be created or read ends the program with the fatal message, one key and status
// 1, the terminal restored; a data file cut short while the browser runs never crashes or
// hangs it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>

#include "platform/fatal.h"
#include "tests/e2e/atlas.h"
#include "tests/e2e/terminal_state.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kNames = {"Atlantis", "Freedonia", "Lemuria", "Zembla"};

bool Await(PtySession& s, const Picture& picture, std::string& why,
           std::chrono::milliseconds deadline = 5s) {
  return AwaitPicture(s, picture, Charset::kUtf8, ColourMode::kPalette, deadline, why);
}

TEST(Faults, AMissingOrEmptyIndexGivesAnEmptyListAndIsLeftEmpty) {
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "world92.ndx missing" : "world92.ndx empty");
    TestFolder folder;
    WriteAtlas(folder);
    if (missing) {
      folder.Remove(kIndexFile);
    } else {
      folder.Write(kIndexFile, "");
    }
    PtySession s({.dir = folder.Dir(), .name = missing ? "no index" : "empty index"});
    std::string why;
    ASSERT_TRUE(Await(s, Picture::TitleScreen(), why, 15s)) << why;
    s.Press(VTERM_KEY_HOME);
    const Picture empty = ListPicture({}, 0, Scheme::Colour());
    ASSERT_TRUE(Await(s, empty, why)) << why;
    // nothing to open: had Enter opened anything, the Esc would only close it and the run
    // would go on
    s.Press(VTERM_KEY_ENTER);
    s.Press(VTERM_KEY_DOWN);
    s.Type("Z");
    s.Press(VTERM_KEY_ESCAPE);
    EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
    EXPECT_EQ(folder.Size(kIndexFile), std::optional<std::uintmax_t>(0));
  }
}

// The wanted data file is missing or empty: the disk prompt, again after a key while it stays
// so (an empty file left under its name), and the topic menu once it holds the data.
TEST(Faults, AMissingOrEmptyDataFileBringsThePromptAndIsLeftEmpty) {
  const struct {
    const char* name;
    std::string_view file;
    bool missing;
  } cases[] = {
      {"worlda-k.txt missing", kDiskAFile, true},
      {"worlda-k.txt empty", kDiskAFile, false},
      {"worldl-z.txt missing", kDiskBFile, true},
      {"worldl-z.txt empty", kDiskBFile, false},
  };
  const Scheme scheme = Scheme::Colour();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteAtlas(folder);
    const std::string content = folder.Read(c.file);
    if (c.missing) {
      folder.Remove(c.file);
    } else {
      folder.Write(c.file, "");
    }
    const bool diskA = c.file == kDiskAFile;
    const int choice = diskA ? 0 : 2;  // Atlantis or Lemuria
    PtySession s({.dir = folder.Dir(), .name = c.name});
    std::string why;
    ASSERT_TRUE(Await(s, Picture::TitleScreen(), why, 15s)) << why;
    s.Press(VTERM_KEY_HOME);
    ASSERT_TRUE(Await(s, ListPicture(kNames, 0, scheme), why)) << why;
    if (!diskA) s.Type("L");
    ASSERT_TRUE(Await(s, ListPicture(kNames, choice, scheme), why)) << why;
    s.Press(VTERM_KEY_ENTER);
    const Picture prompt =
        DiskPromptPicture(ListPicture(kNames, choice, scheme, false), diskA ? 1 : 2, scheme);
    ASSERT_TRUE(Await(s, prompt, why)) << why;
    EXPECT_EQ(folder.Size(c.file), std::optional<std::uintmax_t>(0));
    // a key while the disk is still not there: the files are opened again, which makes the
    // missing one anew (so it is seen to happen), and the prompt stays
    folder.Remove(c.file);
    s.Type("x");
    ASSERT_TRUE(s.WaitFor([&] { return folder.Exists(c.file); }, 5s, 10ms))
        << "the files were not opened";
    ASSERT_TRUE(Await(s, prompt, why)) << why;
    // the prompt drawn again looks the same; the next key must come once it waits again, or
    // it is a key typed ahead, which does not end the wait
    ASSERT_TRUE(s.WaitForEndlessKeyWait(5s)) << "the prompt does not wait again\n" << s.Dump();
    EXPECT_EQ(folder.Size(c.file), std::optional<std::uintmax_t>(0));
    folder.Write(c.file, content);
    s.Type("x");
    const std::string& country = kNames[static_cast<std::size_t>(choice)];
    const std::vector<std::string> topics = diskA ? std::vector<std::string>{"Geography", "People"}
                                                  : std::vector<std::string>{"Geography"};
    ASSERT_TRUE(Await(
        s, TopicMenuPicture(ListPicture(kNames, choice, scheme, false), country, topics, 0, scheme),
        why))
        << why;
    s.Press(VTERM_KEY_ESCAPE);
    s.Press(VTERM_KEY_ESCAPE);
    EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  }
}

// A file the program cannot open or create. Root may do both anyway, so the browser runs as
// uid 65534 when the tests run as root. The screen gives the message at the place of the call
// that failed; standard error gets it with the file's name once the terminal is restored.
struct DeniedCase {
  const char* name;
  std::string_view file;
  enum { kReadOnlyFolder, kUnreadable, kDirectory, kFifo } how;
  const char* message;
};

void PrintTo(const DeniedCase& c, std::ostream* out) { *out << c.name; }

class Denied : public testing::TestWithParam<DeniedCase> {};

TEST_P(Denied, EndsWithTheFatalMessageAKeyAndStatus1) {
  const DeniedCase& c = GetParam();
  SCOPED_TRACE(c.name);
  TestFolder folder;
  WriteAtlas(folder);
  switch (c.how) {
    case DeniedCase::kReadOnlyFolder:
      folder.Remove(c.file);
      folder.SetMode(0555);
      break;
    case DeniedCase::kUnreadable:
      ASSERT_EQ(chmod(folder.Path(c.file).c_str(), 0), 0);
      folder.SetMode(0755);
      break;
    case DeniedCase::kDirectory:
      folder.Remove(c.file);
      ASSERT_EQ(mkdir(folder.Path(c.file).c_str(), 0755), 0);
      folder.SetMode(0755);
      break;
    case DeniedCase::kFifo:
      folder.Remove(c.file);
      ASSERT_EQ(mkfifo(folder.Path(c.file).c_str(), 0644), 0);
      folder.SetMode(0755);
      break;
  }
  PtySession s({.dir = folder.Dir(), .asNobody = true, .captureStderr = true, .name = c.name});
  if (!s.Started()) GTEST_SKIP() << "cannot run the browser as uid 65534: " << s.LaunchError();
  std::string why;
  ASSERT_TRUE(Await(s, Picture::TitleScreen(), why, 15s)) << why;
  s.Press(VTERM_KEY_HOME);  // ends the pause; the fatal message throws it away unread

  // the message at the console's cursor (row 1, column 1, in the list's colours): a line end,
  // the message with its module and code location, a line end, the request for a key
  const std::regex layout(std::string("^") + c.message +
                          " in module GAZETTE  at address (\\S+:[0-9]+) ");
  std::smatch where;
  std::string row;
  ASSERT_TRUE(s.WaitFor(
      [&] {
        row = s.Row(2);
        return std::regex_search(row, where, layout);
      },
      5s))
      << s.Dump();
  const std::string location = where[1];
  // the browser's call that failed (start-up opens its files there), not the file services' line
  // that raised it
  EXPECT_EQ(location.rfind("start_files.cpp:", 0), 0u) << location;
  Picture shown = Picture::TitleScreen();
  shown.Write(1, 1, platform::FatalErrorText(c.message, "GAZETTE", location),
              Scheme::Colour().Normal());
  ASSERT_TRUE(Await(s, shown, why)) << why;
  // it waits for a key (the Home typed before did not count); that it does so without
  // spinning is the idle test's
  EXPECT_EQ(s.WaitForExit(1s), -1) << "ended without a key\n" << s.Dump();
  s.Type("x");
  EXPECT_EQ(s.WaitForExit(5s), 1) << s.Dump();
  EXPECT_EQ(Differences(s, shown, Charset::kUtf8, ColourMode::kPalette), "");
  ExpectTerminalRestored(s);
  // the screen's last line ended, so that the shell goes on below it; the file and the reason
  // once more on standard error
  EXPECT_EQ(s.Cursor(), (Pos{.row = 4, .col = 1}));
  EXPECT_EQ(s.Stderr(), "gazette: " + std::string(c.file) + ": " + c.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, Denied,
    testing::Values(
        DeniedCase{"read_only_folder_without_worlda_k", kDiskAFile, DeniedCase::kReadOnlyFolder,
                   "Permission denied"},
        DeniedCase{"read_only_folder_without_worldl_z", kDiskBFile, DeniedCase::kReadOnlyFolder,
                   "Permission denied"},
        DeniedCase{"read_only_folder_without_world92", kIndexFile, DeniedCase::kReadOnlyFolder,
                   "Permission denied"},
        DeniedCase{"unreadable_worlda_k", kDiskAFile, DeniedCase::kUnreadable, "Permission denied"},
        DeniedCase{"unreadable_worldl_z", kDiskBFile, DeniedCase::kUnreadable, "Permission denied"},
        DeniedCase{"unreadable_world92", kIndexFile, DeniedCase::kUnreadable, "Permission denied"},
        DeniedCase{"worlda_k_a_folder", kDiskAFile, DeniedCase::kDirectory,
                   "Path/File access error"},
        DeniedCase{"world92_a_pipe", kIndexFile, DeniedCase::kFifo, "Path/File access error"}),
    [](const testing::TestParamInfo<DeniedCase>& info) { return std::string(info.param.name); });

// Where the data file is cut, and at which level: the next scan reads a file shorter than the
// record it was told about. Each level still opens, Esc still closes it onto the level below
// exactly as that was, and the run ends normally.
struct ShrinkCase {
  const char* name;
  Level at;  // the level open when the file is cut; Enter then opens the next one
  int keep;  // bytes left; negative: that many fewer than the record's first line ends at
};

void PrintTo(const ShrinkCase& c, std::ostream* out) { *out << c.name; }

class Shrinking : public testing::TestWithParam<ShrinkCase> {};

TEST_P(Shrinking, NeverCrashesOrHangs) {
  const ShrinkCase& c = GetParam();
  SCOPED_TRACE(c.name);
  TestFolder folder;
  WriteAtlas(folder);
  const std::string diskA = folder.Read(kDiskAFile);
  const auto firstLineEnd = static_cast<long>(diskA.find("\r\n", 2));
  const long keep = c.keep >= 0 ? c.keep : firstLineEnd + c.keep;
  PtySession s({.dir = folder.Dir(), .name = c.name});
  std::string why;
  ASSERT_TRUE(WalkTo(s, c.at, View{}, why)) << why;
  const Picture here = AtlasPicture(c.at, Scheme::Colour());
  ASSERT_EQ(truncate(folder.Path(kDiskAFile).c_str(), keep), 0);
  s.Press(VTERM_KEY_ENTER);
  // the next level opens over this one, whatever it found in what is left of the file
  ASSERT_TRUE(s.WaitFor(
      [&] { return !Differences(s, here, Charset::kUtf8, ColourMode::kPalette).empty(); }, 5s))
      << "Enter opened nothing\n"
      << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(Await(s, here, why)) << why;
  LeaveAtlas(s, c.at, folder);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, Shrinking,
    testing::Values(ShrinkCase{"to_nothing_before_the_topic_menu", Level::kList, 0},
                    ShrinkCase{"inside_the_header_before_the_topic_menu", Level::kList, -5},
                    ShrinkCase{"to_nothing_before_the_sub_topic_menu", Level::kTopicMenu, 0},
                    ShrinkCase{"to_one_byte_before_the_sub_topic_menu", Level::kTopicMenu, 1},
                    ShrinkCase{"inside_the_header_before_the_sub_topic_menu", Level::kTopicMenu,
                               -5},
                    ShrinkCase{"to_nothing_before_the_page", Level::kSubTopicMenu, 0},
                    ShrinkCase{"inside_the_header_before_the_page", Level::kSubTopicMenu, -5}),
    [](const testing::TestParamInfo<ShrinkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gazette::e2e
