// Terminal sizes: a larger terminal shows the screen at its top left with the rest blank; a
// smaller one shows a notice that fits until it is big enough, then the whole screen as the
// program's state has it, the keys typed behind the notice dropped; storms of size changes while
// the title window grows and while the disk prompt waits leave exactly the screen of an
// unresized run, which then takes keys as that run would.
#include <gtest/gtest.h>

#include <functional>

#include "tests/e2e/atlas.h"
#include "tests/e2e/terminal_state.h"
#include "tests/support/proc_stat.h"

namespace gazette::e2e {

void PrintTo(const TermSize& size, std::ostream* out) { *out << size.cols << "x" << size.rows; }

namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kNames = {"Atlantis", "Freedonia", "Lemuria", "Zembla"};

// Keys whose end depends on every one of them and on their order: Z jumps to Zembla (3), Up,
// Up, Down end on Lemuria (2). Without the Z they end on Freedonia, without one of the moves
// elsewhere, and with the Z or the Down moved elsewhere too.
constexpr int kScriptKeys = 4;
constexpr int kAfterScript = 2;
void TypeScriptKey(PtySession& s, int k) {
  switch (k) {
    case 0: s.Type("Z"); break;
    case 1:
    case 2: s.Press(VTERM_KEY_UP); break;
    default: s.Press(VTERM_KEY_DOWN); break;
  }
}

// Size changes on the pty, each one signalled to the program, cycling through sizes larger and
// smaller than the screen, and ending at 80 x 25.
void Storm(PtySession& s, int changes) {
  const TermSize sizes[] = {{79, 25},  {120, 40}, {10, 3},  {80, 24},  {81, 26},
                            {200, 60}, {1, 1},    {80, 25}, {100, 30}, {40, 12}};
  for (int i = 0; i < changes; ++i) {
    const TermSize& size = sizes[static_cast<std::size_t>(i) % std::size(sizes)];
    s.Resize(size.cols, size.rows);
  }
  s.Resize(80, 25);
}

// Sends keys behind the notice and waits until the program has read them: a size change sent
// after them cannot overtake them.
void TypeBehindNotice(PtySession& s, const std::function<void()>& type) {
  const long long before = ReadCalls(s.Pid());
  ASSERT_GE(before, 0) << "cannot read /proc/" << s.Pid() << "/io";
  type();
  ASSERT_TRUE(s.WaitFor([&] { return ReadCalls(s.Pid()) > before; }, 5s, 5ms))
      << "the keys were never read\n"
      << s.Dump();
}

// The notice has gone and the program's own screen is back: keys typed from now on act.
bool ShowsTheScreenAgain(const PtySession& s) {
  return !ShowsSizeNotice(s) && s.Screen().find("═") != std::string::npos;
}

TEST(TerminalSize, ALargerTerminalShowsTheScreenAtItsTopLeftAndTheRestBlank) {
  TestFolder folder;
  WriteAtlas(folder);
  PtySession s({.size = {120, 40}, .dir = folder.Dir(), .name = "120 x 40"});
  std::string why;
  // every picture on the way is compared with the cells beyond it blank
  ASSERT_TRUE(WalkTo(s, Level::kPage, View{}, why)) << why;
  for (int i = 0; i < 4; ++i) s.Press(VTERM_KEY_ESCAPE);
  ASSERT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  EXPECT_EQ(Differences(s, Picture::TitleScreen(), Charset::kUtf8, ColourMode::kPalette), "");
  EXPECT_EQ(s.Cursor(), (Pos{.row = 25, .col = 1})) << s.Dump();
  ExpectTerminalRestored(s);
}

std::string SizeName(const TermSize& size) {
  return std::to_string(size.cols) + "x" + std::to_string(size.rows);
}

class SmallerTerminal : public testing::TestWithParam<TermSize> {};

TEST_P(SmallerTerminal, ShowsANoticeAndDropsTheKeysTypedBehindIt) {
  const TermSize size = GetParam();
  SCOPED_TRACE(SizeName(size));
  TestFolder folder;
  WriteAtlas(folder);
  PtySession s({.size = size, .dir = folder.Dir(), .name = SizeName(size)});
  ASSERT_TRUE(s.WaitFor([&] { return ShowsSizeNotice(s); }, 10s)) << s.Dump();
  // typed while nothing of the screen shows, during the title: dropped, so the rest of the
  // script, typed once the screen is back, ends on Freedonia and not on Lemuria
  TypeBehindNotice(s, [&] { TypeScriptKey(s, 0); });
  s.Resize(80, 25);
  ASSERT_TRUE(s.WaitFor([&] { return ShowsTheScreenAgain(s); }, 10s)) << s.Dump();
  for (int k = 1; k < kScriptKeys; ++k) TypeScriptKey(s, k);
  std::string why;
  ASSERT_TRUE(AwaitPicture(s, ListPicture(kNames, 1, Scheme::Colour()), Charset::kUtf8,
                           ColourMode::kPalette, 15s, why))
      << why;
  // and once more from the list: smaller, two Esc that would end the program, back
  s.Resize(size.cols, size.rows);
  ASSERT_TRUE(s.WaitFor([&] { return ShowsSizeNotice(s); }, 5s)) << s.Dump();
  TypeBehindNotice(s, [&] { s.SendRaw("\x1b\x1b"); });
  s.Resize(80, 25);
  ASSERT_TRUE(AwaitPicture(s, ListPicture(kNames, 1, Scheme::Colour()), Charset::kUtf8,
                           ColourMode::kPalette, 5s, why))
      << why;
  EXPECT_FALSE(s.Exited()) << s.Dump();
  s.Press(VTERM_KEY_DOWN);
  ASSERT_TRUE(AwaitPicture(s, ListPicture(kNames, 2, Scheme::Colour()), Charset::kUtf8,
                           ColourMode::kPalette, 5s, why))
      << why;
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  EXPECT_EQ(Differences(s, Picture::TitleScreen(), Charset::kUtf8, ColourMode::kPalette), "");
  ExpectTerminalRestored(s);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallerTerminal,
                         testing::Values(TermSize{79, 25}, TermSize{80, 24}, TermSize{10, 3}),
                         [](const testing::TestParamInfo<TermSize>& info) {
                           return SizeName(info.param);
                         });

// At every level: larger, smaller, back. The level's screen comes back whole each time.
class ResizeAtLevel : public testing::TestWithParam<Level> {};

TEST_P(ResizeAtLevel, LargerSmallerAndBackShowsTheLevelWhole) {
  const Level level = GetParam();
  SCOPED_TRACE(LevelName(level));
  TestFolder folder;
  WriteAtlas(folder);
  if (level == Level::kDiskPrompt) folder.Remove(kDiskBFile);
  PtySession s({.dir = folder.Dir(), .name = LevelName(level)});
  std::string why;
  ASSERT_TRUE(WalkTo(s, level, View{}, why)) << why;
  const Picture picture = AtlasPicture(level, Scheme::Colour());
  s.Resize(120, 40);
  ASSERT_TRUE(AwaitPicture(s, picture, Charset::kUtf8, ColourMode::kPalette, 5s, why)) << why;
  s.Resize(79, 24);
  ASSERT_TRUE(s.WaitFor([&] { return ShowsSizeNotice(s); }, 5s)) << s.Dump();
  s.Resize(80, 25);
  ASSERT_TRUE(AwaitPicture(s, picture, Charset::kUtf8, ColourMode::kPalette, 5s, why)) << why;
}

INSTANTIATE_TEST_SUITE_P(Levels, ResizeAtLevel,
                         testing::Values(Level::kList, Level::kTopicMenu, Level::kSubTopicMenu,
                                         Level::kPage, Level::kDiskPrompt),
                         [](const testing::TestParamInfo<Level>& info) {
                           std::string name = LevelName(info.param);
                           for (char& ch : name) {
                             if (ch == ' ' || ch == '-') ch = '_';
                           }
                           return name;
                         });

TEST(TerminalSize, AStormWhileTheTitleWindowGrowsEndsOnTheScreenOfAnUnresizedRun) {
  TestFolder folder;
  WriteAtlas(folder);
  PtySession s({.dir = folder.Dir(), .name = "storm while growing"});
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen().find("═") != std::string::npos; }, 10s))
      << s.Dump();
  Storm(s, 200);
  ASSERT_TRUE(s.WaitFor([&] { return ShowsTheScreenAgain(s); }, 10s)) << s.Dump();
  for (int k = 0; k < kScriptKeys; ++k) TypeScriptKey(s, k);
  std::string why;
  ASSERT_TRUE(AwaitPicture(s, ListPicture(kNames, kAfterScript, Scheme::Colour()), Charset::kUtf8,
                           ColourMode::kPalette, 15s, why))
      << why;
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  EXPECT_EQ(Differences(s, Picture::TitleScreen(), Charset::kUtf8, ColourMode::kPalette), "");
}

