// The adapter test: what it leaves on the screen and in the console, and when it answers
// monochrome (a display without colours, or NO_COLOR set to something).
#include "winkit/hercules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "screen_fixture.h"

namespace gazette::winkit::test_support {
namespace {

// Sets NO_COLOR for one case (nullopt: unset) and puts back what the test run had.
class NoColor {
 public:
  explicit NoColor(const std::optional<std::string>& value) {
    if (const char* had = std::getenv("NO_COLOR")) saved_ = had;
    if (value) {
      setenv("NO_COLOR", value->c_str(), 1);
    } else {
      unsetenv("NO_COLOR");
    }
  }
  ~NoColor() {
    if (saved_) {
      setenv("NO_COLOR", saved_->c_str(), 1);
    } else {
      unsetenv("NO_COLOR");
    }
  }

 private:
  std::optional<std::string> saved_;
};

class AdapterTest : public ScreenTest {};

TEST_F(AdapterTest, AnswerAndSideEffects) {
  const struct {
    const char* name;
    bool monochrome;  // what the backend reports
    std::optional<std::string> noColor;
    std::int16_t result;
  } cases[] = {
      {"colours", false, std::nullopt, 0},
      {"no colours", true, std::nullopt, -1},
      {"colours, NO_COLOR=1", false, "1", -1},
      {"colours, NO_COLOR empty does not count", false, "", 0},
      {"no colours, NO_COLOR empty", true, "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const NoColor env(c.noColor);
    backend_.SetMonochrome(c.monochrome);
    platform::Screen& screen = platform::TheScreen();
    screen.Fill(kDot);
    platform::SetCursor(10, 10);
    platform::SetColors(14, 1);

    EXPECT_EQ(IsMonoAdapter(), c.result);
    EXPECT_EQ(screen.At(1, 1), platform::MakeCell(' ', 0x07));
    EXPECT_EQ(ChangedOutside(screen, {1, 1, 1, 1}, kDot), 0);
    EXPECT_EQ(platform::ConsoleCursor().row, 1);
    EXPECT_EQ(platform::ConsoleCursor().col, 2);
    EXPECT_EQ(platform::ConsoleAttr(), 0x07);
  }
}

}  // namespace
}  // namespace gazette::winkit::test_support
