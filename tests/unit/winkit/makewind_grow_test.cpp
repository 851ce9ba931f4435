// The growing window: every frame it shows, how many steps it takes, that each step waits on the
// clock without reading the keyboard, and that it always ends (also across midnight).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen_fixture.h"
#include "winkit/makewind.h"

namespace gazette::winkit::test_support {
namespace {

using namespace std::chrono_literals;
using platform::Region;

// One screen as the backend was given it during the animation.
struct Frame {
  platform::Screen screen;
  float clock;  // ClockSeconds when it was shown
  platform::TimePoint at;
};

// Far more frames than any window takes: an animation that gets here never ends.
constexpr std::size_t kMaxFrames = 200;

class GrowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Record(backend_);
  }

  void Record(platform::HeadlessBackend& backend) {
    backend.OnPresent([this, &backend](const platform::Screen& screen) {
      if (frames_.size() >= kMaxFrames) throw std::runtime_error("the window never stops growing");
      frames_.push_back({screen, platform::ClockSeconds(), backend.Now()});
    });
  }

  // Grows the window with growDelay 1 and checks the variables written back.
  void Grow(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
            std::string title = "") {
    std::int16_t style = 2, fore = 7, back = 0, growDelay = 1, shadow = 0;
    MakeWind(top, left, bottom, right, style, fore, back, growDelay, shadow, title);
    EXPECT_EQ(growDelay, 0);
    EXPECT_EQ(shadow, 0);
  }

  std::vector<Frame> frames_;
};

// A double frame around the interior `r`.
std::string FramePicture(Region r) {
  const int inner = r.right - r.left + 1;
  std::string out = "╔" + Repeat("═", inner) + "╗";
  for (int row = r.top; row <= r.bottom; ++row) out += "\n║" + Repeat(" ", inner) + "║";
  return out + "\n╚" + Repeat("═", inner) + "╝";
}

// Seconds the clock moved on from `from` to `to`, on a clock that goes back to 0 at midnight.
double ClockElapsed(float from, float to) { return to >= from ? to - from : to + 86400.0 - from; }

Region Outline(Region r) { return {r.top - 1, r.left - 1, r.bottom + 1, r.right + 1}; }

TEST_F(GrowTest, TitleWindowOpensFromTheCentreInThirteenClockedSteps) {
  platform::TheScreen().Fill(kDot);  // whatever the terminal showed
  platform::SetCursor(5, 6);
  platform::SetColors(3, 1);
  backend_.Type("x");  // typed before the window grows: stays queued
  Grow(2, 2, 24, 79);

  // the interior each frame shows: one step out from rows 13-13, columns 40-41 at first
  const Region steps[] = {
      {12, 37, 14, 44}, {11, 34, 15, 47}, {10, 31, 16, 50}, {9, 28, 17, 53}, {8, 25, 18, 56},
      {7, 22, 19, 59},  {6, 19, 20, 62},  {5, 16, 21, 65},  {4, 13, 22, 68}, {3, 10, 23, 71},
      {2, 7, 24, 74},   {2, 4, 24, 77},   {2, 2, 24, 79},
  };
  ASSERT_EQ(frames_.size(), std::size(steps));
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "step " << i + 1);
    const platform::Screen& shown = frames_[i].screen;
    // each frame covers the one before, so nothing but it differs from the screen below
    EXPECT_EQ(platform::ScreenText(shown, Outline(steps[i])), FramePicture(steps[i]));
    EXPECT_EQ(ChangedOutside(shown, Outline(steps[i]), kDot), 0);
    const float end = i + 1 < frames_.size() ? frames_[i + 1].clock : platform::ClockSeconds();
    EXPECT_GE(ClockElapsed(frames_[i].clock, end), 0.0099);  // at least growDelay hundredths
  }
  EXPECT_EQ(platform::ScreenText(platform::TheScreen(), {}), FramePicture({2, 2, 24, 79}));

  EXPECT_FALSE(backend_.ScriptEmpty());
  EXPECT_EQ(platform::PollKey(), "x");
  EXPECT_EQ(platform::ConsoleCursor().row, 5);
  EXPECT_EQ(platform::ConsoleCursor().col, 6);
  EXPECT_EQ(platform::ConsoleAttr(), 0x13);
}

