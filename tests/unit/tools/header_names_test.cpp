// Telling names from topics in header lines when there is no index to go by.
#include "tools/index/header_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools_fixture.h"

namespace gazette::tools {
namespace {

using testing_support::DataText;
using testing_support::Texts;

// "Name @ file:line" for each country found.
Texts Found(const Texts& ak, const Texts& lz, const NameList* listed = nullptr) {
  // The data set gets no index, so the names can come only from the header lines themselves or
  // from the list, when one is given.
  const CountryFinding finding =
      FindCountries(MakeDataSet(std::nullopt, DataText(ak), DataText(lz)), listed);
  Texts found;
  for (const FoundCountry& country : finding.countries) {
    found.push_back(country.name + " @ " + std::to_string(country.file) + ":" +
                    std::to_string(country.line + 1));
  }
  // Problems go after the countries in the same list, so a case that expects only countries also
  // fails when a problem turns up.
  for (const Problem& problem : finding.problems) found.push_back(FormatProblem(problem));
  return found;
}

TEST(HeaderNames, NamesOfSeveralWordsAndTopicsOfSeveralWords) {
  const struct {
    const char* name;
    Texts ak, lz;
    // Countries are expected in name order, not file order: Lemuria from the second text stands
    // before Saint Helena from the first. Each is given once, at its first header line, even when
    // it has several or appears in both files.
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
      {"a name of two words with topics of one, beside other countries",
       {"", ":Kestrel Isles Geography", "A:", ":Kestrel Isles People", "B:", ":Lemuria People",
        "C:", ":END:"},
       {""},
       {"Kestrel Isles @ 0:2", "Lemuria @ 0:6"}},
      {"one country of two words, no topic that recurs: its lines differ after the name",
       {"", ":New Zealand Geography", "A:", ":New Zealand Geography",
        "B:", ":New Zealand People and Society", "C:", ":END:"},
       {""},
       {"New Zealand @ 0:2"}},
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
    // The trace puts the case's name into a failure, which would otherwise show only the two
    // lists.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Found(c.ak, c.lz), c.found);
  }
}

// Where two splits of a line score alike and no neighbour's certain name settles it, only the
// length of the name would decide: the line is refused with its candidates, once for each text.
TEST(HeaderNames, ASplitThatIsNotCertainIsRefusedWithItsCandidates) {
  // The candidates leave at least one word for the topic, so a line of four words has three.
  // ":Lemuria People" has a single split and is therefore certain, while ":Kestrel Isles
  // Geography" has two and nothing to choose between them.
  const struct {
    const char* name;
    Texts ak;
    Texts found;
  } cases[] = {
      {"every country one topic of several words",
       {"", ":Atlantis People and Society", "A:", ":New Zealand People and Society", "B:", ":END:"},
       {"worlda-k.txt:2: the country's name in \":Atlantis People and Society\" is not certain: "
        "\"Atlantis\", \"Atlantis People\" or \"Atlantis People and\"; give the names with "
        "--names FILE",
        "worlda-k.txt:4: the country's name in \":New Zealand People and Society\" is not "
        "certain: \"New Zealand\", \"New Zealand People\" or \"New Zealand People and\"; give "
        "the names with --names FILE"}},
      {"a country of two words with one header line, no topic that recurs",
       {"", ":Kestrel Isles Geography", "A:", ":Lemuria People", "B:", ":END:"},
       {"Lemuria @ 0:4",
        "worlda-k.txt:2: the country's name in \":Kestrel Isles Geography\" is not certain: "
        "\"Kestrel\" or \"Kestrel Isles\"; give the names with --names FILE"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Found(c.ak, {""}), c.found);
  }
}

// With a list of names each header line takes the longest listed name it begins with; a line
// of no listed name and a name that no line takes are problems.
TEST(HeaderNames, ListedNamesDecideTheSplits) {
  const Texts ak = {"",   ":New Zealand People and Society",
                    "A:", ":Saint Helena Geography",
                    "B:", ":Saint Helena People",
                    "C:", ":END:"};
  // "Saint" also begins both Saint Helena lines, but the longer name takes them, which leaves
  // "Saint" with no line and makes it a problem.
  const NameList both = {"names", {{"New Zealand", 1}, {"Saint", 2}, {"Saint Helena", 3}}};
  EXPECT_EQ(Found(ak, {""}, &both), (Texts{"New Zealand @ 0:2", "Saint Helena @ 0:4",
                                           "names:2: \"Saint\" is the name in no header line"}));
  // Sharing the word "Saint" is not enough for a match, so both Saint Helena lines are reported,
  // one by one. The number beside a name is what the message prints: the second entry here is
  // reported as names:3, not by its position.
  const NameList astray = {"names", {{"New Zealand", 1}, {"Saint Lucia", 3}}};
  EXPECT_EQ(
      Found(ak, {""}, &astray),
      (Texts{"New Zealand @ 0:2",
             "worlda-k.txt:4: \":Saint Helena Geography\" begins with none of the names in "
             "names",
             "worlda-k.txt:6: \":Saint Helena People\" begins with none of the names in names",
             "names:3: \"Saint Lucia\" is the name in no header line"}));
}

}  // namespace
}  // namespace gazette::tools
