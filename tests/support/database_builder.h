// The bytes of a small database made up for a test, a fuzz run or a benchmark: index entries and
// the two data text files, laid out as the browser reads them. Written here from the layout
// itself, not through the program's own writers, so that a test of those compares against
// something else.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gazette::testing_support {

struct IndexEntry {
  std::string name;
  std::int32_t position;  // > 0: offset in worlda-k.txt; < 0: negated offset in worldl-z.txt
};

// Length byte, name (cut to 255 bytes), position (least significant byte first) per entry, then
// a 0 byte unless `endMark` is false.
inline std::string IndexBytes(const std::vector<IndexEntry>& entries, bool endMark = true) {
  std::string out;
  for (const IndexEntry& entry : entries) {
    const std::size_t length = std::min<std::size_t>(entry.name.size(), 255);
    out += static_cast<char>(length);
    out.append(entry.name, 0, length);
    const auto position = static_cast<std::uint32_t>(entry.position);
    for (int shift = 0; shift < 32; shift += 8)
      out += static_cast<char>((position >> shift) & 0xFF);
  }
  if (endMark) out += '\0';
  return out;
}

// Lines joined, each one ended with `lineEnd`.
inline std::string DataText(const std::vector<std::string>& lines,
                            std::string_view lineEnd = "\r\n") {
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out += lineEnd;
  }
  return out;
}

// A data file: an empty line (no record starts at byte 0), then records, then a header line of
// no country that also ends in ':', which ends every scan of the last record.
class DataFileBuilder {
 public:
  // Adds a record's lines (CR LF ended) and returns the offset of its first byte.
  std::int32_t Add(const std::vector<std::string>& lines) {
    const auto offset = static_cast<std::int32_t>(text_.size());
    text_ += DataText(lines);
    return offset;
  }
  std::string Text() const { return text_ + DataText({":~ end of data ~:"}); }

 private:
  std::string text_ = "\r\n";
};

// A record written from its structure: per topic a header line, then its sections, each a
// sub-heading line, its body lines and an empty line.
struct Section {
  std::string subHead;
  std::vector<std::string> body;
};
struct TopicText {
  std::string topic;
  std::vector<Section> sections;
};
inline std::vector<std::string> Record(const std::string& country,
                                       const std::vector<TopicText>& topics) {
  std::vector<std::string> lines;
  for (const auto& t : topics) {
    lines.push_back(":" + country + " " + t.topic);
    for (const auto& section : t.sections) {
      lines.push_back(section.subHead + ":");
      lines.insert(lines.end(), section.body.begin(), section.body.end());
      lines.push_back("");
    }
  }
  return lines;
}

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
// order given, each file built as DataFileBuilder builds it.
inline Database MakeDatabase(const std::vector<CountryRecord>& countries) {
  DataFileBuilder diskA, diskB;
  std::vector<IndexEntry> entries;
  for (const CountryRecord& country : countries) {
    const char first = country.name.empty() ? 'A' : country.name[0];
    const char upper =
        (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;
    const bool onDiskA = upper <= 'K';
    const std::int32_t offset = (onDiskA ? diskA : diskB).Add(country.lines);
    entries.push_back({country.name, onDiskA ? offset : -offset});
  }
  return {diskA.Text(), diskB.Text(), IndexBytes(entries)};
}

// A record of one topic and one sub-heading: ":NAME Geography", "Location:", a line of text.
inline CountryRecord SimpleCountry(const std::string& name) {
  return {name, {":" + name + " Geography", "Location:", "Somewhere in the sea of " + name + "."}};
}

}  // namespace gazette::testing_support
