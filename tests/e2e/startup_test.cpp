// Start-up and a normal end, on the real binary: the title screen, Esc at the pause or queued
// before it, what the terminal is left showing, and the empty files missing ones leave behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/gazette_screens.h"
#include "tests/e2e/test_folder.h"
#include "tests/support/pty_session.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> ScreenRows(const PtySession& s) {
  std::vector<std::string> rows;
  for (int row = 1; row <= s.Size().rows; ++row) rows.push_back(s.Row(row));
  return rows;
}

bool ShowsTitleScreen(const PtySession& s) { return ScreenRows(s) == TitleScreenRows(); }

class StartUp : public testing::Test {
 protected:
  void SetUp() override {
    folder_.WriteDatabase({SimpleCountry("Atlantis"), SimpleCountry("Freedonia"),
                           SimpleCountry("Lemuria"), SimpleCountry("Zembla")});
  }

  PtySession::Options Options(const std::string& name) const {
    return {.term = "xterm-256color", .size = {80, 25}, .dir = folder_.Dir(), .name = name};
  }

  // Waits for the finished title screen: the banner is drawn, so the pause has begun and a key
  // pressed now ends it.
  static void AwaitTitle(PtySession& s) {
    ASSERT_TRUE(s.Started()) << s.LaunchError();
    ASSERT_TRUE(s.WaitFor([&] { return ShowsTitleScreen(s); }, 10s)) << s.Dump();
  }

  // What a normal end leaves on the terminal.
  static void ExpectTitleScreenKept(PtySession& s) {
    EXPECT_FALSE(s.AltScreen()) << s.Dump();
    EXPECT_EQ(ScreenRows(s), TitleScreenRows()) << s.Dump();  // row 25 too: not cleared
    EXPECT_EQ(s.Cursor(), (Pos{.row = 25, .col = 1})) << s.Dump();
    EXPECT_TRUE(s.CursorVisible()) << s.Dump();
    EXPECT_FALSE(s.CursorKeysApplication()) << "cursor keys left in application mode";
  }

  TestFolder folder_;
};

TEST_F(StartUp, TitleScreenIsADoubleFrameRoundTheWholeScreenWithTheBanner) {
  PtySession s(Options("title screen"));
  AwaitTitle(s);
  std::string across;
  for (int col = 2; col <= 79; ++col) across += "═";
  EXPECT_EQ(s.Row(1), "╔" + across + "╗");
  EXPECT_EQ(s.Row(25), "╚" + across + "╝");
  for (int row = 2; row <= 24; ++row) {
    EXPECT_EQ(s.Glyph({row, 1}) + s.Glyph({row, 80}), "║║") << "row " << row;
  }
  // light grey on black everywhere, the frame and the banner alike
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const CellStyle style = s.Style({row, col});
      if (style.fg != 7 || style.bg != 0 || style.reverse) {
        ADD_FAILURE() << "cell " << Pos{row, col} << " fg " << style.fg << " bg " << style.bg
                      << (style.reverse ? " reverse" : "");
        return;
      }
    }
  }
  EXPECT_FALSE(s.CursorVisible());  // hidden while browsing
  EXPECT_EQ(s.Replies(), "");
  EXPECT_EQ(s.Bells(), 0);
  EXPECT_TRUE(s.Titles().empty());
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

// The screen is not cleared first: the window grows over what the terminal shows, and the
// shell's text around it stays until the window covers it.
TEST_F(StartUp, TheTitleWindowGrowsOverTheShellsText) {
  std::string shell;
  std::vector<std::string> shellRows;
  for (int row = 1; row <= 25; ++row) {
    std::string text = "shell output, line " + std::to_string(row);
    shellRows.push_back(text + std::string(80 - text.size(), ' '));
    shell += (row > 1 ? "\r\n" : "") + text;
  }
  PtySession::Options options = Options("over the shell's text");
  options.shownBefore = shell;
  PtySession s(options);
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen().find("═") != std::string::npos; }, 10s))
      << s.Dump();
  ASSERT_FALSE(ShowsTitleScreen(s)) << "the window grew before it could be seen";
  // the window starts in the middle: the top and bottom rows are the shell's still, but for the
  // blank the adapter test writes in the top left cell
  EXPECT_EQ(s.Row(1), " " + shellRows[0].substr(1)) << s.Dump();
  EXPECT_EQ(s.Row(25), shellRows[24]) << s.Dump();
  AwaitTitle(s);  // which covers every cell
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  ExpectTitleScreenKept(s);
}

