// gazette-check DIR: every break of the data format and of the index in the three files of DIR,
// one a line, then a summary; status 0 when there is none.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "platform/program_exit.h"
#include "tools/check/data_check.h"
#include "tools/common/problems.h"

namespace {

struct ServicesEnded {
  int status;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace gazette::tools;
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: gazette-check DIR\n"
                 "  checks %s, %s and %s in DIR\n",
                 gazette::format::kIndexFileName, gazette::format::kFirstDataFileName,
                 gazette::format::kSecondDataFileName);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) {
    std::fprintf(stderr, "gazette-check: %s: not a folder\n", argv[1]);
    return 1;
  }
  gazette::platform::SetExitHandler([](int status) { throw ServicesEnded{status}; });
  try {
    const CheckResult result = CheckDataSet(ReadDataSet(dir));
    for (const Problem& problem : result.problems)
      std::printf("%s\n", FormatProblem(problem).c_str());
    std::printf("gazette-check: %s: %s: %d entries, %d topics, %d sub-headings\n", argv[1],
                result.problems.empty() ? "clean"
                                        : (std::to_string(result.problems.size()) +
                                           (result.problems.size() == 1 ? " problem" : " problems"))
                                              .c_str(),
                result.entries, result.topics, result.subHeads);
    return result.problems.empty() ? 0 : 1;
  } catch (const ServicesEnded&) {
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gazette-check: %s\n", e.what());
    return 1;
  }
}
