// Cutting data text into lines, and finding the line at a byte offset.
#include "tools/common/text_lines.h"

#include <algorithm>

namespace gazette::tools {

// A single pass records the lines in rising order of offset, and both lookups binary-search that
// order, so a list sorted otherwise would break them.
std::vector<TextLine> SplitLines(std::string_view bytes) {
  std::vector<TextLine> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lineFeed = bytes.find('\n', start);
    if (lineFeed == std::string_view::npos) {
      lines.push_back({start, bytes.substr(start), false, false});
      break;
    }
    TextLine line{start, bytes.substr(start, lineFeed - start), false, true};
    // Only one carriage return goes: "a\r\r\n" leaves "a\r", and a last line without a line feed
    // keeps its own.
    if (!line.text.empty() && line.text.back() == '\r') {
      line.text.remove_suffix(1);
      line.crLf = true;
    }
    lines.push_back(line);
    start = lineFeed + 1;
  }
  return lines;
}

namespace {
// With lines at 0, 4 and 9, offset 4 gives the line at 9; callers step back one.
std::vector<TextLine>::const_iterator FirstAfter(const std::vector<TextLine>& lines,
                                                 std::size_t offset) {
  return std::upper_bound(
      lines.begin(), lines.end(), offset,
      [](std::size_t value, const TextLine& line) { return value < line.offset; });
}
}  // namespace

std::size_t LineStartingAt(const std::vector<TextLine>& lines, std::size_t offset) {
  const auto after = FirstAfter(lines, offset);
  // The begin test must come first, since nothing precedes begin.
  if (after == lines.begin() || std::prev(after)->offset != offset) return lines.size();
  return static_cast<std::size_t>(std::prev(after) - lines.begin());
}

std::size_t LineHolding(const std::vector<TextLine>& lines, std::size_t offset) {
  const auto after = FirstAfter(lines, offset);
  // With lines from SplitLines only an empty list gets here, and 0 is then no valid index.
  if (after == lines.begin()) return 0;
  return static_cast<std::size_t>(std::prev(after) - lines.begin());
}

}  // namespace gazette::tools
