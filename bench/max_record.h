// Writes a data file whose one record is as large as the data format's limits allow: 23 topics of
// 251 sub-headings, each section 500 body lines of the longest line the reader takes, every
// sub-heading under its own header line.
#pragma once

#include <cstdint>
#include <string>

namespace gazette::bench {

struct MaxRecord {
  std::string country;        // the record's country, a name of the longest length (50)
  std::int32_t position = 0;  // 0-based offset of its first header line
  std::int64_t bytes = 0;     // the record's length, its closing lines not counted
  std::string lastTopic;      // the topic and sub-heading whose scans read the whole record
  std::string lastSubHead;
};

// Writes the file at `path` (an empty line, the record, the lines that close the file) and says
// where the record lies. Ends the program with a message when the file cannot be written.
MaxRecord WriteMaxRecord(const std::string& path);

// A whole database of that one country in `folder`: its index, worlda-k.txt with the record, and
// a worldl-z.txt that holds only the lines that close a file.
MaxRecord WriteMaxDatabase(const std::string& folder);

}  // namespace gazette::bench
