// Signals at every level of the browser: SIGINT, SIGTERM and SIGHUP end it with status 128 + n
// and a restored terminal; the faults and the other signals that end a process restore it too;
// Ctrl-Z under a shell with job control stops it with the terminal given back, and continuing
// repaints the screen as it was; a hang-up of the terminal ends it.
#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "tests/e2e/atlas.h"
#include "tests/e2e/terminal_state.h"
#include "tests/support/proc_stat.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

// Where the run is when the signal comes: a level of the browser, or (no level) the title
// window still growing.
struct Stage {
  const char* name;
  std::optional<Level> level;
};

const Stage kStages[] = {
    {"growing", std::nullopt},
    {"title", Level::kTitle},
    {"list", Level::kList},
    {"topic_menu", Level::kTopicMenu},
    {"sub_topic_menu", Level::kSubTopicMenu},
    {"page", Level::kPage},
    {"disk_prompt", Level::kDiskPrompt},
};

// Takes a fresh run to the stage.
void ReachStage(PtySession& s, const Stage& stage) {
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  if (!stage.level) {
    // the growing window has begun to show
    ASSERT_TRUE(s.WaitFor([&] { return s.Screen().find("═") != std::string::npos; }, 10s))
        << s.Dump();
    return;
  }
  std::string why;
  ASSERT_TRUE(WalkTo(s, *stage.level, View{}, why)) << why;
}

// The Atlas, without worldl-z.txt when the stage is the disk prompt.
void WriteFolder(const TestFolder& folder, const Stage& stage) {
  WriteAtlas(folder);
  if (stage.level == Level::kDiskPrompt) folder.Remove(kDiskBFile);
}

struct SignalCase {
  Stage stage;
  int sig;
};

std::string CaseName(const SignalCase& c) {
  return std::string(sigabbrev_np(c.sig)) + "_at_" + c.stage.name;
}
void PrintTo(const SignalCase& c, std::ostream* out) { *out << CaseName(c); }

std::vector<SignalCase> TerminationCases() {
  std::vector<SignalCase> cases;
  for (const Stage& stage : kStages) {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) cases.push_back({stage, sig});
  }
  return cases;
}

// The manual page's exit status list names the status the signal gave: "130 after SIGINT".
void ExpectManualPageNames(int status, int sig) {
  std::ifstream page(std::filesystem::path(GAZETTE_SOURCE_DIR) / "doc/gazette.1");
  std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  std::replace(text.begin(), text.end(), '\n', ' ');
  const std::size_t section = text.find(".SH \"EXIT STATUS\"");
  ASSERT_NE(section, std::string::npos) << "gazette.1 has no EXIT STATUS section";
  const std::string promise = std::to_string(status) + " after SIG" + sigabbrev_np(sig);
  EXPECT_NE(text.find(promise, section), std::string::npos)
      << "gazette.1's EXIT STATUS lacks \"" << promise << "\"";
}

class Termination : public testing::TestWithParam<SignalCase> {};

TEST_P(Termination, EndsWith128PlusTheSignalAndARestoredTerminal) {
  const SignalCase& c = GetParam();
  SCOPED_TRACE(CaseName(c));
  TestFolder folder;
  WriteFolder(folder, c.stage);
  PtySession s({.dir = folder.Dir(), .name = CaseName(c)});
  ReachStage(s, c.stage);
  if (HasFatalFailure()) return;
  s.Signal(c.sig);
  const int status = s.WaitForExit(5s);
  EXPECT_EQ(status, 128 + c.sig) << s.Dump();
  ExpectManualPageNames(status, c.sig);
  ExpectTerminalRestored(s);
  // the shell's prompt comes below the screen, not inside it
  EXPECT_EQ(s.Cursor(), (Pos{.row = 25, .col = 1})) << s.Dump();
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination, testing::ValuesIn(TerminationCases()),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                           return CaseName(info.param);
                         });

