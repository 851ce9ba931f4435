// Telling names from topics in header lines when there is no index to go by.
#include "tools/index/header_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools_fixture.h"

namespace gazette::tools {
namespace {

using testing_support::Joined;
using testing_support::Texts;

// "Name @ file:line" for each country found.
Texts Found(const Texts& ak, const Texts& lz) {
  const CountryFinding finding = FindCountries(MakeDataSet(std::nullopt, Joined(ak), Joined(lz)));
  Texts found;
  for (const FoundCountry& country : finding.countries) {
    found.push_back(country.name + " @ " + std::to_string(country.file) + ":" +
                    std::to_string(country.line + 1));
  }
  for (const Problem& problem : finding.problems) found.push_back(FormatProblem(problem));
  return found;
}

TEST(HeaderNames, NamesOfSeveralWordsAndTopicsOfSeveralWords) {
  const struct {
    const char* name;
    Texts ak, lz;
    Texts found;
  } cases[] = {
      {"names that share a first word, topics that recur",
       {"", ":Saint Helena Geography", "A:", ":Saint Helena People", "B:", ":Saint Lucia Geography",
        "C:", ":Saint Lucia People", "D:", ":END:"},
       {"", ":Lemuria Geography", "E:", ":END:"},
       {"Lemuria @ 1:2", "Saint Helena @ 0:2", "Saint Lucia @ 0:6"}},
      {"one country, topics of several words",
       {"", ":Atlantis Geography", "A:", ":Atlantis People and Society",
        "B:", ":Atlantis People and Culture", "C:", ":END:"},
       {""},
       {"Atlantis @ 0:2"}},
      {"a name of two words with topics of one",
       {"", ":Kestrel Isles Geography", "A:", ":Kestrel Isles People", "B:", ":END:"},
       {""},
       {"Kestrel Isles @ 0:2"}},
      {"a topic's header line again, and closing lines of no country",
       {"", ":Atlantis Geography", "A:", ":Atlantis Geography", "B:", ":Atlantis People",
        "C:", ":END:"},
       {"", ":END", "Stop:"},
       {"Atlantis @ 0:2"}},
      {"a country in both files",
       {"", ":Atlantis Geography", "A:", ":Atlantis People", "B:", ":END:"},
       {"", ":Atlantis Economy", "C:", ":Atlantis Energy", "D:", ":END:"},
       {"Atlantis @ 0:2",
        "worldl-z.txt:2: \"Atlantis\" is found in both files: it has header lines in worlda-k.txt "
        "from line 2 on"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Found(c.ak, c.lz), c.found);
  }
}

}  // namespace
}  // namespace gazette::tools
