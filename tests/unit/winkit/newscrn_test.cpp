// Saving the screen into a buffer and putting it back: every cell returns, the buffer's last cell
// is never touched, and neither the cursor nor the console colours move.
#include "winkit/newscrn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "screen_fixture.h"
#include "winkit/fastprint.h"
#include "winkit/makewind.h"

namespace gazette::winkit::test_support {
namespace {

constexpr platform::Cell kUntouched = 0xBEEF;

class SaveRestoreTest : public ScreenTest {};

TEST_F(SaveRestoreTest, RoundTripInEveryMode) {
  for (const std::int16_t asked : {-1, 0, 1}) {
    SCOPED_TRACE(::testing::Message() << "mode " << asked);
    platform::Screen& screen = platform::TheScreen();
    for (int index = 0; index < platform::kScreenCells; ++index) {
      screen.PutIndex(index, static_cast<platform::Cell>(index * 37 + 11));
    }
    const auto shown = screen.Cells();
    ScreenBuffer buffer;
    buffer.fill(kUntouched);
    platform::SetCursor(7, 9);
    platform::SetColors(3, 1);

    SaveScreen(buffer, asked);
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), buffer.begin()));
    EXPECT_EQ(buffer[kBufferCells - 1], kUntouched);
    EXPECT_EQ(screen.Cells(), shown);
    EXPECT_EQ(platform::ConsoleCursor().row, 7);
    EXPECT_EQ(platform::ConsoleCursor().col, 9);
    EXPECT_EQ(platform::ConsoleAttr(), 0x13);

    // a window and some writing over it, then other console settings
    std::int16_t top = 3, left = 4, bottom = 20, right = 60, style = 5, fore = 15, back = 4;
    std::int16_t growDelay = 0, shadow = 1;
    std::string title = "Drawn over";
    MakeWind(top, left, bottom, right, style, fore, back, growDelay, shadow, title);
    platform::WriteText("typed");
    FastPrint("direct", 25, 75, 0x4F);
    platform::SetCursor(20, 30);
    platform::SetColors(4, 7);

    RestoreScreen(buffer, asked);
    EXPECT_EQ(screen.Cells(), shown);
    EXPECT_EQ(buffer[kBufferCells - 1], kUntouched);
    EXPECT_EQ(platform::ConsoleCursor().row, 20);
    EXPECT_EQ(platform::ConsoleCursor().col, 30);
    EXPECT_EQ(platform::ConsoleAttr(), 0x74);
  }
}

}  // namespace
}  // namespace gazette::winkit::test_support
