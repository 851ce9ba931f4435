// The find rule on any bytes: the input's first line is the query, the rest the lines of a page.
// Every span lies within its line, in order; and a page that matches always holds the query's
// longest word within one line, which is what lets the search's pass over the files pick the
// sections to check without missing one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/text_match.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gazette::datafile;
  using gazette::fuzz::Check;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t queryEnd = std::min(input.find('\n'), input.size());
  const std::string query = FoldQuery(input.substr(0, queryEnd));
  input.remove_prefix(std::min(queryEnd + 1, input.size()));
  std::vector<std::string> lines;
  while (!input.empty()) {
    const std::size_t end = std::min(input.find('\n'), input.size());
    lines.emplace_back(input.substr(0, end));
    input.remove_prefix(std::min(end + 1, input.size()));
  }

  Check(query.empty() || (query.front() != ' ' && query.back() != ' '), "query trimmed");
  Check(query.find("  ") == std::string::npos, "query spaces squeezed");
  Check(FoldQuery(query) == query, "folding a folded query changes nothing");

  const std::vector<MatchSpan> spans = FindInLines(lines, query);
  int previousLine = -1;
  for (const MatchSpan& s : spans) {
    Check(s.line > previousLine && s.line < static_cast<int>(lines.size()), "spans in line order");
    const auto& line = lines[static_cast<std::size_t>(s.line)];
    Check(
        s.column >= 0 && s.length > 0 &&
            static_cast<std::size_t>(s.column) + static_cast<std::size_t>(s.length) <= line.size(),
        "a span lies within its line");
    previousLine = s.line;
  }
  if (!spans.empty()) {
    const FoldedWord word(LongestWord(query));
    bool held = false;
    for (const auto& line : lines) held = held || word.In(line);
    Check(held, "a matching page holds the longest word in one of its lines");
  }
  return 0;
}
