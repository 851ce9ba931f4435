// Windows drawn at once: clamps and write-backs, the six frame styles, the title's fit and place,
// and the shadow, each compared cell for cell.
#include "winkit/makewind.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "screen_fixture.h"

namespace gazette::winkit::test_support {
namespace {

using platform::Region;

// The ten arguments of one call, held in variables as a caller holds them.
struct Args {
  std::int16_t top, left, bottom, right;
  std::int16_t style = 2, fore = 7, back = 0, growDelay = 0, shadow = 0;
  std::string title{};
  void Draw() { MakeWind(top, left, bottom, right, style, fore, back, growDelay, shadow, title); }
};

// A picture: the first row, `middles` copies of the middle row, then the last row.
std::string Rows(const std::string& first, const std::string& middle, int middles,
                 const std::string& last) {
  std::string out = first;
  for (int i = 0; i < middles; ++i) out += "\n" + middle;
  return out + "\n" + last;
}

// A window with interior `r`, every other argument as the struct has it.
Args Interior(Region r) {
  return {.top = static_cast<std::int16_t>(r.top),
          .left = static_cast<std::int16_t>(r.left),
          .bottom = static_cast<std::int16_t>(r.bottom),
          .right = static_cast<std::int16_t>(r.right)};
}

// A frame picture eight cells wide with the untouched row above and below it.
std::string Around(const std::string& frame) { return "........\n" + frame + "\n........"; }

class MakeWindTest : public ScreenTest {};

TEST_F(MakeWindTest, ClampsAndWritesBackEveryArgument) {
  const struct {
    const char* name;
    Args args;
    Region back;   // the coordinates written back
    Region drawn;  // the only cells drawn
    std::string picture;
  } cases[] = {
      {"out of range on every side: the frame fills the screen",
       {.top = 0, .left = -5, .bottom = 24, .right = 100},
       {2, 2, 24, 79},
       {1, 1, 25, 80},
       Rows("╔" + Repeat("═", 78) + "╗", "║" + Repeat(" ", 78) + "║", 23,
            "╚" + Repeat("═", 78) + "╝")},
      {"bottom 50 becomes 42; nothing below row 25 shows, the shadow row neither",
       {.top = 5, .left = 10, .bottom = 50, .right = 30, .shadow = 1},
       {5, 10, 42, 30},
       {4, 8, 25, 31},
       "." + Rows("╔" + Repeat("═", 21) + "╗", "▒║" + Repeat(" ", 21) + "║", 20,
                  "▒║" + Repeat(" ", 21) + "║")},
      {"a growing window gets no shadow",
       {.top = 3, .left = 4, .bottom = 6, .right = 9, .growDelay = 1, .shadow = 1},
       {3, 4, 6, 9},
       {2, 3, 7, 10},
       Rows("╔══════╗", "║      ║", 4, "╚══════╝")},
      {"in range: nothing changes",
       {.top = 2, .left = 2, .bottom = 3, .right = 5, .shadow = 1},
       {2, 2, 3, 5},
       {1, 1, 5, 6},
       Rows("╔════╗", "║    ║", 2, "╚════╝") + "\n▒▒▒▒▒▒"},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    // the description draws the same window and returns what MakeWind wrote back
    const WindowSpec spec{.top = c.args.top,
                          .left = c.args.left,
                          .bottom = c.args.bottom,
                          .right = c.args.right,
                          .growDelay = c.args.growDelay,
                          .shadow = c.args.shadow != 0};
    platform::TheScreen().Fill(kDot);
    EXPECT_EQ(DrawWindow(spec), (winkit::Interior{static_cast<std::int16_t>(c.back.top),
                                                  static_cast<std::int16_t>(c.back.left),
                                                  static_cast<std::int16_t>(c.back.bottom),
                                                  static_cast<std::int16_t>(c.back.right)}));
    const platform::Screen described = platform::TheScreen();
    platform::TheScreen().Fill(kDot);
    c.args.Draw();
    EXPECT_TRUE(platform::TheScreen().Cells() == described.Cells());
    EXPECT_EQ(c.args.top, c.back.top);
    EXPECT_EQ(c.args.left, c.back.left);
    EXPECT_EQ(c.args.bottom, c.back.bottom);
    EXPECT_EQ(c.args.right, c.back.right);
    EXPECT_EQ(c.args.growDelay, 0);
    EXPECT_EQ(c.args.shadow, 0);
    EXPECT_EQ(Text(c.drawn), c.picture);
    EXPECT_EQ(ChangedOutside(platform::TheScreen(), c.drawn, kDot), 0);
  }
}

TEST_F(MakeWindTest, SixFrameStylesInTheWindowAttribute) {
  // interior rows 3 to 4; the frame on rows 2 to 5, with one cell of the screen around it
  const struct {
    std::int16_t style, left, right;
    std::string picture;
  } cases[] = {
      {0, 4, 7, Around(Rows(".      .", ".      .", 2, ".      ."))},
      {1, 4, 7, Around(Rows(".┌────┐.", ".│    │.", 2, ".└────┘."))},
      {2, 4, 7, Around(Rows(".╔════╗.", ".║    ║.", 2, ".╚════╝."))},
      {3, 4, 7, Around(Rows(".╓────╖.", ".║    ║.", 2, ".╙────╜."))},
      {4, 4, 7, Around(Rows(".╒════╕.", ".│    │.", 2, ".╘════╛."))},
      // walls two cells thick: the frame column and the first interior column
      {5, 4, 7, Around(Rows(".██████.", ".██  ██.", 2, ".██████."))},
      {5, 10, 11, Rows("......", ".████.", 4, "......")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "style " << c.style << ", columns " << c.left << "-" << c.right);
    platform::TheScreen().Fill(kDot);
    Args args{.top = 3,
              .left = c.left,
              .bottom = 4,
              .right = c.right,
              .style = c.style,
              .fore = 14,
              .back = 9};  // only the background's low three bits count: 1Eh
    args.Draw();
    const Region frame{2, c.left - 1, 5, c.right + 1};
    EXPECT_EQ(Text({1, c.left - 2, 6, c.right + 2}), c.picture);
    EXPECT_EQ(Attrs(frame), Uniform("1E", frame));
    EXPECT_EQ(ChangedOutside(platform::TheScreen(), frame, kDot), 0);
  }
}

TEST_F(MakeWindTest, TitleShownOnlyWhenItFitsAndCentredWithTiesToEven) {
  // interior columns 10 to 27: the top edge is W = 20 cells, row 4, columns 9 to 28
  const struct {
    std::string title;
    std::string edge;
  } cases[] = {
      {"", "╔══════════════════╗"},
      {"ABCDEFGHIJKLMNOP", "╔[ABCDEFGHIJKLMNOP]╗"},   // 16 fit: only the corners remain
      {"ABCDEFGHIJKLMNOPQ", "╔══════════════════╗"},  // 17 do not fit: not shown, not cut
      {"Hello", "╔══════[Hello]═════╗"},              // 7.5 goes up to 8
      {"Country", "╔════[Country]═════╗"},            // 6.5 goes down to 6
      {"Topics", "╔═════[Topics]═════╗"},             // 7 exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Args args{
        .top = 5, .left = 10, .bottom = 6, .right = 27, .fore = 15, .back = 1, .title = c.title};
    args.Draw();
    EXPECT_EQ(Text({4, 9, 4, 28}), c.edge);
    EXPECT_EQ(Attrs({4, 9, 4, 28}), Uniform("1F", {4, 9, 4, 28}));  // the frame's attribute
    EXPECT_EQ(args.title, c.title);
  }
}

TEST_F(MakeWindTest, ShadowOneColumnLeftAndOneRowBelowInsideTheScreen) {
  constexpr Region kNone{1, 1, 0, 0};
  const struct {
    const char* name;
    Region interior;
    Region drawn;  // the only cells drawn
    std::string picture;
    Region column, row;  // the shadow cells that show, in attribute 07h
  } cases[] = {
      {"interior rows 5-8, columns 10-20",
       {5, 10, 8, 20},
       {4, 8, 10, 21},
       Rows(".╔═══════════╗", "▒║           ║", 4, "▒╚═══════════╝") + "\n▒▒▒▒▒▒▒▒▒▒▒▒▒.",
       {5, 8, 9, 8},
       {10, 8, 10, 20}},
      {"left 2: no column, the row starts at column 1",
       {5, 2, 8, 12},
       {4, 1, 10, 13},
       Rows("╔═══════════╗", "║           ║", 4, "╚═══════════╝") + "\n▒▒▒▒▒▒▒▒▒▒▒▒▒",
       kNone,
       {10, 1, 10, 13}},
      {"left 3: the column is column 1",
       {5, 3, 8, 13},
       {4, 1, 10, 14},
       Rows(".╔═══════════╗", "▒║           ║", 4, "▒╚═══════════╝") + "\n▒▒▒▒▒▒▒▒▒▒▒▒▒.",
       {5, 1, 9, 1},
       {10, 1, 10, 13}},
      {"frame on row 25: the shadow row falls off the screen",
       {20, 10, 24, 20},
       {19, 8, 25, 21},
       Rows(".╔═══════════╗", "▒║           ║", 5, "▒╚═══════════╝"),
       {20, 8, 25, 8},
       kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TheScreen().Fill(kDot);
    Args args = Interior(c.interior);
    args.fore = 15;
    args.back = 1;
    args.shadow = 1;
    args.Draw();
    EXPECT_EQ(args.shadow, 0);
    EXPECT_EQ(Text(c.drawn), c.picture);
    EXPECT_EQ(ChangedOutside(platform::TheScreen(), c.drawn, kDot), 0);
    EXPECT_EQ(Attrs(c.column), Uniform("07", c.column));
    EXPECT_EQ(Attrs(c.row), Uniform("07", c.row));
  }
}

}  // namespace
}  // namespace gazette::winkit::test_support
