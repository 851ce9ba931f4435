// The runs the browser refuses before touching the terminal: standard input or output not a
// terminal, and a TERM it cannot draw on. Each ends with status 2 and one line on stderr, sends
// no escape byte and creates nothing in its folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/test_folder.h"
#include "tests/support/pty_session.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

void ExpectRefused(PtySession& s, const std::string& stdoutBytes, const TestFolder& folder) {
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  EXPECT_EQ(s.WaitForExit(5s), 2) << s.Dump();
  const std::string& message = s.Stderr();
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_EQ(message.back(), '\n') << message;
  EXPECT_EQ(stdoutBytes.find('\x1b'), std::string::npos) << testing::PrintToString(stdoutBytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

TEST(Refusal, StandardInputOrOutputNotATerminal) {
  const struct {
    std::string name;
    Input input;
    bool stdoutToFile;
  } cases[] = {
      {"stdin /dev/null", Input::kDevNull, false},
      {"stdin a pipe", Input::kPipe, false},
      {"stdout a file", Input::kTerminal, true},
      {"stdin /dev/null, stdout a file", Input::kDevNull, true},
      {"stdin a pipe, stdout a file", Input::kPipe, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    TestFolder elsewhere;  // the output file lives outside the folder the browser runs in
    PtySession s({.dir = folder.Dir(),
                  .input = c.input,
                  .stdoutPath = c.stdoutToFile ? elsewhere.Path("out") : "",
                  .captureStderr = true,
                  .name = c.name});
    ExpectRefused(s, c.stdoutToFile ? elsewhere.Read("out") : s.Raw(), folder);
  }
}

TEST(Refusal, TermUnsetEmptyUnknownOrDumb) {
  const struct {
    std::string name;
    std::optional<std::string> term;
  } cases[] = {
      {"TERM unset", std::nullopt},
      {"TERM empty", ""},
      {"TERM unknown", "no-such-terminal"},
      {"TERM dumb", "dumb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    PtySession s({.term = c.term, .dir = folder.Dir(), .captureStderr = true, .name = c.name});
    ExpectRefused(s, s.Raw(), folder);
  }
}

}  // namespace
}  // namespace gazette::e2e
