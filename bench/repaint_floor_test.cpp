// The floor model: what it counts for small changes, worked out by hand.
#include "bench/repaint_floor.h"

#include <gtest/gtest.h>

#include <string>

namespace gazette::bench {
namespace {

// Every cell starts as a default TermCell, a space in the default colours, so a test's own Put
// calls are the only differences the floor model sees.
TermScreen Blank(int rows = 25, int cols = 80) {
  TermScreen s;
  s.rows = rows;
  s.cols = cols;
  s.cells.assign(static_cast<std::size_t>(rows * cols), TermCell{});
  return s;
}

// Row and col are 1-based. Each cell is replaced whole, so bold and reverse return to false.
// Nothing wraps or clips: the cells are row-major, so text past the last column would run on into
// the next row, and the caller must keep it within the screen.
void Put(TermScreen& s, int row, int col, const std::u32string& text, int fg = -1, int bg = -1) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    TermCell& cell = s.cells[static_cast<std::size_t>((row - 1) * s.cols + col - 1) + i];
    cell = TermCell{.ch = text[i], .fg = fg, .bg = bg};
  }
}

TEST(RepaintFloor, CountsCursorAddressingColoursAndCharacters) {
  const TermScreen before = Blank();
  const struct {
    const char* name;
    int row, col;
    std::u32string text;
    int fg, bg;
    std::size_t bytes;
  } cases[] = {
      {"nothing changed", 1, 1, U"", -1, -1, 0},
      {"one letter at home: ESC [ H, a", 1, 1, U"a", -1, -1, 3 + 1},
      {"one letter at 12;40: ESC [ 12 ; 40 H", 12, 40, U"a", -1, -1, 8 + 1},
      {"a word in colour: ESC [ 3 7 ; 4 4 m", 5, 1, U"word", 7, 4, 4 + 8 + 4},
      {"a frame corner is three bytes of UTF-8", 2, 2, U"╔", -1, -1, 6 + 3},
      {"a run of one ASCII letter is repeated: x ESC [ 9 b", 3, 1, U"xxxxxxxxxx", -1, -1,
       4 + 1 + 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TermScreen after = before;
    Put(after, c.row, c.col, c.text, c.fg, c.bg);
    EXPECT_EQ(RepaintFloor(before, after), c.bytes);
  }
}

TEST(RepaintFloor, BlanksInANewBackgroundAreErasedNotWritten) {
  const TermScreen before = Blank();
  TermScreen after = before;
  // The columns right of the text keep the default background, so erasing to the end of the row is
  // not open here and the 19 blanks need a counted ECH.
  Put(after, 2, 2, U" Name                   ", 7, 4);  // a list row: a name and 19 blanks
  // ESC [ 2 ; 2 H, ESC [ 3 7 ; 4 4 m, " Name", ESC [ 1 9 X
  EXPECT_EQ(RepaintFloor(before, after), 6u + 8u + 5u + 5u);
}

TEST(UpdateFloor, AFullWidthBandMovedUpOneLineIsScrolled) {
  TermScreen before = Blank();
  for (int row = 2; row <= 24; ++row) {
    Put(before, row, 1, std::u32string(80, static_cast<char32_t>(U'a' + row % 26)), 7, 1);
  }
  TermScreen after = before;
  for (int row = 2; row <= 23; ++row) {
    Put(after, row, 1, std::u32string(80, static_cast<char32_t>(U'a' + (row + 1) % 26)), 7, 1);
  }
  // Rows 2 to 24 held c to y before, so z is new and no scroll can supply it: row 24 has to be
  // painted.
  Put(after, 24, 1, std::u32string(80, U'z'), 7, 1);
  const std::size_t repaint = RepaintFloor(before, after);
  // ESC [ 2 ; 2 4 r, ESC [ S, ESC [ r, then row 24: ESC [ 2 4 H, ESC [ 3 7 ; 4 1 m, z ESC [ 7 9 b
  EXPECT_EQ(UpdateFloor(before, after), 7u + 3u + 3u + 5u + 8u + 1u + 5u);
  // Without the scroll all 23 rows are painted: 107 bytes of cursor moves, 8 of colours and 23
  // times 6 for a letter and its REP, 253 against 32.
  EXPECT_LT(UpdateFloor(before, after), repaint);
}

}  // namespace
}  // namespace gazette::bench
