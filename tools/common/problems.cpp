// Formatting and ordering the checker's reports.
#include "tools/common/problems.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <tuple>

#include "tools/common/shown_text.h"

namespace gazette::tools {
namespace {

// A name that matches none of the three ranks last, and all such names share rank 3, so their
// problems mix by line and entry.
int FileRank(const std::string& file) {
  if (file == format::kIndexFileName) return 0;
  if (file == format::kFirstDataFileName) return 1;
  if (file == format::kSecondDataFileName) return 2;
  return 3;
}

}  // namespace

std::string FormatProblem(const Problem& problem) {
  std::string text = problem.file;
  // A positive line wins: the entry is then left out.
  if (problem.line > 0) {
    text += ":" + std::to_string(problem.line) + ":";
  } else {
    text += ":";
    if (problem.entry > 0) text += " entry " + std::to_string(problem.entry) + ":";
  }
  return text + " " + problem.what;
}

void SortProblems(std::vector<Problem>& problems) {
  std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
    // Zeros sort first, so a problem of a whole file precedes those at its lines or entries.
    return std::make_tuple(FileRank(a.file), a.line, a.entry) <
           std::make_tuple(FileRank(b.file), b.line, b.entry);
  });
}

std::string Quote(std::string_view text, std::size_t maxLength) {
  // The limit counts bytes before escaping, so no escape is split: 60 bytes of 0x80 come out as
  // 240 characters.
  const bool cut = text.size() > maxLength;
  return "\"" + Escaped(text.substr(0, maxLength)) + (cut ? "...\"" : "\"");
}

}  // namespace gazette::tools
