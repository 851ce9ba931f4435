// The text page opened from the sub-topic menu: the centred window with its shadow, the
// up-and-down mark, scrolling by one line, the keys that close it, and the colours it leaves.
#include "browser/text_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/country_list.h"
#include "screens_fixture.h"

namespace gazette::browser {
namespace {

using namespace screens_testing;

std::vector<std::string> Lines(int count) { return NumberedTexts("Line ", 1, count, 2); }

std::string Edge(int width) { return Repeated("═", width); }

// The window of a page showing `lines` from the first, interior rows top..bottom and columns
// left..right: rows top - 1 to bottom + 1, columns left - 1 to right + 1.
std::string Window(const std::vector<std::string>& lines, int top, int left, int bottom,
                   int right) {
  const int width = right - left + 1;
  std::vector<std::string> rows{"╔" + Edge(width) + "╗"};
  for (int i = 0; i <= bottom - top; ++i) {
    rows.push_back(
        "║" + Padded(" " + lines[static_cast<std::size_t>(i)], static_cast<std::size_t>(width)) +
        "║");
  }
  rows.push_back("╚" + Edge(width) + "╝");
  return Joined(rows);
}

class TextPageTest : public ScreensTest {
 protected:
  // Atlantis, topic Geography, one section, then the next section's line.
  void WriteSection(const std::string& subHeadLine, const std::vector<std::string>& body) {
    std::vector<std::string> record = {":Atlantis Geography", subHeadLine};
    record.insert(record.end(), body.begin(), body.end());
    record.push_back("Climate:");
    DataFileBuilder data;
    const std::int32_t offset = data.Add(record);
    dir_.Write(format::kFirstDataFileName, data.Text());
    SetIndex({{"Atlantis", offset}});
    OpenDataFiles();
  }
  // The same, and Enter three times: the page is key 4's picture.
  void OpenSection(const std::string& subHeadLine, const std::vector<std::string>& body) {
    WriteSection(subHeadLine, body);
    Keys({kEnter, kEnter, kEnter});
  }
};

TEST_F(TextPageTest, TheWindowIsCentredWithItsShadow) {
  const std::string wide(80, 'w');
  const struct {
    const char* what;
    std::string subHeadLine;
    std::vector<std::string> body;
    std::vector<std::string> shown;
    int top, left, bottom, right;
  } cases[] = {
      {"a section of its sub-heading line alone", "Location:", {}, {"Location:"}, 13, 35, 13, 45},
      {"a sub-heading whose section is not found shows its name",
       "Area: total:",
       {},
       {"Area:"},
       13,
       37,
       13,
       43},
      {"blank lines dropped, spaces trimmed",
       "Notes:",
       {"First line.", "", "   ", "   Indented.  "},
       {"Notes:", "First line.", "Indented."},
       12,
       34,
       14,
       46},
      {"an 80-character line is cut to 76",
       "Notes:",
       {wide},
       {"Notes:", wide.substr(0, 76)},
       12,
       2,
       13,
       79},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetState();
    FillTitlePattern();
    OpenSection(c.subHeadLine, c.body);
    Keys({kEsc, kEsc, kEsc, kEsc});
    const std::size_t first = backend_.KeysTaken();
    RunCountryList(state_);
    const Screen& menu = backend_.Shot(first + 3);
    const Screen& page = backend_.Shot(first + 4);
    EXPECT_EQ(Text(page, c.top - 1, c.left - 1, c.bottom + 1, c.right + 1),
              Window(c.shown, c.top, c.left, c.bottom, c.right));
    EXPECT_EQ(Attrs(page, c.top - 1, c.left - 1, c.bottom + 1, c.right + 1),
              Block("47", c.bottom - c.top + 3, c.right - c.left + 3));
    // the shadow: one column left of the frame from its second row, and the row below it
    const int width = c.right - c.left + 3;
    const int shadowLeft = c.left >= 3 ? c.left - 2 : 1;
    if (c.left >= 3) {
      EXPECT_EQ(Text(page, c.top, shadowLeft, c.bottom + 1, shadowLeft),
                Block("▒", c.bottom - c.top + 2, 1));
      EXPECT_EQ(Text(page, c.top - 1, shadowLeft, c.top - 1, shadowLeft),
                Text(menu, c.top - 1, shadowLeft, c.top - 1, shadowLeft));
    }
    EXPECT_EQ(Text(page, c.bottom + 2, shadowLeft, c.bottom + 2, shadowLeft + width - 1),
              Repeated("▒", width));
    EXPECT_EQ(Attrs(page, c.bottom + 2, shadowLeft, c.bottom + 2, shadowLeft + width - 1),
              Repeated("07", width));
    // the page is the only thing drawn over the menu
    EXPECT_EQ(Text(page, 1, 1, c.top - 2, 80), Text(menu, 1, 1, c.top - 2, 80));
  }
}

// Bytes the console would act on (tab, line ends, home, the cursor moves, the bell) in a name, a
// topic, a sub-heading and body lines: each shows as its glyph in its own row, and no level
// writes a character outside its window's frame and shadow.
TEST_F(TextPageTest, ControlCodesInTheDataShowAsGlyphsInsideEachWindow) {
  const std::string name = "A\vB";
  DataFileBuilder data;
  const std::int32_t offset =
      data.Add({":" + name + " G\tH", "S\x1cT:", "c\rd", "\x0c\x1d\x1e\x1f\x07"});
  dir_.Write(format::kFirstDataFileName, data.Text());
  SetIndex({{name, offset}, {"C" + std::string(30, '\r') + "SCROLLED", offset}});
  OpenDataFiles();
  const Screen below = Now();
  Keys({kEnter, kEnter, kEnter, kEsc, kEsc, kEsc, kEsc});
  RunCountryList(state_);
  // `before` with the rectangle rows top..bottom, columns left..right taken from `after`
  auto pasted = [](const Screen& before, const Screen& after, int top, int left, int bottom,
                   int right) {
    Screen out = before;
    for (int row = top; row <= bottom; ++row)
      for (int col = left; col <= right; ++col) out.Put(row, col, after.At(row, col));
    return out;
  };
  const struct {
    const char* level;
    std::size_t shot;
    int row, left, cells;
    std::string shown;
    int top, frameLeft, bottom, frameRight;  // the frame, with the shadow where there is one
  } cases[] = {
      {"list", 1, 2, 2, 24, " A♂B" + std::string(20, ' '), 1, 1, 25, 26},
      {"list, the second name", 1, 3, 2, 24, " C" + Repeated("♪", 22), 1, 1, 25, 26},
      {"topic menu", 2, 2, 28, 5, " G○H ", 1, 27, 3, 33},
      {"sub-topic menu", 3, 2, 35, 4, " S∟T", 1, 34, 3, 40},
      {"page", 4, 12, 37, 7, " S∟T:  ", 11, 35, 16, 44},
      {"page, first body line", 4, 13, 37, 7, " c♪d   ", 11, 35, 16, 44},
      {"page, second body line", 4, 14, 37, 7, " ♀↔▲▼• ", 11, 35, 16, 44},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const Screen& shot = backend_.Shot(c.shot);
    const Screen& previous = c.shot == 1 ? below : backend_.Shot(c.shot - 1);
    EXPECT_EQ(Text(shot, c.row, c.left, c.row, c.left + c.cells - 1), c.shown);
    const Screen expected = pasted(previous, shot, c.top, c.frameLeft, c.bottom, c.frameRight);
    EXPECT_EQ(Text(shot, 1, 1, 25, 80), Text(expected, 1, 1, 25, 80));
  }
}

TEST_F(TextPageTest, TwentyThreeLinesFillRowsTwoToTwentyFourWithoutTheMark) {
  OpenSection("Notes:", Lines(22));
  Keys({kDown, kEsc, kEsc, kEsc, kEsc});
  RunCountryList(state_);
  std::vector<std::string> shown{"Notes:"};
  for (const auto& line : Lines(22)) shown.push_back(line);
  for (const std::size_t shot : {4, 5}) {  // Down does not scroll it
    SCOPED_TRACE(testing::Message() << "picture at key " << shot);
    EXPECT_EQ(Text(backend_.Shot(shot), 1, 35, 25, 45), Window(shown, 2, 36, 24, 44));
  }
  EXPECT_EQ(Text(backend_.Shot(4), 25, 40, 25, 40), "═");
}

TEST_F(TextPageTest, TwentyFourLinesShowTheMarkAndScrollByOneLine) {
  OpenSection("Notes:", Lines(23));
  Keys({kDown, kDown, kUp, kUp});                                     // keys 4-7
  Keys({kPgUp, kPgDn, kHome, kEnd, kLeft, kRight, kIns, kDel, kF1});  // 8-16
  Keys({Ch('a'), Ch(' '), Ch('2'), Ch('8'), Ch('\t')});               // 17-21
  Keys({kEnter, kEsc, kEsc, kEsc});                                   // 22: Enter closes it too
  RunCountryList(state_);
  std::vector<std::string> shown{"Notes:"};
  for (const auto& line : Lines(23)) shown.push_back(line);
  const std::vector<std::string> scrolled(shown.begin() + 1, shown.end());
  const struct {
    std::size_t shot;
    bool scrolled;
  } cases[] = {{4, false}, {5, true}, {6, true}, {7, false}, {8, false}, {22, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "picture at key " << c.shot);
    const Screen& page = backend_.Shot(c.shot);
    // the window's interior, the mark on its bottom edge, all in the page colours
    std::vector<std::string> rows;
    for (int i = 0; i < 23; ++i)
      rows.push_back(Padded(" " + (c.scrolled ? scrolled : shown)[static_cast<std::size_t>(i)], 9));
    EXPECT_EQ(Text(page, 2, 36, 24, 44), Joined(rows));
    EXPECT_EQ(Attrs(page, 2, 36, 24, 44), Block("47", 23, 9));
    EXPECT_EQ(Text(page, 25, 35, 25, 45), "╚" + Edge(4) + "↨" + Edge(4) + "╝");
    EXPECT_EQ(Attrs(page, 25, 40, 25, 40), "47");
  }
  // every key from PgUp to Tab left the page as it was
  for (std::size_t shot = 9; shot <= 22; ++shot) {
    SCOPED_TRACE(testing::Message() << "picture at key " << shot);
    EXPECT_EQ(Text(backend_.Shot(shot), 1, 1, 25, 80), Text(backend_.Shot(8), 1, 1, 25, 80));
  }
  // Enter closed it: the sub-topic menu is back as before
  EXPECT_EQ(Text(backend_.Shot(23), 1, 1, 25, 80), Text(backend_.Shot(3), 1, 1, 25, 80));
  EXPECT_EQ(Attrs(backend_.Shot(23), 1, 1, 25, 80), Attrs(backend_.Shot(3), 1, 1, 25, 80));
}

TEST_F(TextPageTest, ThePageLeavesTheConsoleColoursAndTheSelectionBoundsAsTheMenusNeedThem) {
  WriteSection("Location:", {"In the sea."});
  backend_.Press(kEsc);
  state_.CountryChoice = 0;
  state_.Topics.TopicName[0] = "Geography";
  state_.Topics.TopicLast = 0;
  state_.SubHeads.SubHeadName[0] = "Location";
  state_.SubHeads.SubHeadLast = 0;
  std::int16_t x = 0, y = 7, code = -3;
  state_.Selection.SelectKey(x, y, code);
  platform::SetColors(7, 0);
  ShowTextPage(state_);
  EXPECT_EQ(platform::ConsoleAttr(), 0x17);
  EXPECT_EQ(state_.Selection.State().MaxY, 7);
  EXPECT_EQ(Text(Now(), 12, 34, 13, 46),
            Padded(" Location:", 13) + "\n" + Padded(" In the sea.", 13));
}

}  // namespace
}  // namespace gazette::browser
