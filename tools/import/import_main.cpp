// gazette-import [-v] PACKAGE_DIR OUT_DIR: the country profiles of the unpacked package turned
// into world92.ndx, worlda-k.txt and worldl-z.txt, checked whole before any of them is put in
// place; what had to be written otherwise than given is counted, and listed with -v.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "datafile/format.h"
#include "platform/command_line.h"
#include "tools/common/counted.h"
#include "tools/common/shown_text.h"
#include "tools/common/tool_error.h"
#include "tools/common/tool_main.h"
#include "tools/import/import_run.h"
#include "tools/import/rewrites.h"

namespace {

using namespace gazette::tools;

// One line, rewritten in place, while profiles are read and the output checked; only when a
// person is watching.
class Progress {
 public:
  explicit Progress(Charset charset) : shown_(isatty(STDERR_FILENO) == 1), charset_(charset) {}
  ~Progress() { Clear(); }
  // `name` is the country's, in code page 437
  void Show(std::size_t done, std::size_t total, const std::string& name) {
    Say(std::to_string(done) + "/" + std::to_string(total) + " " + EscapedInText(name));
  }
  void Say(const std::string& text) {
    if (!shown_) return;
    const std::string line = PaddedTo(CutTo(ForTerminal(text, charset_), kWidth), kWidth);
    std::fprintf(stderr, "\rgazette-import: %s", line.c_str());
    std::fflush(stderr);
    visible_ = true;
  }
  void Clear() {
    if (!visible_) return;
    std::fprintf(stderr, "\r%79s\r", "");
    visible_ = false;
  }

 private:
  static constexpr std::size_t kWidth = 62;  // with the program's name, 78 columns
  bool shown_;
  Charset charset_;
  bool visible_ = false;
};

// The self-check's report, naming where each broken line came from.
void Report(const std::vector<ImportProblem>& problems, Charset charset) {
  for (const ImportProblem& problem : problems) {
    std::fprintf(stderr, "gazette-import: %s\n",
                 ForTerminal(EscapedInText(problem.where) + ": " + problem.what, charset).c_str());
  }
  std::fprintf(stderr, "gazette-import: %s in the output; nothing written\n",
               Counted(problems.size(), "problem", "problems").c_str());
}

// One line of counts by kind, and with `verbose` every rewrite on a line of its own.
void ReportRewrites(const std::vector<Rewrite>& rewrites, bool verbose, Charset charset) {
  if (verbose) {
    for (const Rewrite& rewrite : rewrites) {
      // names of the data in code page 437, as the data text holds them
      const std::string line = EscapedInText(rewrite.where) + ": " + EscapedInText(rewrite.what);
      std::printf("gazette-import: %s\n", ForTerminal(line, charset).c_str());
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
  const Charset charset = LocaleCharset();
  Progress progress(charset);
  const ImportResult result = ImportPackage(
      FolderSource(packageDir), outDir,
      {.profileRead = [&](std::size_t done, std::size_t total,
                          const std::string& name) { progress.Show(done, total, name); },
       .checking = [&] { progress.Say("checking the output"); }},
      [&](const std::string& text) {
        progress.Clear();
        std::fprintf(stderr, "gazette-import: %s\n", ForTerminal(text, charset).c_str());
      });
  progress.Clear();
  if (!result.problems.empty()) {
    Report(result.problems, charset);
    return 1;
  }
  std::printf("gazette-import: %s, %s in %s\n",
              DatabaseCounts(result.entries, result.topics, result.subHeads).c_str(),
              Counted(result.bytes, "byte", "bytes").c_str(),
              ForTerminal(outDir.string(), charset).c_str());
  ReportRewrites(result.rewrites, verbose, charset);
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