TEST_F(GrowTest, StepCountAndEveryGrowthEnds) {
  const struct {
    const char* name;
    std::int16_t top, left, bottom, right;
    std::optional<std::size_t> steps;  // none: any number, as long as it ends
  } cases[] = {
      {"one-cell interior", 10, 10, 10, 10, 1},
      {"odd width difference starts as two columns", 5, 10, 5, 11, 1},
      {"half-width 3: one step of three columns", 5, 10, 5, 16, 1},
      {"half-width 4: two steps", 5, 10, 5, 18, 2},
      {"the rows take longer than the columns", 2, 40, 24, 41, 11},
      {"left past right", 10, 30, 12, 20, std::nullopt},
      {"top past bottom", 12, 10, 10, 20, std::nullopt},
      {"both reversed by the clamps", 0, 0, 0, 0, std::nullopt},
      {"the far ends of the integers", 32767, 32767, -32768, -32768, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frames_.clear();
    platform::TheScreen().Fill(platform::kBlankCell);
    Grow(c.top, c.left, c.bottom, c.right);
    if (!c.steps) continue;
    EXPECT_EQ(frames_.size(), *c.steps);
    // the last step draws the window as a call without growth does
    const platform::Screen grown = platform::TheScreen();
    platform::TheScreen().Fill(platform::kBlankCell);
    std::int16_t top = c.top, left = c.left, bottom = c.bottom, right = c.right;
    std::int16_t style = 2, fore = 7, back = 0, growDelay = 0, shadow = 0;
    std::string title;
    MakeWind(top, left, bottom, right, style, fore, back, growDelay, shadow, title);
    EXPECT_EQ(grown.Cells(), platform::TheScreen().Cells());
  }
}

TEST_F(GrowTest, TitleAppearsFromTheFirstStepWideEnoughForIt) {
  Grow(5, 10, 6, 27, "Hello World");
  const struct {
    Region edge;
    std::string text;
  } steps[] = {
      {{4, 14, 4, 23}, "╔════════╗"},           // W = 10: eleven characters do not fit
      {{4, 11, 4, 26}, "╔[Hello World]═╗"},     // W = 16: 2.5 goes to 2
      {{4, 9, 4, 28}, "╔══[Hello World]═══╗"},  // W = 20: 4.5 goes to 4
  };
  ASSERT_EQ(frames_.size(), std::size(steps));
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "step " << i + 1);
    EXPECT_EQ(platform::ScreenText(frames_[i].screen, steps[i].edge), steps[i].text);
  }
}

TEST_F(GrowTest, StepsAcrossMidnightStillLastAboutOneTick) {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 5;
  local.tm_mday = 15;
  local.tm_hour = 23;
  local.tm_min = 59;
  local.tm_sec = 59;
  local.tm_isdst = -1;
  platform::HeadlessBackend lateNight(std::chrono::system_clock::from_time_t(std::mktime(&local)) +
                                      900ms);
  Install(lateNight);
  Record(lateNight);

  Grow(2, 2, 24, 79);

  ASSERT_EQ(frames_.size(), 13u);
  bool crossed = false;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "step " << i + 1);
    const bool last = i + 1 == frames_.size();
    const float endClock = last ? platform::ClockSeconds() : frames_[i + 1].clock;
    const platform::TimePoint end = last ? lateNight.Now() : frames_[i + 1].at;
    EXPECT_GE(ClockElapsed(frames_[i].clock, endClock), 0.0099);
    EXPECT_LE(end - frames_[i].at, 100ms);  // about one tick of the timer, not a day
    if (i > 0 && frames_[i].clock < frames_[i - 1].clock) crossed = true;
  }
  EXPECT_TRUE(crossed) << "the clock never went back to 0: the steps did not span midnight";
}

}  // namespace
}  // namespace gazette::winkit::test_support
