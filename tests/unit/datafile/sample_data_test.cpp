// The sample database kept in the repository: well-formed, and rich enough for every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datafile/datafile.h"
#include "datafile_fixture.h"
#include "platform/files.h"

namespace gazette::datafile {
namespace {

using testing_support::DataDirTest;

// GAZETTE_SOURCE_DIR is not defined here: the build has to supply it as a string literal.
const std::filesystem::path kSample = std::filesystem::path(GAZETTE_SOURCE_DIR) / "data/sample";
constexpr const char* kDataNames[] = {"worlda-k.txt", "worldl-z.txt"};

// Each test works on fresh copies of the sample files. The copies go to bare file names, that is
// to the working directory, while the database is opened from Dir(), so both must be the same
// directory once the base SetUp has run.
class SampleDataTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    for (const char* name : {"worlda-k.txt", "worldl-z.txt", "world92.ndx"}) {
      // Without copy options this throws when the target already exists, so the directory must not
      // hold these names yet.
      std::filesystem::copy_file(kSample / name, name);
    }
    database_ = Database::Open(Dir());
    index_ = database_.Index();
  }

  // Binary mode keeps the CR LF pairs that the tests count and compare. A file that cannot be
  // opened gives an empty string, not an error.
  static std::string Bytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  CountryIndex index_;
};

TEST_F(SampleDataTest, TheIndexIsSortedAndPointsAtEachCountrysFirstHeaderLine) {
  // CountryLast is the last index, not a count: the sample holds six to eight countries.
  ASSERT_GE(index_.CountryLast, 5);
  ASSERT_LE(index_.CountryLast, 7);
  const std::string files[] = {Bytes("worlda-k.txt"), Bytes("worldl-z.txt")};
  for (int i = 0; i <= index_.CountryLast; ++i) {
    const std::string& name = index_.CountryName[static_cast<std::size_t>(i)];
    const std::int32_t offset = index_.CountryOffset[static_cast<std::size_t>(i)];
    SCOPED_TRACE(name);
    if (i > 0) {
      // Strictly less, so a name listed twice fails as well as one out of order.
      EXPECT_LT(index_.CountryName[static_cast<std::size_t>(i - 1)], name);
    }
    ASSERT_FALSE(name.empty());
    // Comparing the two truths checks both directions: a name in A to K needs a positive offset,
    // and any other name must not have one.
    EXPECT_EQ(offset > 0, name[0] >= 'A' && name[0] <= 'K') << "A to K in the first file";
    const std::string& file = files[offset > 0 ? 0 : 1];
    const auto position = static_cast<std::size_t>(format::RecordPosition(offset));
    // The length covers the colon and the space around the name, 6 characters for ":Chad ". The
    // space rules out a longer name that merely begins with this one.
    EXPECT_EQ(file.compare(position, name.size() + 2, ":" + name + " "), 0);
  }
}

TEST_F(SampleDataTest, EveryLineKeepsTheRulesOfTheDataText) {
  for (const char* name : kDataNames) {
    SCOPED_TRACE(name);
    const std::string text = Bytes(name);
    ASSERT_EQ(text.substr(0, 2), "\r\n") << "one empty line before the first record";
    // On a shorter text, size() - 7 would wrap round to a huge number and substr would throw.
    ASSERT_GE(text.size(), 7u);
    EXPECT_EQ(text.substr(text.size() - 7), ":END:\r\n");
    std::size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
      const std::size_t lineFeed = text.find('\n', start);
      // This must stop the test: npos + 1 is 0, so the loop would start again at the first line
      // and never end.
      ASSERT_NE(lineFeed, std::string::npos) << "line " << lineNo + 1 << " is not ended";
      const std::string line = text.substr(start, lineFeed - start);
      start = lineFeed + 1;
      SCOPED_TRACE("line " + std::to_string(++lineNo) + ": " + line);
      // A bare LF leaves nothing before it, and back() on an empty string is undefined.
      ASSERT_FALSE(line.empty());
      ASSERT_EQ(line.back(), '\r');
      const std::string_view content(line.data(), line.size() - 1);
      EXPECT_LE(content.size(), 194u);
      // Where char is signed, bytes from 128 up are negative and would fail without the cast.
      for (const char c : content) EXPECT_GE(static_cast<unsigned char>(c), 32) << "a control code";
      switch (KindOf(content)) {
        case LineKind::SubHeading:
          // find gives the first colon, so finding it in the last place proves there is no other.
          EXPECT_EQ(content.find(':'), content.size() - 1) << "one colon, at the end";
          EXPECT_LE(SubHeadingName(content).size(), 77u);
          break;
        case LineKind::Body: EXPECT_LE(TrimSpaces(content).size(), 76u); break;
        case LineKind::Header:
        case LineKind::Blank: break;
      }
    }
  }
}

