// gazette-check DIR: every break of the data format and of the index in the three files of DIR,
// one a line, a warning for data text written in UTF-8, then a summary; status 0 when there is
// no break. What an import killed in DIR left behind is set right first, and said.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/command_line.h"
#include "tools/check/data_check.h"
#include "tools/common/counted.h"
#include "tools/common/output_files.h"
#include "tools/common/problems.h"
#include "tools/common/shown_text.h"
#include "tools/common/tool_error.h"
#include "tools/common/tool_main.h"

int main(int argc, char** argv) {
  using namespace gazette::tools;
  namespace format = gazette::format;
  const std::string help = std::string("  checks ") + format::kIndexFileName + ", " +
                           format::kFirstDataFileName + " and " + format::kSecondDataFileName +
                           " in DIR\n";
  const auto line = gazette::platform::ReadCommandLine(argc, argv,
                                                       {.program = "gazette-check",
                                                        .synopsis = "DIR",
                                                        .help = help,
                                                        .minOperands = 1,
                                                        .maxOperands = 1});
  if (line.exitStatus) return *line.exitStatus;
  const std::string& dirName = line.operands[0];
  const std::filesystem::path dir = dirName;
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) {
    std::fprintf(stderr, "gazette-check: %s: not a folder\n",
                 ForTerminal(dirName, LocaleCharset()).c_str());
    return 1;
  }
  return RunTool("gazette-check", [&] {
    const Notify notify = [](const std::string& text) {
      std::fprintf(stderr, "gazette-check: %s\n", ForTerminal(text, LocaleCharset()).c_str());
    };
    // held while the files are read, so that no import puts its files in place meanwhile; what a
    // killed one left is set right first, or the check would read half of a commit
    std::optional<FolderLock> lock;
    try {
      lock.emplace(LockAndRecover(dir, notify));
    } catch (const ToolError& error) {
      notify(error.what());
    }
    const DataSet data = ReadDataSet(dir);
    const CheckResult result = CheckDataSet(data);
    const Charset charset = LocaleCharset();
    for (const Problem& problem : result.problems)
      std::printf("%s\n", ForTerminal(FormatProblem(problem), charset).c_str());
    // not a break of the format, but what an editor of today writes: the browser would show
    // each accented letter as two code page 437 characters
    const std::vector<Problem>& warnings = result.warnings;
    for (const Problem& warning : warnings)
      std::printf("%s\n", ForTerminal(FormatProblem(warning), charset).c_str());
    const std::uint64_t total = result.problems.size() + result.unlisted;
    if (result.unlisted > 0) {
      std::printf("gazette-check: %s of the same kinds, not listed\n",
                  Counted(result.unlisted, "more problem", "more problems").c_str());
    }
    const std::string verdict = total == 0 ? "clean" : Counted(total, "problem", "problems");
    const std::string warned =
        warnings.empty() ? "" : ", " + Counted(warnings.size(), "warning", "warnings");
    std::printf("gazette-check: %s: %s%s: %s\n", ForTerminal(dirName, charset).c_str(),
                verdict.c_str(), warned.c_str(),
                DatabaseCounts(result.entries, result.topics, result.subHeads).c_str());
    return total == 0 ? 0 : 1;
  });
}
