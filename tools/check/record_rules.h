// The rules of the records: the limits the menus and the page set (23 topics, 251 sub-headings
// a topic, 501 lines a page), topics with sub-headings that can be reached, each country's
// header lines inside its own record, no text under a country the index lacks, and the closing
// lines that end the scans of each file's last record.
#pragma once

#include <vector>

#include "tools/check/record_model.h"
#include "tools/common/data_set.h"
#include "tools/common/problems.h"

namespace gazette::tools {

std::vector<Problem> CheckRecords(const DataSet& data, const RecordModel& model);

}  // namespace gazette::tools
