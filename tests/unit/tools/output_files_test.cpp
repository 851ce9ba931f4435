// The tools' output: three files put in place together, so that the folder holds the whole old
// database or the whole new one, whichever rename fails.
#include "tools/common/output_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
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

}  // namespace
}  // namespace gazette::tools