// Ctrl-C and Ctrl-\ typed at the keyboard: the terminal driver turns them into signals, so the
// program must not have switched that off; both end it with the terminal restored, and with the
// status its manual page gives.
TEST(KeyboardSignals, CtrlCAndCtrlBackslashInTheListRestoreTheTerminal) {
  const struct {
    const char* name;
    const char* key;
    int sig;
  } cases[] = {{"Ctrl-C", "\x03", SIGINT}, {"Ctrl-\\", "\x1c", SIGQUIT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteAtlas(folder);
    PtySession s({.dir = folder.Dir(), .name = c.name});
    std::string why;
    ASSERT_TRUE(WalkTo(s, Level::kList, View{}, why)) << why;
    s.SendRaw(c.key);
    const int status = s.WaitForExit(5s);
    EXPECT_EQ(status, 128 + c.sig) << s.Dump();
    ExpectManualPageNames(status, c.sig);
    ExpectTerminalRestored(s);
  }
}

// Ctrl-S with the terminal's output flow control on would stop the output, and the next update
// would block in write() with every signal waiting until Ctrl-Q. The browser turns flow control
// off while it runs: Ctrl-S and Ctrl-Q are keys it ignores, and the terminal gets its own
// setting back at the end.
TEST(FlowControl, CtrlSStopsNothingAndTheSignalsStillEndTheBrowser) {
  TestFolder folder;
  WriteAtlas(folder);
  PtySession s({.dir = folder.Dir(), .name = "Ctrl-S in the list"});
  std::string why;
  ASSERT_TRUE(WalkTo(s, Level::kList, View{}, why)) << why;
  ASSERT_NE(s.InitialModes().c_iflag & IXON, 0u) << "the pty starts without flow control";
  const auto running = s.SlaveModes();
  ASSERT_TRUE(running.has_value());
  EXPECT_EQ(running->c_iflag & IXON, 0u) << "flow control left on";
  s.SendRaw("\x13");  // Ctrl-S
  s.Press(VTERM_KEY_ENTER);
  EXPECT_TRUE(AwaitPicture(s, AtlasPicture(Level::kTopicMenu, Scheme::Colour()), Charset::kUtf8,
                           ColourMode::kPalette, 5s, why))
      << why;
  s.SendRaw("\x11");  // Ctrl-Q
  s.Signal(SIGTERM);
  EXPECT_EQ(s.WaitForExit(5s), 128 + SIGTERM) << s.Dump();
  ExpectTerminalRestored(s);
}

// A terminal that takes no output (stopped by another program, or a connection that stalls)
// blocks an update in write() for as long as it likes; SIGTERM, SIGINT and SIGHUP must end the
// browser all the same, with the terminal's modes given back.
TEST(FlowControl, ASignalEndsTheBrowserWhileAWriteToTheTerminalBlocks) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sigabbrev_np(sig));
    TestFolder folder;
    WriteAtlas(folder);
    PtySession s({.dir = folder.Dir(), .name = std::string("blocked write, ") + sigabbrev_np(sig)});
    std::string why;
    ASSERT_TRUE(WalkTo(s, Level::kList, View{}, why)) << why;
    s.StopOutput();
    s.Press(VTERM_KEY_ENTER);  // the topic menu's update cannot go out
    if (!InWrite(s.Pid())) GTEST_SKIP() << "/proc cannot show the system call a process is in";
    ASSERT_TRUE(s.WaitFor([&] { return InWrite(s.Pid()) == true; }, 5s, 20ms))
        << "the update never blocked\n"
        << s.Dump();
    s.Signal(sig);
    EXPECT_EQ(s.WaitForExit(5s), 128 + sig) << s.Dump();
    const auto modes = s.SlaveModes();
    ASSERT_TRUE(modes.has_value());
    EXPECT_EQ(ModesDifference(*modes, s.InitialModes()), "") << s.Dump();
  }
}

// Signals that end a process on the spot (a fault, an abort, a timer nobody set): the handler
// gives the terminal back and the process still dies of the signal.
TEST(FatalSignals, RestoreTheTerminalAndStillEndTheProcessBySignal) {
  std::vector<int> signals = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU};
#ifndef GAZETTE_SANITIZED
  // under the sanitizers these are theirs to report, and they do not restore the terminal
  signals.insert(signals.end(), {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT});
#endif
  for (const int sig : signals) {
    SCOPED_TRACE(sigabbrev_np(sig));
    TestFolder folder;
    WriteAtlas(folder);
    PtySession s({.dir = folder.Dir(), .name = sigabbrev_np(sig)});
    std::string why;
    ASSERT_TRUE(WalkTo(s, Level::kTopicMenu, View{}, why)) << why;
    s.Signal(sig);
    EXPECT_EQ(s.WaitForExit(5s), 128 + sig) << s.Dump();
    ExpectTerminalRestored(s);
  }
}

