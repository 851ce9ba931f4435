// The browser's screens on the real binary, driven with real keys: the list scrolled at both
// edges, the disk prompt until the other file appears, a long page opened and scrolled, and a
// search typed after "/" with the page of a hit opened at its match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/gazette_screens.h"
#include "tests/e2e/test_folder.h"
#include "tests/support/pty_session.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

// i with at least two digits: "07", "23".
std::string TwoDigits(int i) { return (i >= 0 && i < 10 ? "0" : "") + std::to_string(i); }

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

class Screens : public testing::Test {
 protected:
  PtySession::Options Options(const std::string& name) const {
    return {.term = "xterm-256color", .size = {80, 25}, .dir = folder_.Dir(), .name = name};
  }

  // Waits for the finished title screen: the pause has begun, and the next key both ends it and
  // is the list's first key.
  static void AwaitTitle(PtySession& s) {
    ASSERT_TRUE(s.Started()) << s.LaunchError();
    ASSERT_TRUE(AwaitTitleScreen(s));
  }

  // The highlight bar: blue on light grey.
  static bool Highlighted(const PtySession& s, Pos at) {
    const CellStyle style = s.Style(at);
    return style.fg == 1 && style.bg == 7;
  }

  // `text` at `at`, and the cell there highlighted or not.
  static bool Shows(const PtySession& s, Pos at, const std::string& text, bool highlighted) {
    return s.Text({at.row, at.col, at.row, at.col + static_cast<int>(text.size()) - 1}) == text &&
           Highlighted(s, at) == highlighted;
  }

  static void PressTimes(PtySession& s, VTermKey key, int times) {
    for (int i = 0; i < times; ++i) s.Press(key);
  }

  TestFolder folder_;
};

TEST_F(Screens, TheListScrollsByOneLineAtBothEdges) {
  std::vector<CountryRecord> countries;
  for (int i = 0; i < 30; ++i) countries.push_back(SimpleCountry("Country " + TwoDigits(i)));
  folder_.WriteDatabase(countries);
  PtySession s(Options("list scrolling"));
  AwaitTitle(s);

  // The list from `first`, the highlight on screen row `highlightRow` and nowhere else.
  const auto page = [&](int first, int highlightRow) {
    for (int row = 2; row <= 24; ++row) {
      const std::string name = " Country " + TwoDigits(first + row - 2);
      if (!Shows(s, {row, 2}, Padded(name, 24), row == highlightRow)) return false;
    }
    return true;
  };
  PressTimes(s, VTERM_KEY_DOWN, 23);  // the first ends the pause and moves too
  ASSERT_TRUE(s.WaitFor([&] { return page(1, 24); }, 10s)) << s.Dump();
  EXPECT_EQ(s.Text({1, 1, 1, 26}), "╔════[World Countries]═══╗");
  EXPECT_EQ(s.Text({25, 1, 25, 1}), "╚");

  PressTimes(s, VTERM_KEY_UP, 23);
  ASSERT_TRUE(s.WaitFor([&] { return page(0, 2); }, 10s)) << s.Dump();

  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

TEST_F(Screens, TheDiskPromptAsksUntilTheOtherFileHoldsData) {
  folder_.WriteDatabase({SimpleCountry("Atlantis"), SimpleCountry("Lemuria")});
  const std::string diskB = folder_.Read(kDiskBFile);
  folder_.Remove(kDiskBFile);  // only disk 1 in the drive
  PtySession s(Options("disk prompt"));
  AwaitTitle(s);

  s.Press(VTERM_KEY_DOWN);
  s.Press(VTERM_KEY_ENTER);
  // the prompt window, its frame on rows 11 and 14 and columns 23 and 59
  const auto prompt = [&](char disk) {
    return s.Text({12, 25, 13, 53}) ==
               Padded(std::string("Place DISK #") + disk + " in the drive please", 29) + "\n" +
                   "     <press a key when ready>" &&
           s.Text({11, 23, 11, 23}) + s.Text({14, 59, 14, 59}) == "╔╝";
  };
  ASSERT_TRUE(s.WaitFor([&] { return prompt('2'); }, 10s)) << s.Dump();
  EXPECT_EQ(s.Style({12, 30}).bg, 4);
  EXPECT_EQ(folder_.Size(kDiskBFile), 0u);  // start-up left it empty

  // the file is still not there: the key opens the files again, which makes it anew, and the
  // prompt waits for the next key
  folder_.Remove(kDiskBFile);
  s.Type("x");
  ASSERT_TRUE(s.WaitFor([&] { return folder_.Exists(kDiskBFile); }, 10s, 10ms))
      << "the files were not opened";
  ASSERT_TRUE(s.WaitForEndlessKeyWait(10s)) << s.Dump();
  EXPECT_TRUE(prompt('2')) << s.Dump();

  folder_.Write(kDiskBFile, diskB);
  s.Type("y");
  // the topic menu over the list, and the prompt gone
  ASSERT_TRUE(s.WaitFor(
      [&] {
        return s.Text({1, 29, 1, 37}) == "[Lemuria]" && Shows(s, {2, 28}, " Geography ", true) &&
               s.Text({12, 25, 13, 57}).find("DISK") == std::string::npos;
      },
      10s))
      << s.Dump();

  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor([&] { return Shows(s, {3, 2}, " Lemuria", true); }, 10s)) << s.Dump();
  s.Press(VTERM_KEY_UP);
  s.Press(VTERM_KEY_ENTER);  // after disk 2, disk 1 counts as gone
  ASSERT_TRUE(s.WaitFor([&] { return prompt('1'); }, 10s)) << s.Dump();
  s.Type(" ");
  ASSERT_TRUE(s.WaitForText({1, 28}, "[Atlantis]", 10s)) << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor([&] { return Shows(s, {2, 2}, " Atlantis", true); }, 10s)) << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

