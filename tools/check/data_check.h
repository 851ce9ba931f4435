// The whole check of a database: the index, every line, the records, and the browser's scans
// over them. What gazette-check reports, and what the importer and gazette-index check their
// output with before they write it.
#pragma once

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
};

CheckResult CheckDataSet(const DataSet& data);

}  // namespace gazette::tools
