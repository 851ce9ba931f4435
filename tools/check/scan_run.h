// The browser's own three scans run over every record, topic and sub-heading, through its
// line reader and file services, each result held against what the record holds: a menu that
// lists something else, or a page that is not found or shows other lines, is reported.
#pragma once

#include <vector>

#include "tools/check/record_model.h"
#include "tools/common/data_set.h"
#include "tools/common/problems.h"

namespace gazette::tools {

// Opens the data files from their paths as files 1 and 3 (only files that are present, so
// none is created), runs the scans, and closes them again. Differences that the record rules
// already explain (a topic that comes again, a sub-heading given twice, more than the menus
// or the page hold) are not reported twice. Returns false, with no problems, when a data file
// has no path to read it from.
bool RunScans(const DataSet& data, const RecordModel& model, std::vector<Problem>& problems);

}  // namespace gazette::tools