TEST_F(Screens, ALongPageOpensWithItsMarkScrollsAndClosesBackToTheList) {
  std::vector<std::string> lines = {":Atlantis Geography", "Notes:"};
  for (int i = 1; i <= 23; ++i) lines.push_back("Line " + TwoDigits(i));
  lines.push_back("Climate:");
  lines.push_back("Mild.");
  folder_.WriteDatabase({{"Atlantis", lines}, SimpleCountry("Freedonia")});
  PtySession s(Options("long page"));
  AwaitTitle(s);

  s.Press(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForText({1, 28}, "[Atlantis]", 10s)) << s.Dump();
  s.Press(VTERM_KEY_END);  // End opens like Enter
  ASSERT_TRUE(s.WaitFor(
      [&] {
        return Shows(s, {2, 41}, " Notes  ", true) && Shows(s, {3, 41}, " Climate", false);
      },
      10s))
      << s.Dump();
  // the menu's rows may still be arriving after its first two: take the picture once it is still
  ASSERT_TRUE(s.WaitQuiet(150ms, 10s)) << s.Dump();
  const std::string menu = s.Screen();
  // The page's 23 rows from line `first` (0 is the sub-heading line), and the mark.
  const auto page = [&](int first) {
    for (int row = 2; row <= 24; ++row) {
      const int i = first + row - 2;
      if (s.Text({row, 36, row, 44}) != (i == 0 ? " Notes:  " : " Line " + TwoDigits(i) + " ")) {
        return false;
      }
    }
    return s.Text({25, 40, 25, 40}) == "↨";
  };
  s.Press(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitFor([&] { return page(0); }, 10s)) << s.Dump();
  EXPECT_EQ(s.Style({2, 36}).bg, 4);

  s.Press(VTERM_KEY_DOWN);
  ASSERT_TRUE(s.WaitFor([&] { return page(1); }, 10s)) << s.Dump();
  s.Press(VTERM_KEY_DOWN);  // no further
  s.Press(VTERM_KEY_PAGEDOWN);
  s.Type("q");
  s.Press(VTERM_KEY_UP);
  ASSERT_TRUE(s.WaitFor([&] { return page(0); }, 10s)) << s.Dump();

  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor(
      [&] {
        return s.Screen() == menu && Highlighted(s, {2, 41});
      },
      10s))
      << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor(
      [&] {
        return s.Text({1, 40, 1, 40}) != "╔" && Highlighted(s, {2, 28});
      },
      10s))
      << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  // the title screen again beside the list
  ASSERT_TRUE(s.WaitFor(
      [&] {
        return Shows(s, {2, 2}, " Atlantis", true) && s.Text({1, 27, 1, 27}) == "═";
      },
      10s))
      << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

