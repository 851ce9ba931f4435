// Greedy paragraph wrapping with the colon rule.
#include "tools/import/wrap.h"

namespace gazette::tools {
namespace {

std::vector<std::string_view> Words(std::string_view paragraph) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < paragraph.size()) {
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    if (end > start) words.push_back(paragraph.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string Join(const std::vector<std::string_view>& words) {
  std::string line;
  for (const auto word : words) {
    if (!line.empty()) line += ' ';
    line += word;
  }
  return line;
}

}  // namespace

std::vector<std::string> WrapParagraph(std::string_view paragraph, std::size_t width) {
  std::vector<std::string> lines;
  if (width == 0) return lines;
  std::vector<std::string_view> words = Words(paragraph);
  std::vector<std::string_view> line;
  std::size_t length = 0;
  for (std::size_t i = 0; i < words.size();) {
    std::string_view word = words[i];
    if (line.empty()) {
      if (word.size() > width) {
        lines.emplace_back(word.substr(0, width));
        words[i] = word.substr(width);
        continue;
      }
      line.push_back(word);
      length = word.size();
      ++i;
      continue;
    }
    if (length + 1 + word.size() <= width) {
      line.push_back(word);
      length += 1 + word.size();
      ++i;
      continue;
    }
    // the line is full; a last word ending with ":" goes down with the text it introduces
    if (line.size() > 1 && line.back().back() == ':') {
      const std::string_view moved = line.back();
      line.pop_back();
      lines.push_back(Join(line));
      line = {moved};
      length = moved.size();
      continue;
    }
    lines.push_back(Join(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(Join(line));
  return lines;
}

}  // namespace gazette::tools
