// The imports run in child processes, one per core: the file services an import checks its
// output with are the process's own, so two imports cannot share one. The parent stays a single
// thread (which also keeps fork safe with libgit2 in use), plans, starts the children, and reads
// each one's messages through a pipe until it ends.
#include "tools/shelf/shelf_build.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <set>
#include <thread>
#include <vector>

#include "tools/common/output_files.h"
#include "tools/common/tool_error.h"
#include "tools/import/import_run.h"
#include "tools/shelf/shelf_folder.h"
#include "tools/shelf/tree_package.h"

namespace gazette::tools {
namespace {

// How a child ends.
constexpr int kMade = 0, kFailed = 1, kStopped = 3;

// Thrown from inside an import when the run is to stop; its files are removed as it unwinds.
struct Stopped {};

// One period and how far along its commits the run has got.
struct PeriodWork {
  const Period* period = nullptr;
  std::vector<const CommitInfo*> toTry;    // newer than the edition on the shelf, newest first
  std::size_t next = 0;                    // in toTry
  const EditionRecord* onShelf = nullptr;  // the period's edition already made, if any
  std::set<std::string> knownBad;          // commits an earlier run found would not import
  std::vector<std::string> passed;         // the commits tried that did not import, newest first
  std::vector<std::string> superseded;     // dates of its editions made with this --every
};

struct Child {
  pid_t pid = -1;
  int fd = -1;  // the read end of its messages
  PeriodWork* work = nullptr;
  const CommitInfo* commit = nullptr;
  std::string output;
};

// The importer's message for a package it would not write.
std::string ProblemsMessage(const ImportResult& result) {
  const ImportProblem& first = result.problems.front();
  std::string message = first.where + ": " + first.what;
  if (result.problems.size() > 1) {
    message += " (and " + std::to_string(result.problems.size() - 1) + " more)";
  }
  return message;
}

void WriteAll(int fd, const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const ssize_t wrote = write(fd, text.data() + at, text.size() - at);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    at += static_cast<std::size_t>(wrote);
  }
}

// The child's whole work: one commit imported into the shelf as an edition. Its messages go to
// standard error, which is the pipe to the parent.
int ImportOne(const ShelfOptions& options, const ShelfReport& report, const ShelfFolder& shelf,
              const CommitInfo& commit, const std::vector<std::string>& passed) {
  try {
    const Repository repo(options.clone);
    const TreePackage package(repo, repo.CommitTree(commit.id),
                              commit.date + " " + commit.id.substr(0, 12));
    const EditionRecord record{commit.date, commit.id, std::string(EveryName(options.every)),
                               passed};
    shelf.AddEdition(record, [&](const std::filesystem::path& dir) {
      const ImportResult result =
          ImportPackage(package, dir,
                        {.profileRead =
                             [&](std::size_t, std::size_t, const std::string&) {
                               if (report.stop && report.stop()) throw Stopped{};
                             },
                         .checking = nullptr});
      if (!result.problems.empty()) throw ToolError(ProblemsMessage(result));
    });
    return kMade;
  } catch (const Stopped&) {
    return kStopped;
  } catch (const std::exception& error) {
    WriteAll(STDERR_FILENO, std::string(error.what()) + "\n");
    return kFailed;
  } catch (...) {
    // the file services ended the import; their message is out already
    return kFailed;
  }
}

class Builder {
 public:
  Builder(const ShelfOptions& options, const ShelfReport& report, const ShelfFolder& shelf)
      : options_(options), report_(report), shelf_(shelf) {}

  ShelfOutcome Run(const std::vector<Period>& periods, std::size_t otherLayout) {
    const std::vector<EditionRecord> onShelf = shelf_.Editions();
    std::vector<PeriodWork> works;
    for (const Period& period : periods) works.push_back(Plan(period, onShelf));
    outcome_.periods = periods.size();
    outcome_.otherLayout = otherLayout;
    total_ = works.size();
    for (PeriodWork& work : works) queue_.push_back(&work);
    const unsigned workers = options_.workers != 0
                                 ? options_.workers
                                 : std::max(1u, std::thread::hardware_concurrency());
    while (!queue_.empty() || !children_.empty()) {
      if (!outcome_.stopped && report_.stop && report_.stop()) {
        outcome_.stopped = true;
        // a stop sent to this process alone reaches the imports too
        for (const Child& child : children_) kill(child.pid, SIGTERM);
      }
      while (!outcome_.stopped && !queue_.empty() && children_.size() < workers) {
        PeriodWork* work = queue_.front();
        queue_.pop_front();
        Start(*work);
      }
      if (outcome_.stopped) queue_.clear();
      if (!children_.empty()) Wait();
    }
    return outcome_;
  }

 private:
  // Which of the period's commits are still to try, given what the shelf holds.
  PeriodWork Plan(const Period& period, const std::vector<EditionRecord>& onShelf) const {
    PeriodWork work;
    work.period = &period;
    for (const EditionRecord& edition : onShelf) {
      if (PeriodOf(edition.date, options_.every) != period.key) continue;
      work.knownBad.insert(edition.passed.begin(), edition.passed.end());
      const bool picked =
          std::any_of(period.newestFirst.begin(), period.newestFirst.end(),
                      [&](const CommitInfo& commit) { return commit.id == edition.commit; });
      if (picked && (work.onShelf == nullptr || edition.date > work.onShelf->date)) {
        work.onShelf = &edition;
      }
      if (edition.every == EveryName(options_.every)) work.superseded.push_back(edition.date);
    }
    for (const CommitInfo& commit : period.newestFirst) {
      if (work.onShelf != nullptr && commit.id == work.onShelf->commit) break;
      work.toTry.push_back(&commit);
    }
    return work;
  }