// The disk arrives while the prompt waits; after the storm, keys end the prompt and open the
// topic, the sub-topic and the page, in that order.
TEST(TerminalSize, AStormAtTheDiskPromptEndsOnTheScreenOfAnUnresizedRun) {
  TestFolder folder;
  WriteAtlas(folder);
  const std::string diskB = folder.Read(kDiskBFile);
  folder.Remove(kDiskBFile);
  PtySession s({.dir = folder.Dir(), .name = "storm at the disk prompt"});
  std::string why;
  ASSERT_TRUE(WalkTo(s, Level::kDiskPrompt, View{}, why)) << why;
  folder.Write(kDiskBFile, diskB);
  Storm(s, 200);
  ASSERT_TRUE(AwaitPicture(s, AtlasPicture(Level::kDiskPrompt, Scheme::Colour()), Charset::kUtf8,
                           ColourMode::kPalette, 10s, why))
      << why;
  s.Type("x");
  s.Press(VTERM_KEY_ENTER);
  s.Press(VTERM_KEY_ENTER);
  const Scheme scheme = Scheme::Colour();
  const std::vector<std::string> topics = {"Geography"};
  const Picture page = PagePicture(
      SubTopicPicture(TopicMenuPicture(ListPicture(kNames, 2, scheme, false), "Lemuria", topics, 0,
                                       scheme, false),
                      TopicWidthOf("Lemuria", topics), topics[0], {"Location"}, 0, scheme, false),
      {"Location:", "Somewhere in the sea of Lemuria."}, scheme);
  ASSERT_TRUE(AwaitPicture(s, page, Charset::kUtf8, ColourMode::kPalette, 5s, why)) << why;
  for (int i = 0; i < 4; ++i) s.Press(VTERM_KEY_ESCAPE);
  ASSERT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

}  // namespace
}  // namespace gazette::e2e
