// The sub-topic menu opened from the topic menu: its place right of the topic menu or pulled
// left, its title only when it fits, rows one column narrower than the window, scrolling past 23
// rows, and the screens brought back when the page or the menu closes.
#include "browser/subtopic_menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/country_list.h"
#include "screens_fixture.h"

namespace gazette::browser {
namespace {

using namespace screens_testing;

std::vector<std::string> Items(int count) { return NumberedTexts("Item ", 1, count, 2); }

std::vector<Section> SectionsNamed(const std::vector<std::string>& names) {
  std::vector<Section> sections;
  for (const auto& name : names) sections.push_back({name, {"Text of " + name + "."}});
  return sections;
}

std::string Edge(int width) { return Repeated("═", width); }

class SubTopicMenuTest : public ScreensTest {
 protected:
  // Atlantis with the topic "Lists" of `count` items: the sub-menu's interior is columns 40 to
  // 48, its rows columns 40 to 47.
  void ListsOf(int count) { OneCountry("Atlantis", {{"Lists", SectionsNamed(Items(count))}}); }
  static std::string Rows(int first) {
    std::vector<std::string> rows;
    for (int i = first; i < first + 23; ++i)
      rows.push_back(" " + Items(30)[static_cast<std::size_t>(i)] + " ");
    return Joined(rows);
  }
  // The attributes of the interior with the bar on `highlightRow`; the last column never has it.
  static std::string RowAttrs(int highlightRow, int lastRow = 24) {
    std::vector<std::string> rows;
    for (int row = 2; row <= lastRow; ++row) {
      rows.push_back(Repeated(row == highlightRow ? "71" : "17", 8) + "17");
    }
    return Joined(rows);
  }
};

TEST_F(SubTopicMenuTest, TwentyFourSubHeadingsScrollByOneLineAtBothEdges) {
  ListsOf(24);
  Keys({kEnter, kEnter});  // 1-2: the country, the topic
  Repeat(kDown, 22);       // 3-24: to row 24
  Keys({kDown});           // 25: scrolls
  Keys({kDown});           // 26: past the last, swallowed
  Repeat(kUp, 22);         // 27-48: to row 2
  Keys({kUp});             // 49: scrolls back
  Keys({kEsc, kEsc, kEsc});
  RunCountryList(state_);

  const Screen& opened = backend_.Shot(3);
  EXPECT_EQ(Text(opened, 1, 39, 1, 49), "╔═[Lists]═╗");
  EXPECT_EQ(Text(opened, 25, 39, 25, 49), "╚" + Edge(9) + "╝");
  // the frame begins in the column right after the topic menu's
  EXPECT_EQ(Text(opened, 2, 37, 2, 40), " ║║ ");
  const struct {
    std::size_t shot;
    int first, highlightRow;
  } cases[] = {{3, 0, 2}, {25, 0, 24}, {26, 1, 24}, {27, 1, 24}, {49, 1, 2}, {50, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "picture at key " << c.shot);
    EXPECT_EQ(Text(backend_.Shot(c.shot), 2, 40, 24, 48), Rows(c.first));
    EXPECT_EQ(Attrs(backend_.Shot(c.shot), 2, 40, 24, 48), RowAttrs(c.highlightRow));
  }
}

TEST_F(SubTopicMenuTest, TenRowMovesShiftTheRowsByTheFewest) {
  ListsOf(30);
  Keys({kEnter, kEnter});
  Repeat(kDown, 15);         // 3-17: item 16 on row 17
  Keys({Ch('2')});           // 18: item 26 lies past row 24
  Keys({Ch('8')});           // 19: item 16
  Repeat(kUp, 3);            // 20-22: item 13, row 11
  Keys({Ch('8')});           // 23: item 3 lies above row 2
  Keys({kEsc, kEsc, kEsc});  // 24-26
  RunCountryList(state_);
  const struct {
    std::size_t shot;
    int first, highlightRow;
  } cases[] = {{18, 0, 17}, {19, 3, 24}, {20, 3, 14}, {23, 3, 11}, {24, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "picture at key " << c.shot);
    EXPECT_EQ(Text(backend_.Shot(c.shot), 2, 40, 24, 48), Rows(c.first));
    EXPECT_EQ(Attrs(backend_.Shot(c.shot), 2, 40, 24, 48), RowAttrs(c.highlightRow));
  }
}

TEST_F(SubTopicMenuTest, PlacementAndTitle) {
  const std::string longName = "Atlantis" + std::string(32, 'x');  // 40: the topic menu is wide
  const struct {
    const char* what;
    std::string country, topic;
    std::vector<std::string> subHeads;
    int left, right;                   // the frame's columns
    std::vector<std::string> picture;  // rows 1 on
  } cases[] = {
      {"pulled left so that its text ends in column 79",
       longName,
       "Geography",
       {"Population", "Area"},
       68,
       80,
       {"╔[Geography]╗", "║ Population║", "║ Area      ║", "╚" + Edge(11) + "╝"}},
      {"a topic longer than its sub-headings leaves it untitled",
       "Atlantis",
       "Government and Politics",
       {"Type"},
       54,
       61,
       {"╔" + Edge(6) + "╗", "║ Type ║", "╚" + Edge(6) + "╝"}},
      {"a topic as long as the widest sub-heading is shown",
       "Atlantis",
       "Trade",
       {"Goods"},
       39,
       47,
       {"╔[Trade]╗", "║ Goods ║", "╚" + Edge(7) + "╝"}},
      {"pulled left, a topic as long as the widest does not",
       longName,
       "Geographic",
       {"Population"},
       68,
       80,
       {"╔" + Edge(11) + "╗"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetState();
    FillTitlePattern();
    OneCountry(c.country, {{c.topic, SectionsNamed(c.subHeads)}});
    Keys({kEnter, kEnter, kEsc, kEsc, kEsc});
    const std::size_t first = backend_.KeysTaken();
    RunCountryList(state_);
    const Screen& menu = backend_.Shot(first + 3);
    const int rows = static_cast<int>(c.picture.size());
    EXPECT_EQ(Text(menu, 1, c.left, rows, c.right), Joined(c.picture));
    if (rows > 1) {
      // the bar covers the row text, one column narrower than the interior unless the right
      // edge was lowered to 79
      const int width = static_cast<int>(c.subHeads[0].size()) + 1;
      EXPECT_EQ(Attrs(menu, 2, c.left + 1, 2, c.right - 1),
                Repeated("71", width) + Repeated("17", c.right - c.left - 1 - width));
    }
    // the topic menu stays visible left of the window
    EXPECT_EQ(Text(menu, 1, 27, 1, 27), "╔");
  }
}

TEST_F(SubTopicMenuTest, ATopicWithoutSubHeadingsShowsOneRowThatOnlyEscLeaves) {
  OneCountry("Atlantis", {{"Empty", {}}, {"Geography", SectionsNamed({"Location"})}});
  Keys({kEnter, kEnter, kEnter, kDown, kEnd, kEsc, kEsc, kEsc});
  RunCountryList(state_);
  const Screen& menu = backend_.Shot(3);
  EXPECT_EQ(Text(menu, 1, 40, 3, 60), Joined({"╔" + Edge(6) + "[Empty]" + Edge(6) + "╗",
                                              "║ (no sub-headings) ║", "╚" + Edge(19) + "╝"}));
  EXPECT_EQ(Attrs(menu, 2, 41, 2, 59), Repeated("17", 19));
  for (std::size_t shot = 4; shot <= 6; ++shot) {
    SCOPED_TRACE(testing::Message() << "picture at key " << shot);
    ExpectWholeScreen(backend_.Shot(shot), menu);
  }
  EXPECT_EQ(Text(backend_.Shot(7), 1, 40, 3, 60), Text(backend_.Shot(1), 1, 40, 3, 60));
}

TEST_F(SubTopicMenuTest, ClosingThePageAndTheMenuBringsBackTheLevelBelowWithItsHighlight) {
  OneCountry("Atlantis",
             {{"Geo", SectionsNamed({"Location"})}, {"Lists", SectionsNamed(Items(24))}});
  Keys({kEnter, kDown, kEnter});  // 1-3: the second topic's menu
  Repeat(kDown, 23);              // 4-26: scrolled by one line
  Keys({kEnter, kEsc});           // 27: the page, 28: closed
  Keys({kEnd, kEsc});             // 29: End opens it too, 30: closed
  Keys({kEsc, kEsc, kEsc});       // 31: back to the topic menu
  RunCountryList(state_);
  const Screen& menu = backend_.Shot(27);
  EXPECT_EQ(Text(menu, 2, 40, 24, 48), Rows(1));
  // the page was shown
  const std::string page = Padded(" Item 24:", 18) + "\n Text of Item 24. ";
  EXPECT_EQ(Text(backend_.Shot(28), 12, 32, 13, 49), page);
  EXPECT_EQ(Text(backend_.Shot(30), 12, 32, 13, 49), page);
  for (const std::size_t shot : {29, 31}) {
    SCOPED_TRACE(testing::Message() << "picture at key " << shot);
    ExpectWholeScreen(backend_.Shot(shot), menu);
  }
  // Esc in the menu: the topic menu as before, its second topic highlighted
  const Screen& topics = backend_.Shot(3);
  EXPECT_EQ(Text(backend_.Shot(32), 1, 1, 25, 80), Text(topics, 1, 1, 25, 80));
  EXPECT_EQ(Attrs(backend_.Shot(32), 1, 1, 25, 80), Attrs(topics, 1, 1, 25, 80));
  EXPECT_EQ(Attrs(topics, 3, 28, 3, 37), Repeated("71", 10));
}

}  // namespace
}  // namespace gazette::browser
