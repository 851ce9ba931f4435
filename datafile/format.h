// The data format in one place: the three files and the numbers they are opened under, which data
// file a record position names, and every limit the line reader and the screens set. The browser
// reads by these, the importer writes by them, and the checker reports against them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gazette::format {

// The index, and the two data files: one per disk, the countries A to K on the first.
inline constexpr const char* kIndexFileName = "world92.ndx";
inline constexpr const char* kFirstDataFileName = "worlda-k.txt";
inline constexpr const char* kSecondDataFileName = "worldl-z.txt";

// The file services' numbers for the three files.
inline constexpr int kFirstDataFileNo = 1;
inline constexpr int kIndexFileNo = 2;
inline constexpr int kSecondDataFileNo = 3;

// An index entry: a length byte, that many bytes of name, a signed 32-bit position (least
// significant byte first); a length byte of 0 ends the index.
inline constexpr std::size_t kMaxIndexNameBytes = 255;  // what one length byte can say

// A record position names its data file by its sign: below 0 the second file, otherwise the
// first. Its absolute value is the byte offset of the record's first header line there, so a
// position of 0 names no record, and each data file begins with an empty line.
constexpr bool InSecondDataFile(std::int32_t position) { return position < 0; }

constexpr int DataFileNoOf(std::int32_t position) {
  return InSecondDataFile(position) ? kSecondDataFileNo : kFirstDataFileNo;
}

constexpr const char* DataFileNameOf(std::int32_t position) {
  return InSecondDataFile(position) ? kSecondDataFileName : kFirstDataFileName;
}

// The position an index entry holds for a record at `offset` of the first or the second file.
constexpr std::int32_t SignedPosition(std::int32_t offset, bool inSecondFile) {
  return inSecondFile ? -offset : offset;
}

// The two data files by name, wherever a record, a search or a count names one.
enum class Half : std::uint8_t { First, Second };
inline constexpr Half kHalves[] = {Half::First, Half::Second};

constexpr Half HalfOf(std::int32_t position) {
  return InSecondDataFile(position) ? Half::Second : Half::First;
}

constexpr const char* FileNameOf(Half half) {
  return half == Half::Second ? kSecondDataFileName : kFirstDataFileName;
}

// A data file of at least this many bytes is at hand: the browser reads it without asking for
// its disk, and the tools read it; a shorter one is taken for a missing disk's empty stand-in.
inline constexpr std::int64_t kAtHandBytes = 10;
constexpr bool IsAtHand(std::int64_t length) { return length >= kAtHandBytes; }

// The line reader's starting position for an index position: its absolute value. The most
// negative position, whose absolute value does not fit, gives a position past the end of any
// data file.
constexpr std::int32_t RecordPosition(std::int32_t position) {
  if (position == INT32_MIN) return INT32_MAX;
  return position < 0 ? -position : position;
}

// The line reader holds a block of the data file and reads it again from the next line once a
// line ends past kRefillAfter, so that the next line, which then begins at index 3901 or
// earlier, always has 195 bytes and its line feed in the block.
inline constexpr int kDataBlockSize = 4096;
inline constexpr int kRefillAfter = 3900;
// The longest line the reader always returns: with a carriage return and the line feed it fits
// the 196 bytes behind the refill point.
inline constexpr std::size_t kMaxLineBytes = 194;

// What the tables keep and how wide the windows may grow, so that every window stays on screen.
inline constexpr int kMaxCountries = 301;    // index entries read; further entries are not read
inline constexpr int kMaxTopics = 23;        // the topic menu's rows 2 to 24; it does not scroll
inline constexpr int kMaxTopicWidth = 50;    // topics and country names: the topic menu's last
                                             // interior column is 79
inline constexpr int kMaxSubHeads = 251;     // sub-headings of one topic
inline constexpr int kMaxSubHeadWidth = 77;  // the sub-topic menu still fits when pulled left
inline constexpr int kMaxPageLines = 501;    // lines of a page, its sub-heading line included
inline constexpr int kMaxPageWidth = 76;     // body lines are cut to this

}  // namespace gazette::format
