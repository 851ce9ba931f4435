// gazette-index [--names FILE] DIR: world92.ndx for hand-written data text, found from the
// first header line of each country in worlda-k.txt and worldl-z.txt; written only when every
// country's name is certain (or listed in FILE) and the data with it would pass gazette-check.
#include <cstdio>
#include <filesystem>
#include <optional>

#include "datafile/file_bytes.h"
#include "datafile/index_file.h"
#include "platform/command_line.h"
#include "tools/check/data_check.h"
#include "tools/check/utf8_hint.h"
#include "tools/common/counted.h"
#include "tools/common/output_files.h"
#include "tools/common/problems.h"
#include "tools/common/shown_text.h"
#include "tools/common/tool_error.h"
#include "tools/common/tool_main.h"
#include "tools/index/header_names.h"

namespace {

using namespace gazette::tools;
namespace format = gazette::format;

// Text written in UTF-8 is no break of the format, but shows as two characters where one was
// meant: said after the list or the problems, whether the index is written or not.
void Warn(const std::vector<Problem>& warnings) {
  const Charset charset = LocaleCharset();
  for (const Problem& warning : warnings)
    std::printf("%s\n", ForTerminal(FormatProblem(warning), charset).c_str());
}

int Refuse(const std::vector<Problem>& problems, const std::vector<Problem>& warnings = {}) {
  const Charset charset = LocaleCharset();
  for (const Problem& problem : problems)
    std::printf("%s\n", ForTerminal(FormatProblem(problem), charset).c_str());
  Warn(warnings);
  std::fprintf(stderr, "gazette-index: %s; %s not written\n",
               Counted(problems.size(), "problem", "problems").c_str(), format::kIndexFileName);
  return 1;
}

// The names of FILE, one a line; empty lines are skipped.
NameList ReadNameList(const std::string& file) {
  const std::optional<std::string> bytes = gazette::datafile::ReadFileBytes(file);
  if (!bytes) throw ToolError(file + ": cannot be read");
  NameList list{file, {}};
  std::int64_t line = 0;
  for (std::size_t at = 0; at < bytes->size();) {
    std::size_t end = bytes->find('\n', at);
    if (end == std::string::npos) end = bytes->size();
    std::string name = bytes->substr(at, end - at);
    if (!name.empty() && name.back() == '\r') name.pop_back();
    ++line;
    if (!name.empty()) list.names.push_back({name, line});
    at = end + 1;
  }
  return list;
}

int MakeIndex(const std::filesystem::path& dir, const std::optional<NameList>& listed) {
  const Notify notify = [](const std::string& text) {
    std::fprintf(stderr, "gazette-index: %s\n", ForTerminal(text, LocaleCharset()).c_str());
  };
  // the folder's lock is taken, and what a killed writer left set right, before the data is read:
  // an import that put its files in place between the read and the write would be left beside
  // an index made for the files it replaced. A folder that cannot be locked is refused below,
  // where its files are found missing.
  std::optional<PendingFiles> pending;
  try {
    pending.emplace(dir, ::rename, notify);
  } catch (const ToolError&) {
  }
  const DataSet text = ReadDataSet(dir);
  std::vector<Problem> problems;
  for (const DataFile& file : text.files) {
    if (!file.present) {
      problems.push_back({file.name, 0, 0, "missing or unreadable (an empty file will do)"});
    }
  }
  if (!problems.empty()) return Refuse(problems);
  const std::vector<Problem> warnings = Utf8Warnings(text);
  const CountryFinding finding = FindCountries(text, listed ? &*listed : nullptr);
  if (!finding.problems.empty()) return Refuse(finding.problems, warnings);

  std::vector<gazette::datafile::IndexEntry> entries;
  for (const FoundCountry& country : finding.countries)
    entries.push_back({country.name, country.position});
  const std::string index = gazette::datafile::EncodeIndex(entries);
  const DataSet data = WithIndex(text, index);
  const CheckResult result = CheckDataSet(data);
  if (!result.problems.empty()) return Refuse(result.problems, warnings);

  if (!pending) pending.emplace(dir, ::rename, notify);
  pending->Write(format::kIndexFileName, index);
  pending->Commit();
  const Charset charset = LocaleCharset();
  for (const FoundCountry& country : finding.countries) {
    const std::string shown =
        PaddedTo(ForTerminal(Escaped(country.name), charset), format::kMaxTopicWidth);
    std::printf("  %s %s:%zu\n", shown.c_str(),
                text.files[static_cast<std::size_t>(country.file)].name, country.line + 1);
  }
  Warn(warnings);
  std::printf("gazette-index: %s; %s written\n",
              DatabaseCounts(entries.size(), result.topics, result.subHeads).c_str(),
              ForTerminal((dir / format::kIndexFileName).string(), charset).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using gazette::platform::ReadCommandLine;
  const std::string help = std::string("  writes DIR/") + format::kIndexFileName +
                           " for the data text in DIR/" + format::kFirstDataFileName + " and DIR/" +
                           format::kSecondDataFileName +
                           "\n"
                           "  --names FILE  the countries' names, one a line, where the header\n"
                           "                lines cannot tell them from the topics\n";
  const auto line = ReadCommandLine(argc, argv,
                                    {.program = "gazette-index",
                                     .synopsis = "[--names FILE] DIR",
                                     .help = help,
                                     .valueOptions = {"--names"},
                                     .minOperands = 1,
                                     .maxOperands = 1});
  if (line.exitStatus) return *line.exitStatus;
  const std::string& dir = line.operands[0];
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) {
    std::fprintf(stderr, "gazette-index: %s: not a folder\n",
                 ForTerminal(dir, LocaleCharset()).c_str());
    return 1;
  }
  return RunTool("gazette-index", [&] {
    std::optional<NameList> listed;
    if (const auto file = line.Value("--names")) listed = ReadNameList(*file);
    return MakeIndex(dir, listed);
  });
}
