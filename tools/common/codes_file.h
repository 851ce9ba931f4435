// The bytes of world92.cod as the importer writes them; the file's lines are described, and
// read back, in datafile/codes_file.h.
#pragma once

#include <string>
#include <vector>

#include "datafile/codes_file.h"

namespace gazette::tools {

using datafile::CodedName;
using datafile::kCodesFileName;
using datafile::ReadCodes;

// The file for `entries` in the order given. Throws ToolError for a code that is empty or holds
// a tab or a line break, or a name that holds a line break, which the lines could not keep apart.
std::string EncodeCodes(const std::vector<CodedName>& entries);

}  // namespace gazette::tools
