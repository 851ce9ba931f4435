// Telling the country names of hand-written data text apart from their topics, with no index
// to go by, and finding each country's first header line: what gazette-index writes the index
// from.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/common/data_set.h"
#include "tools/common/problems.h"

namespace gazette::tools {

struct FoundCountry {
  std::string name;
  int file = 0;               // 0 worlda-k.txt, 1 worldl-z.txt
  std::size_t line = 0;       // index of its first header line
  std::int32_t position = 0;  // signed by file, as the index holds it
};

struct CountryFinding {
  std::vector<FoundCountry> countries;  // sorted by name in ascending byte order
  // a country in both files, a record at byte 0, a header line whose name is not certain; with
  // a list of names, a header line that begins with none of them and a name no line begins with
  std::vector<Problem> problems;
};

// The names a user gives (gazette-index --names FILE), one a line of `file`.
struct NameList {
  struct Name {
    std::string name;
    std::int64_t line = 0;  // 1-based, in `file`
  };
  std::string file;  // as the reports name it
  std::vector<Name> names;
};

// A header line ":Saint Helena Geography" may split after any of its spaces. The split taken
// is the one whose topic comes with the most different names across both files (topics recur
// from country to country, names do not); then the one whose name the neighbouring header
// lines share, the longest they share. Neighbouring header lines whose names begin one with the
// other and a space are one country under the shorter name, since two such names cannot both stand
// in an index. Where two splits of a line are still alike, the split is not certain: the line is
// reported with its candidates rather than decided by length. Header lines with no split into a
// name and a topic not ending with ":" (":END:") belong to no country. With `listed`, each header
// line takes instead the longest listed name it begins with followed by a space.
CountryFinding FindCountries(const DataSet& data, const NameList* listed = nullptr);

}  // namespace gazette::tools
