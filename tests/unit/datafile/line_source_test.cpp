// Reading a data file a block at a time: the same lines, offsets and line ends as a plain cut of
// the bytes, from memory and from disk, wherever the blocks happen to end.
#include "datafile/line_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace gazette::datafile {
namespace {

// Holds LineSource to a simple model of the line format. Plain cuts the whole byte string at once,
// Read drains a source through Next, and both give lists of Cut, whose equality takes in each
// field, so a wrong offset or flag fails like a wrong text. The remaining tests start a source in
// the middle of a file and ask sources that have nothing to give.
struct Cut {
  std::size_t offset, length;
  std::string text;
  bool crLf, ended;
  friend bool operator==(const Cut&, const Cut&) = default;
};
// GoogleTest calls this to print a Cut when a comparison fails; the text is held to 20 bytes
// because some lines here run over several blocks.
void PrintTo(const Cut& c, std::ostream* out) {
  *out << c.offset << "+" << c.length << (c.crLf ? " CRLF" : "") << (c.ended ? "" : " open") << " "
       << testing::PrintToString(c.text.substr(0, 20));
}

// The lines as the format cuts them, the text held to kHeldLineBytes.
std::vector<Cut> Plain(const std::string& bytes) {
  std::vector<Cut> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t feed = bytes.find('\n', start);
    const bool ended = feed != std::string::npos;
    std::size_t length = (ended ? feed : bytes.size()) - start;
    // A carriage return belongs to the line end only right before a line feed, so the final "a\r"
    // is an open line of length 2. The length check keeps an empty line from looking at the byte
    // before its start.
    const bool crLf = ended && length > 0 && bytes[start + length - 1] == '\r';
    if (crLf) --length;
    // The length is that of the whole line even where the text is held cut.
    lines.push_back(
        {start, length, bytes.substr(start, std::min(length, kHeldLineBytes)), crLf, ended});
    start = ended ? feed + 1 : bytes.size();
  }
  return lines;
}

std::vector<Cut> Read(LineSource& source) {
  std::vector<Cut> lines;
  SourceLine line;
  while (source.Next(line)) {
    // Holds only for a source whose first index is 0.
    EXPECT_EQ(line.index, lines.size());
    lines.push_back({line.offset, line.length, std::string(line.text), line.crLf, line.ended});
  }
  // Next returns false at the end and on a failure alike; this tells them apart.
  EXPECT_FALSE(source.Failed());
  return lines;
}

TEST(LineSource, CutsLikeThePlainSplitWhereverTheBlocksEnd) {
  // The cases place their line ends around multiples of this size: 65535 filler bytes put the
  // carriage return at index 65535 and its line feed at 65536, the first byte of the next block.
  constexpr std::size_t kBlock = 64 * 1024;
  const std::string filler(kBlock - 1, 'x');
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"CR LF and a lone LF, a last line open", "\r\n:A B\r\nC:\nd\re\r\nlast"},
      {"CR at a block's end, LF at the next one's start", filler + "\r\nnext\r\n"},
      {"a line feed as a block's last byte", std::string(kBlock - 1, 'y') + "\n" + "z\r\n"},
      {"a line over three blocks, held cut", std::string(3 * kBlock, 'w') + "\r\nafter\r\n"},
      {"a long line from inside a block, CR as a block's last byte",
       "ab\r\n" + std::string(2 * kBlock - 5, 'v') + "\r\nafter"},
      {"lines across many blocks",
       [] {
         std::string text;
         for (int i = 0; text.size() < 3 * kBlock; ++i) text += std::string(i % 300, 'u') + "\r\n";
         return text;
       }()},
      {"empty lines only", "\n\r\n\n"},
      {"a carriage return as the last byte", "a\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gazette::testing_support::TempDir dir;
    dir.Write("worlda-k.txt", c.bytes);
    LineSource onDisk(dir.Path() / "worlda-k.txt", 0, 0);
    LineSource inMemory(std::string_view(c.bytes), 0, 0);
    EXPECT_EQ(Read(onDisk), Plain(c.bytes));
    EXPECT_EQ(Read(inMemory), Plain(c.bytes));
  }
}

TEST(LineSource, StartsAtALineInTheMiddleOfTheFile) {
  gazette::testing_support::TempDir dir;
  const std::string bytes = "one\r\ntwo\r\nthree\r\n";
  dir.Write("worlda-k.txt", bytes);
  LineSource source(dir.Path() / "worlda-k.txt", 5, 1);
  SourceLine line;
  ASSERT_TRUE(source.Next(line));
  EXPECT_EQ(line.text, "two");
  EXPECT_EQ(line.index, 1u);
  ASSERT_TRUE(source.Next(line));
  EXPECT_EQ(line.text, "three");
  EXPECT_EQ(line.offset, 10u);
  EXPECT_FALSE(source.Next(line));
}

TEST(LineSource, AFileThatCannotBeOpenedHasNoLinesAndSaysSo) {
  LineSource missing(std::filesystem::path("/nonexistent/worlda-k.txt"), 0, 0);
  SourceLine line;
  EXPECT_FALSE(missing.Next(line));
  EXPECT_TRUE(missing.Failed());
  // A source made without a file or bytes is merely empty, not failed.
  LineSource none;
  EXPECT_FALSE(none.Next(line));
  EXPECT_FALSE(none.Failed());
}

}  // namespace
}  // namespace gazette::datafile
