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

// Problems kept of one kind before the rest are only counted: a broken file of any size is
// reported in bounded memory.
inline constexpr std::size_t kListedProblems = 10000;

// The problems of one kind, kept up to kListedProblems and counted past them. A problem past the
// limit is never worded, so that a file broken on every line is checked about as fast as a
// clean one.
class KeptProblems {
 public:
  KeptProblems(std::vector<Problem>& kept, std::uint64_t& unlisted)
      : kept_(kept), unlisted_(unlisted) {}
  bool Full() const { return kept_.size() >= kListedProblems; }
  // A problem at the 0-based `line` of `file`; `what()` gives its words, asked only when it is
  // kept.
  template <typename What>
  void Add(const char* file, std::size_t line, What&& what) {
    if (Full()) {
      ++unlisted_;
      return;
    }
    kept_.push_back({file, static_cast<std::int64_t>(line + 1), 0, what()});
  }

 private:
  std::vector<Problem>& kept_;
  std::uint64_t& unlisted_;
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
