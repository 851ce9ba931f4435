// The rules of the records: the limits the menus and the page set (23 topics, 251 sub-headings
// a topic, 501 lines a page), topics with sub-headings that can be reached, each country's
// header lines inside its own record, and the closing lines that end the scans of each file's
// last record.
#pragma once

#include <vector>

#include "tools/check/record_model.h"
#include "tools/common/data_set.h"
#include "tools/common/problems.h"

namespace gazette::tools {

// The limits and the end of one record.
void CheckRecord(const DataSet& data, const Record& record, const Survey& survey,
                 std::vector<Problem>& problems);
// Every header line of a country outside its record, as the survey found them.
void ReportStrayHeaders(const DataSet& data, const Survey& survey, std::vector<Problem>& problems);

}  // namespace gazette::tools
