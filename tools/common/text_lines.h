// A data file's bytes cut into lines the way the line reader cuts them: at each line feed,
// one carriage return before it not part of the line.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace gazette::tools {

struct TextLine {
  std::size_t offset = 0;  // 0-based offset of the line's first byte
  std::string_view text;   // without its line end
  bool crLf = false;       // ended by carriage return and line feed
  bool ended = true;       // false only for bytes after the last line feed
};

// Every line of `bytes`, views into it; bytes after the last line feed form a last line with
// `ended` false.
std::vector<TextLine> SplitLines(std::string_view bytes);

// The index of the line that starts at `offset`, or the size of `lines` when none does.
std::size_t LineStartingAt(const std::vector<TextLine>& lines, std::size_t offset);
// The index of the line that holds the byte at `offset` (the last line for offsets past it).
std::size_t LineHolding(const std::vector<TextLine>& lines, std::size_t offset);

}  // namespace gazette::tools
