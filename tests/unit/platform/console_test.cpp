// The console on the headless backend: writes at the cursor, control codes, keys, the pause,
// the clock, and the fatal-error path.
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/fatal.h"
#include "support/headless_backend.h"
#include "support/test_support.h"

namespace gazette::platform {
namespace {

using namespace std::chrono_literals;
using testing_support::CatchProgramEnd;
using testing_support::ProgramEnded;

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBackend(&backend_);
    ResetConsole();
    TheScreen().Fill(kBlankCell);
  }
  void TearDown() override { UseBackend(nullptr); }
  std::string Row(int row, int left, int right) {
    return ScreenText(TheScreen(), {.top = row, .left = left, .bottom = row, .right = right});
  }
  HeadlessBackend backend_;
};

TEST_F(ConsoleTest, TextGoesAtTheCursorInTheCurrentColours) {
  SetCursor(3, 78);
  SetColors(7, 1);
  WriteText("abcd");  // wraps into the next row
  EXPECT_EQ(Row(3, 78, 80), "abc");
  EXPECT_EQ(Row(4, 1, 1), "d");
  EXPECT_EQ(CellAttr(TheScreen().At(3, 78)), 0x17);
  EXPECT_EQ(ConsoleCursor().row, 4);
  EXPECT_EQ(ConsoleCursor().col, 2);
}

TEST_F(ConsoleTest, ControlCodesMoveTheCursorAndShowNothing) {
  SetCursor(5, 10);
  WriteText("a\tb");  // tab to column 17
  EXPECT_EQ(Row(5, 10, 17), "a      b");
  SetCursor(6, 10);
  WriteText(std::string("x\x1c\x1dy\x07z", 6));  // right, left, bell
  EXPECT_EQ(Row(6, 10, 13), "xyz ");
  WriteLine("!");
  EXPECT_EQ(ConsoleCursor().row, 7);
  EXPECT_EQ(ConsoleCursor().col, 1);
  SetCursor(25, 40);
  WriteText("\x17");  // the up-and-down arrow is a glyph, and the last row does not scroll
  EXPECT_EQ(Row(25, 40, 40), "↨");
  EXPECT_EQ(ConsoleCursor().row, 25);
}

TEST_F(ConsoleTest, GlyphWritesShowTheControlCodesAsGlyphsInPlace) {
  SetCursor(25, 60);
  SetColors(7, 1);
  WriteGlyphs("\x07\x09\x0a\x0b\x0c\x0d\x1c\x1d\x1e\x1f");
  EXPECT_EQ(Row(25, 60, 70), "•○◙♂♀♪∟↔▲▼ ");
  EXPECT_EQ(CellAttr(TheScreen().At(25, 69)), 0x17);
  EXPECT_EQ(Row(1, 1, 80), std::string(80, ' '));  // nothing went home, nothing scrolled
  EXPECT_EQ(ConsoleCursor().row, 25);
  EXPECT_EQ(ConsoleCursor().col, 70);
}

TEST_F(ConsoleTest, ALineEndOnTheLastRowScrollsTheScreen) {
  SetCursor(1, 1);
  WriteText("top");
  SetCursor(25, 1);
  WriteLine("bottom");
  EXPECT_EQ(Row(24, 1, 6), "bottom");
  EXPECT_EQ(Row(1, 1, 3), "   ");
}

TEST_F(ConsoleTest, ACursorOutsideTheScreenIsAnIllegalFunctionCall) {
  CatchProgramEnd catcher;
  backend_.Type("t");  // typed ahead: discarded
  backend_.Idle(1s);
  backend_.Type("x");  // the key the fatal message waits for
  testing::internal::CaptureStderr();
  try {
    SetCursor(26, 1);
    FAIL() << "SetCursor(26, 1) returned";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.status, 1);
  }
  // the place is the call here, not the check inside the console
  EXPECT_NE(ScreenText(TheScreen(), {})
                .find("Illegal function call in module GAZETTE  at address console_test.cpp:"),
            std::string::npos);
  EXPECT_NE(ScreenText(TheScreen(), {}).find("Hit any key to return to system"), std::string::npos);
  EXPECT_EQ(backend_.RestoreCount(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "gazette: Illegal function call\n");
}

TEST(FatalErrorText, HasTheMessageLayout) {
  EXPECT_EQ(FatalErrorText("Disk not ready", "GAZETTE", "platform/files.cpp:12"),
            "\nDisk not ready in module GAZETTE  at address platform/files.cpp:12\n"
            "Hit any key to return to system");
  EXPECT_EQ(FatalErrorText("x", "MAKEWIND9", "l"),
            "\nx in module MAKEWIND at address l\n"
            "Hit any key to return to system");
}

TEST_F(ConsoleTest, PollKeyGivesTypedAheadKeysAtOnceAndSleepsOnceForAKeyTypedLater) {
  backend_.Type("a");
  backend_.Idle(200ms);
  backend_.PressExtended(scan::kUp);
  EXPECT_EQ(PollKey(), "a");
  const TimePoint start = backend_.Now();
  int empty = 0;
  KeyText key;
  while ((key = PollKey()).empty()) ++empty;
  EXPECT_EQ(key, ExtendedKey(scan::kUp));
  EXPECT_EQ(empty, 1);  // one wait for the key, not one for each clock tick of the pause
  EXPECT_GE(backend_.Now() - start, 200ms);
  EXPECT_GT(backend_.PresentCount(), 0);  // the screen was shown before waiting
}

TEST_F(ConsoleTest, PauseEndsOnlyOnAKeyPressedAfterItBeganAndLeavesIt) {
  const TimePoint start = backend_.Now();
  backend_.Type("q");  // typed before the pause: does not shorten it
  PauseForKey(5);
  EXPECT_GE(backend_.Now() - start, 5s);
  EXPECT_EQ(PollKey(), "q");

  backend_.Idle(1s);
  backend_.Type("\r");
  const TimePoint second = backend_.Now();
  PauseForKey(5);
  EXPECT_LT(backend_.Now() - second, 2s);
  EXPECT_EQ(PollKey(), "\r");  // not taken by the pause
  // nothing left: the next poll waits for a key the script never types
  EXPECT_THROW(PollKey(), ScriptExhausted);
}

TEST_F(ConsoleTest, PauseOfZeroWaitsForAKeyAndDiscardDropsQueuedOnes) {
  backend_.Idle(100s);
  backend_.Type("k");
  PauseForKey(0);
  EXPECT_EQ(PollKey(), "k");
  backend_.Type("xyz");
  DiscardKeys();
  EXPECT_THROW(PollKey(), ScriptExhausted);
}

TEST_F(ConsoleTest, TheClockAdvancesInTimerTicks) {
  const float first = ClockSeconds();
  WaitForClockTick();
  const float second = ClockSeconds();
  EXPECT_NEAR(second - first, 0.055, 0.011);
  EXPECT_EQ(backend_.SleepCount(), 1);
  EXPECT_EQ(TickClockSeconds(backend_.Now()), second);
}

}  // namespace
}  // namespace gazette::platform
