// The whole check of a database: the index, every line, the records, and the browser's scans
// over them. What gazette-check reports, and what the importer and gazette-index check their
// output with before they write it.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/common/data_set.h"
#include "tools/common/problems.h"

namespace gazette::tools {

struct CheckResult {
  std::vector<Problem> problems;  // sorted: index, then each data file by line
  int entries = 0;                // of the index
  int topics = 0;                 // topic runs of the records read
  int subHeads = 0;               // sub-heading lines under them
  bool scansRun = false;          // false when the data files were not on disk
  // problems past the first few thousand of a kind, counted but not kept: a file broken on
  // every line is reported in bounded memory
  std::uint64_t unlisted = 0;
  // not breaks: each data file's first line that looks like UTF-8 (utf8_hint.h), at most one a
  // file, as Utf8Warnings gives them
  std::vector<Problem> warnings;
};

CheckResult CheckDataSet(const DataSet& data);

}  // namespace gazette::tools
