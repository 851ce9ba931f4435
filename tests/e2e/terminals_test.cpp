// One walk through the browser on every terminal type and locale it must serve: each level is
// compared cell by cell with one expected picture (UTF-8 glyphs, or the line-drawing set and
// ASCII in the C locale; palette colours, or the monochrome scheme in reverse video for vt220
// and NO_COLOR), and the normal end leaves the title screen and a restored terminal behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tests/e2e/atlas.h"
#include "tests/e2e/terminal_state.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

struct TerminalCase {
  std::string term;
  std::string locale;
  std::optional<std::string> noColor;
  ColourMode colours;
  bool switchesScreens;  // the terminal has an alternate screen (smcup)
};

std::string CaseName(const TerminalCase& c) {
  std::string name = c.term + "_" + c.locale + (c.noColor ? "_NO_COLOR_" + *c.noColor : "");
  std::replace_if(
      name.begin(), name.end(),
      [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return name;
}

// names the case in test listings instead of its bytes
void PrintTo(const TerminalCase& c, std::ostream* out) { *out << CaseName(c); }

std::vector<TerminalCase> Cases() {
  const struct {
    const char* term;
    ColourMode colours;
    bool switchesScreens;
  } terms[] = {
      {"xterm-256color", ColourMode::kPalette, true},
      {"xterm", ColourMode::kPalette, true},
      {"screen-256color", ColourMode::kPalette, true},
      {"tmux-256color", ColourMode::kPalette, true},
      {"linux", ColourMode::kPalette, false},
      {"vt220", ColourMode::kMonochrome, false},
  };
  std::vector<TerminalCase> cases;
  for (const char* locale : {"C.UTF-8", "C"}) {
    for (const auto& t : terms)
      cases.push_back({t.term, locale, std::nullopt, t.colours, t.switchesScreens});
    cases.push_back({"xterm-256color", locale, "1", ColourMode::kMonochrome, true});
  }
  // an empty NO_COLOR asks for nothing
  cases.push_back({"xterm-256color", "C.UTF-8", "", ColourMode::kPalette, true});
  // wraps as soon as the last column is written, so the last cell takes an insert; its line
  // drawing is a PC font's, which the emulator does not read, so only in UTF-8
  cases.push_back({"ansi", "C.UTF-8", std::nullopt, ColourMode::kPalette, false});
  return cases;
}

class Terminals : public testing::TestWithParam<TerminalCase> {};

TEST_P(Terminals, EveryLevelShowsTheExpectedCellsAndTheEndRestoresTheTerminal) {
  const TerminalCase& c = GetParam();
  SCOPED_TRACE("TERM=" + c.term + " LANG=" + c.locale +
               (c.noColor ? " NO_COLOR='" + *c.noColor + "'" : ""));
  TestFolder folder;
  WriteAtlas(folder);
  const View view{c.locale == "C" ? Charset::kLineDrawing : Charset::kUtf8, c.colours};
  const Scheme scheme = view.Colours();
  PtySession s({.term = c.term,
                .dir = folder.Dir(),
                .locale = c.locale,
                .noColor = c.noColor,
                .name = CaseName(c)});
  std::string why;
  ASSERT_TRUE(WalkTo(s, Level::kPage, view, why)) << why;
  // back up the levels: each restore brings the level below back with its highlight
  for (const Level level : {Level::kSubTopicMenu, Level::kTopicMenu, Level::kList}) {
    s.Press(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(AwaitPicture(s, AtlasPicture(level, scheme), view.charset, view.colours, 5s, why))
        << "back at the " << LevelName(level) << ":\n"
        << why;
  }
  EXPECT_FALSE(s.AltScreen()) << "browsing on the alternate screen\n" << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_EQ(s.WaitForExit(5s), 0) << s.Dump();

  // the title screen stays, row 25 included, with the cursor below the banner on row 25
  EXPECT_EQ(Differences(s, Picture::TitleScreen(), view.charset, view.colours), "");
  EXPECT_EQ(s.Cursor(), (Pos{.row = 25, .col = 1})) << s.Dump();
  ExpectTerminalRestored(s);
  if (!c.switchesScreens) {
    EXPECT_FALSE(s.EnteredAltScreen()) << "an alternate screen on a terminal without one";
  }
  EXPECT_EQ(s.Replies(), "") << "the terminal was asked something";
  EXPECT_EQ(s.Bells(), 0);
  EXPECT_TRUE(s.Titles().empty());
  if (view.charset == Charset::kLineDrawing) {
    const std::string& raw = s.Raw();
    const auto high = std::find_if(raw.begin(), raw.end(),
                                   [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
    EXPECT_EQ(high, raw.end()) << "an 8-bit byte sent in the C locale at offset "
                               << (high - raw.begin());
  }
}

INSTANTIATE_TEST_SUITE_P(TermAndLocale, Terminals, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TerminalCase>& info) {
                           return CaseName(info.param);
                         });

}  // namespace
}  // namespace gazette::e2e