// The browser under a shell with job control, as users run it: a stop gives the terminal back
// to the shell, which writes on it and reads a line; the line makes the shell continue the
// browser in the foreground, and its status becomes the shell's.
PtySession::Options UnderJobControl(const TestFolder& folder, const std::string& name) {
  return {.dir = folder.Dir(),
          .name = name,
          .program = "/bin/bash",
          .args = {"-c", R"(set -m; "$0"; echo "shell: stopped"; read line; fg; exit $?)",
                   GazetteBinary()}};
}

struct StopCase {
  Stage stage;
  bool typed;    // Ctrl-Z at the keyboard, else SIGTSTP sent to the process
  bool resized;  // the terminal shrinks below 80 x 25 while the program is stopped
};

std::string CaseName(const StopCase& c) {
  return std::string(c.typed ? "CtrlZ" : "SIGTSTP") + "_at_" + c.stage.name +
         (c.resized ? "_resized_meanwhile" : "");
}
void PrintTo(const StopCase& c, std::ostream* out) { *out << CaseName(c); }

std::vector<StopCase> StopCases() {
  std::vector<StopCase> cases;
  for (const Stage& stage : kStages) {
    // a stop during the title lets its pause run out meanwhile; those levels are left out
    if (!stage.level || stage.level == Level::kTitle) continue;
    cases.push_back({stage, true, false});
    cases.push_back({stage, false, false});
  }
  cases.push_back({{"list", Level::kList}, true, true});
  cases.push_back({{"page", Level::kPage}, false, true});
  return cases;
}

class Suspension : public testing::TestWithParam<StopCase> {};

TEST_P(Suspension, StopsWithTheTerminalRestoredAndContinuesWithTheSameScreen) {
  const StopCase& c = GetParam();
  SCOPED_TRACE(CaseName(c));
  TestFolder folder;
  WriteFolder(folder, c.stage);
  PtySession s(UnderJobControl(folder, CaseName(c)));
  ReachStage(s, c.stage);
  if (HasFatalFailure()) return;
  const pid_t browser = FirstChild(s.Pid());
  ASSERT_GT(browser, 0) << "the shell's job is not running\n" << s.Dump();
  const BrowserReaper reaper(browser);

  if (c.typed) {
    s.SendRaw("\x1a");
  } else {
    kill(browser, SIGTSTP);
  }
  ASSERT_TRUE(s.WaitFor([&] { return ProcessState(browser) == 'T'; }, 5s, 10ms))
      << "state " << ProcessState(browser) << "\n"
      << s.Dump();
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen().find("shell: stopped") != std::string::npos; }, 5s))
      << s.Dump();
  ExpectTerminalRestored(s);

  if (c.resized) s.Resize(79, 24);
  s.Type("\r");  // the shell's read ends, and fg continues the browser
  if (c.resized) {
    ASSERT_TRUE(s.WaitFor([&] { return ShowsSizeNotice(s); }, 5s)) << s.Dump();
    s.Resize(80, 25);
  }
  const Picture picture = AtlasPicture(c.stage.level.value_or(Level::kList), Scheme::Colour());
  std::string why;
  ASSERT_TRUE(AwaitPicture(s, picture, Charset::kUtf8, ColourMode::kPalette, 5s, why)) << why;
  EXPECT_NE(ProcessState(browser), 'T');
  EXPECT_FALSE(s.CursorVisible()) << "cursor shown while browsing again\n" << s.Dump();

  // and it still answers its keys: back up to the list and out
  LeaveAtlas(s, *c.stage.level, folder);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  EXPECT_EQ(s.Cursor(), (Pos{.row = 25, .col = 1})) << s.Dump();
  ExpectTerminalRestored(s);
}

INSTANTIATE_TEST_SUITE_P(JobControl, Suspension, testing::ValuesIn(StopCases()),
                         [](const testing::TestParamInfo<StopCase>& info) {
                           return CaseName(info.param);
                         });

