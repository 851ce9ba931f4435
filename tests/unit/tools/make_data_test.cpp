// The database `make run` keeps in BUILD/data: imported again when the importer is newer than
// files left as the import wrote them, and left alone, with word of how to import afresh, once
// a file was edited by hand, however new the importer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_support.h"
#include "tools_fixture.h"

namespace gazette::tools {
namespace {

using testing_support::kFixtures;
using testing_support::ReadBytes;
using testing_support::RunProgram;
using testing_support::ToolRun;

namespace fs = std::filesystem;

TEST(MakeData, ImportsAgainOverItsOwnFilesButNeverOverHandEdits) {
  gazette::testing_support::TempDir dir;
  const fs::path build = dir.Path() / "build", data = build / "data";
  // the package already fetched, and an importer of this build tree to bring up to date
  fs::create_directories(build / "factbook");
  fs::copy(kFixtures / "package", build / "factbook/package", fs::copy_options::recursive);
  const fs::path importer = build / "gazette-import";
  fs::copy_file(fs::path(GAZETTE_BINARY_DIR) / "gazette-import", importer);
  const auto run = [&] {
    return RunProgram(fs::path(GAZETTE_SOURCE_DIR) / "scripts/make-data.sh", {build.string()},
                      dir.Path());
  };
  const auto imported = [](const ToolRun& r) {
    return r.err.find("make-data: importing ") != std::string::npos;
  };
  // the importer rebuilt, as the install step does: newer than every file of the database
  const auto rebuildImporter = [&] {
    fs::last_write_time(importer,
                        fs::last_write_time(data / "world92.ndx") + std::chrono::hours(1));
  };

  ToolRun first = run();
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(imported(first)) << first.err;
  const std::string asImported = ReadBytes(data / "worlda-k.txt");
  ASSERT_FALSE(asImported.empty());

  ToolRun again = run();  // nothing newer: left
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_FALSE(imported(again)) << again.err;

  rebuildImporter();  // untouched since the import: imported again
  ToolRun newer = run();
  EXPECT_EQ(newer.status, 0) << newer.err;
  EXPECT_TRUE(imported(newer)) << newer.err;

  // one byte changed by hand, the file's size kept
  std::string edited = asImported;
  edited[edited.size() / 2] = edited[edited.size() / 2] == 'x' ? 'y' : 'x';
  std::ofstream(data / "worlda-k.txt", std::ios::binary) << edited;
  rebuildImporter();
  ToolRun kept = run();
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_FALSE(imported(kept)) << kept.err;
  EXPECT_NE(kept.err.find("rm -r " + data.string()), std::string::npos) << kept.err;
  EXPECT_EQ(ReadBytes(data / "worlda-k.txt"), edited);

  fs::remove_all(data);  // as the message says: afresh
  ToolRun afresh = run();
  EXPECT_EQ(afresh.status, 0) << afresh.err;
  EXPECT_TRUE(imported(afresh)) << afresh.err;
  EXPECT_EQ(ReadBytes(data / "worlda-k.txt"), asImported);
}

}  // namespace
}  // namespace gazette::tools
