// gazette-index DIR: world92.ndx for hand-written data text, found from the first header line
// of each country in worlda-k.txt and worldl-z.txt; written only when the data with it would
// pass gazette-check.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "platform/program_exit.h"
#include "tools/check/data_check.h"
#include "tools/common/index_file.h"
#include "tools/common/output_files.h"
#include "tools/common/problems.h"
#include "tools/index/header_names.h"

namespace {

using namespace gazette::tools;
namespace format = gazette::format;

struct ServicesEnded {
  int status;
};

int Refuse(const std::vector<Problem>& problems) {
  for (const Problem& problem : problems) std::printf("%s\n", FormatProblem(problem).c_str());
  std::fprintf(stderr, "gazette-index: %zu problem%s; %s not written\n", problems.size(),
               problems.size() == 1 ? "" : "s", format::kIndexFileName);
  return 1;
}

int MakeIndex(const std::filesystem::path& dir) {
  const DataSet text = ReadDataSet(dir);
  std::vector<Problem> problems;
  for (const DataFile& file : text.files) {
    if (!file.present) {
      problems.push_back({file.name, 0, 0, "missing or unreadable (an empty file will do)"});
    }
  }
  if (!problems.empty()) return Refuse(problems);
  const CountryFinding finding = FindCountries(text);
  if (!finding.problems.empty()) return Refuse(finding.problems);

  std::vector<IndexEntry> entries;
  for (const FoundCountry& country : finding.countries)
    entries.push_back({country.name, country.position});
  const std::string index = EncodeIndex(entries);
  const DataSet data = MakeDataSet(index, text.files[0].bytes, text.files[1].bytes,
                                   text.files[0].path, text.files[1].path);
  const CheckResult result = CheckDataSet(data);
  if (!result.problems.empty()) return Refuse(result.problems);

  PendingFiles pending(dir);
  pending.Write(format::kIndexFileName, index);
  pending.Commit();
  for (const FoundCountry& country : finding.countries) {
    std::printf("  %-50s %s:%zu\n", country.name.c_str(),
                text.files[static_cast<std::size_t>(country.file)].name, country.line + 1);
  }
  std::printf("gazette-index: %zu entries, %d topics, %d sub-headings; %s written\n",
              entries.size(), result.topics, result.subHeads,
              (dir / format::kIndexFileName).string().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: gazette-index DIR\n"
                 "  writes DIR/%s for the data text in DIR/%s and DIR/%s\n",
                 gazette::format::kIndexFileName, gazette::format::kFirstDataFileName,
                 gazette::format::kSecondDataFileName);
    return 2;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(argv[1], error)) {
    std::fprintf(stderr, "gazette-index: %s: not a folder\n", argv[1]);
    return 1;
  }
  gazette::platform::SetExitHandler([](int status) { throw ServicesEnded{status}; });
  try {
    return MakeIndex(argv[1]);
  } catch (const ServicesEnded&) {
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gazette-index: %s\n", e.what());
    return 1;
  }
}
