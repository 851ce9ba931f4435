// Reading a command line: options among the operands, "--" and "--name=value", and the help,
// version and refusals that end a program at once.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gazette::platform {
namespace {

// Runs ReadCommandLine over tables of arguments against this one fixed syntax, and checks both the
// returned CommandLine and what was printed. Read adds the program name and captures the two
// output streams around the call. Accepted lines must leave exitStatus unset and print nothing;
// the others must set it to 0 or 2. Because exactly one operand is required, each accepted row
// carries one.
const CommandLineSyntax kSyntax = {.program = "gazette-index",
                                   .synopsis = "[--names FILE] DIR",
                                   .help = "  writes the index\n",
                                   .valueOptions = {"--names"},
                                   .flagOptions = {"-v"},
                                   .minOperands = 1,
                                   .maxOperands = 1};

// The streams are kept apart because help and version text must go to standard output and refusals
// to standard error.
struct Outcome {
  CommandLine line;
  std::string out, err;
};

Outcome Read(std::vector<const char*> args) {
  // The rows leave out argv[0], so it is put in front here; args is a copy, and the table row
  // stays as written.
  args.insert(args.begin(), "gazette-index");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome outcome{ReadCommandLine(static_cast<int>(args.size()), args.data(), kSyntax), "", ""};
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  return outcome;
}

TEST(CommandLine, OperandsAndOptionValues) {
  const struct {
    std::vector<const char*> args;
    std::vector<std::string> operands;
    std::string names;  // the value of --names; empty: not given
    bool verbose = false;
  } cases[] = {
      {{"dir"}, {"dir"}, ""},
      {{"-v", "dir"}, {"dir"}, "", true},
      {{"dir", "-v", "--names=x"}, {"dir"}, "x", true},
      {{"--names", "list", "dir"}, {"dir"}, "list"},
      {{"dir", "--names=list"}, {"dir"}, "list"},
      {{"--names=a", "--names", "b", "dir"}, {"dir"}, "b"},  // the last one counts
      {{"--", "--names"}, {"--names"}, ""},                  // an operand after "--"
      {{"-"}, {"-"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome outcome = Read(c.args);
    EXPECT_FALSE(outcome.line.exitStatus.has_value()) << outcome.err;
    EXPECT_EQ(outcome.line.operands, c.operands);
    // An absent option and an empty value look the same here, since value_or turns both into "".
    EXPECT_EQ(outcome.line.Value("--names").value_or(""), c.names);
    EXPECT_EQ(outcome.line.Has("-v"), c.verbose);
    EXPECT_EQ(outcome.out + outcome.err, "");
  }
}

TEST(CommandLine, HelpVersionAndMistakesEndTheProgram) {
  // The first deciding argument wins: --version before --bogus ends with 0, while --bogus before
  // --help ends with 2.
  const struct {
    std::vector<const char*> args;
    int status;
    std::string out, errStart;
  } cases[] = {
      {{"--help"}, 0, "usage: gazette-index [--names FILE] DIR\n  writes the index\n", ""},
      {{"dir", "-h"}, 0, "usage: gazette-index [--names FILE] DIR\n  writes the index\n", ""},
      {{"--version", "--bogus"}, 0, VersionLine("gazette-index") + "\n", ""},
      {{"--bogus", "--help"}, 2, "", "gazette-index: unknown option '--bogus'\nusage: "},
      {{"-n", "dir"}, 2, "", "gazette-index: unknown option '-n'\n"},
      {{"-v=1", "dir"}, 2, "", "gazette-index: unknown option '-v=1'\n"},
      {{"dir", "--names"}, 2, "", "gazette-index: option '--names' needs a value\n"},
      {{}, 2, "", "gazette-index: too few arguments\nusage: gazette-index [--names FILE] DIR\n"},
      {{"a", "b"}, 2, "", "gazette-index: too many arguments\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome outcome = Read(c.args);
    EXPECT_EQ(outcome.line.exitStatus, std::optional<int>(c.status));
    EXPECT_EQ(outcome.out, c.out);
    // Finding errStart at position 0 is a prefix test, so a row may stop before the usage text. An
    // empty errStart matches anything, which is why the next check is needed.
    EXPECT_EQ(outcome.err.rfind(c.errStart, 0), 0u) << outcome.err;
    EXPECT_EQ(c.status == 0, outcome.err.empty()) << outcome.err;
  }
}

}  // namespace
}  // namespace gazette::platform
