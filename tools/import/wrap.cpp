// Greedy paragraph wrapping with the colon rules.
#include "tools/import/wrap.h"

#include <algorithm>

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

// The longest head of `word` of at most `most` characters that does not end with ":"; 0 when
// every such head does.
std::size_t HeadWithoutColon(std::string_view word, std::size_t most) {
  std::size_t k = std::min(most, word.size());
  while (k > 0 && word[k - 1] == ':') --k;
  return k;
}

// Where a word longer than a line breaks so that its pieces can still be read (a URL at its
// path separators): after the last of these in its first `most` characters; 0 when none is
// there past the first character.
std::size_t TokenBreak(std::string_view word, std::size_t most) {
  constexpr std::string_view kBreakAfter = "/-._?&=";
  for (std::size_t k = std::min(most, word.size()); k > 1; --k) {
    if (kBreakAfter.find(word[k - 1]) != std::string_view::npos) return k;
  }
  return 0;
}

}  // namespace

std::vector<std::string> WrapParagraph(std::string_view paragraph, std::size_t width,
                                       WrapFixes* fixes) {
  std::vector<std::string> lines;
  if (width < 2) return lines;
  WrapFixes unused;
  WrapFixes& fixed = fixes != nullptr ? *fixes : unused;
  const auto emit = [&](std::string line) {
    if (line.back() == ':') {
      line.back() = ';';
      ++fixed.colonEnds;
    }
    if (line.front() == ':') {
      line.insert(line.begin(), ' ');
      ++fixed.indented;
    }
    lines.push_back(std::move(line));
  };
  std::vector<std::string_view> words = Words(paragraph);
  std::vector<std::string_view> line;
  std::size_t length = 0;
  for (std::size_t i = 0; i < words.size();) {
    std::string_view word = words[i];
    if (line.empty()) {
      if (word.size() > width) {
        std::size_t cut = TokenBreak(word, width);
        if (cut == 0) cut = HeadWithoutColon(word, width);
        if (cut == 0) cut = width;
        emit(std::string(word.substr(0, cut)));
        words[i] = word.substr(cut);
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
    if (line.back().back() == ':') {
      // the line is full; a last word ending with ":" goes down with the text it introduces
      if (line.size() > 1) {
        const std::string_view moved = line.back();
        line.pop_back();
        emit(Join(line));
        line = {moved};
        length = moved.size();
        continue;
      }
      // alone on its line, it takes the beginning of the word after it
      const std::string_view only = line.front();
      if (const std::size_t head = HeadWithoutColon(word, width - length - 1);
          length + 1 < width && head > 0 && head < word.size()) {
        emit(std::string(only) + " " + std::string(word.substr(0, head)));
        ++fixed.colonEnds;
        words[i] = word.substr(head);
        line.clear();
        continue;
      }
      // or gives up its colons, which begin the next line
      if (const std::size_t head = HeadWithoutColon(only, only.size() - 1); head > 0) {
        emit(std::string(only.substr(0, head)));
        ++fixed.colonEnds;
        line = {only.substr(head)};
        length = line.front().size();
        continue;
      }
    }
    emit(Join(line));
    line.clear();
  }
  if (!line.empty()) emit(Join(line));
  return lines;
}

}  // namespace gazette::tools
