// Line kinds of the data text, and the pieces of a line that the scans compare.
#include "datafile/line_kinds.h"

namespace gazette::datafile {

// Sorts data lines into kinds by their first and last characters and cuts names and topics out of
// them. The functions keep no state, and the text they return is a view into the line passed in.
bool IsHeaderLine(std::string_view line) { return !line.empty() && line.front() == ':'; }

bool EndsWithColon(std::string_view line) { return !line.empty() && line.back() == ':'; }

bool IsSubHeadingLine(std::string_view line) { return !IsHeaderLine(line) && EndsWithColon(line); }

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

LineKind KindOf(std::string_view line) {
  if (IsHeaderLine(line)) return LineKind::Header;
  if (IsSubHeadingLine(line)) return LineKind::SubHeading;
  if (IsBlankLine(line)) return LineKind::Blank;
  return LineKind::Body;
}

// Without a ":" the whole line is the name; "Imports: Oil:" gives "Imports".
std::string_view SubHeadingName(std::string_view line) { return line.substr(0, line.find(':')); }

std::string_view HeaderTopic(std::string_view line, std::size_t nameLength) {
  // character n + 3, 1-based, is index n + 2: past ":", the name and the space
  const std::size_t topicStart = nameLength + 2;
  // The first test catches a length so large that adding 2 wrapped round; the second keeps substr
  // from throwing. ":Chad Economy" with length 4 starts at 6 and gives "Economy".
  if (nameLength > line.size() || topicStart > line.size()) return {};
  return line.substr(topicStart);
}

bool BeginsWithCountry(std::string_view line, std::string_view country) {
  // The size test comes first, so that the indexes after it are in range.
  return line.size() >= country.size() + 2 && line.front() == ':' &&
         line.substr(1, country.size()) == country && line[country.size() + 1] == ' ';
}

std::string_view TrimSpaces(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(' ');
  return line.substr(first, last - first + 1);
}

}  // namespace gazette::datafile
