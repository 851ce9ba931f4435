// Country names: the summary's lines, the two names it lacks, the moved article, the renames
// that keep one name from beginning another, and which file a name goes to.
#include "tools/import/country_names.h"

#include <gtest/gtest.h>

#include "tools/common/tool_error.h"

namespace gazette::tools {
namespace {

TEST(CountryNames, SummaryLinesGiveCodeAndName) {
  const auto names = ReadSummaryNames(
      "## Summary (4 entries)\n\n**A**\n`at` Atlantis\r\n`lm`   The  Lemurian Isles  \n"
      "`xx`\n`c c` Not a code\nAtlantis `mu` Mu\n`uc` Cura\u00e7ao\n");
  EXPECT_EQ(names, (std::map<std::string, std::string>{{"at", "Atlantis"},
                                                       {"lm", "The Lemurian Isles"},
                                                       {"uc",
                                                        "Cura\x87"
                                                        "ao"}}));
}

TEST(CountryNames, MendedWhereTheRecordRulesNeedIt) {
  const std::map<std::string, std::string> summary = {
      {"bf", "The Bahamas"}, {"ga", "The Gambia"},    {"cf", "Congo"},     {"cg", "Congo DR"},
      {"kn", "North Korea"}, {"ks", "South Korea"},   {"th", "Theodoria"}, {"tt", "The"},
      {"af", "Afghanistan"}, {"sk", "Sint Eustatius"}};
  const struct {
    const char* code;
    const char* name;
  } cases[] = {
      {"af", "Afghanistan"},
      {"bf", "Bahamas, The"},
      {"ga", "Gambia, The"},
      {"cf", "Congo, Republic of the"},
      {"cg", "Congo, Democratic Republic of the"},
      {"kn", "Korea, North"},
      {"ks", "Korea, South"},
      {"th", "Theodoria"},
      {"tt", "The"},
      {"cc", "Curacao"},
      {"sk", "Sint Eustatius"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(CountryNameFor(c.code, summary), c.name);
  }
  EXPECT_EQ(CountryNameFor("sk", {}), "Sint Maarten");
  EXPECT_THROW(CountryNameFor("zz", summary), ToolError);
}

TEST(CountryNames, AToKByTheFirstByteGoToTheFirstFile) {
  const struct {
    const char* name;
    bool first;
  } cases[] = {{"Afghanistan", true}, {"Kyrgyzstan", true}, {"Laos", false}, {"Zimbabwe", false},
               {"atlantis", false},   {"\x8Eland", false},  {"", false},     {"1 Island", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InFirstDataFile(c.name), c.first);
  }
}

}  // namespace
}  // namespace gazette::tools