TEST_F(StartUp, EscAtThePauseEndsWithTheTitleScreenLeftOnTheTerminal) {
  PtySession s(Options("Esc at the pause"));
  AwaitTitle(s);
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  ExpectTitleScreenKept(s);
}

// With no key the pause runs out by itself and the list takes over: the terminal changes again
// (the list's window, or at least the cursor going to where the list put it). Esc there ends.
TEST_F(StartUp, EscInTheListAfterThePauseRanOutEnds) {
  PtySession s(Options("Esc in the list"));
  AwaitTitle(s);
  ASSERT_TRUE(s.WaitQuiet(200ms, 5s)) << s.Dump();  // the title's update has fully arrived
  const Pos titleCursor = s.Cursor();
  ASSERT_TRUE(s.WaitFor([&] { return s.Cursor() != titleCursor || !ShowsTitleScreen(s); }, 15s))
      << "the list never came up\n"
      << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  ExpectTitleScreenKept(s);
}

// Keys typed before the pause began stay queued: they neither end the pause nor get lost. The
// pause lasts five seconds, so a key that shortened it would end the run at once; one second
// without an exit tells the two apart on any machine (slowness only makes the wait longer).
TEST_F(StartUp, AKeyTypedWhileTheWindowGrowsDoesNotShortenThePause) {
  PtySession s(Options("letter while growing"));
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen().find("═") != std::string::npos; }, 10s))
      << s.Dump();
  ASSERT_FALSE(ShowsTitleScreen(s)) << "the window grew before the key could be sent";
  s.Type("a");
  ASSERT_TRUE(s.WaitFor([&] { return ShowsTitleScreen(s); }, 10s)) << s.Dump();
  EXPECT_EQ(s.WaitForExit(1s), -1) << "the pause ended early\n" << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);  // ends the pause, and the list ends on it after the letter
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  ExpectTitleScreenKept(s);
}

TEST_F(StartUp, EscTypedWhileTheWindowGrowsWaitsForTheListAndThenEnds) {
  PtySession s(Options("Esc while growing"));
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen().find("═") != std::string::npos; }, 10s))
      << s.Dump();
  ASSERT_FALSE(ShowsTitleScreen(s)) << "the window grew before the key could be sent";
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor([&] { return ShowsTitleScreen(s); }, 10s)) << s.Dump();
  EXPECT_EQ(s.WaitForExit(1s), -1) << "the queued Esc ended the pause\n" << s.Dump();
  // then the list reads it and the program ends
  EXPECT_EQ(s.WaitForExit(15s), 0) << s.Dump();
  ExpectTitleScreenKept(s);
}

// A missing data or index file is created empty by its open; files that were there stay as they
// were, and nothing else is made.
TEST_F(StartUp, MissingFilesAreLeftBehindEmpty) {
  const struct {
    std::string name;
    std::vector<std::string_view> missing;
  } cases[] = {
      {"all three present", {}},
      {"no worlda-k.txt", {kDiskAFile}},
      {"only worlda-k.txt", {kDiskBFile, kIndexFile}},
      {"no data files", {kDiskAFile, kDiskBFile}},
      {"no world92.ndx", {kIndexFile}},
      {"empty folder", {kDiskAFile, kDiskBFile, kIndexFile}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    folder.WriteDatabase({SimpleCountry("Atlantis"), SimpleCountry("Lemuria")});
    const std::string diskA = folder.Read(kDiskAFile), diskB = folder.Read(kDiskBFile),
                      index = folder.Read(kIndexFile);
    for (std::string_view name : c.missing) folder.Remove(name);
    {
      PtySession s({.dir = folder.Dir(), .name = c.name});
      AwaitTitle(s);
      s.Press(VTERM_KEY_ESCAPE);
      ASSERT_EQ(s.WaitForExit(5s), 0) << s.Dump();
    }
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"world92.ndx", "worlda-k.txt", "worldl-z.txt"}));
    auto wanted = [&](std::string_view name, const std::string& content) {
      const bool missing = std::find(c.missing.begin(), c.missing.end(), name) != c.missing.end();
      return missing ? std::string() : content;
    };
    EXPECT_EQ(folder.Read(kDiskAFile), wanted(kDiskAFile, diskA));
    EXPECT_EQ(folder.Read(kDiskBFile), wanted(kDiskBFile, diskB));
    EXPECT_EQ(folder.Read(kIndexFile), wanted(kIndexFile, index));
  }
}

}  // namespace
}  // namespace gazette::e2e
