// Keys typed ahead on the real binary: bursts that reach the program in one read act key by key,
// an Esc included, whether they were typed while the title window grew or sent together in a
// menu; and a terminal that sends CR LF for Enter gives one Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/level_pictures.h"
#include "tests/e2e/test_folder.h"
#include "tests/support/pty_session.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kNames = {"Atlantis", "Freedonia", "Lemuria",
                                         "Oceania",  "Tuvalu",    "Zembla"};
constexpr int kOceania = 3, kTuvalu = 4;

class TypedAhead : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<CountryRecord> countries;
    for (const auto& name : kNames) countries.push_back(SimpleCountry(name));
    folder_.WriteDatabase(countries);
  }

  PtySession::Options Options(const std::string& name) const {
    return {.term = "xterm-256color", .size = {80, 25}, .dir = folder_.Dir(), .name = name};
  }

  static void Await(PtySession& s, const Picture& picture, const std::string& what) {
    std::string why;
    ASSERT_TRUE(AwaitPicture(s, picture, Charset::kUtf8, ColourMode::kPalette, 10s, why))
        << what << "\n"
        << why;
  }

  static Picture List(int choice) { return ListPicture(kNames, choice, Scheme::Colour()); }
  static Picture AtlantisTopics() {
    return TopicMenuPicture(ListPicture(kNames, 0, Scheme::Colour(), false), "Atlantis",
                            {"Geography"}, 0, Scheme::Colour());
  }

  TestFolder folder_;
};

// Enter opens the first country's topics, Esc closes them again, "t" jumps to the first "T"
// country: typed while the window grows, the three keys wait in the terminal and come in with
// one read once the pause begins.
TEST_F(TypedAhead, EnterEscAndALetterTypedWhileTheTitleGrowsActInTurn) {
  PtySession s(Options("Enter Esc t while growing"));
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen().find("═") != std::string::npos; }, 10s))
      << s.Dump();
  s.Press(VTERM_KEY_ENTER);
  s.Press(VTERM_KEY_ESCAPE);
  s.Type("t");
  Await(s, List(kTuvalu), "Tuvalu highlighted in the list");
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

// Bursts sent in one write to the open topic menu, and what each leaves on the screen.
TEST_F(TypedAhead, BurstsInTheTopicMenuActKeyByKey) {
  const struct {
    std::string name;
    std::string burst;
    Picture shows;
  } cases[] = {
      {"Esc and a letter", "\x1bt", List(kTuvalu)},
      {"Esc and Enter: closed and opened again, then Esc and a letter", "\x1b\r\x1bt",
       List(kTuvalu)},
      {"Esc, then an arrow", "\x1b\x1b[B", List(1)},
      {"Esc and O, which could have begun a sequence", "\x1bO", List(kOceania)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession s(Options(c.name));
    ASSERT_TRUE(s.Started()) << s.LaunchError();
    Await(s, Picture::TitleScreen(), "the title");
    s.Press(VTERM_KEY_ENTER);  // ends the pause and opens the first country
    Await(s, AtlantisTopics(), "Atlantis' topics");
    s.SendRaw(c.burst);
    Await(s, c.shows, "after the burst");
    s.Press(VTERM_KEY_ESCAPE);
    EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  }
}

// CR LF opens one level, not two: Esc then closes the topic menu and the list is back. A line
// feed alone (Ctrl-J) is no Enter: the letter after it jumps in the list.
TEST_F(TypedAhead, CrLfIsOneEnterAndALineFeedAloneNone) {
  PtySession s(Options("CR LF"));
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  Await(s, Picture::TitleScreen(), "the title");
  s.SendRaw("\r\n");
  Await(s, AtlantisTopics(), "Atlantis' topics");
  s.Press(VTERM_KEY_ESCAPE);
  Await(s, List(0), "the list again");
  s.SendRaw("\nt");
  Await(s, List(kTuvalu), "Tuvalu highlighted in the list");
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

}  // namespace
}  // namespace gazette::e2e
