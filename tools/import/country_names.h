// The names under which the profiles appear in the index and the header lines: taken from the
// package's summary, or from the profile itself where the summary's name has gone out of date,
// and mended where a name as given would break the data text's rules.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/import/profile.h"

namespace gazette::tools {

// The code -> name lines of the summary, "`xx` Name"; every other line is passed over. Names
// are in code page 437.
std::map<std::string, std::string> ReadSummaryNames(std::string_view summaryUtf8);

// The forms of its name that a profile gives in its Government / Country name section, as the
// data text spells them.
struct NameForms {
  std::string shortForm;            // the conventional short form; empty when it gives "none"
  std::string longForm;             // the conventional long form; likewise
  std::vector<std::string> former;  // each former name
  std::vector<std::string> all;     // the text of every form, local and former ones included
};

NameForms NameFormsOf(const std::vector<Topic>& topics);

struct CountryName {
  std::string name;
  std::string change;  // how and why it differs from the summary's name; empty when it does not
};

// The name the summary gives a profile's code, or the fixed one for the two codes it lacks.
// Throws ToolError when the code has none.
std::string SummaryName(std::string_view code, const std::map<std::string, std::string>& summary);

// The index name of a profile the summary calls `given`. That name, unless it is out of date:
// the profile's long form or a former name, or found in none of its forms. Then the profile's
// conventional short form, where that is a name of its own: not an abbreviation ("DRC"), a
// list, too long for the topic menu, or only the summary's words again (a reordering such as
// "Holy See (Vatican City)", or a shortening). Then a leading "The " moved to the end
// ("Bahamas, The"), and the names that would begin with another name and a space given the
// "Congo, ..." and "Korea, ..." forms.
CountryName CountryNameFor(const std::string& given, const NameForms& forms = {});

// The first data file holds the names whose first byte is A to K; the second all others.
bool InFirstDataFile(std::string_view name);

}  // namespace gazette::tools
