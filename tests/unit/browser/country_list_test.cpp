// The country list on the headless backend: its window, scrolling at both edges, ten-row moves,
// the letter jump and its page placement, the keys it ignores, and the topic menu opened over it.
#include "browser/country_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screens_fixture.h"

namespace gazette::browser {
namespace {

using namespace screens_testing;

std::vector<std::string> Numbered(int count) { return NumberedTexts("Country ", 0, count, 3); }

class CountryListTest : public ScreensTest {
 protected:
  // What the list's interior (rows 2 to 24, columns 2 to 25) shows for a page from `listTop`.
  static std::string Page(const std::vector<std::string>& names, int listTop) {
    std::vector<std::string> rows;
    for (int i = listTop; i < listTop + 23; ++i) {
      rows.push_back(
          " " +
          Padded(i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : "", 23));
    }
    return Joined(rows);
  }
  // The interior's attributes with the highlight on screen row `highlightRow` (0: none).
  static std::string PageAttrs(int highlightRow) {
    std::vector<std::string> rows;
    for (int row = 2; row <= 24; ++row)
      rows.push_back(Repeated(row == highlightRow ? "71" : "17", 24));
    return Joined(rows);
  }
  static std::string Interior(const Screen& s) { return Text(s, 2, 2, 24, 25); }
  static std::string InteriorAttrs(const Screen& s) { return Attrs(s, 2, 2, 24, 25); }
};

TEST_F(CountryListTest, TheWindowStandsOverTheLeftOfTheTitleScreen) {
  SetNames(Numbered(3));
  const Screen below = Now();
  Keys({kEsc});
  RunCountryList(state_);
  const Screen& s = backend_.Shot(1);
  EXPECT_EQ(Text(s, 1, 1, 1, 26), "╔════[World Countries]═══╗");  // "[" in column 6
  EXPECT_EQ(Text(s, 25, 1, 25, 26), "╚" + Repeated("═", 24) + "╝");
  EXPECT_EQ(Text(s, 2, 1, 2, 26), "║ Country 000            ║");
  EXPECT_EQ(Attrs(s, 1, 1, 1, 26), Repeated("17", 26));
  // the title screen stays visible right of the frame
  EXPECT_EQ(Text(s, 1, 27, 25, 80), Text(below, 1, 27, 25, 80));
  EXPECT_EQ(Attrs(s, 1, 27, 25, 80), Attrs(below, 1, 27, 25, 80));
  // Esc took the highlight off before the list returned
  EXPECT_EQ(InteriorAttrs(Now()), PageAttrs(0));
  EXPECT_EQ(platform::ConsoleAttr(), 0x17);
}

TEST_F(CountryListTest, ThirtyCountriesScrollByOneLineAtBothEdges) {
  const auto names = Numbered(30);
  SetNames(names);
  // key n's picture is the state after key n - 1
  Repeat(kDown, 22);  // keys 1-22: to entry 22 on row 24
  Keys({kDown});      // 23: scrolls
  Repeat(kDown, 6);   // 24-29: to entry 29
  Keys({kDown});      // 30: past the last entry, swallowed
  Repeat(kUp, 28);    // 31-58: to entry 1, scrolling from key 53 on
  Keys({kUp});        // 59: to entry 0
  Keys({kUp});        // 60: before entry 0, swallowed
  Keys({kEsc});       // 61
  RunCountryList(state_);

  const struct {
    std::size_t shot;
    int listTop, highlightRow;
  } cases[] = {
      {1, 0, 2},   {23, 0, 24},  // entry 22 on the last row
      {24, 1, 24},               // one line up, entry 23 highlighted on row 24
      {30, 7, 24}, {31, 7, 24},  // Down on the last entry changed nothing
      {45, 7, 10}, {53, 7, 2},   // back up to entry 7 on row 2
      {54, 6, 2},                // one line down, entry 6 on row 2
      {59, 1, 2},  {60, 0, 2},   // Up on row 2 with ListTop 1 scrolls back
      {61, 0, 2},                // Up on entry 0 changed nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "picture at key " << c.shot);
    const Screen& s = backend_.Shot(c.shot);
    EXPECT_EQ(Interior(s), Page(names, c.listTop));
    EXPECT_EQ(InteriorAttrs(s), PageAttrs(c.highlightRow));
  }
  EXPECT_EQ(backend_.KeysTaken(), 61u);
  EXPECT_EQ(state_.CountryChoice, 0);
  EXPECT_EQ(state_.ListTop, 0);
}

TEST_F(CountryListTest, TenRowMovesShiftThePageByTheFewestRows) {
  const auto names = Numbered(30);
  SetNames(names);
  Repeat(kDown, 15);         // 1-15: entry 15, row 17
  Keys({Ch('2')});           // 16: entry 25 lies past row 24
  Keys({Ch('8')});           // 17: entry 15, inside the page
  Repeat(kUp, 3);            // 18-20: entry 12, row 11
  Keys({Ch('8')});           // 21: entry 2 lies above row 2
  Keys({Ch('8'), Ch('2')});  // 22: no room for ten up, ignored; 23: entry 12
  Keys({kEsc});              // 24
  RunCountryList(state_);
  const struct {
    std::size_t shot;
    int listTop, highlightRow;
  } cases[] = {{16, 0, 17}, {17, 3, 24}, {18, 3, 14}, {21, 3, 11},
               {22, 2, 2},  {23, 2, 2},  {24, 2, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "picture at key " << c.shot);
    EXPECT_EQ(Interior(backend_.Shot(c.shot)), Page(names, c.listTop));
    EXPECT_EQ(InteriorAttrs(backend_.Shot(c.shot)), PageAttrs(c.highlightRow));
  }
}

TEST_F(CountryListTest, ALetterJumpPlacesTheCountryOnTheThirteenthRowWhereTheListAllows) {
  // 200 names: 5 begin with A, then B from entry 5, C from 100, D from 195
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) {
    const char letter = i < 5 ? 'A' : i < 100 ? 'B' : i < 195 ? 'C' : 'D';
    char name[16];
    std::snprintf(name, sizeof name, "%c%03d", letter, i);
    names.push_back(name);
  }
  SetNames(names);
  const struct {
    char key;
    int choice, listTop, highlightRow;
  } cases[] = {
      {'B', 5, 0, 7},      {'C', 100, 88, 14},
      {'D', 195, 177, 20}, {'c', 100, 88, 14},  // lower case acts as its capital
      {'Z', 199, 177, 24},                      // nothing after Z before the last entry
      {'A', 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "letter " << c.key);
    Keys({Ch(c.key), kEsc});
    const std::size_t before = backend_.KeysTaken();
    RunCountryList(state_);
    const Screen& s = backend_.Shot(before + 2);
    EXPECT_EQ(Interior(s), Page(names, c.listTop));
    EXPECT_EQ(InteriorAttrs(s), PageAttrs(c.highlightRow));
    EXPECT_EQ(state_.CountryChoice, c.choice);
    EXPECT_EQ(state_.ListTop, c.listTop);
  }
}

TEST_F(CountryListTest, TheLetterJumpComparesBytesAsUnsignedCodesAndShorterFirst) {
  const struct {
    std::vector<std::string> names;
    char key;
    int choice;
  } cases[] = {
      // 0x90 sorts after every letter, so C stops there
      {{"Alpha", "Beta", "\x90ire", "Omega"}, 'C', 2},
      // "B" itself is not after B; "Bo" is, being longer
      {{"A", "B", "Bo", "C"}, 'B', 2},
      // an index of 10: the page starts at entry 0
      {Numbered(10), 'D', 9},
      // the last entry is never compared
      {{"A", "B"}, 'Z', 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "letter " << c.key << " before " << c.names.size() << " names");
    SetNames(c.names);
    Keys({Ch(c.key), kEsc});
    RunCountryList(state_);
    EXPECT_EQ(state_.CountryChoice, c.choice);
    EXPECT_EQ(state_.ListTop, 0);
  }
}

TEST_F(CountryListTest, AShortIndexLeavesBlankRowsInTheNormalColours) {
  const auto names = Numbered(5);
  SetNames(names);
  Keys({kDown, kEsc});
  RunCountryList(state_);
  const Screen& s = backend_.Shot(2);
  EXPECT_EQ(Interior(s), Page(names, 0));
  EXPECT_EQ(Text(s, 7, 2, 24, 25), Block(" ", 18, 24));
  EXPECT_EQ(InteriorAttrs(s), PageAttrs(3));
}

TEST_F(CountryListTest, AnEmptyIndexShowsBlankRowsAndEnterOpensNothing) {
  SetNames({});
  Keys({kEnter, kDown, Ch('M'), kEsc});
  RunCountryList(state_);
  for (std::size_t shot = 1; shot <= 4; ++shot) {
    SCOPED_TRACE(testing::Message() << "picture at key " << shot);
    EXPECT_EQ(Interior(backend_.Shot(shot)), Page({}, 0));
    EXPECT_EQ(InteriorAttrs(backend_.Shot(shot)), PageAttrs(2));
    EXPECT_EQ(Text(backend_.Shot(shot), 1, 27, 25, 80), Text(backend_.Shot(1), 1, 27, 25, 80));
  }
  EXPECT_EQ(state_.CountryChoice, 0);
  // nothing was opened, so nothing was saved
  for (const auto& buffer : state_.ScreenBuffers) {
    for (const auto cell : buffer) ASSERT_EQ(cell, 0);
  }
  EXPECT_EQ(state_.SavedScreens, 0);
}

TEST_F(CountryListTest, CommandKeysAndOtherCodesLeaveTheHighlightWhereItIs) {
  const auto names = Numbered(30);
  SetNames(names);
  const KeyText ignored[] = {kHome, kPgUp,  kPgDn,   kIns,    kDel,    Ch('0'), Ch('.'),
                             kLeft, kRight, Ch('4'), Ch('6'), Ch('5'), Ch(' '), kF1};
  Repeat(kDown, 3);
  for (const auto& key : ignored) backend_.Press(key);
  Keys({kEsc});
  RunCountryList(state_);
  const Screen& before = backend_.Shot(4);
  for (std::size_t i = 0; i < std::size(ignored); ++i) {
    SCOPED_TRACE(testing::Message() << "after ignored key " << i);
    const Screen& after = backend_.Shot(5 + i);
    EXPECT_EQ(Text(after, 1, 1, 25, 80), Text(before, 1, 1, 25, 80));
    EXPECT_EQ(Attrs(after, 1, 1, 25, 80), Attrs(before, 1, 1, 25, 80));
  }
  EXPECT_EQ(state_.CountryChoice, 3);
}

}  // namespace
}  // namespace gazette::browser
