// Checking each line of the data text by its kind.
#include "tools/check/line_rules.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "datafile/line_kinds.h"
#include "datafile/scans.h"

namespace gazette::tools {
namespace {

using datafile::LineKind;

// The place of a line's first control character (BytesOf says it has one). The console acts on
// several of them instead of showing them, and the terminal must never see them.
std::size_t ControlAt(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && static_cast<unsigned char>(text[at]) >= 32) ++at;
  return at;
}

// The control character at `i`, as words.
std::string ControlCharacter(std::string_view text, std::size_t i) {
  const auto code = static_cast<unsigned char>(text[i]);
  const std::string column = " at column " + std::to_string(i + 1);
  if (code == 9) return "a tab" + column;
  if (code == 13) return "a carriage return" + column + " not before a line feed";
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", code);
  return std::string("control character ") + hex + column;
}

}  // namespace

// Eight bytes are taken at a time, and every word is looked at: no branch in the loop, so that
// a clean line costs a few instructions a word.
LineBytes BytesOf(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::uint64_t below32 = 0;  // the high bit of each byte below 32, and of some bytes after it
  std::uint64_t all = 0;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    below32 |= (word - 32 * kOnes) & ~word;
    all |= word;
  }
  std::uint64_t last = 32 * kOnes;  // the bytes past the line read as spaces
  if (at < text.size()) std::memcpy(&last, text.data() + at, text.size() - at);
  below32 |= (last - 32 * kOnes) & ~last;
  all |= last;
  return {(below32 & kHighBits) != 0, (all & kHighBits) != 0};
}

void CheckLine(const DataSet& data, const DataFile& file, const datafile::SourceLine& line,
               const LineBytes& bytes, int owner, bool& afterHeader, KeptProblems& problems) {
  const auto report = [&](auto what) { problems.Add(file.name, line.index, what); };
  const std::string_view text = line.text;
  if (!line.ended) {
    report([] {
      return std::string("the last line has no line feed, so the line reader never returns it");
    });
  }
  if (line.length > format::kMaxLineBytes) {
    report([&] {
      return "a line of " + std::to_string(line.length) + " bytes; at most " +
             std::to_string(format::kMaxLineBytes);
    });
  }
  if (bytes.control) report([&] { return ControlCharacter(text, ControlAt(text)); });
  switch (datafile::KindOf(text)) {
    case LineKind::Header: {
      afterHeader = owner >= 0;
      if (owner < 0) break;
      const std::string& name = data.index.entries[static_cast<std::size_t>(owner)].name;
      const std::string_view topic = datafile::HeaderTopic(text, name.size());
      if (topic.empty()) {
        report([&] {
          return std::string("a header line of " + Quote(name) + " with an empty topic");
        });
      } else if (topic.back() == ':') {
        report([&] { return std::string("the topic " + Quote(topic) + " ends with \":\""); });
      }
      if (topic.size() > static_cast<std::size_t>(format::kMaxTopicWidth)) {
        report([&] {
          return std::string("a topic of " + std::to_string(topic.size()) +
                             " characters; at most " + std::to_string(format::kMaxTopicWidth));
        });
      }
      break;
    }
    case LineKind::SubHeading: {
      afterHeader = false;
      if (const std::size_t colon = text.find(':'); colon + 1 < text.size()) {
        report([&] {
          return std::string("a sub-heading line with a \":\" at column " +
                             std::to_string(colon + 1) + " before its last character");
        });
      }
      const std::size_t nameLength = datafile::SubHeadingName(text).size();
      if (nameLength > static_cast<std::size_t>(format::kMaxSubHeadWidth)) {
        report([&] {
          return std::string("a sub-heading name of " + std::to_string(nameLength) +
                             " characters; at most " + std::to_string(format::kMaxSubHeadWidth));
        });
      }
      break;
    }
    case LineKind::Body: {
      const std::string_view shown = datafile::TrimSpaces(text);
      if (shown.size() > static_cast<std::size_t>(format::kMaxPageWidth)) {
        report([&] {
          return std::string("a body line of " + std::to_string(shown.size()) +
                             " characters without its outer spaces; the page shows " +
                             std::to_string(format::kMaxPageWidth));
        });
      }
      if (!shown.empty() && shown.back() == ':') {
        report([&] {
          return std::string(
              "a body line ending with \":\" and spaces; a sub-heading line ends with its \":\"");
        });
      }
      if (afterHeader) {
        report([&] {
          return std::string(
              "a body line between a header line and the next sub-heading line belongs to "
              "no section");
        });
      }
      break;
    }
    case LineKind::Blank: break;
  }
}

}  // namespace gazette::tools
