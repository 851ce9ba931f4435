// The database object: two folders open side by side, the record lookup, what is at hand, and
// failures handed to the caller as ReadError.
#include "datafile/database.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafile/levels.h"
#include "datafile_fixture.h"
#include "support/database_builder.h"

namespace gazette::datafile {
namespace {

using gazette::testing_support::DataFileBuilder;
using gazette::testing_support::IndexBytes;
using gazette::testing_support::Record;
using testing_support::DataDirTest;
using testing_support::Lines;
using testing_support::Topics;

class DatabaseTest : public DataDirTest {
 protected:
  // A database in `folder` of one country, Atlantis, in the file `half` names, whose Climate page
  // reads `climate`.
  void WriteAtlantis(const std::filesystem::path& folder, format::Half half,
                     const std::string& climate) {
    std::filesystem::create_directories(folder);
    DataFileBuilder data;
    const std::int32_t offset = data.Add(
        Record("Atlantis", {{"Geography", {{"Climate", {climate}}, {"Terrain", {"flat"}}}}}));
    const bool second = half == format::Half::Second;
    Write(folder / format::kIndexFileName,
          IndexBytes({{"Atlantis", format::SignedPosition(offset, second)}}));
    Write(folder / format::FileNameOf(half), data.Text());
  }
  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
  }
  static std::vector<std::string> Page(const Database& db, int entry, const char* subHead) {
    PageTable page;
    EXPECT_TRUE(ReadPage(db, entry, "Geography", subHead, page));
    return Lines(page);
  }
};

TEST_F(DatabaseTest, TwoFoldersOpenAtOnceEachReadsItsOwnPage) {
  WriteAtlantis(Dir() / "older", format::Half::First, "mild");
  WriteAtlantis(Dir() / "newer", format::Half::Second, "stormy");
  const Database older = Database::Open(Dir() / "older");
  const Database newer = Database::Open(Dir() / "newer");
  // in turn, each read of one database between two of the other
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(Page(older, 0, "Climate"), (std::vector<std::string>{"Climate:", "mild"}));
    EXPECT_EQ(Page(newer, 0, "Climate"), (std::vector<std::string>{"Climate:", "stormy"}));
    EXPECT_EQ(Page(older, 0, "Terrain"), (std::vector<std::string>{"Terrain:", "flat"}));
  }
  TopicTable topics;
  ReadTopics(newer, 0, topics);
  EXPECT_EQ(Topics(topics), std::vector<std::string>{"Geography"});
  EXPECT_EQ(newer.RecordOf(0).half, format::Half::Second);
  EXPECT_TRUE(newer.AtHand(format::Half::Second));
  EXPECT_FALSE(newer.IsOpen(format::Half::First));  // nothing is created in the folder
  EXPECT_FALSE(std::filesystem::exists(Dir() / "newer" / format::kFirstDataFileName));
}

TEST_F(DatabaseTest, AnEntryTheIndexLacksNamesNoRecord) {
  WriteAtlantis(Dir(), format::Half::First, "mild");
  const Database db = Database::Open(Dir());
  for (const int entry : {-1, 1, format::kMaxCountries}) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(db.RecordOf(entry).position, 0);
    PageTable page;
    EXPECT_FALSE(ReadPage(db, entry, "Geography", "Climate", page));
    EXPECT_EQ(Lines(page), std::vector<std::string>{"Climate:"});  // the sub-heading line alone
  }
}

TEST_F(DatabaseTest, AFileAtHandHoldsAtLeastTenBytes) {
  for (const auto& [bytes, atHand] : {std::pair{"123456789", false}, {"1234567890", true}}) {
    SCOPED_TRACE(bytes);
    WriteFile(format::kFirstDataFileName, bytes);
    EXPECT_EQ(Database::Open(Dir()).AtHand(format::Half::First), atHand);
  }
}

TEST_F(DatabaseTest, FailuresAreReadErrorsForTheCaller) {
  // a folder under a data file's name cannot be opened as one
  std::filesystem::create_directory(Dir() / format::kSecondDataFileName);
  try {
    (void)Database::Open(Dir());
    ADD_FAILURE() << "no ReadError";
  } catch (const ReadError& error) {
    EXPECT_EQ(error.File(), format::kSecondDataFileName);
    EXPECT_EQ(error.Words(), "Path/File access error");
    EXPECT_STREQ(error.what(), "worldl-z.txt: Path/File access error");
  }
  // a descriptor that cannot be read fails the read, and the database stays usable
  WriteFile(format::kFirstDataFileName, "\r\n:Atlantis Geography\r\n");
  const int writeOnly = open(format::kFirstDataFileName, O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writeOnly, 0);
  const Database db = Database::Over(CountryIndex{}, writeOnly, -1);
  char byte = 'x';
  EXPECT_THROW(db.Read(format::Half::First, 0, &byte, 1), ReadError);
  EXPECT_EQ(db.Read(format::Half::Second, 0, &byte, 1), 0u);  // not open: zero bytes
  EXPECT_EQ(byte, '\0');
  close(writeOnly);
}

}  // namespace
}  // namespace gazette::datafile
