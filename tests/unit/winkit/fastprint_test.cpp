// Direct writes of a run of cells: where each character lands, the wrap into the next row, the
// cells past the screen that are dropped, and the cursor and colours left alone.
#include "winkit/fastprint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace gazette::winkit::test_support {
namespace {

struct Pos {
  int row, col;
};

class FastPrintTest : public ScreenTest {};

TEST_F(FastPrintTest, WritesRunsThatWrapAndDropsCellsOffTheScreen) {
  const struct {
    const char* name;
    std::string text;
    std::int16_t row, col, attr;
    std::vector<Pos> cells;  // where the text's characters land, in order; the rest is dropped
  } cases[] = {
      {"three at row 25, column 80: only the first", "abc", 25, 80, 0x1E, {{25, 80}}},
      // "\311" is 201, a frame corner: every byte is a character
      {"five at 1,78 wrap", "ab\311de", 1, 78, 0x1E, {{1, 78}, {1, 79}, {1, 80}, {2, 1}, {2, 2}}},
      {"only the low byte of the attribute counts", "ab", 12, 40, 0x7F1E, {{12, 40}, {12, 41}}},
      {"empty text", "", 5, 5, 0x1E, {}},
      {"row 26, below the screen", "abc", 26, 1, 0x1E, {}},
      {"row 0, before the first cell", "abc", 0, 1, 0x1E, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Screen& screen = platform::TheScreen();
    screen.Fill(kDot);
    platform::SetCursor(7, 9);
    platform::SetColors(3, 1);
    FastPrint(c.text, c.row, c.col, c.attr);

    platform::Screen want;
    want.Fill(kDot);
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      want.Put(c.cells[i].row, c.cells[i].col,
               platform::MakeCell(static_cast<std::uint8_t>(c.text[i]), 0x1E));
    }
    EXPECT_EQ(platform::ScreenText(screen, {}), platform::ScreenText(want, {}));
    EXPECT_EQ(platform::ScreenAttrs(screen, {}), platform::ScreenAttrs(want, {}));
    EXPECT_EQ(platform::ConsoleCursor().row, 7);
    EXPECT_EQ(platform::ConsoleCursor().col, 9);
    EXPECT_EQ(platform::ConsoleAttr(), 0x13);
  }
}

}  // namespace
}  // namespace gazette::winkit::test_support
