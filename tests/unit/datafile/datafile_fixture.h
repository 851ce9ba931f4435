// Test fixture for the data side: a fresh temporary folder made current for each test, files
// written into it byte for byte, and the tables turned into vectors for comparison.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/database.h"
#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"
#include "platform/files.h"
#include "support/database_builder.h"
#include "support/test_support.h"

namespace gazette::datafile::testing_support {

using gazette::testing_support::TempDir;

// The file services open names in the current folder, so each test runs in its own.
class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::CloseAll();
    dir_.emplace();
  }
  void TearDown() override { dir_.reset(); }

  void WriteFile(const std::string& name, std::string_view bytes) const {
    dir_->Write(name, bytes);
  }

  // Writes `bytes` as worlda-k.txt (or `name`), opens the folder's database again and points
  // the reader at that file of it.
  void UseDataFile(std::string_view bytes, const std::string& name = "worlda-k.txt",
                   format::Half half = format::Half::First) {
    WriteFile(name, bytes);
    database_ = Database::Open(Dir());
    reader_.SetFile(database_, half);
  }

  const std::filesystem::path& Dir() const { return dir_->Path(); }

  Database database_;  // the folder's, as UseDataFile last opened it
  LineReader reader_;  // the scans' and the tests' reader, at the end until a record starts

 private:
  std::optional<TempDir> dir_;
};

using gazette::testing_support::DataText;

// The used entries of a table, index 0 to last; a last beyond the table is itself a failure.
template <typename Table>
std::vector<std::string> Used(const Table& table, std::int16_t last) {
  std::vector<std::string> entries;
  EXPECT_LT(last, static_cast<std::int16_t>(table.size()));
  for (std::int16_t i = 0; i <= last && i < static_cast<std::int16_t>(table.size()); ++i) {
    entries.push_back(table[static_cast<std::size_t>(i)]);
  }
  return entries;
}

inline std::vector<std::string> Topics(const TopicTable& t) {
  return Used(t.TopicName, t.TopicLast);
}
inline std::vector<std::string> SubHeads(const SubHeadTable& t) {
  return Used(t.SubHeadName, t.SubHeadLast);
}
inline std::vector<std::string> Lines(const PageTable& t) { return Used(t.PageLine, t.PageLast); }

}  // namespace gazette::datafile::testing_support
