// Checking each line of the data text by its kind.
#include "tools/check/line_rules.h"

#include <cstdio>

#include "datafile/line_kinds.h"
#include "datafile/scans.h"

namespace gazette::tools {
namespace {

using datafile::LineKind;

// The first control character of a line, as words; empty when it has none. The console acts
// on several of them instead of showing them, and the terminal must never see them.
std::string ControlCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code >= 32) continue;
    const std::string column = " at column " + std::to_string(i + 1);
    if (code == 9) return "a tab" + column;
    if (code == 13) return "a carriage return" + column + " not before a line feed";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", code);
    return std::string("control character ") + hex + column;
  }
  return {};
}

}  // namespace

void CheckLine(const DataSet& data, const DataFile& file, const SourceLine& line, int owner,
               bool& afterHeader, std::vector<Problem>& problems) {
  const auto report = [&](std::string what) {
    problems.push_back({file.name, static_cast<std::int64_t>(line.index + 1), 0, std::move(what)});
  };
  const std::string_view text = line.text;
  if (!line.ended) report("the last line has no line feed, so the line reader never returns it");
  if (line.length > format::kMaxLineBytes) {
    report("a line of " + std::to_string(line.length) + " bytes; at most " +
           std::to_string(format::kMaxLineBytes));
  }
  if (const std::string control = ControlCharacter(text); !control.empty()) report(control);
  switch (datafile::KindOf(text)) {
    case LineKind::Header: {
      afterHeader = owner >= 0;
      if (owner < 0) break;
      const std::string& name = data.index.entries[static_cast<std::size_t>(owner)].name;
      const std::string_view topic = datafile::HeaderTopic(text, name.size());
      if (topic.empty()) {
        report("a header line of " + Quote(name) + " with an empty topic");
      } else if (topic.back() == ':') {
        report("the topic " + Quote(topic) + " ends with \":\"");
      }
      if (topic.size() > static_cast<std::size_t>(format::kMaxTopicWidth)) {
        report("a topic of " + std::to_string(topic.size()) + " characters; at most " +
               std::to_string(format::kMaxTopicWidth));
      }
      break;
    }
    case LineKind::SubHeading: {
      afterHeader = false;
      if (const std::size_t colon = text.find(':'); colon + 1 < text.size()) {
        report("a sub-heading line with a \":\" at column " + std::to_string(colon + 1) +
               " before its last character");
      }
      const std::size_t nameLength = datafile::SubHeadingName(text).size();
      if (nameLength > static_cast<std::size_t>(format::kMaxSubHeadWidth)) {
        report("a sub-heading name of " + std::to_string(nameLength) + " characters; at most " +
               std::to_string(format::kMaxSubHeadWidth));
      }
      break;
    }
    case LineKind::Body: {
      const std::string_view shown = datafile::TrimSpaces(text);
      if (shown.size() > static_cast<std::size_t>(format::kMaxPageWidth)) {
        report("a body line of " + std::to_string(shown.size()) +
               " characters without its outer spaces; the page shows " +
               std::to_string(format::kMaxPageWidth));
      }
      if (!shown.empty() && shown.back() == ':') {
        report("a body line ending with \":\" and spaces; a sub-heading line ends with its \":\"");
      }
      if (afterHeader) {
        report(
            "a body line between a header line and the next sub-heading line belongs to "
            "no section");
      }
      break;
    }
    case LineKind::Blank: break;
  }
}

}  // namespace gazette::tools
