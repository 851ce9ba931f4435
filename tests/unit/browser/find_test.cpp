// "/" in the country list: the Find: prompt, the hits menu, the page opened at its match, and the
// screen below each of them given back exactly when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/country_list.h"
#include "screens_fixture.h"

namespace gazette::browser {
namespace {

using namespace screens_testing;
using namespace std::chrono_literals;

constexpr const char* kHighlight = "71";  // BackColor on ForeColor
constexpr const char* kPageColours = "47";

class FindTest : public ScreensTest {
 protected:
  // Atlantis and Freedonia in worlda-k.txt, Lemuria in worldl-z.txt; "great river" is in a
  // section of each half, in Atlantis across a wrapped line.
  void WriteAtlas(bool withDiskB = true) {
    DataFileBuilder diskA, diskB;
    const std::int32_t atlantis = diskA.Add(Record(
        "Atlantis",
        {{"Geography",
          {{"Location", {"In the western ocean, where the Great", "  River meets the sea."}}}},
         {"People",
          {{"Languages",
            {"Atlantean, Fran\x87"
             "ais"}}}}}));
    const std::int32_t freedonia =
        diskA.Add(Record("Freedonia", {{"Economy", {{"Exports", {"nothing of note"}}}}}));
    const std::int32_t lemuria = diskB.Add(
        Record("Lemuria", {{"Geography", {{"Location", {"sunk under the Great River's mouth"}}}}}));
    dir_.Write(format::kFirstDataFileName, diskA.Text());
    if (withDiskB) dir_.Write(format::kSecondDataFileName, diskB.Text());
    SetIndex({{"Atlantis", atlantis}, {"Freedonia", freedonia}, {"Lemuria", -lemuria}});
    OpenDataFiles();
  }

  // The keys of `text`, one character each; returns the number of the last in the script.
  std::size_t Type(std::string_view text) {
    for (const char c : text) Keys({Ch(c)});
    script_ += text.size();
    return script_;
  }
  std::size_t Press(const KeyText& key) {
    Keys({key});
    return ++script_;
  }

  const Screen& Shot(std::size_t n) const { return backend_.Shot(n); }