// Every country has topics, every topic sub-headings, every sub-heading its section; and among
// them are the shapes the screens must show: a scrolling menu and page, a menu pulled left, an
// untitled menu, a page of one line.
TEST_F(SampleDataTest, EveryTopicSubHeadingAndSectionIsFound) {
  int mostSubHeads = 0, longestPage = 0, pulledLeft = 0, untitled = 0, oneLinePages = 0;
  for (int i = 0; i <= index_.CountryLast; ++i) {
    const std::string& country = index_.CountryName[static_cast<std::size_t>(i)];
    const std::int32_t offset = index_.CountryOffset[static_cast<std::size_t>(i)];
    SCOPED_TRACE(country);
    // The offset's sign chooses the file, and the three scans below all read through this reader,
    // so it is set before any of them.
    reader_.SetFile(database_, format::HalfOf(offset));
    const std::int32_t position = format::RecordPosition(offset);
    TopicTable topics;
    ScanTopics(reader_, country, position, topics);
    ASSERT_GE(topics.TopicLast, 1);
    ASSERT_LE(topics.TopicLast, format::kMaxTopics - 1);
    for (int t = 0; t <= topics.TopicLast; ++t) {
      const std::string& topic = topics.TopicName[static_cast<std::size_t>(t)];
      SCOPED_TRACE(topic);
      // Only neighbours are compared: a topic that returns after another one is listed again.
      if (t > 0) {
        EXPECT_NE(topic, topics.TopicName[static_cast<std::size_t>(t - 1)]);
      }
      SubHeadTable subHeads;
      ScanSubHeads(reader_, country, position, topic, subHeads);
      ASSERT_GE(subHeads.SubHeadLast, 0);
      mostSubHeads = std::max(mostSubHeads, subHeads.SubHeadLast + 1);
      // With a topic width of 20, sub-headings 28 wide are counted: 20 + 32 + 28 is 80.
      if (topics.TopicWidth + 32 + subHeads.SubHeadWidth > 79) ++pulledLeft;
      if (static_cast<int>(topic.size()) > subHeads.SubHeadWidth) ++untitled;
      for (int s = 0; s <= subHeads.SubHeadLast; ++s) {
        const std::string& subHead = subHeads.SubHeadName[static_cast<std::size_t>(s)];
        SCOPED_TRACE(subHead);
        PageTable page;
        ScanPage(reader_, country, position, topic, subHead, page);
        ASSERT_GE(page.PageLast, 0);
        // Page lines come trimmed while names keep their leading spaces, so this also fails for an
        // indented sub-heading.
        EXPECT_EQ(page.PageLine[0], subHead + ":");
        longestPage = std::max(longestPage, page.PageLast + 1);
        if (page.PageLast == 0) ++oneLinePages;
      }
    }
  }
  EXPECT_GE(mostSubHeads, 24) << "a sub-topic menu that scrolls";
  EXPECT_GE(longestPage, 24) << "a page that scrolls";
  EXPECT_GE(pulledLeft, 1) << "a sub-topic menu pulled left over the topic menu";
  EXPECT_GE(untitled, 1) << "a topic longer than all its sub-headings";
  EXPECT_GE(oneLinePages, 1) << "a section of its sub-heading line alone";
}

}  // namespace
}  // namespace gazette::datafile
