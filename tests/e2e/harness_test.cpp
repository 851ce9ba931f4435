// The harness itself, on small shell programs: what it reads back from the emulator, how it
// sends keys, resizes and ends the child, and the database bytes it writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "tests/e2e/test_folder.h"
#include "tests/support/pty_session.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

PtySession::Options Shell(const std::string& script, const std::string& name) {
  return {.name = name, .program = "/bin/sh", .args = {"-c", script}};
}

TEST(PtySession, ReadsTextCursorAndColoursThroughTheEmulator) {
  PtySession s(Shell(R"(printf 'hello\r\n\033[34;41mX\033[0m\033[7mR\033[0m\033[1;33mB'; sleep 30)",
                     "text"));
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  ASSERT_TRUE(s.WaitForText({.row = 2, .col = 1}, "XRB", 5s)) << s.Dump();
  EXPECT_EQ(s.Row(1).substr(0, 6), "hello ");
  EXPECT_EQ(s.Cursor(), (Pos{.row = 2, .col = 4}));
  EXPECT_TRUE(s.CursorVisible());
  const CellStyle x = s.Style({2, 1});
  EXPECT_EQ(x.fg, 1);  // ANSI blue is PC 1
  EXPECT_EQ(x.bg, 4);  // ANSI red is PC 4
  EXPECT_FALSE(x.reverse);
  const CellStyle r = s.Style({2, 2});
  EXPECT_TRUE(r.reverse);
  EXPECT_EQ(r.fg, kDefaultColor);
  EXPECT_EQ(r.bg, kDefaultColor);
  EXPECT_TRUE(s.Style({2, 3}).bold);
  EXPECT_EQ(s.Style({2, 3}).fg, 6);  // ANSI yellow is PC brown
  EXPECT_NE(s.Dump().find("case: text"), std::string::npos);
}

TEST(PtySession, KeysFollowTheCursorKeyModeTheProgramAskedFor) {
  // the shell switches DECCKM on, then shows the bytes an Up key produced
  PtySession s(Shell(R"(stty raw -echo; printf '\033[?1h\033=ready\r\n'; )"
                     R"(dd bs=1 count=3 2>/dev/null | od -An -tx1; sleep 30)",
                     "keys"));
  ASSERT_TRUE(s.WaitForText({.row = 1, .col = 1}, "ready", 5s)) << s.Dump();
  EXPECT_TRUE(s.CursorKeysApplication());
  EXPECT_TRUE(s.KeypadApplication());
  // the shell may still be on its way to reading: the pty keeps the bytes until it does
  s.Press(VTERM_KEY_UP);
  ASSERT_TRUE(s.WaitForText({.row = 2, .col = 1}, " 1b 4f 41", 5s)) << s.Dump();
}

TEST(PtySession, SeesTitlesBellsAlternateScreenAndReplies) {
  PtySession s(
      Shell(R"(printf '\033]0;a title\007\007\033[?1049h\033[6n'; stty -echo; sleep 30)", "props"));
  ASSERT_TRUE(s.WaitFor([&] { return !s.Replies().empty(); }, 5s)) << s.Dump();
  EXPECT_EQ(s.Replies(), "\x1b[1;1R");  // the emulator answered the cursor position query
  EXPECT_EQ(s.Titles(), (std::vector<std::string>{"a title", "a title"}));  // window and icon
  EXPECT_EQ(s.Bells(), 1);
  EXPECT_TRUE(s.AltScreen());
  EXPECT_TRUE(s.EnteredAltScreen());
}

TEST(PtySession, ARepeatEndingShortOfTheMarginLeavesTheNextCharacterInTheLastColumn) {
  // the display repeats runs with CSI n b; a run up to column 79 and a corner in column 80, in
  // plain and line-drawing characters, stays on its row as xterm shows it
  PtySession s(Shell(R"(printf '\033[1;1Haq\033[77bk\033[2;1H\033(0lq\033[77bk\033(B)"
                     R"(\033[3;1Haq\033[78bk\033[5;1Hready'; sleep 30)",
                     "repeat"));
  ASSERT_TRUE(s.WaitForText({5, 1}, "ready", 5s)) << s.Dump();
  EXPECT_EQ(s.Row(1), "a" + std::string(78, 'q') + "k");
  std::string line;
  for (int i = 0; i < 78; ++i) line += "─";
  EXPECT_EQ(s.Row(2), "┌" + line + "┐");
  // a repeat that fills the last column leaves the wrap pending: the next character wraps
  EXPECT_EQ(s.Row(3), "a" + std::string(79, 'q'));
  EXPECT_EQ(s.Glyph({4, 1}), "k");
}

TEST(PtySession, CursorVisibilityFollowsDectcemAsXtermShowsIt) {
  // hidden on the alternate screen, then back: libvterm restores the saved visibility with the
  // saved cursor, xterm keeps it hidden
  PtySession s(Shell(R"(printf '\033[?1049h\033[?25l\033[?1049lready'; sleep 30)", "cursor"));
  ASSERT_TRUE(s.WaitForText({1, 1}, "ready", 5s)) << s.Dump();
  EXPECT_FALSE(s.CursorVisible());
  EXPECT_TRUE(s.EmulatorCursorVisible());
  EXPECT_FALSE(s.AltScreen());
  EXPECT_TRUE(s.EnteredAltScreen());
}

