// The bytes of a small database made up in a test: world92.ndx entries and the two data text
// files, laid out as the browser reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gazette::e2e {

inline constexpr std::string_view kDiskAFile = "worlda-k.txt";
inline constexpr std::string_view kDiskBFile = "worldl-z.txt";
inline constexpr std::string_view kIndexFile = "world92.ndx";

struct IndexEntry {
  std::string name;
  std::int32_t position;  // > 0: offset in worlda-k.txt; < 0: negated offset in worldl-z.txt
};

// Length byte, name, position (least significant byte first) per entry, then a 0 byte unless
// `endMark` is false.
std::string IndexBytes(const std::vector<IndexEntry>& entries, bool endMark = true);

// Lines joined with CR LF, the last one ended too.
std::string DataText(const std::vector<std::string>& lines);

struct CountryRecord {
  std::string name;
  std::vector<std::string> lines;  // the record, from its first header line, without line ends
};

struct Database {
  std::string diskA;  // worlda-k.txt
  std::string diskB;  // worldl-z.txt
  std::string index;  // world92.ndx
};

// Countries whose name begins with A to K go to worlda-k.txt, the others to worldl-z.txt, in the
// order given. Each file opens with an empty line (no record starts at byte 0) and closes with a
// header line of no country that also ends in ':', which ends every scan of its last record.
Database MakeDatabase(const std::vector<CountryRecord>& countries);

// A record of one topic and one sub-heading: ":NAME Geography", "Location:", a line of text.
CountryRecord SimpleCountry(const std::string& name);

}  // namespace gazette::e2e
