// What each country's record holds, read off the lines as the data format defines it: where
// it starts and ends, its topics (consecutive equal topics joined), their sections, and the
// lines each section's page shows. The checker holds the browser's scans against this.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "tools/common/data_set.h"
#include "tools/common/problems.h"

namespace gazette::tools {

struct SectionModel {
  std::string_view name;  // the sub-heading's name
  std::size_t line = 0;   // index of its sub-heading line
  // what its page shows: the sub-heading line, then every non-blank body line up to the next
  // line that ends with ":", header lines passed over; each trimmed and cut to 76
  std::vector<std::string_view> page;
};

struct TopicRun {
  std::string_view topic;
  std::size_t line = 0;  // index of the run's first header line
  std::vector<SectionModel> sections;
};

struct Record {
  int entry = 0;                // 0-based index entry
  int file = 0;                 // 0 worlda-k.txt, 1 worldl-z.txt
  std::size_t start = 0;        // line the record position names
  std::size_t firstHeader = 0;  // the country's first header line
  std::size_t end = 0;          // the header line that ends the record; lines.size() when none
  std::vector<TopicRun> topics;
};

struct RecordModel {
  std::vector<Record> records;  // for the entries whose position leads to their own record
  std::vector<Problem> problems;
};

// The record of every index entry whose position is valid: not 0, in a present file, within
// it, at the start of a line, with the country's own header line as the first header line at
// or after it. Entries that fail one of these are reported (with the entry) and left out.
RecordModel BuildRecords(const DataSet& data);

}  // namespace gazette::tools
