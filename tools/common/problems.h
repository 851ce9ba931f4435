// A break of the data format or of the index, as the checker reports it: the file and line
// (or index entry) it was found at, and what is wrong.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/format.h"

namespace gazette::tools {

struct Problem {
  std::string file;        // the index or a data file, by its name
  std::int64_t line = 0;   // 1-based line of a data file; 0: the file as a whole or an entry
  std::int64_t entry = 0;  // 1-based entry of the index; 0: none
  std::string what;
};

// "worlda-k.txt:12: what", "world92.ndx: entry 3: what", or "worldl-z.txt: what".
std::string FormatProblem(const Problem& problem);

// The index first, then the first and the second data file, each by entry or line; problems
// at one place keep the order in which they were found.
void SortProblems(std::vector<Problem>& problems);

// A name or a line quoted in a report: between double quotes, escaped as Escaped does (the
// terminal's form comes from ForTerminal when the report is printed), long texts cut with
// "...".
std::string Quote(std::string_view text, std::size_t maxLength = 60);

}  // namespace gazette::tools