TEST_F(Screens, SlashFindsOverBothFilesAndOpensAHitAtItsMatch) {
  folder_.WriteDatabase({
      {"Atlantis",
       {":Atlantis Geography", "Location:", "In the western ocean, where the Great",
        "River meets the sea.", ":Atlantis People", "Languages:",
        "Atlantean, Fran\x87"
        "ais"}},
      SimpleCountry("Freedonia"),
      {"Lemuria", {":Lemuria Geography", "Location:", "sunk under the Great River's mouth"}},
  });
  PtySession s(Options("find"));
  AwaitTitle(s);
  s.Type("0");  // ends the pause and does nothing in the list
  ASSERT_TRUE(s.WaitFor([&] { return Shows(s, {2, 2}, " Atlantis", true); }, 10s)) << s.Dump();
  ASSERT_TRUE(s.WaitQuiet(150ms, 10s)) << s.Dump();
  const std::string list = s.Screen();

  s.Type("/");
  ASSERT_TRUE(s.WaitForText({12, 14}, " Find: _", 10s)) << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen() == list; }, 10s)) << s.Dump();

  s.Type("/Fran\u00E7ais");  // typed as UTF-8, found as code page 437
  s.Press(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForText({2, 28}, " Atlantis / People / Languages ", 10s)) << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen() == list; }, 10s)) << s.Dump();

  s.Type("/\u0100tlant\u0113an");  // letters beyond code page 437 type as their plain ones
  ASSERT_TRUE(s.WaitForText({12, 14}, " Find: Atlantean_", 10s)) << s.Dump();
  s.Press(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForText({2, 28}, " Atlantis / People / Languages ", 10s)) << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen() == list; }, 10s)) << s.Dump();

  s.Type("/great river");
  s.Press(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitFor(
      [&] {
        return s.Text({1, 27, 1, 61}).find("[2 found: great river]") != std::string::npos &&
               Shows(s, {2, 28}, " Atlantis / Geography / Location ", true) &&
               Shows(s, {3, 28}, " Lemuria / Geography / Location ", false);
      },
      10s))
      << s.Dump();
  ASSERT_TRUE(s.WaitQuiet(150ms, 10s)) << s.Dump();
  const std::string hits = s.Screen();
  s.Press(VTERM_KEY_DOWN);
  s.Press(VTERM_KEY_ENTER);
  // Lemuria's page, over the other file, with the match on its second line highlighted
  ASSERT_TRUE(s.WaitForText({13, 23}, " sunk under the Great River's mouth ", 10s)) << s.Dump();
  EXPECT_TRUE(Highlighted(s, {13, 39}) && Highlighted(s, {13, 49})) << s.Dump();
  EXPECT_FALSE(Highlighted(s, {13, 38}) || Highlighted(s, {13, 50})) << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor([&] { return s.Text({13, 23, 13, 30}) != " sunk un"; }, 10s)) << s.Dump();
  s.Press(VTERM_KEY_UP);
  ASSERT_TRUE(s.WaitFor(
      [&] {
        return s.Screen() == hits && Highlighted(s, {2, 28});
      },
      10s))
      << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor(
      [&] {
        return s.Screen() == list && Highlighted(s, {2, 2});
      },
      10s))
      << s.Dump();

  s.Type("/lithium");
  s.Press(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForText({12, 14}, " Nothing found: lithium ", 10s)) << s.Dump();
  ASSERT_TRUE(s.WaitForEndlessKeyWait(10s)) << s.Dump();
  s.Type("x");
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen() == list; }, 10s)) << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

}  // namespace
}  // namespace gazette::e2e