// Started without job control (no shell, the browser leads its own session), nothing could
// continue a stopped browser, so the system does not stop it: it puts its screen back at once
// and goes on.
TEST(StopWithoutJobControl, CtrlZLeavesTheBrowserRunningWithItsScreen) {
  TestFolder folder;
  WriteAtlas(folder);
  PtySession s({.dir = folder.Dir(), .name = "Ctrl-Z without job control"});
  std::string why;
  ASSERT_TRUE(WalkTo(s, Level::kTopicMenu, View{}, why)) << why;
  const std::size_t before = s.Raw().size();
  s.SendRaw("\x1a");
  // the restore shows the cursor and leaves the cells as they were, so the picture matches
  // before the repaint too: the repaint has come when the cursor is hidden again
  std::size_t shown = std::string::npos;
  ASSERT_TRUE(s.WaitFor(
      [&] { return (shown = s.Raw().find("\x1b[?25h", before)) != std::string::npos; }, 5s))
      << "Ctrl-Z went unseen\n"
      << s.Dump();
  ASSERT_TRUE(s.WaitFor([&] { return s.Raw().find("\x1b[?25l", shown) != std::string::npos; }, 5s))
      << "cursor left visible\n"
      << s.Dump();
  const Picture picture = AtlasPicture(Level::kTopicMenu, Scheme::Colour());
  ASSERT_TRUE(AwaitPicture(s, picture, Charset::kUtf8, ColourMode::kPalette, 5s, why)) << why;
  EXPECT_NE(ProcessState(s.Pid()), 'T');
  s.Press(VTERM_KEY_DOWN);  // still answers: the highlight moves to People
  ASSERT_TRUE(AwaitPicture(
      s,
      TopicMenuPicture(
          ListPicture({"Atlantis", "Freedonia", "Lemuria", "Zembla"}, 0, Scheme::Colour(), false),
          "Atlantis", {"Geography", "People"}, 1, Scheme::Colour()),
      Charset::kUtf8, ColourMode::kPalette, 5s, why))
      << why;
  LeaveAtlas(s, Level::kTopicMenu, folder);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  ExpectTerminalRestored(s);
}

// The terminal goes away (the pty's master is closed): the kernel hangs it up and the program,
// whatever it waits for, ends instead of reading a dead terminal forever.
class HangUp : public testing::TestWithParam<Stage> {};

TEST_P(HangUp, ClosingTheTerminalEndsTheProgram) {
  const Stage& stage = GetParam();
  SCOPED_TRACE(stage.name);
  TestFolder folder;
  WriteFolder(folder, stage);
  PtySession s({.dir = folder.Dir(), .name = stage.name});
  ReachStage(s, stage);
  if (HasFatalFailure()) return;
  s.CloseMaster();
  EXPECT_EQ(s.WaitForExit(5s), 128 + SIGHUP);
}

void PrintTo(const Stage& stage, std::ostream* out) { *out << stage.name; }

// Only a session's leader is signalled when its terminal hangs up. Under a shell that ignores
// the hang-up, the browser gets no signal at all: its reads of the dead terminal come back
// empty, and that alone must end it rather than leave it reading them forever.
TEST(HangUpWithoutASignal, AnEmptyReadOfTheDeadTerminalEndsTheProgram) {
  TestFolder folder;
  WriteAtlas(folder);
  PtySession s({.dir = folder.Dir(),
                .name = "hang-up under a shell that ignores it",
                .program = "/bin/bash",
                .args = {"-c", R"(trap "" HUP; set -m; "$0"; exit $?)", GazetteBinary()}});
  std::string why;
  ASSERT_TRUE(WalkTo(s, Level::kList, View{}, why)) << why;
  const pid_t browser = FirstChild(s.Pid());
  ASSERT_GT(browser, 0) << "the shell's job is not running\n" << s.Dump();
  const BrowserReaper reaper(browser);
  s.CloseMaster();
  EXPECT_TRUE(s.WaitFor([&] { return ProcessState(browser) == '?'; }, 5s, 10ms))
      << "the browser still runs, state " << ProcessState(browser);
  // the shell hands on the browser's status: the end of a hang-up
  EXPECT_EQ(s.WaitForExit(5s), 128 + SIGHUP);
}

INSTANTIATE_TEST_SUITE_P(Stages, HangUp, testing::ValuesIn(kStages),
                         [](const testing::TestParamInfo<Stage>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gazette::e2e
