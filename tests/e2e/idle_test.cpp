// Waiting for a key uses no processor time: at every level, at the size notice and at the fatal
// message, a few seconds of waiting cost a blocked process next to nothing, where a polling loop
// would burn all of them. A bound that tells the two apart, not a measure of speed. Where nothing
// is timed (all but the title's pause) the browser sleeps in one wait with no time limit, so that
// no clock wakes it before the key.
#include <gtest/gtest.h>

#include <optional>

#include "tests/e2e/atlas.h"
#include "tests/support/proc_stat.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kWindow = 3s;
constexpr double kMostCpuSeconds = 0.1;  // per window; a busy loop would use about 3

struct IdleCase {
  const char* name;
  std::optional<Level> level;  // none: the special waits below
  enum { kLevel, kSizeNotice, kFatalMessage } wait = kLevel;
};

void PrintTo(const IdleCase& c, std::ostream* out) { *out << c.name; }

class Idle : public testing::TestWithParam<IdleCase> {};

TEST_P(Idle, WaitingForAKeyUsesNoProcessorTime) {
  const IdleCase& c = GetParam();
  SCOPED_TRACE(c.name);
  TestFolder folder;
  WriteAtlas(folder);
  if (c.level == Level::kDiskPrompt) folder.Remove(kDiskBFile);
  if (c.wait == IdleCase::kFatalMessage) {
    folder.Remove(kIndexFile);
    folder.SetMode(0555);  // the missing index cannot be made
  }
  PtySession s(
      {.dir = folder.Dir(), .asNobody = c.wait == IdleCase::kFatalMessage, .name = c.name});
  if (!s.Started()) GTEST_SKIP() << "cannot start the browser: " << s.LaunchError();
  std::string why;
  switch (c.wait) {
    case IdleCase::kLevel: ASSERT_TRUE(WalkTo(s, *c.level, View{}, why)) << why; break;
    case IdleCase::kSizeNotice:
      ASSERT_TRUE(WalkTo(s, Level::kList, View{}, why)) << why;
      s.Resize(79, 24);
      ASSERT_TRUE(s.WaitFor([&] { return ShowsSizeNotice(s); }, 5s)) << s.Dump();
      break;
    case IdleCase::kFatalMessage:
      ASSERT_TRUE(WalkTo(s, Level::kTitle, View{}, why)) << why;
      s.Press(VTERM_KEY_HOME);
      ASSERT_TRUE(
          s.WaitFor([&] { return s.Row(3).rfind("Hit any key to return to system", 0) == 0; }, 5s))
          << s.Dump();
      break;
  }
  if (c.level != Level::kTitle) {
    EXPECT_TRUE(s.WaitForEndlessKeyWait(5s)) << "not asleep in a wait without a time limit\n"
                                             << s.Dump();
  }
  const double before = CpuSeconds(s.Pid());
  ASSERT_GE(before, 0) << "no /proc entry for the browser";
  const std::size_t output = s.Raw().size();
  // the window: waiting for an end that must not come
  ASSERT_EQ(s.WaitForExit(kWindow), -1) << "the browser ended while it should wait\n" << s.Dump();
  const double used = CpuSeconds(s.Pid()) - before;
  EXPECT_LT(used, kMostCpuSeconds)
      << used << " s of processor time in " << kWindow.count() << " s of waiting";
  if (c.level != Level::kTitle) {
    // nothing changed, so nothing was sent (the title's pause may run out meanwhile)
    EXPECT_EQ(s.Raw().size(), output) << "the screen was sent again while nothing changed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Waits, Idle,
    testing::Values(IdleCase{"title_pause", Level::kTitle}, IdleCase{"list", Level::kList},
                    IdleCase{"topic_menu", Level::kTopicMenu},
                    IdleCase{"sub_topic_menu", Level::kSubTopicMenu},
                    IdleCase{"page", Level::kPage}, IdleCase{"disk_prompt", Level::kDiskPrompt},
                    IdleCase{"size_notice", std::nullopt, IdleCase::kSizeNotice},
                    IdleCase{"fatal_message", std::nullopt, IdleCase::kFatalMessage}),
    [](const testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gazette::e2e