TEST(PtySession, ExitStatusSignalsAndHangUp) {
  {
    PtySession s(Shell("exit 3", "exit 3"));
    EXPECT_EQ(s.WaitForExit(5s), 3) << s.Dump();
  }
  {
    PtySession s(Shell("printf ready; sleep 30", "SIGTERM"));
    ASSERT_TRUE(s.WaitForText({1, 1}, "ready", 5s)) << s.Dump();
    s.Signal(SIGTERM);
    EXPECT_EQ(s.WaitForExit(5s), 128 + SIGTERM) << s.Dump();
  }
  {
    PtySession s(Shell("printf ready; sleep 30", "hang-up"));
    ASSERT_TRUE(s.WaitForText({1, 1}, "ready", 5s)) << s.Dump();
    s.CloseMaster();  // the session leader gets SIGHUP
    EXPECT_EQ(s.WaitForExit(5s), 128 + SIGHUP) << s.Dump();
  }
  {
    PtySession s(Shell("sleep 30", "still running"));
    EXPECT_EQ(s.WaitForExit(50ms), -1);
    EXPECT_FALSE(s.Exited());
  }  // and the destructor kills it
}

TEST(PtySession, ResizeReachesTheProgram) {
  PtySession s(Shell("stty size; read line; stty size; sleep 30", "resize"));
  ASSERT_TRUE(s.WaitForText({1, 1}, "25 80", 5s)) << s.Dump();
  s.Resize(120, 40);
  EXPECT_EQ(s.Size().cols, 120);
  s.Type("\r");
  ASSERT_TRUE(s.WaitForText({3, 1}, "40 120", 5s)) << s.Dump();
}

TEST(PtySession, EnvironmentFolderAndStreams) {
  TestFolder folder;
  {
    PtySession::Options o =
        Shell(R"sh(printf '%s|%s|%s|%s|%s' "${TERM-unset}" "$LC_ALL" "${NO_COLOR-unset}" )sh"
              R"sh("${ESCDELAY-unset}" "$(pwd)"; sleep 30)sh",
              "environment");
    o.term = std::nullopt;
    o.dir = folder.Dir();
    o.noColor = "1";
    PtySession s(o);
    const std::string want = "unset|C.UTF-8|1|unset|" + folder.Dir();
    ASSERT_TRUE(s.WaitForText({1, 1}, want, 5s)) << s.Dump();
  }
  {
    PtySession::Options o =
        Shell(R"(test -t 0 || echo "no tty in" >&2; test -t 1 || echo out; exit 0)", "streams");
    o.input = Input::kDevNull;
    o.stdoutPath = folder.Path("out.txt");
    o.captureStderr = true;
    PtySession s(o);
    EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
    EXPECT_EQ(s.Stderr(), "no tty in\n");
    EXPECT_EQ(folder.Read("out.txt"), "out\n");
    EXPECT_EQ(s.Raw(), "");
  }
}

TEST(PtySession, DropsToNobodyWhenRoot) {
  if (geteuid() != 0) GTEST_SKIP() << "not running as root: nothing to drop";
  TestFolder folder;
  folder.SetMode(0777);
  PtySession::Options o = Shell("printf '%s:%s:' $(id -u) $(id -g); touch made; echo $?", "nobody");
  o.asNobody = true;
  o.dir = folder.Dir();
  PtySession s(o);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  EXPECT_EQ(s.Row(1).substr(0, 14), "65534:65534:0 ") << s.Dump();
  EXPECT_TRUE(folder.Exists("made"));
}

TEST(PtySession, ReportsAProgramThatCannotStart) {
  PtySession s({.name = "missing program", .program = "/nonexistent/program"});
  EXPECT_FALSE(s.Started());
  EXPECT_NE(s.LaunchError().find("exec"), std::string::npos) << s.LaunchError();
}

TEST(DatabaseFiles, IndexBytesAndRecordPositions) {
  EXPECT_EQ(IndexBytes({{"Atlantis", 2}, {"Lemuria", -300}}), std::string("\x08"
                                                                          "Atlantis"
                                                                          "\x02\x00\x00\x00"
                                                                          "\x07"
                                                                          "Lemuria"
                                                                          "\xD4\xFE\xFF\xFF"
                                                                          "\x00",
                                                                          26));
  EXPECT_EQ(IndexBytes({{"Oz", 300}}, false), std::string("\x02"
                                                          "Oz"
                                                          "\x2C\x01\x00\x00",
                                                          7));

  const Database db = MakeDatabase({SimpleCountry("Atlantis"), SimpleCountry("Lemuria")});
  EXPECT_EQ(db.index, IndexBytes({{"Atlantis", 2}, {"Lemuria", -2}}));
  EXPECT_EQ(db.diskA.substr(0, 23), "\r\n:Atlantis Geography\r\n");
  EXPECT_EQ(db.diskB.substr(2, 20), ":Lemuria Geography\r\n");
}

TEST(TestFolder, WritesReadsAndCleansUp) {
  std::string dir;
  {
    TestFolder folder;
    dir = folder.Dir();
    folder.WriteDatabase({SimpleCountry("Atlantis")});
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"world92.ndx", "worlda-k.txt", "worldl-z.txt"}));
    EXPECT_EQ(folder.Size("worldl-z.txt"), std::optional<std::uintmax_t>(2 + 19));
    EXPECT_EQ(folder.Size("missing"), std::nullopt);
    folder.SetMode(0500);
  }
  EXPECT_NE(access(dir.c_str(), F_OK), 0);
}

}  // namespace
}  // namespace gazette::e2e
