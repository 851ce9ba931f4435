// gazette-import [-v] PACKAGE_DIR OUT_DIR: the country profiles of the unpacked package turned
// into world92.ndx, worlda-k.txt and worldl-z.txt, checked whole before any of them is put in
// place; what had to be written otherwise than given is counted, and listed with -v.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/command_line.h"
#include "tools/check/data_check.h"
#include "tools/common/output_files.h"
#include "tools/common/problems.h"
#include "tools/common/shown_text.h"
#include "tools/common/tool_error.h"
#include "tools/common/tool_main.h"
#include "tools/import/data_layout.h"
#include "tools/import/package.h"
#include "tools/import/rewrites.h"

namespace {

using namespace gazette::tools;
namespace format = gazette::format;

// One line, rewritten in place, while profiles are read and the output checked; only when a
// person is watching.
class Progress {
 public:
  Progress() : shown_(isatty(STDERR_FILENO) == 1) {}
  ~Progress() { Clear(); }
  void Show(std::size_t done, std::size_t total, const std::string& name) {
    Say(std::to_string(done) + "/" + std::to_string(total) + " " + name);
  }
  void Say(const std::string& text) {
    if (!shown_) return;
    std::fprintf(stderr, "\rgazette-import: %-62.62s", text.c_str());
    std::fflush(stderr);
    visible_ = true;
  }
  void Clear() {
    if (!visible_) return;
    std::fprintf(stderr, "\r%79s\r", "");
    visible_ = false;
  }

 private:
  bool shown_;
  bool visible_ = false;
};

// The self-check's report, naming where each broken line came from.
void Report(const CheckResult& result, const Database& db, const std::vector<Profile>& profiles) {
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
    std::fprintf(stderr, "gazette-import: %s: %s\n", where.c_str(),
                 ForTerminal(FormatProblem(problem), LocaleCharset()).c_str());
  }
  std::fprintf(stderr, "gazette-import: %zu problem%s in the output; nothing written\n",
               result.problems.size(), result.problems.size() == 1 ? "" : "s");
}

// One line of counts by kind, and with `verbose` every rewrite on a line of its own.
void ReportRewrites(const std::vector<Rewrite>& rewrites, bool verbose) {
  if (verbose) {
    for (const Rewrite& rewrite : rewrites) {
      std::printf("gazette-import: %s: %s\n", rewrite.where.c_str(), rewrite.what.c_str());
    }
  }
  const auto counts = CountRewrites(rewrites);
  std::string line;
  for (std::size_t kind = 0; kind < counts.size(); ++kind) {
    if (counts[kind] == 0) continue;
    line +=
        (line.empty() ? "" : ", ") + RewriteCountText(static_cast<RewriteKind>(kind), counts[kind]);
  }
  if (!line.empty()) std::printf("gazette-import: rewritten: %s\n", line.c_str());
}

int Import(const std::filesystem::path& packageDir, const std::filesystem::path& outDir,
           bool verbose) {
  Progress progress;
  Package package =
      LoadPackage(packageDir, [&](std::size_t done, std::size_t total, const std::string& name) {
        progress.Show(done, total, name);
      });
  const std::vector<Profile>& profiles = package.profiles;
  Database db = LayOut(profiles);
  package.rewrites.insert(package.rewrites.end(), db.rewrites.begin(), db.rewrites.end());

  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  if (error) throw ToolError(outDir.string() + ": cannot be made: " + error.message());
  PendingFiles pending(outDir);
  const auto akPath = pending.Write(format::kFirstDataFileName, db.ak.bytes);
  const auto lzPath = pending.Write(format::kSecondDataFileName, db.lz.bytes);
  pending.Write(format::kIndexFileName, db.index);

  progress.Say("checking the output");
  const CheckResult result =
      CheckDataSet(MakeDataSet(db.index, db.ak.bytes, db.lz.bytes, akPath, lzPath));
  progress.Clear();
  if (!result.problems.empty()) {
    Report(result, db, profiles);
    return 1;
  }
  pending.Commit();
  std::printf("gazette-import: %zu entries, %d topics, %d sub-headings, %zu bytes in %s\n",
              db.entries.size(), db.topics, db.subHeads,
              db.index.size() + db.ak.bytes.size() + db.lz.bytes.size(), outDir.string().c_str());
  ReportRewrites(package.rewrites, verbose);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  namespace format = gazette::format;
  const std::string help =
      std::string("  writes ") + format::kIndexFileName + ", " + format::kFirstDataFileName +
      " and " + format::kSecondDataFileName +
      " into OUT_DIR from the\n"
      "  unpacked country profile package in PACKAGE_DIR; -v lists every rewrite\n";
  const auto line = gazette::platform::ReadCommandLine(argc, argv,
                                                       {.program = "gazette-import",
                                                        .synopsis = "[-v] PACKAGE_DIR OUT_DIR",
                                                        .help = help,
                                                        .flagOptions = {"-v"},
                                                        .minOperands = 2,
                                                        .maxOperands = 2});
  if (line.exitStatus) return *line.exitStatus;
  return RunTool("gazette-import",
                 [&] { return Import(line.operands[0], line.operands[1], line.Has("-v")); });
}
