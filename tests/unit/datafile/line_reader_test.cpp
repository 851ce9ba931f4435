// The line reader: line ends, block boundaries, resets and the end of the data.
#include "datafile/line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "datafile_fixture.h"
#include "platform/files.h"

namespace gazette::datafile {
namespace {

using testing_support::DataDirTest;
using testing_support::DataText;

class LineReaderTest : public DataDirTest {
 protected:
  // Every line from `position` up to the end of the data, at most `limit` of them.
  std::vector<std::string> ReadAll(std::int32_t position, std::size_t limit = 100000) {
    std::vector<std::string> lines;
    std::int32_t readPos = position;
    while (lines.size() < limit) {
      auto line = reader_.ReadDataLine(readPos);
      EXPECT_EQ(readPos, 0);
      if (!line) break;
      lines.emplace_back(*line);
    }
    return lines;
  }
};

TEST_F(LineReaderTest, LineEndsAndTheEndOfTheData) {
  using namespace std::string_literals;
  const std::string longLine(5000, 'w');
  const struct {
    const char* name;
    std::string bytes;
    std::int32_t position;
    std::vector<std::string> lines;
  } cases[] = {
      {"line feeds alone", "\nAlpha\nBeta\n", 1, {"Alpha", "Beta"}},
      {"carriage return and line feed", "\r\nAlpha\r\nBeta\r\n", 2, {"Alpha", "Beta"}},
      {"two carriage returns keep one", "\nAlpha\r\r\nBeta\n", 1, {"Alpha\r", "Beta"}},
      {"a carriage return inside stays", "\nAl\rpha\n", 1, {"Al\rpha"}},
      {"two line feeds give an empty line", "\nAlpha\n\nBeta\n", 1, {"Alpha", "", "Beta"}},
      {"an empty line with CR LF", "\r\n\r\nBeta\r\n", 2, {"", "Beta"}},
      {"tabs and zero bytes pass", "\nA\tB\0C\n"s, 1, {"A\tB\0C"s}},
      {"reading starts mid-line", "\nAlpha\nBeta\n", 3, {"pha", "Beta"}},
      {"a last line without a line feed is the end", "\nAlpha\nBeta", 1, {"Alpha"}},
      {"a last carriage return alone is the end", "\nAlpha\r\nBeta\r", 1, {"Alpha"}},
      {"a position at the end of the file", "\nAlpha\n", 7, {}},
      {"a position past the end of the file", "\nAlpha\n", 500, {}},
      {"an empty file", "", 1, {}},
      {"a line longer than the block", "\n" + longLine + "\nBeta\n", 1, {}},
      {"a line of 4095 bytes at the start of a block",
       "\n" + longLine.substr(0, 4095) + "\nBeta\n",
       1,
       {longLine.substr(0, 4095), "Beta"}},
      {"the largest position", "\nAlpha\n", INT32_MAX, {}},
      {"a position near the largest", "\nAlpha\n", INT32_MAX - 10, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseDataFile(c.bytes);
    EXPECT_EQ(ReadAll(c.position), c.lines);
    std::int32_t readPos = 0;
    EXPECT_EQ(reader_.ReadDataLine(readPos), std::nullopt) << "stays at the end";
    EXPECT_EQ(reader_.ReadDataLine(readPos), std::nullopt) << "stays at the end";
  }
}

TEST_F(LineReaderTest, APositivePositionAfterTheEndStartsAgain) {
  UseDataFile("\nAlpha\nBeta\n");
  EXPECT_EQ(ReadAll(1), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(ReadAll(7), (std::vector<std::string>{"Beta"}));
}

TEST_F(LineReaderTest, APositionInTheMiddleOfAScanAbandonsTheOldBlock) {
  UseDataFile(DataText({"", "a1", "a2", "a3", "b1", "b2"}));
  std::int32_t readPos = 2;
  EXPECT_EQ(reader_.ReadDataLine(readPos), "a1");
  EXPECT_EQ(reader_.ReadDataLine(readPos), "a2");
  readPos = 14;  // the offset of "b1"
  EXPECT_EQ(reader_.ReadDataLine(readPos), "b1");
  EXPECT_EQ(readPos, 0);
  EXPECT_EQ(reader_.ReadDataLine(readPos), "b2");
  EXPECT_EQ(reader_.ReadDataLine(readPos), std::nullopt);
}

TEST_F(LineReaderTest, EachBlockReadsTheFileTheReaderIsSetTo) {
  UseDataFile(DataText({"", "first file"}), "worlda-k.txt", format::Half::First);
  UseDataFile(DataText({"", "second file"}), "worldl-z.txt", format::Half::Second);
  for (const auto& [half, line] : {std::pair{format::Half::First, "first file"},
                                   std::pair{format::Half::Second, "second file"}}) {
    SCOPED_TRACE(format::FileNameOf(half));
    reader_.SetFile(database_, half);
    EXPECT_EQ(ReadAll(2), (std::vector<std::string>{line}));
  }
}

// Lines whose line ends fall at every index of the block around 3900, in every block of a
// record several blocks long, come back without a gap or a repeated line.
TEST_F(LineReaderTest, ARecordOverSeveralBlocksComesBackLineForLine) {
  for (int firstLength = 3870; firstLength <= 3930; ++firstLength) {
    SCOPED_TRACE(firstLength);
    std::vector<std::string> lines{std::string(static_cast<std::size_t>(firstLength), 'f')};
    // lengths 0 to 193 in turn, so that the line ends walk over every index near the refill
    for (int i = 0; i < 120; ++i) {
      const auto length = static_cast<std::size_t>((i * 37 + firstLength) % 194);
      lines.push_back(std::to_string(i) + std::string(length, static_cast<char>('a' + i % 26)));
      if (lines.back().size() > 194) lines.back().resize(194);
    }
    UseDataFile("\r\n" + DataText(lines));
    EXPECT_EQ(ReadAll(2), lines);
  }
}

TEST_F(LineReaderTest, ALineOf195BytesFromIndex3901IsReturnedWhole) {
  const std::string first(3899, 'f');  // its line feed is at index 3900: no refill yet
  const struct {
    const char* name;
    std::string line;  // begins at index 3901 of the block
    std::vector<std::string> lines;
  } cases[] = {
      {"194 characters and a carriage return",
       std::string(194, 'x') + "\r",
       {first, std::string(194, 'x'), "next"}},
      {"195 characters and a line feed alone",
       std::string(195, 'y'),
       {first, std::string(195, 'y'), "next"}},
      {"one byte more does not fit the block", std::string(196, 'z'), {first}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseDataFile("\n" + first + "\n" + c.line + "\nnext\n");
    EXPECT_EQ(ReadAll(1), c.lines);
  }
}

TEST_F(LineReaderTest, ARecordIsReadInAFewReadsNotOneABlock) {
  // 200 lines of 100 bytes: the 40th line end of a block is at index 4000, past 3900, so each
  // block gives 40 lines and moves on by 4000 bytes, six blocks in all (the last one finds
  // nothing). Four blocks' worth is read at a time: the blocks at 0, 4000, 8000 and 12000 lie in
  // the first read, those at 16000 and 20000 in the second.
  std::vector<std::string> lines(200, std::string(98, 'r'));
  UseDataFile("\r\n" + DataText(lines));
  const std::uint64_t before = platform::ReadAtCount();
  EXPECT_EQ(ReadAll(2), lines);
  EXPECT_EQ(platform::ReadAtCount() - before, 2u);
}

TEST_F(LineReaderTest, TheLastBlockOfALargestFileEndsTheData) {
  // a sparse file of INT32_MAX bytes whose last line ends at its last byte: the block after it
  // would start past the largest 1-based position a read can name
  const std::string line(3999, 'm');
  const std::int32_t lineStart = INT32_MAX - 4000;
  {
    std::ofstream out("worlda-k.txt", std::ios::binary);
    out.seekp(lineStart);
    out << line << '\n';
    ASSERT_TRUE(out.good());
  }
  struct stat info {};
  ASSERT_EQ(stat("worlda-k.txt", &info), 0);
  ASSERT_EQ(info.st_size, INT32_MAX);
  if (info.st_blocks * 512 > 100 * 1024 * 1024) GTEST_SKIP() << "no sparse files here";
  database_ = Database::Open(Dir());
  reader_.SetFile(database_, format::Half::First);
  EXPECT_EQ(ReadAll(lineStart), std::vector<std::string>{line});
  EXPECT_EQ(ReadAll(INT32_MAX - 1), std::vector<std::string>{""});  // the last byte, a line feed
  EXPECT_EQ(ReadAll(INT32_MAX), std::vector<std::string>{});
}

TEST(RecordPosition, IsTheAbsoluteValueAndNeverOverflows) {
  const struct {
    std::int32_t offset, position;
  } cases[] = {{300, 300},
               {-300, 300},
               {1, 1},
               {-1, 1},
               {INT32_MAX, INT32_MAX},
               {-INT32_MAX, INT32_MAX},
               {INT32_MIN, INT32_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(format::RecordPosition(c.offset), c.position);
  }
}

// A new reader has started no record, so it is at the end whatever another reader is in the
// middle of; and that one goes on where it was.
TEST_F(LineReaderTest, ContinuingBeforeAnyRecordIsTheEnd) {
  UseDataFile("\nAlpha\nBeta\n");
  std::int32_t readPos = 1;
  EXPECT_EQ(reader_.ReadDataLine(readPos), "Alpha");
  LineReader fresh;
  EXPECT_EQ(fresh.ReadDataLine(readPos), std::nullopt);
  EXPECT_EQ(reader_.ReadDataLine(readPos), "Beta");
}

}  // namespace
}  // namespace gazette::datafile
