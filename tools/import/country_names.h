// The names under which the profiles appear in the index and the header lines: taken from the
// package's summary and mended where a name as given would break the data text's rules.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace gazette::tools {

// The code -> name lines of the summary, "`xx` Name"; every other line is passed over. Names
// are in code page 437.
std::map<std::string, std::string> ReadSummaryNames(std::string_view summaryUtf8);

// The name for a profile's code: the summary's, or the fixed one for the two codes it lacks;
// a leading "The " moved to the end ("Bahamas, The"); and the names that would begin with
// another name and a space given the "Congo, ..." and "Korea, ..." forms. Throws ToolError
// when the code has no name.
std::string CountryNameFor(std::string_view code,
                           const std::map<std::string, std::string>& summary);

// The first data file holds the names whose first byte is A to K; the second all others.
bool InFirstDataFile(std::string_view name);

}  // namespace gazette::tools
