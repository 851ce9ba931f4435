// Greedy paragraph wrapping with the colon rules.
#include "tools/import/wrap.h"

#include <algorithm>
#include <functional>

namespace gazette::tools {
namespace {

// The words of a paragraph one at a time, so that a paragraph of any length is never held as a
// list of them.
class Words {
 public:
  explicit Words(std::string_view paragraph) : paragraph_(paragraph) {}
  // The next word; empty past the last one.
  std::string_view Next() {
    while (at_ < paragraph_.size()) {
      std::size_t end = paragraph_.find(' ', at_);
      if (end == std::string_view::npos) end = paragraph_.size();
      const std::string_view word = paragraph_.substr(at_, end - at_);
      at_ = end + 1;
      if (!word.empty()) return word;
    }
    return {};
  }

 private:
  std::string_view paragraph_;
  std::size_t at_ = 0;
};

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

void WrapLines(std::string_view paragraph, std::size_t width, WrapFixes* fixes,
               const std::function<void(std::string line)>& take) {
  if (width < 2) return;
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
    take(std::move(line));
  };
  Words words(paragraph);
  std::vector<std::string_view> line;
  std::size_t length = 0;
  for (std::string_view word = words.Next(); !word.empty();) {
    if (line.empty()) {
      if (word.size() > width) {
        std::size_t cut = TokenBreak(word, width);
        if (cut == 0) cut = HeadWithoutColon(word, width);
        if (cut == 0) cut = width;
        emit(std::string(word.substr(0, cut)));
        word = word.substr(cut);
        continue;
      }
      line.push_back(word);
      length = word.size();
      word = words.Next();
      continue;
    }
    if (length + 1 + word.size() <= width) {
      line.push_back(word);
      length += 1 + word.size();
      word = words.Next();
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
        word = word.substr(head);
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
}

std::vector<std::string> WrapParagraph(std::string_view paragraph, std::size_t width,
                                       WrapFixes* fixes) {
  std::vector<std::string> lines;
  WrapLines(paragraph, width, fixes, [&](std::string line) { lines.push_back(std::move(line)); });
  return lines;
}

}  // namespace gazette::tools
