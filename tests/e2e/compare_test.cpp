// "=" on the real binary with real keys: the comparison of a sub-heading across the database,
// Left and Right through its labels, a page opened from it, and each Esc giving the screen back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/gazette_screens.h"
#include "tests/e2e/test_folder.h"
#include "tests/support/pty_session.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

// Walks one run from the title to the Area sub-heading, opens the comparison there, and backs out
// to the exit. The screen is saved twice on the way, as the menu and as the comparison, and each
// saved copy must return when the level above it is closed. The four records are chosen so that
// the two labels rank the countries differently. Each step waits for its text before the next key,
// except for the closing Escs.
TEST(Compare, EqualsRanksASectionLeftAndRightStepThroughItsLabels) {
  TestFolder folder;
  const auto area = [](const std::string& name, const std::string& total, const std::string& land) {
    return CountryRecord{name,
                         {":" + name + " Geography", "Area:", "total: " + total, "land: " + land}};
  };
  folder.WriteDatabase({area("Atlantis", "1,200 sq km", "1,000 sq km"),
                        area("Freedonia", "3.5 million sq km", "3 sq km"),
                        area("Lemuria", "45 sq km", "40 sq km"),
                        area("World", "510 million sq km", "149 million sq km")});
  PtySession s(
      {.term = "xterm-256color", .size = {80, 25}, .dir = folder.Dir(), .name = "compare"});
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  ASSERT_TRUE(AwaitTitleScreen(s));
  s.Type("0");  // ends the pause and does nothing in the list
  ASSERT_TRUE(s.WaitForText({1, 6}, "[World Countries]", 10s)) << s.Dump();
  s.Press(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForText({1, 28}, "[Atlantis]", 10s)) << s.Dump();
  s.Press(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForText({2, 41}, " Area ", 10s)) << s.Dump();
  // The text awaited above can appear while the rest is still being drawn; the copy saved next is
  // only usable once output has settled.
  ASSERT_TRUE(s.WaitQuiet(150ms, 10s)) << s.Dump();
  const std::string menu = s.Screen();

  s.Type("=");
  ASSERT_TRUE(s.WaitFor(
      [&] { return s.Row(1).find("[Area, total: 3 ranked, log scale]") != std::string::npos; },
      10s))
      << s.Dump();
  // 3.5 million beats 1,200 and 45, so the amount is compared with its "million" applied.
  EXPECT_EQ(s.Text({3, 2, 3, 52}), "   1 Freedonia                          3.5 million");
  // World stands above the ranking without a number, which is why four records give "3 ranked".
  EXPECT_EQ(s.Text({2, 2, 2, 10}), "     Worl");
  s.Press(VTERM_KEY_RIGHT);
  ASSERT_TRUE(
      s.WaitFor([&] { return s.Row(1).find("[Area, land: 3 ranked]") != std::string::npos; }, 10s))
      << s.Dump();
  // By land the order is 1,000, 40, 3: Atlantis leads and Freedonia, first by total, comes last.
  EXPECT_EQ(s.Text({3, 2, 3, 52}), "   1 Atlantis                                 1,000");
  s.Press(VTERM_KEY_LEFT);
  ASSERT_TRUE(s.WaitFor([&] { return s.Row(1).find("[Area, total:") != std::string::npos; }, 10s))
      << s.Dump();
  ASSERT_TRUE(s.WaitQuiet(150ms, 10s)) << s.Dump();
  const std::string compared = s.Screen();

  s.Press(VTERM_KEY_DOWN);
  s.Press(VTERM_KEY_ENTER);  // Freedonia's page
  // The title in row 1 shows that the comparison is still there under the page, and the land line,
  // absent from the ranking by total, shows that the page is open.
  ASSERT_TRUE(s.WaitFor(
      [&] {
        return s.Screen().find("total: 3.5 million sq km") != std::string::npos &&
               s.Row(1).find("[Area, total:") != std::string::npos &&
               s.Screen().find(" land: 3 sq km") != std::string::npos;
      },
      10s))
      << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  // Takes back the Down pressed before the page was opened, so that the screen can equal the saved
  // one.
  s.Press(VTERM_KEY_UP);
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen() == compared; }, 10s)) << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen() == menu; }, 10s)) << s.Dump();
  // One Esc each for the sub-topic menu, the topic menu and the list, the last of which ends the
  // program.
  s.Press(VTERM_KEY_ESCAPE);
  s.Press(VTERM_KEY_ESCAPE);
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

}  // namespace
}  // namespace gazette::e2e
