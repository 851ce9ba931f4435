// Telling data text written in UTF-8 from code page 437, line by line.
#include "tools/check/utf8_hint.h"

#include <cstring>

#include "platform/utf8.h"

namespace gazette::tools {

namespace {

// The place of the first byte beyond ASCII, looked for eight bytes at a time; the line's length
// when there is none.
std::size_t FirstBeyondAscii(std::string_view line) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t at = 0;
  for (; at + 8 <= line.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, line.data() + at, 8);
    if ((word & kHighBits) != 0) break;
  }
  while (at < line.size() && static_cast<unsigned char>(line[at]) < 0x80) ++at;
  return at;
}

}  // namespace

bool LooksLikeUtf8(std::string_view line) {
  // most lines are ASCII alone: passed over without decoding
  const std::size_t first = FirstBeyondAscii(line);
  if (first == line.size()) return false;
  bool beyondAscii = false;
  for (std::size_t at = first; at < line.size();) {
    const std::size_t start = at;
    const char32_t ch = platform::DecodeUtf8(line, at);
    if (ch < 0x80) continue;
    // a lone byte that decodes to nothing; a well-formed U+FFFD takes three
    if (ch == platform::kUtf8Replacement && at - start == 1) return false;
    beyondAscii = true;
  }
  return beyondAscii;
}

std::int64_t FirstUtf8Line(const DataFile& file) {
  if (!file.present) return 0;
  datafile::LineSource source = LinesOf(file);
  datafile::SourceLine line;
  while (source.Next(line)) {
    if (LooksLikeUtf8(line.text)) return static_cast<std::int64_t>(line.index + 1);
  }
  return 0;
}

std::vector<Problem> Utf8Warnings(const DataSet& data) {
  std::vector<Problem> warnings;
  for (const DataFile& file : data.files) {
    if (const std::int64_t at = FirstUtf8Line(file); at > 0)
      warnings.push_back({file.name, at, 0, kUtf8Warning});
  }
  return warnings;
}

}  // namespace gazette::tools
