// The kinds of data text lines and the parts of a line the scans look at: header lines
// (":Name Topic"), sub-heading lines ("Name:"), blank lines and body lines. Every rule that tells
// them apart lives here, so that the menus, the page and the checker agree.
#pragma once

#include <string_view>

namespace gazette::datafile {

enum class LineKind { Header, SubHeading, Blank, Body };

// The first character is ":".
bool IsHeaderLine(std::string_view line);
// The last character is ":" (a header line may end so too).
bool EndsWithColon(std::string_view line);
// Not a header line, and the last character is ":".
bool IsSubHeadingLine(std::string_view line);
// Empty or spaces only (and so neither a header nor a sub-heading line).
bool IsBlankLine(std::string_view line);
// The kind, decided in the order header, sub-heading, blank, body.
LineKind KindOf(std::string_view line);

// A sub-heading's name: the text before the line's first ":".
std::string_view SubHeadingName(std::string_view line);
// The text of a header line from its character n + 3 on, n being the length of the country name
// (empty when the line is shorter). For the country's own header lines that is the topic.
std::string_view HeaderTopic(std::string_view line, std::size_t nameLength);
// The line begins with ":", the country name and one space: a header line of that country.
bool BeginsWithCountry(std::string_view line, std::string_view country);
// The line without its leading and trailing spaces; only the space character is removed.
std::string_view TrimSpaces(std::string_view line);

}  // namespace gazette::datafile
