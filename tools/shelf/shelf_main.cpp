// gazette-shelf [--every year|quarter|month|week] [--since YYYY-MM-DD] CLONE SHELF: an edition of
// the country profiles for every period of a git clone's history, each imported into
// SHELF/YYYY-MM-DD/. Status 0 when every period has its edition, 1 when some have none, 2 on an
// error.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "tools/common/shown_text.h"
#include "tools/common/tool_error.h"
#include "tools/common/tool_main.h"
#include "tools/shelf/shelf_build.h"

namespace {

using namespace gazette::tools;

// Zero means no stop was asked for. Each forked import has its own copy, so a signal sent to the
// parent alone does not set it there; the builder passes the stop on with SIGTERM.
volatile std::sig_atomic_t pendingStop = 0;

extern "C" void OnStop(int sig) { pendingStop = sig; }

// SIGINT, SIGTERM and SIGHUP only ask the imports to stop: each removes what it had begun.
void CatchStops() {
  // The braces zero sa_flags, leaving SA_RESTART off: a signal makes a blocked read or waitpid
  // fail with EINTR, which the builder's loops handle. An interrupted poll takes Run back to
  // asking `stop`.
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  // The imports are forked without an exec, so they inherit these handlers and can unwind and
  // remove their files instead of dying at once.
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

// The line "7/10 2021-12-30" rewritten in place on a terminal; messages clear it first.
class Progress {
 public:
  // When standard error is not a terminal, Show does nothing, so `visible_` stays false and Clear
  // writes no blanks into a log.
  Progress() : shown_(isatty(STDERR_FILENO) == 1) {}
  ~Progress() { Clear(); }
  void Show(std::size_t done, std::size_t total, const std::string& date) {
    if (!shown_) return;
    // The date is padded to ten characters, the width of YYYY-MM-DD, so an empty one blanks out
    // the date shown before it.
    std::fprintf(stderr, "\rgazette-shelf: %zu/%zu %-10s", done, total, date.c_str());
    std::fflush(stderr);
    visible_ = true;
  }
  void Say(const std::string& line) {
    Clear();
    std::fprintf(stderr, "gazette-shelf: %s\n", ForTerminal(line, LocaleCharset()).c_str());
  }
  void Clear() {
    if (!visible_) return;
    // 79 blanks clear the row of an 80-column terminal without wrapping onto the next.
    std::fprintf(stderr, "\r%79s\r", "");
    visible_ = false;
  }

 private:
  bool shown_;
  bool visible_ = false;
};

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

int Shelf(const ShelfOptions& options) {
  // Declared before the report, whose callbacks hold a reference to it. If BuildShelf throws, the
  // destructor clears the line as the error passes through. A child leaves by _exit, so its copy
  // clears nothing.
  Progress progress;
  ShelfReport report{
      .failed =
          [&](const CommitInfo& commit, const std::string& message) {
            progress.Say(commit.date + " " + commit.id.substr(0, 12) + ": " + message);
          },
      .skipped =
          [&](const std::string& period) {
            progress.Say(period + ": no commit of the period imports; skipped");
          },
      .progress = [&](std::size_t done, std::size_t total,
                      const std::string& date) { progress.Show(done, total, date); },
      .stop = [] { return pendingStop != 0; }};
  const ShelfOutcome outcome = BuildShelf(options, report);
  progress.Clear();
  if (outcome.stopped) {
    std::fprintf(stderr, "gazette-shelf: stopped; the editions made so far are kept\n");
    return 2;
  }
  // With 7 made, 3 kept and 2 removed in a shelf named "out", the line reads "10 editions in out
  // (7 made, 3 kept, 2 replaced)".
  std::string line = Count(outcome.made + outcome.kept, "edition", "editions") + " in " +
                     options.shelf.string() + " (" + std::to_string(outcome.made) + " made, " +
                     std::to_string(outcome.kept) + " kept";
  if (outcome.removed != 0) line += ", " + std::to_string(outcome.removed) + " replaced";
  line += ")";
  if (outcome.skipped != 0) line += "; " + Count(outcome.skipped, "period", "periods") + " skipped";
  if (outcome.failed != 0) {
    line +=
        "; " + Count(outcome.failed, "commit", "commits") + " that would not import passed over";
  }
  if (outcome.otherLayout != 0) {
    line +=
        "; " + Count(outcome.otherLayout, "commit", "commits") + " in another layout passed over";
  }
  std::printf("gazette-shelf: %s\n", ForTerminal(line, LocaleCharset()).c_str());
  // Failed commits alone do not change the status: a period whose newest commit fails but whose
  // older one imports still has its edition.
  return outcome.skipped != 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string help =
      "  imports one edition of the country profiles per period of the history of\n"
      "  CLONE (a git clone of the weekly editions) into SHELF/YYYY-MM-DD/: the newest\n"
      "  commit of each period that imports; run again, it adds what is missing\n"
      "  --every year|quarter|month|week  the period (year when not given)\n"
      "  --since YYYY-MM-DD               only commits of that day or later\n";
  const auto line = gazette::platform::ReadCommandLine(
      argc, argv,
      {.program = "gazette-shelf",
       .synopsis = "[--every year|quarter|month|week] [--since YYYY-MM-DD] CLONE SHELF",
       .help = help,
       .valueOptions = {"--every", "--since"},
       .minOperands = 2,
       .maxOperands = 2});
  if (line.exitStatus) return *line.exitStatus;
  ShelfOptions options;
  options.clone = line.operands[0];
  options.shelf = line.operands[1];
  if (const auto every = line.Value("--every")) {
    const auto parsed = ParseEvery(*every);
    if (!parsed) {
      std::fprintf(stderr, "gazette-shelf: --every takes year, quarter, month or week\n");
      return 2;
    }
    options.every = *parsed;
  }
  if (const auto since = line.Value("--since")) {
    // BuildShelf compares dates as text, so the form must be exact: "2021-3-1" would sort after
    // "2021-12-31" and shut out that December's commits.
    if (!IsDate(*since)) {
      std::fprintf(stderr, "gazette-shelf: --since takes a date written YYYY-MM-DD\n");
      return 2;
    }
    options.since = *since;
  }
  // Installed before any work starts. A signal that arrives while the history is being read is
  // acted on when the builder first asks, before it starts an import.
  CatchStops();
  // Declared outside RunTool's callback, so the Repository objects made within BuildShelf are gone
  // before libgit2 is shut down.
  GitLibrary git;
  return RunTool(
      "gazette-shelf", [&] { return Shelf(options); }, 2);
}
