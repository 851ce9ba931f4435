// Fuzz target for the data line reader and the three scans over a record. The input is a small
// header and then the data file:
//   byte 0       which topic to open, taken modulo the topics found
//   byte 1       which sub-heading to open, likewise
//   byte 2       bit 0 set: the record position is used as given; clear: its magnitude is taken
//                modulo the data file's length + 2, so that it mostly falls inside the file
//   byte 3       N, the length of the country name, then N bytes of the name
//   4 bytes      the record position as the index holds it, least significant byte first;
//                below 0 it names worldl-z.txt, otherwise worlda-k.txt
//   the rest     the data file; the other data file is empty
// Bytes missing from a short header are taken as 0. Every line the reader returns must be the
// next line of the file, every end of data must be one, the tables must stay within bounds, and
// the record walk must give the scans' tables and the chosen section's page, reading the record
// once and no line past its reach, and the search must find a word of the data where the walk's
// pages show it.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "datafile/database.h"
#include "datafile/finder.h"
#include "datafile/line_kinds.h"
#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"
#include "datafile/record_walk.h"
#include "datafile/scans.h"
#include "datafile/text_match.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"

namespace gazette::fuzz {
namespace {

using namespace datafile;

struct Header {
  unsigned topicChoice = 0;
  unsigned subHeadChoice = 0;
  bool rawPosition = false;
  std::string country;
  std::int32_t countryOffset = 0;
  std::string_view body;
};

Header Split(std::string_view input) {
  std::size_t pos = 0;
  const auto byte = [&]() -> unsigned {
    return pos < input.size() ? static_cast<unsigned char>(input[pos++]) : 0u;
  };
  Header h;
  h.topicChoice = byte();
  h.subHeadChoice = byte();
  h.rawPosition = (byte() & 1) != 0;
  const unsigned length = byte();
  for (unsigned i = 0; i < length; ++i) h.country += static_cast<char>(byte());
  std::uint32_t value = 0;
  for (int shift = 0; shift < 32; shift += 8) value |= static_cast<std::uint32_t>(byte()) << shift;
  h.countryOffset = static_cast<std::int32_t>(value);
  h.body = input.substr(std::min(pos, input.size()));
  if (!h.rawPosition) {
    const std::int64_t magnitude = value > 0x7FFFFFFFu ? 0x100000000LL - value : value;
    const std::int64_t reduced = magnitude % (static_cast<std::int64_t>(h.body.size()) + 2);
    h.countryOffset = static_cast<std::int32_t>(h.countryOffset < 0 ? -reduced : reduced);
  }
  return h;
}

// Reads the record to its end and checks each line against the file. The reader's block starts
// at the record position and again after every line end past index 3900 of the block; the end of
// data is right exactly when no line feed lies ahead within the block's 4096 bytes.
void CheckReader(LineReader& reader, std::string_view file, std::int32_t position) {
  std::int32_t readPos = position;
  // the last position of all has no 1-based position in 32 bits: no block is read for it
  const std::int64_t start = readPos < INT32_MAX ? readPos : -1;
  std::int64_t blockStart = start;  // -1: no block, nothing to read
  std::int64_t next = start;        // 0-based offset of the next line in the file
  // every line uses up at least its line feed, so the file's length bounds the calls
  const std::size_t callLimit = file.size() + 2;
  for (std::size_t calls = 0;; ++calls) {
    Check(calls <= callLimit, "the reader returns lines without moving on");
    const auto line = reader.ReadDataLine(readPos);
    Check(readPos == 0, "ReadPos is not 0 after a call");
    std::size_t lineFeed = std::string_view::npos;
    if (blockStart >= 0 && static_cast<std::size_t>(next) < file.size()) {
      lineFeed = file.find('\n', static_cast<std::size_t>(next));
      if (lineFeed != std::string_view::npos &&
          static_cast<std::int64_t>(lineFeed) >= blockStart + format::kDataBlockSize) {
        lineFeed = std::string_view::npos;  // beyond the block: the line does not fit
      }
    }
    if (!line) {
      Check(lineFeed == std::string_view::npos, "end of data while a line lies ahead");
      // the end stays until the next positive position
      Check(!reader.ReadDataLine(readPos), "a line after the end of data");
      return;
    }
    Check(lineFeed != std::string_view::npos, "a line where the data has ended");
    std::string_view expected =
        file.substr(static_cast<std::size_t>(next), lineFeed - static_cast<std::size_t>(next));
    if (!expected.empty() && expected.back() == '\r') expected.remove_suffix(1);
    Check(*line == expected, "a line differs from the file's bytes");
    next = static_cast<std::int64_t>(lineFeed) + 1;
    if (next - blockStart > format::kRefillAfter) blockStart = next;
  }
}

// Each scan reads the block once and then once per 3900 bytes or so that it passes.
void CheckReads(std::uint64_t before, std::string_view file, const char* what) {
  const std::uint64_t reads = platform::ReadAtCount() - before;
  Check(reads <= file.size() / (format::kRefillAfter + 1) + 2, what);
}

// A word of `body` from byte `at` (modulo its length) to the next space or line end, at most a
// dozen bytes, folded as a query.
std::string QueryAt(std::string_view body, unsigned at) {
  if (body.empty()) return {};
  const std::size_t start = at % body.size();
  const std::size_t end = std::min(body.find_first_of(" \r\n", start), start + 12);
  return FoldQuery(body.substr(start, std::min(end, body.size()) - start));
}

// A match's spans as numbers, for comparison.
std::vector<int> SpansOf(const std::vector<MatchSpan>& match) {
  std::vector<int> numbers;
  for (const MatchSpan& span : match) {
    numbers.insert(numbers.end(), {span.line, span.column, span.length});
  }
  return numbers;
}

std::int16_t LongestCapped(std::size_t longest, int cap) {
  return static_cast<std::int16_t>(std::min<std::size_t>(longest, static_cast<std::size_t>(cap)));
}

}  // namespace
}  // namespace gazette::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gazette::fuzz::AbsolutePaths(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gazette;
  using namespace gazette::datafile;
  using fuzz::Check;
  fuzz::EnterPrivateFolder("gazette-data-fuzz");
  const fuzz::Header h = fuzz::Split(std::string_view(reinterpret_cast<const char*>(data), size));

  // as at start-up: both data files open, the record's file chosen by the sign of its position
  platform::CloseAll();
  const bool second = format::InSecondDataFile(h.countryOffset);
  fuzz::WriteFile(format::kFirstDataFileName, second ? std::string_view() : h.body);
  fuzz::WriteFile(format::kSecondDataFileName, second ? h.body : std::string_view());
  const Database database =
      Database::Open({}, format::kFirstDataFileName, format::kSecondDataFileName);
  LineReader reader;
  reader.SetFile(database, format::HalfOf(h.countryOffset));
  const std::int32_t position = format::RecordPosition(h.countryOffset);
  Check(position >= 0, "a record position below 0");

  // a position of 0 names no record: the scans do not start the reader for it
  if (position > 0) fuzz::CheckReader(reader, h.body, position);

  static TopicTable topics;
  std::uint64_t before = platform::ReadAtCount();
  ScanTopics(reader, h.country, position, topics);
  fuzz::CheckReads(before, h.body, "the topic scan reads too often");
  Check(topics.TopicLast >= -1 && topics.TopicLast < kTopicTableSize, "TopicLast out of the table");
  Check(topics.TopicLast < format::kMaxTopics, "more topics than the menu has rows");
  // no record, no menu: a position below 1 leaves the width at 0
  std::size_t longest = position > 0 ? h.country.size() : 0;
  for (int i = 0; i <= topics.TopicLast; ++i) {
    const std::string& topic = topics.TopicName[static_cast<std::size_t>(i)];
    if (i == 0) Check(!topic.empty(), "an empty first topic");
    if (i > 0) {
      Check(topic != topics.TopicName[static_cast<std::size_t>(i - 1)], "a topic twice in a row");
    }
    longest = std::max(longest, topic.size());
  }
  Check(topics.TopicWidth == fuzz::LongestCapped(longest, format::kMaxTopicWidth),
        "TopicWidth is not the longest");

  std::string topic;
  if (topics.TopicLast >= 0) {
    topic = topics.TopicName[h.topicChoice % static_cast<unsigned>(topics.TopicLast + 1)];
  }
  static SubHeadTable subHeads;
  before = platform::ReadAtCount();
  ScanSubHeads(reader, h.country, position, topic, subHeads);
  fuzz::CheckReads(before, h.body, "the sub-topic scan reads too often");
  Check(subHeads.SubHeadLast >= -1 && subHeads.SubHeadLast < format::kMaxSubHeads,
        "SubHeadLast out of the table");
  longest = 0;
  for (int i = 0; i <= subHeads.SubHeadLast; ++i) {
    const std::string& name = subHeads.SubHeadName[static_cast<std::size_t>(i)];
    Check(name.find(':') == std::string::npos, "a sub-heading name holds a colon");
    longest = std::max(longest, name.size());
  }
  Check(subHeads.SubHeadWidth == fuzz::LongestCapped(longest, format::kMaxSubHeadWidth),
        "SubHeadWidth is not the longest");

  std::string subHead;
  if (subHeads.SubHeadLast >= 0) {
    subHead =
        subHeads.SubHeadName[h.subHeadChoice % static_cast<unsigned>(subHeads.SubHeadLast + 1)];
  }
  static PageTable page;
  before = platform::ReadAtCount();
  ScanPage(reader, h.country, position, topic, subHead, page);
  fuzz::CheckReads(before, h.body, "the page scan reads too often");
  Check(page.PageLast >= -1 && page.PageLast < format::kMaxPageLines, "PageLast out of the table");
  longest = 0;
  for (int i = 0; i <= page.PageLast; ++i) {
    const std::string& line = page.PageLine[static_cast<std::size_t>(i)];
    Check(line.size() <= static_cast<std::size_t>(format::kMaxPageWidth),
          "a page line longer than 76");
    // trimmed, then cut: only a cut line may end in a space
    Check(!line.empty() && line.front() != ' ', "a blank page line, or one with a leading space");
    Check(line.size() == static_cast<std::size_t>(format::kMaxPageWidth) || line.back() != ' ',
          "a page line keeps its trailing spaces");
    longest = std::max(longest, line.size());
  }
  if (page.PageLast >= 0) {
    const std::string S = subHead + ":";
    Check(page.PageLine[0] == TrimSpaces(S).substr(0, format::kMaxPageWidth),
          "the page does not open with its sub-heading line");
  }
  Check(page.PageWidth == fuzz::LongestCapped(longest, format::kMaxPageWidth),
        "PageWidth is not the longest");

  // the walk of the search and the checker gives the same tables, and the chosen section's page
  // as the page scan gives it (or its sub-heading line alone where the scan finds none), each
  // section once, reading the record once
  std::set<std::pair<std::string, std::string>> given;
  std::optional<std::vector<std::string>> walkedPage;
  bool walkedFound = false;
  // and a word of the data, at a place the header picks, found by the search where a page of
  // the walk shows it
  const std::string query = fuzz::QueryAt(h.body, h.topicChoice * 61 + h.subHeadChoice);
  std::set<std::tuple<std::int16_t, std::int16_t, std::vector<int>>> walkedHits;
  RecordWalk walk(h.country, [&](const WalkedSection& section) {
    Check(given.emplace(section.topic, section.subHead).second, "the walk gives a section twice");
    const std::vector<int> spans =
        fuzz::SpansOf(FindInLines(std::span(section.page->PageLine.data(),
                                            static_cast<std::size_t>(section.page->PageLast + 1)),
                                  query));
    if (!spans.empty()) walkedHits.emplace(section.topicEntry, section.subHeadEntry, spans);
    if (section.topic == topic && section.subHead == subHead) {
      walkedPage.emplace(section.page->PageLine.begin(),
                         section.page->PageLine.begin() + (section.page->PageLast + 1));
      walkedFound = section.found;
    }
    return true;
  });
  before = platform::ReadAtCount();
  Check(walk.Run(reader, position), "the walk stops by itself");
  fuzz::CheckReads(before, h.body, "the walk reads too often");
  // the search passes over a record where its word lies past the reach: no walk reads there
  WalkReach reach(h.country);
  std::uint32_t reachLines = 0;
  std::int32_t readPos = position;
  if (position >= 1) {
    while (const auto line = reader.ReadDataLine(readPos)) {
      ++reachLines;
      if (!reach.Take(*line)) break;
    }
  }
  Check(walk.LinesRead() <= reachLines, "the walk reads past its reach");
  Database indexed = Database::Open({}, format::kFirstDataFileName, format::kSecondDataFileName);
  indexed.Index().CountryName[0] = h.country;
  indexed.Index().CountryOffset[0] = h.countryOffset;
  indexed.Index().CountryLast = 0;
  std::set<std::tuple<std::int16_t, std::int16_t, std::vector<int>>> foundHits;
  for (const Hit& hit : FindInDatabase(indexed, query, {}, SIZE_MAX).hits) {
    foundHits.emplace(hit.topicEntry, hit.subHeadEntry, fuzz::SpansOf(hit.match));
  }
  Check(foundHits == walkedHits, "the search and the walk find the word in other sections");
  const TopicTable& walkedTopics = walk.Topics();
  Check(walkedTopics.TopicLast == topics.TopicLast &&
            walkedTopics.TopicWidth == topics.TopicWidth &&
            std::equal(topics.TopicName.begin(), topics.TopicName.begin() + (topics.TopicLast + 1),
                       walkedTopics.TopicName.begin()),
        "the walk's topics differ from the topic scan's");
  if (topics.TopicLast < 0) return 0;
  const SubHeadTable* walkedSubHeads = walk.SubHeadsOf(topic);
  Check(walkedSubHeads != nullptr && walkedSubHeads->SubHeadLast == subHeads.SubHeadLast &&
            walkedSubHeads->SubHeadWidth == subHeads.SubHeadWidth &&
            std::equal(subHeads.SubHeadName.begin(),
                       subHeads.SubHeadName.begin() + (subHeads.SubHeadLast + 1),
                       walkedSubHeads->SubHeadName.begin()),
        "the walk's sub-headings differ from the sub-topic scan's");
  if (subHeads.SubHeadLast < 0) return 0;
  Check(walkedPage.has_value(), "the walk leaves out a section the menus offer");
  Check(walkedFound == (page.PageLast >= 0), "the walk finds a page the page scan does not");
  if (page.PageLast < 0) ShowSubHeadingAlone(subHead, page);
  Check(*walkedPage == std::vector<std::string>(page.PageLine.begin(),
                                                page.PageLine.begin() + (page.PageLast + 1)),
        "the walk's page differs from the page scan's");
  return 0;
}