  // The period's next commit to try, past those an earlier run found broken; null when none.
  const CommitInfo* NextToTry(PeriodWork& work) {
    while (work.next < work.toTry.size()) {
      const CommitInfo* commit = work.toTry[work.next++];
      if (work.knownBad.count(commit->id) == 0) return commit;
      work.passed.push_back(commit->id);
      ++outcome_.failed;
    }
    return nullptr;
  }

  void Start(PeriodWork& work) {
    const CommitInfo* next = NextToTry(work);
    if (next == nullptr) {
      Finish(work, "");
      return;
    }
    const CommitInfo& commit = *next;
    int fds[2];
    if (pipe(fds) != 0)
      throw ToolError(std::string("cannot start an import: ") + std::strerror(errno));
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      throw ToolError(std::string("cannot start an import: ") + std::strerror(errno));
    }
    if (pid == 0) {
      close(fds[0]);
      dup2(fds[1], STDERR_FILENO);
      close(fds[1]);
      _exit(ImportOne(options_, report_, shelf_, commit, work.passed));
    }
    close(fds[1]);
    children_.push_back({pid, fds[0], &work, &commit, {}});
  }

  // Reads what the children say until one of them ends, and takes its result.
  void Wait() {
    std::vector<pollfd> fds;
    for (const Child& child : children_) fds.push_back({child.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) return;  // a stop: looked at by the caller
      throw ToolError(std::string("cannot wait for the imports: ") + std::strerror(errno));
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      Child& child = children_[i];
      char buffer[4096];
      const ssize_t got = read(child.fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got > 0) {
        child.output.append(buffer, static_cast<std::size_t>(got));
        continue;
      }
      close(child.fd);
      child.fd = -1;
    }
    for (std::size_t i = 0; i < children_.size();) {
      if (children_[i].fd >= 0) {
        ++i;
        continue;
      }
      Child child = std::move(children_[i]);
      children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
      Ended(child);
    }
  }

  void Ended(Child& child) {
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    PeriodWork& work = *child.work;
    if (code == kMade) {
      Finish(work, child.commit->date);
      return;
    }
    // an import told to stop may also end on the signal itself, once its files are removed; a
    // Ctrl-C reaches the imports as soon as this process
    if (!outcome_.stopped && report_.stop && report_.stop()) outcome_.stopped = true;
    if (code == kStopped || (outcome_.stopped && WIFSIGNALED(status))) {
      outcome_.stopped = true;
      return;
    }
    std::string message = child.output;
    while (!message.empty() && message.back() == '\n') message.pop_back();
    if (message.empty()) {
      message = WIFSIGNALED(status)
                    ? "the import ended on signal " + std::to_string(WTERMSIG(status))
                    : "the import failed";
    }
    ++outcome_.failed;
    if (report_.failed) report_.failed(*child.commit, message);
    work.passed.push_back(child.commit->id);
    queue_.push_front(&work);  // its next older commit, before other periods start
  }

  // The period is done: `made` is the date of the edition made for it, or empty.
  void Finish(PeriodWork& work, const std::string& made) {
    std::string shown = made;
    if (!made.empty()) {
      ++outcome_.made;
      for (const std::string& date : work.superseded) {
        if (date != made && shelf_.RemoveEdition(date)) ++outcome_.removed;
      }
    } else if (work.onShelf != nullptr) {
      ++outcome_.kept;
      shown = work.onShelf->date;
      if (work.passed != work.onShelf->passed && !work.passed.empty()) {
        Remember(*work.onShelf, work.passed);
      }
    } else {
      ++outcome_.skipped;
      if (report_.skipped) report_.skipped(work.period->key);
    }
    ++done_;
    if (report_.progress) report_.progress(done_, total_, shown);
  }

  // The kept edition's file, with the newer commits of its period that failed since.
  void Remember(EditionRecord record, const std::vector<std::string>& passed) const {
    record.passed = passed;
    try {
      PendingFiles file(shelf_.Dir() / record.date);
      file.Write(kEditionFileName, FormatEdition(record));
      file.Commit();
    } catch (const ToolError&) {
      // only a saving of time for the next run is lost
    }
  }

  const ShelfOptions& options_;
  const ShelfReport& report_;
  const ShelfFolder& shelf_;
  ShelfOutcome outcome_;
  std::deque<PeriodWork*> queue_;
  std::vector<Child> children_;
  std::size_t done_ = 0, total_ = 0;
};

}  // namespace

ShelfOutcome BuildShelf(const ShelfOptions& options, const ShelfReport& report) {
  const Repository repo(options.clone);
  std::vector<CommitInfo> editions;
  std::size_t otherLayout = 0;
  for (CommitInfo& commit : repo.History()) {
    if (!options.since.empty() && commit.date < options.since) continue;
    if (HasPackageLayout(repo, *repo.CommitTree(commit.id))) {
      editions.push_back(std::move(commit));
    } else {
      ++otherLayout;
    }
  }
  const std::vector<Period> periods = PlanPeriods(editions, options.every, options.since);
  if (periods.empty()) {
    throw ToolError(options.clone.string() + ": no commit" +
                    (options.since.empty() ? "" : " since " + options.since) +
                    " holds a package of profiles");
  }
  const ShelfFolder shelf(options.shelf);
  shelf.RemoveLeftovers();
  Builder builder(options, report, shelf);
  ShelfOutcome outcome = builder.Run(periods, otherLayout);
  if (outcome.stopped) shelf.RemoveLeftovers();
  return outcome;
}

}  // namespace gazette::tools
