// A search that runs long: after a moment the Find prompt says that it is searching, Esc stops it
// and gives back the list as it was, and SIGINT, SIGTERM and SIGHUP end the browser at once, as
// they do while it waits for a key.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/gazette_screens.h"
#include "tests/e2e/terminal_state.h"
#include "tests/e2e/test_folder.h"
#include "tests/support/pty_session.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

// A database whose search reads far more than it holds: every country's position lies before a
// long run of body lines, and the first header line after them is no country's, so each of
// them reads the whole run before its record turns out empty. The lines hold the query's
// words, on no page: no record can be passed over unread.
void WriteLongSearch(const TestFolder& folder) {
  std::string data = "\r\n";
  while (data.size() < (16u << 20))
    data += "A body line of a long preamble, found nowhere before any country's header line.\r\n";
  data += ":End of the data file:\r\n";
  folder.Write(kDiskAFile, data);
  folder.Write(kDiskBFile, "\r\n:End of the data file:\r\n");
  std::vector<IndexEntry> entries;
  for (int i = 1; i <= 300; ++i) entries.push_back({"Country " + std::to_string(i), 2});
  folder.WriteIndex(entries);
}

// A run in the country list, its screen as it stands there, then "/" and a query that is found
// nowhere, up to the prompt saying that the search is under way.
struct LongSearch {
  TestFolder folder;
  std::optional<PtySession> session;
  std::string list;

  explicit LongSearch(const std::string& name) {
    WriteLongSearch(folder);
    session.emplace(PtySession::Options{.dir = folder.Dir(), .name = name});
  }

  void Start() {
    PtySession& s = *session;
    ASSERT_TRUE(s.Started()) << s.LaunchError();
    // the finished title screen: the pause has begun, and the next key ends it
    ASSERT_TRUE(AwaitTitleScreen(s));
    s.Type("0");  // ends the title's pause, and does nothing in the list
    ASSERT_TRUE(s.WaitForText({2, 2}, " Country 1 ", 10s)) << s.Dump();
    ASSERT_TRUE(s.WaitQuiet(150ms, 10s)) << s.Dump();
    list = s.Screen();
    s.Type("/found nowhere");
    ASSERT_TRUE(s.WaitForText({12, 14}, " Find: found nowhere_", 10s)) << s.Dump();
    s.Press(VTERM_KEY_ENTER);
    ASSERT_TRUE(s.WaitForText({12, 14}, " Searching (Esc stops): found nowhere", 10s)) << s.Dump();
  }
};

TEST(LongSearch, SaysItIsSearchingAndEscStopsItWithTheListAsItWas) {
  LongSearch run("Esc in a long search");
  run.Start();
  if (testing::Test::HasFatalFailure()) return;
  PtySession& s = *run.session;
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen() == run.list; }, 10s)) << s.Dump();
  // the list takes keys again: Esc there ends the browser
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

TEST(LongSearch, SignalsEndItAtOnceWithTheTerminalRestored) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sigabbrev_np(sig));
    LongSearch run(std::string("SIG") + sigabbrev_np(sig) + " in a long search");
    run.Start();
    if (testing::Test::HasFatalFailure()) return;
    PtySession& s = *run.session;
    s.Signal(sig);
    EXPECT_EQ(s.WaitForExit(5s), 128 + sig) << s.Dump();
    // it ended in the search: the prompt still says so, and no list of hits came
    EXPECT_NE(s.Screen().find("Searching (Esc stops)"), std::string::npos) << s.Dump();
    ExpectTerminalRestored(s);
    EXPECT_EQ(s.Cursor(), (Pos{.row = 25, .col = 1})) << s.Dump();
  }
}

}  // namespace
}  // namespace gazette::e2e
