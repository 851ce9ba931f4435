// The sub-heading looked for as the sub-topic scan looks, the page read on as the page scan reads.
#include "datafile/offered_page.h"

#include <algorithm>
#include <string>

#include "datafile/format.h"
#include "datafile/line_kinds.h"

namespace gazette::datafile {

bool ScanOfferedPage(LineReader& reader, std::string_view country, std::int32_t position,
                     std::string_view topic, std::string_view subHead, PageTable& out) {
  out.PageLast = -1;
  out.PageWidth = 0;
  if (position < 1) return false;
  const auto add = [&out](std::string_view line) {
    const std::string_view text = TrimSpaces(line).substr(0, format::kMaxPageWidth);
    ++out.PageLast;
    out.PageLine[static_cast<std::size_t>(out.PageLast)] = text;
    out.PageWidth = std::max(out.PageWidth, static_cast<std::int16_t>(text.size()));
  };
  std::int32_t readPos = position;
  bool topicFound = false;
  int subHeads = 0;  // the topic's sub-headings before this line
  // the sub-topic menu's rules: the topic's first header line, its sub-headings up to a header
  // line of another topic or of another country, the first 251 of them
  while (const auto line = reader.ReadDataLine(readPos)) {
    if (IsHeaderLine(*line)) {
      if (!BeginsWithCountry(*line, country)) return false;
      if (HeaderTopic(*line, country.size()) == topic) {
        topicFound = true;
      } else if (topicFound) {
        return false;
      }
      continue;
    }
    if (!topicFound || !EndsWithColon(*line)) continue;
    if (subHeads++ >= format::kMaxSubHeads) return false;
    if (line->size() == subHead.size() + 1 && line->substr(0, subHead.size()) == subHead) {
      add(*line);
      break;
    }
  }
  if (out.PageLast < 0) return false;
  // the page scan's rules from the sub-heading line on: any line that ends with ":" ends it,
  // other header lines are passed over, blank lines dropped
  while (const auto line = reader.ReadDataLine(readPos)) {
    if (out.PageLast >= format::kMaxPageLines - 1 || EndsWithColon(*line)) break;
    if (!IsHeaderLine(*line) && !IsBlankLine(*line)) add(*line);
  }
  return true;
}

}  // namespace gazette::datafile
