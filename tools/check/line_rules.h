// The rules every line of the data files keeps on its own: a line end, at most 194 bytes, no
// control characters, and what its kind allows (one ":" in a sub-heading line, 77 characters
// of sub-heading name, 76 of body text, a topic of 1 to 50 characters not ending with ":"),
// and no body line between a header line and the sub-heading line after it.
#pragma once

#include <vector>

#include "tools/common/data_set.h"
#include "tools/common/problems.h"

namespace gazette::tools {

// What a line's bytes hold that the rules look at, found in one look over them.
struct LineBytes {
  bool control = false;      // a byte below 32
  bool beyondAscii = false;  // a byte of 128 or more (LooksLikeUtf8 looks further)
};
LineBytes BytesOf(std::string_view text);

// The rules of one line of `file`, in order from its first line; `owner` is the line's country
// (DataSet::OwnerOf). `afterHeader` carries from line to line: a header line of a country came,
// and no sub-heading line yet.
// Each problem is worded only when `problems` keeps it.
void CheckLine(const DataSet& data, const DataFile& file, const datafile::SourceLine& line,
               const LineBytes& bytes, int owner, bool& afterHeader, KeptProblems& problems);

}  // namespace gazette::tools
