// The rules the index keeps by itself: whole entries, at most 301 of them, names of at most 50
// characters in ascending byte order, none given twice, none beginning with another name and
// a space. Positions are checked with the records (record_model.h).
#pragma once

#include <vector>

#include "tools/common/data_set.h"
#include "tools/common/problems.h"

namespace gazette::tools {

std::vector<Problem> CheckIndexEntries(const DataSet& data);

}  // namespace gazette::tools
