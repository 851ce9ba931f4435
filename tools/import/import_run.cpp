// The steps of an import in their order, and the problems named by where they came from.
#include "tools/import/import_run.h"

#include <system_error>

#include "tools/check/data_check.h"
#include "tools/common/codes_file.h"
#include "tools/common/output_files.h"
#include "tools/common/problems.h"
#include "tools/common/tool_error.h"
#include "tools/import/data_layout.h"

namespace gazette::tools {
namespace {

// Each problem with the profile, topic and section its line was written for.
std::vector<ImportProblem> Located(const CheckResult& result, const Database& db,
                                   const std::vector<Profile>& profiles) {
  std::vector<ImportProblem> located;
  // The file a problem names picks the data text whose line origins apply. A problem in neither
  // text leaves the pointer null, and its index entry, if it has one, names the place instead.
  for (const Problem& problem : result.problems) {
    std::string where = "the data";
    const DataText* text = problem.file == format::kFirstDataFileName    ? &db.ak
                           : problem.file == format::kSecondDataFileName ? &db.lz
                                                                         : nullptr;
    if (text != nullptr && problem.line > 0 &&
        static_cast<std::size_t>(problem.line) <= text->lines.size()) {
      where = DescribeOrigin(profiles, text->lines[static_cast<std::size_t>(problem.line - 1)]);
    } else if (problem.entry > 0 && static_cast<std::size_t>(problem.entry) <= profiles.size()) {
      where = DescribeOrigin(profiles, {static_cast<int>(problem.entry - 1), -1, -1});
    }
    located.push_back({std::move(where), FormatProblem(problem)});
  }
  return located;
}

}  // namespace

ImportResult ImportPackage(const PackageSource& source, const std::filesystem::path& outDir,
                           const ImportProgress& progress, const Notify& notice) {
  Package package = LoadPackage(source, progress.profileRead);
  std::vector<Profile>& profiles = package.profiles;
  // LayOut empties the sections' paragraphs but keeps the names, which Located still needs after
  // the check.
  Database db = LayOut(profiles);
  ImportResult result;
  result.rewrites = std::move(package.rewrites);
  result.rewrites.insert(result.rewrites.end(), db.rewrites.begin(), db.rewrites.end());

  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  if (error) throw ToolError(outDir.string() + ": cannot be made: " + error.message());
  PendingFiles pending(outDir, ::rename, notice);
  const auto akPath = pending.Write(format::kFirstDataFileName, db.ak.bytes);
  const auto lzPath = pending.Write(format::kSecondDataFileName, db.lz.bytes);
  pending.Write(format::kIndexFileName, db.index);
  pending.Write(kCodesFileName, db.codes);

  if (progress.checking) progress.checking();
  // The check gets the bytes held in memory, with the paths that Write returned for the two texts.
  const CheckResult check =
      CheckDataSet(MakeDataSet(db.index, db.ak.bytes, db.lz.bytes, akPath, lzPath));
  // Returning before Commit is what keeps the new files from being put in place. The result then
  // carries the problems and the rewrites, and its counts stay 0.
  if (!check.problems.empty()) {
    result.problems = Located(check, db, profiles);
    return result;
  }
  pending.Commit();
  result.entries = db.entries.size();
  result.topics = db.topics;
  result.subHeads = db.subHeads;
  // The codes file is written too but not counted here.
  result.bytes = db.index.size() + db.ak.bytes.size() + db.lz.bytes.size();
  return result;
}

}  // namespace gazette::tools
