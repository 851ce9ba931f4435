// The tools' output: three files put in place together, so that the folder holds the whole old
// database or the whole new one, whichever rename fails, whatever signal comes, whenever the
// writer is killed, and however many writers there are.
#include "tools/common/output_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "support/test_support.h"
#include "tools/common/tool_error.h"
#include "tools_fixture.h"

namespace gazette::tools {
namespace {

using Folder = std::map<std::string, std::string>;  // every file of the folder: name, bytes

const char* const kNames[] = {"worlda-k.txt", "worldl-z.txt", "world92.ndx"};

Folder Contents(const std::filesystem::path& dir) {
  Folder files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    files[entry.path().filename().string()] =
        entry.is_directory() ? "(a folder)" : tools::testing_support::ReadBytes(entry.path());
  }
  return files;
}

Folder Database(const std::string& edition) {
  Folder files;
  for (const char* name : kNames) files[name] = edition + " " + name;
  return files;
}

// Writes the new database and commits it with the rename numbered `failAt` (from 0) failing;
// -1 for none. Returns the number of renames asked for, and whether the commit threw.
std::pair<int, bool> Commit(const std::filesystem::path& dir, int failAt) {
  int calls = 0;
  PendingFiles pending(dir, [&](const char* from, const char* to) {
    if (calls++ == failAt) {
      errno = EPERM;  // as a file made immutable refuses
      return -1;
    }
    return ::rename(from, to);
  });
  for (const char* name : kNames) pending.Write(name, "new " + std::string(name));
  try {
    pending.Commit();
  } catch (const ToolError&) {
    return {calls, true};
  }
  return {calls, false};
}

TEST(PendingFiles, AFailureAtAnyRenameLeavesTheWholeOldDatabase) {
  const struct {
    const char* what;
    Folder before;
  } cases[] = {
      {"over an old database", Database("old")},
      {"into an empty folder", {}},
      {"over part of one", {{"world92.ndx", "old index"}, {"notes", "kept"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gazette::testing_support::TempDir dir;
    for (const auto& [name, bytes] : c.before) dir.Write(name, bytes);
    const auto [renames, failed] = Commit(dir.Path(), -1);
    ASSERT_FALSE(failed);
    Folder after = Database("new");
    if (c.before.count("notes") != 0) after["notes"] = "kept";
    EXPECT_EQ(Contents(dir.Path()), after);
    // every rename of the commit, and only those, fails once in turn
    for (int failAt = 0; failAt < renames; ++failAt) {
      SCOPED_TRACE(testing::Message() << "rename " << failAt << " of " << renames << " fails");
      for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        std::filesystem::remove_all(entry.path());
      for (const auto& [name, bytes] : c.before) dir.Write(name, bytes);
      EXPECT_TRUE(Commit(dir.Path(), failAt).second);
      EXPECT_EQ(Contents(dir.Path()), c.before);
    }
  }
}

TEST(PendingFiles, AFolderUnderAFinalNameStopsTheCommitBeforeAnythingMoves) {
  gazette::testing_support::TempDir dir;
  dir.Write("worlda-k.txt", "old worlda-k.txt");
  std::filesystem::create_directory(dir.Path() / "world92.ndx");
  EXPECT_TRUE(Commit(dir.Path(), -1).second);
  EXPECT_EQ(Contents(dir.Path()),
            (Folder{{"worlda-k.txt", "old worlda-k.txt"}, {"world92.ndx", "(a folder)"}}));
}

// The three ways a folder can stand before a commit, each with what the folder holds after it.
struct Before {
  const char* what;
  Folder files;
};
const Before kBefores[] = {
    {"over an old database", Database("old")},
    {"into an empty folder", {}},
    {"over part of one", {{"world92.ndx", "old index"}, {"notes", "kept"}}},
};

Folder NewFolder(const Before& before) {
  Folder after = Database("new");
  if (before.files.count("notes") != 0) after["notes"] = "kept";
  return after;
}

// The renames of a commit: the journal's, each old file's aside, each new file's.
int Renames(const Before& before) {
  int old = 0;
  for (const char* name : kNames) old += before.files.count(name) != 0 ? 1 : 0;
  return 1 + old + 3;
}

void Refill(const gazette::testing_support::TempDir& dir, const Folder& files) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    std::filesystem::remove_all(entry.path());
  for (const auto& [name, bytes] : files) dir.Write(name, bytes);
}

// Runs `body` in a child process and returns how it ended: the signal that ended it, or 0 when
// it exited (with status 0).
int InChild(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  if (WIFSIGNALED(status)) return WTERMSIG(status);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}

// In a child: writes the new database and commits it, with `beforeRename(n)` called before the
// rename numbered n (from 0), `afterRename(n)` after it, and `afterWrite` once the files are
// written.
void WriteAndCommit(
    const std::filesystem::path& dir, const std::function<void(int)>& beforeRename,
    const std::function<void(int)>& afterRename = [](int) {},
    const std::function<void()>& afterWrite = [] {}) {
  int calls = 0;
  PendingFiles pending(dir, [&](const char* from, const char* to) {
    const int n = calls++;
    beforeRename(n);
    const int result = ::rename(from, to);
    afterRename(n);
    return result;
  });
  for (const char* name : kNames) pending.Write(name, "new " + std::string(name));
  afterWrite();
  pending.Commit();
}

// A signal during the writing removes the new files; one during the commit waits for its end.
TEST(PendingFiles, AnEndingSignalAtAnyStepLeavesOneWholeDatabaseAndNoTemporaryFile) {
  for (const Before& before : kBefores) {
    SCOPED_TRACE(before.what);
    gazette::testing_support::TempDir dir;
    const int renames = Renames(before);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(strsignal(sig));
      Refill(dir, before.files);
      EXPECT_EQ(InChild([&] {
                  WriteAndCommit(
                      dir.Path(), [](int) {}, [](int) {}, [&] { raise(sig); });
                }),
                sig);
      EXPECT_EQ(Contents(dir.Path()), before.files) << "a signal before the commit";
      for (int at = 0; at < renames; ++at) {
        SCOPED_TRACE(testing::Message() << "the signal comes at rename " << at);
        Refill(dir, before.files);
        EXPECT_EQ(InChild([&] {
                    WriteAndCommit(dir.Path(), [&](int n) {
                      if (n == at) raise(sig);
                    });
                  }),
                  sig);
        EXPECT_EQ(Contents(dir.Path()), NewFolder(before));
      }
    }
  }
}

// kill -9 between any two steps: the next run finds what is left, finishes the commit once every
// new file is in place and undoes it before, and says which.
TEST(PendingFiles, AKillAtAnyStepIsSetRightByTheNextRun) {
  for (const Before& before : kBefores) {
    SCOPED_TRACE(before.what);
    gazette::testing_support::TempDir dir;
    const int renames = Renames(before);
    for (int at = -1; at < renames; ++at) {
      SCOPED_TRACE(testing::Message() << "killed after rename " << at << " of " << renames);
      Refill(dir, before.files);
      const auto kill = [] { ::kill(getpid(), SIGKILL); };
      EXPECT_EQ(InChild([&] {
                  WriteAndCommit(
                      dir.Path(), [](int) {},
                      [&](int n) {
                        if (n == at) kill();
                      },
                      [&] {
                        if (at == -1) kill();
                      });
                }),
                SIGKILL);
      const std::vector<std::string> notes = RecoverLeftovers(dir.Path());
      ASSERT_EQ(notes.size(), 1u);
      const bool finished = at == renames - 1;
      EXPECT_EQ(Contents(dir.Path()), finished ? NewFolder(before) : before.files);
      const std::string said = at == -1   ? "removed 3 temporary files"
                               : finished ? "finished it: the new database stands"
                                          : "undid it: the old database stands";
      EXPECT_NE(notes[0].find(said), std::string::npos) << notes[0];
      EXPECT_TRUE(RecoverLeftovers(dir.Path()).empty()) << "nothing is left to set right";
    }
  }
}

// gazette-check sets right what a killed import left before it reads the folder, and says so.
TEST(PendingFiles, TheCheckerSetsRightWhatAKilledImportLeft) {
  gazette::testing_support::TempDir dir;
  tools::testing_support::SmallDb().WriteTo(dir.Path());
  dir.Write(".worlda-k.txt.gazette-Ab12Cd", "half of a new file");
  const auto run = tools::testing_support::RunTool("gazette-check", {"."}, dir.Path());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.err,
            "gazette-check: .: removed 1 temporary file of a run that was cut off before its "
            "commit; the database was not touched\n");
  EXPECT_FALSE(dir.Exists(".worlda-k.txt.gazette-Ab12Cd"));
}

// gazette-index sets right what a killed import left before it reads the data: a data file the
// cut-off commit had moved aside is back, so the index is made for the old database, whole.
TEST(PendingFiles, TheIndexerSetsRightWhatAKilledImportLeftBeforeItReads) {
  gazette::testing_support::TempDir dir;
  tools::testing_support::SmallDb().WriteTo(dir.Path());
  const Folder before = Contents(dir.Path());
  // renames: the journal's (0), then the first old file's aside (1)
  EXPECT_EQ(InChild([&] {
              WriteAndCommit(
                  dir.Path(), [](int) {},
                  [](int n) {
                    if (n == 1) ::kill(getpid(), SIGKILL);
                  });
            }),
            SIGKILL);
  ASSERT_NE(Contents(dir.Path()), before) << "the kill left the folder as the commit had it";
  const auto run = tools::testing_support::RunTool("gazette-index", {"."}, dir.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("undid it: the old database stands"), std::string::npos) << run.err;
  EXPECT_EQ(Contents(dir.Path()), before);
}

// A second writer into the folder waits until the first is done, and says so.
TEST(PendingFiles, ASecondWriterWaitsForTheFirst) {
  gazette::testing_support::TempDir dir;
  for (const auto& [name, bytes] : Database("old")) dir.Write(name, bytes);
  int told[2], go[2];
  ASSERT_EQ(pipe(told), 0);
  ASSERT_EQ(pipe(go), 0);
  // forked before the first takes the lock, which the child would otherwise hold too
  const pid_t pid = fork();
  if (pid == 0) {
    close(told[0]);
    char byte = 0;
    if (read(go[0], &byte, 1) != 1) _exit(1);
    PendingFiles second(dir.Path(), ::rename, [&](const std::string& text) {
      (void)!write(told[1], text.data(), text.size());
    });
    close(told[1]);
    for (const char* name : kNames) second.Write(name, "new " + std::string(name));
    second.Commit();
    _exit(0);
  }
  close(told[1]);
  std::optional<PendingFiles> first;
  first.emplace(dir.Path());
  first->Write("world92.ndx", "first index");
  ASSERT_EQ(write(go[1], "g", 1), 1);
  char said[200] = {};
  ASSERT_GT(read(told[0], said, sizeof said - 1), 0);
  EXPECT_NE(std::string(said).find("waiting until it is done"), std::string::npos) << said;
  EXPECT_EQ(Contents(dir.Path()).size(), 4u) << "the second has written nothing yet";
  first->Commit();
  EXPECT_EQ(Contents(dir.Path())["world92.ndx"], "first index");
  first.reset();
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Contents(dir.Path()), Database("new"));
  close(told[0]);
  close(go[0]);
  close(go[1]);
}

}  // namespace
}  // namespace gazette::tools
