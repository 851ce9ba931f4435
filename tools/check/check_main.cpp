// gazette-check DIR: every break of the data format and of the index in the three files of DIR,
// one a line, a warning for data text written in UTF-8, then a summary; status 0 when there is
// no break.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/command_line.h"
#include "tools/check/data_check.h"
#include "tools/check/utf8_hint.h"
#include "tools/common/problems.h"
#include "tools/common/shown_text.h"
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
    std::fprintf(stderr, "gazette-check: %s: not a folder\n", dirName.c_str());
    return 1;
  }
  return RunTool("gazette-check", [&] {
    const DataSet data = ReadDataSet(dir);
    const CheckResult result = CheckDataSet(data);
    const Charset charset = LocaleCharset();
    for (const Problem& problem : result.problems)
      std::printf("%s\n", ForTerminal(FormatProblem(problem), charset).c_str());
    // not a break of the format, but what an editor of today writes: the browser would show
    // each accented letter as two code page 437 characters
    int warnings = 0;
    for (const DataFile& file : data.files) {
      if (const std::int64_t at = FirstUtf8Line(file); at > 0) {
        std::printf("%s:%lld: %s\n", file.name, static_cast<long long>(at), kUtf8Warning);
        ++warnings;
      }
    }
    const std::uint64_t total = result.problems.size() + result.unlisted;
    if (result.unlisted > 0) {
      std::printf("gazette-check: %llu more problems of the same kinds, not listed\n",
                  static_cast<unsigned long long>(result.unlisted));
    }
    const std::string verdict =
        total == 0 ? std::string("clean")
                   : std::to_string(total) + (total == 1 ? " problem" : " problems");
    const std::string warned = warnings == 0 ? ""
                                             : ", " + std::to_string(warnings) +
                                                   (warnings == 1 ? " warning" : " warnings");
    std::printf("gazette-check: %s: %s%s: %d entries, %d topics, %d sub-headings\n",
                dirName.c_str(), verdict.c_str(), warned.c_str(), result.entries, result.topics,
                result.subHeads);
    return total == 0 ? 0 : 1;
  });
}
