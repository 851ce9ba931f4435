// Scrolling a region: which cells move where, the blank lines in 07h, the bounds put in order and
// written back, and the regions that are ignored or clipped to the screen.
#include "winkit/scrints.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "screen_fixture.h"

namespace gazette::winkit::test_support {
namespace {

using platform::Cell;
using platform::Region;

// A different character and attribute in every cell, so that a cell that moved is recognised.
Cell Pattern(int row, int col) {
  return platform::MakeCell(static_cast<std::uint8_t>('A' + (row * 7 + col) % 58),
                            static_cast<std::uint8_t>(0x10 + row));
}

class ScrollTest : public ScreenTest {};

TEST_F(ScrollTest, RegionsMoveBlankAndWriteBack) {
  constexpr bool kUp = true, kDown = false;
  constexpr Region kNone{1, 1, 0, 0};
  const struct {
    const char* name;
    bool up;
    Region in;
    std::int16_t lines;
    Region back;   // the bounds written back
    Region moved;  // the cells that scroll; kNone: none
  } cases[] = {
      {"up one line", kUp, {2, 2, 24, 30}, 1, {2, 2, 24, 30}, {2, 2, 24, 30}},
      {"down one line", kDown, {2, 2, 24, 30}, 1, {2, 2, 24, 30}, {2, 2, 24, 30}},
      {"reversed bounds", kUp, {24, 30, 2, 2}, 1, {2, 2, 24, 30}, {2, 2, 24, 30}},
      // the rows are put in order and written back before the bounds test
      {"left 0", kDown, {24, 0, 2, 30}, 1, {2, 0, 24, 30}, kNone},
      {"bottom 44", kUp, {2, 2, 44, 30}, 1, {2, 2, 44, 30}, kNone},
      {"right 81", kDown, {2, 2, 24, 81}, 1, {2, 2, 24, 81}, kNone},
      {"top 0", kUp, {0, 2, 24, 30}, 1, {0, 2, 24, 30}, kNone},
      {"one row up", kUp, {10, 5, 10, 20}, 1, {10, 5, 10, 20}, {10, 5, 10, 20}},
      {"one row down", kDown, {10, 5, 10, 20}, 1, {10, 5, 10, 20}, {10, 5, 10, 20}},
      {"three lines up", kUp, {5, 5, 9, 15}, 3, {5, 5, 9, 15}, {5, 5, 9, 15}},
      {"lines 0 blanks the region", kDown, {5, 5, 9, 15}, 0, {5, 5, 9, 15}, {5, 5, 9, 15}},
      {"more lines than rows", kUp, {5, 5, 9, 15}, 9, {5, 5, 9, 15}, {5, 5, 9, 15}},
      {"whole screen", kUp, {1, 1, 25, 80}, 1, {1, 1, 25, 80}, {1, 1, 25, 80}},
      // rows 26 to 43 pass the bounds test; the part on the screen scrolls
      {"clipped, up", kUp, {20, 10, 43, 20}, 1, {20, 10, 43, 20}, {20, 10, 25, 20}},
      {"clipped, down", kDown, {20, 10, 30, 20}, 2, {20, 10, 30, 20}, {20, 10, 25, 20}},
      {"below the screen", kUp, {30, 1, 43, 80}, 1, {30, 1, 43, 80}, kNone},
  };
  platform::Screen& screen = platform::TheScreen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      for (int col = 1; col <= platform::kScreenCols; ++col) {
        screen.Put(row, col, Pattern(row, col));
      }
    }
    platform::SetCursor(7, 9);
    platform::SetColors(3, 1);
    auto top = static_cast<std::int16_t>(c.in.top), left = static_cast<std::int16_t>(c.in.left);
    auto bottom = static_cast<std::int16_t>(c.in.bottom);
    auto right = static_cast<std::int16_t>(c.in.right);
    (c.up ? ScrollRegionUp : ScrollRegionDown)(top, left, bottom, right, c.lines);
    EXPECT_EQ(top, c.back.top);
    EXPECT_EQ(left, c.back.left);
    EXPECT_EQ(bottom, c.back.bottom);
    EXPECT_EQ(right, c.back.right);

    const Region& m = c.moved;
    const int height = m.bottom - m.top + 1;
    const int shift = c.lines == 0 || c.lines > height ? height : c.lines;
    int wrong = 0;
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      for (int col = 1; col <= platform::kScreenCols; ++col) {
        Cell want = Pattern(row, col);
        if (row >= m.top && row <= m.bottom && col >= m.left && col <= m.right) {
          const int from = c.up ? row + shift : row - shift;
          want = from >= m.top && from <= m.bottom ? Pattern(from, col) : platform::kBlankCell;
        }
        if (screen.At(row, col) != want) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "cells not as the scroll leaves them";
    EXPECT_EQ(platform::ConsoleCursor().row, 7);
    EXPECT_EQ(platform::ConsoleCursor().col, 9);
    EXPECT_EQ(platform::ConsoleAttr(), 0x13);
  }
}

// The edge of the region as a picture, so that a failure shows the cells rather than a count.
TEST_F(ScrollTest, BlankLineIsLightGreyOnBlackAndTheFrameColumnsStay) {
  platform::Screen& screen = platform::TheScreen();
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int col = 1; col <= platform::kScreenCols; ++col) {
      screen.Put(row, col, platform::MakeCell(static_cast<std::uint8_t>('a' + row), 0x1F));
    }
  }
  ScrollRegion(ScrollDirection::Up, 2, 2, 24, 30, 1);
  EXPECT_EQ(Text({23, 1, 25, 32}),
            "x" + Repeat("y", 29) + "xx\n" + "y" + Repeat(" ", 29) + "yy\n" + Repeat("z", 32));
  EXPECT_EQ(Attrs({24, 1, 24, 32}), "1F" + Repeat("07", 29) + "1F1F");
}

}  // namespace
}  // namespace gazette::winkit::test_support
