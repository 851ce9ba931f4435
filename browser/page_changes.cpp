// A longest common subsequence of lines, by the table of its lengths: a page has at most 501
// lines, so the table stays within a quarter of a million cells.
#include "browser/page_changes.h"

#include <algorithm>
#include <cstdint>

namespace gazette::browser {

std::vector<bool> ChangedLines(std::span<const std::string> before,
                               std::span<const std::string> after) {
  const std::size_t n = before.size(), m = after.size();
  // common[i][j]: the longest common run of before[i..] and after[j..]
  std::vector<std::uint16_t> common((n + 1) * (m + 1), 0);
  const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      common[at(i, j)] = before[i] == after[j]
                             ? static_cast<std::uint16_t>(common[at(i + 1, j + 1)] + 1)
                             : std::max(common[at(i + 1, j)], common[at(i, j + 1)]);
    }
  }
  std::vector<bool> changed(m, true);
  for (std::size_t i = 0, j = 0; i < n && j < m;) {
    if (before[i] == after[j]) {
      changed[j] = false;
      ++i;
      ++j;
    } else if (common[at(i + 1, j)] >= common[at(i, j + 1)]) {
      ++i;
    } else {
      ++j;
    }
  }
  return changed;
}

}  // namespace gazette::browser
