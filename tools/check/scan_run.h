// Every record checked on its own: its limits and end, and the browser's own three scans run over
// it in one walk (datafile/record_walk.h), each result held against what the record holds: a
// menu that lists something else, or a page that is not found or shows other lines, is reported.
#pragma once

#include <vector>

#include "tools/check/record_model.h"
#include "tools/common/data_set.h"
#include "tools/common/problems.h"

namespace gazette::tools {

struct RecordOutcome {
  std::vector<Problem> shape;  // of the records' limits and ends (record_rules.h)
  std::vector<Problem> scans;  // of the scans
  int topics = 0;              // topic runs of the records read
  int subHeads = 0;            // sub-heading lines under them
  bool scansRun = false;       // false when the data files were not on disk
};

// Reads every record the survey found, one at a time (in several threads for a large database),
// checks its limits and its end, and reads its levels as the browser does. The data files are
// opened from their paths for the run (only files that are present, so none is created); the
// levels are not read when a data file has no path to read it from. Differences
// that the record rules already explain (a topic that comes again, a sub-heading given twice,
// more than the menus or the page hold) are not reported twice.
RecordOutcome CheckEveryRecord(const DataSet& data, const Survey& survey);

}  // namespace gazette::tools