  std::size_t script_ = 0;
};

TEST_F(FindTest, EachStepOpensOverTheLastAndEscGivesItBackExactly) {
  WriteAtlas();
  const std::size_t list = Press(Ch('/'));  // the list as it stood when "/" was pressed
  Type("gr");
  const std::size_t promptEsc = Press(kEsc);
  const std::size_t again = Press(Ch('/'));
  Type("grx");
  Press(Ch('\b'));
  Type("eat RIVER");
  const std::size_t search = Press(kEnter);
  const std::size_t openHit = Press(kEnter);
  const std::size_t closePage = Press(kEsc);
  const std::size_t closeHits = Press(kEsc);
  Press(Ch('/'));
  Type("lithium");
  Press(kEnter);
  backend_.Idle(1s);  // the message waits for a key pressed once it shows, not one typed ahead
  const std::size_t afterMessage = Press(Ch('x'));
  const std::size_t quit = Press(kEsc);
  RunCountryList(state_);
  ASSERT_EQ(backend_.KeysTaken(), quit);

  // the prompt, one row in the disk prompt's colours, the typing place marked
  const Screen& prompt = Shot(promptEsc);
  EXPECT_EQ(Text(prompt, 11, 13, 13, 67), "╔" + Repeated("═", 53) + "╗\n║" +
                                              Padded(" Find: gr_", 53) + "║\n╚" +
                                              Repeated("═", 53) + "╝");
  EXPECT_EQ(Attrs(prompt, 12, 14, 12, 66), Repeated(kPageColours, 53));
  ExpectWholeScreen(Shot(again), Shot(list));
  EXPECT_EQ(Text(Shot(search), 12, 14, 12, 33), " Find: great RIVER_ ");  // Backspace took x

  // the hits, in index order over both files, the first highlighted, in the sub-topic menu's style
  const Screen& hits = Shot(openHit);
  EXPECT_EQ(Text(hits, 1, 27, 4, 61),
            "╔══════[2 found: great RIVER]═════╗\n"
            "║ Atlantis / Geography / Location ║\n"
            "║ Lemuria / Geography / Location  ║\n"
            "╚═════════════════════════════════╝");
  EXPECT_EQ(Attrs(hits, 2, 28, 2, 59), Repeated(kHighlight, 32));
  EXPECT_EQ(Attrs(hits, 3, 28, 3, 59), Repeated("17", 32));

  // the page at its match: "Great" at the end of one line and "River" at the start of the next
  const Screen& page = Shot(closePage);
  EXPECT_EQ(Text(page, 12, 21, 14, 59),
            " Location:                             \n"
            " In the western ocean, where the Great \n"
            " River meets the sea.                  ");
  EXPECT_EQ(Attrs(page, 13, 21, 13, 59),
            Repeated(kPageColours, 33) + Repeated(kHighlight, 5) + kPageColours);
  EXPECT_EQ(Attrs(page, 14, 21, 14, 59),
            kPageColours + Repeated(kHighlight, 5) + Repeated(kPageColours, 33));

  ExpectWholeScreen(Shot(closeHits), hits);
  EXPECT_EQ(Text(Shot(closeHits + 2), 12, 14, 12, 16), " Fi");  // the next "/" came over the list
  // nothing found: the prompt says so until a key, then the list as it was
  EXPECT_EQ(Text(Shot(afterMessage), 12, 14, 12, 66), Padded(" Nothing found: lithium", 53));
  ExpectWholeScreen(Shot(quit), Shot(list));
}

TEST_F(FindTest, AccentedLettersMatchTheirPlainFormsAndTheMatchIsShownOnThePage) {
  WriteAtlas();
  Press(Ch('/'));
  Type("francais");
  Press(kEnter);
  const std::size_t open = Press(kEnter);
  const std::size_t close = Press(kEsc);
  Press(kEsc);
  Press(kEsc);
  RunCountryList(state_);
  EXPECT_EQ(Text(Shot(open), 1, 27, 3, 59),
            "╔══════[1 found: francais]══════╗\n"
            "║ Atlantis / People / Languages ║\n"
            "╚═══════════════════════════════╝");
  // "Atlantean, Français", 19 wide: the window's interior is columns 30 to 50
  EXPECT_EQ(Text(Shot(close), 13, 30, 13, 50), " Atlantean, Français ");
  EXPECT_EQ(Attrs(Shot(close), 13, 30, 13, 50),
            Repeated(kPageColours, 12) + Repeated(kHighlight, 8) + kPageColours);
}

TEST_F(FindTest, AMissingFileIsSearchedAsAbsentWithoutADiskPrompt) {
  WriteAtlas(/*withDiskB=*/false);
  ASSERT_EQ(state_.Disk2Present, 0);
  Press(Ch('/'));
  Type("great river");
  Press(kEnter);
  const std::size_t hits = Press(kEsc);
  Press(kEsc);
  RunCountryList(state_);
  EXPECT_EQ(Text(Shot(hits), 1, 27, 3, 61),
            "╔══[1 found in A-K: great river]══╗\n"
            "║ Atlantis / Geography / Location ║\n"
            "╚═════════════════════════════════╝");
}

TEST_F(FindTest, ALongPageOpensAtItsMatchAndShowsItWheneverItScrollsIntoView) {
  std::vector<std::string> body = NumberedTexts("Line ", 1, 40, 2);
  body[23] = "Line 24 holds the needle";  // page line 24: the sub-heading line is line 0
  DataFileBuilder data;
  const std::int32_t offset = data.Add(Record("Atlantis", {{"Geography", {{"Long", body}}}}));
  dir_.Write(format::kFirstDataFileName, data.Text());
  SetIndex({{"Atlantis", offset}});
  OpenDataFiles();
  Press(Ch('/'));
  Type("needle");
  Press(kEnter);
  Press(kEnter);
  const std::size_t opened = Press(kUp);
  Repeat(kUp, 17);
  script_ += 17;
  const std::size_t atStart = Press(kDown);  // lines 0 to 22 shown: the match is off screen
  const std::size_t intoView = Press(kDown);
  Press(kEsc);
  Press(kEsc);
  Press(kEsc);
  RunCountryList(state_);
  // 41 lines 24 wide, the interior columns 28 to 53: the last 23 lines are shown, 18 to 40, so
  // line 24 stands on row 8
  const std::string needle = " Line 24 holds the needle ";
  EXPECT_EQ(Text(Shot(opened), 8, 28, 8, 53), needle);
  EXPECT_EQ(Attrs(Shot(opened), 8, 46, 8, 53),
            kPageColours + Repeated(kHighlight, 6) + kPageColours);
  EXPECT_EQ(Text(Shot(atStart), 2, 28, 2, 34), " Long: ");
  EXPECT_EQ(Text(Shot(intoView), 24, 28, 24, 36), " Line 23 ");  // Down once: lines 1 to 23
  // twice: line 24 comes in on row 24, drawn with its match
  EXPECT_EQ(Text(Shot(intoView + 1), 24, 28, 24, 53), needle);
  EXPECT_EQ(Attrs(Shot(intoView + 1), 24, 46, 24, 53),
            kPageColours + Repeated(kHighlight, 6) + kPageColours);
}

}  // namespace
}  // namespace gazette::browser
