// Country names: the summary's lines, the two names it lacks, the profile's own name where the
// summary's is out of date, the moved article, the renames that keep one name from beginning
// another, and which file a name goes to.
#include "tools/import/country_names.h"

#include <gtest/gtest.h>

#include "tools/common/tool_error.h"
#include "tools/import/profile.h"

namespace gazette::tools {
namespace {

TEST(CountryNames, SummaryLinesGiveCodeAndName) {
  // The lines that must give nothing are a heading, a code without a name, a code with a space in
  // it and a code that does not open its line. In the names that count, the carriage return and
  // outer spaces go and a run of spaces becomes one.
  const auto names = ReadSummaryNames(
      "## Summary (4 entries)\n\n**A**\n`at` Atlantis\r\n`lm`   The  Lemurian Isles  \n"
      "`xx`\n`c c` Not a code\nAtlantis `mu` Mu\n`uc` Cura\u00e7ao\n");
  // The c with cedilla arrives as UTF-8 and is kept as the single byte 0x87. The literal is split
  // after it because the following "a" is a hex digit and would otherwise be taken into the
  // escape.
  EXPECT_EQ(names, (std::map<std::string, std::string>{{"at", "Atlantis"},
                                                       {"lm", "The Lemurian Isles"},
                                                       {"uc",
                                                        "Cura\x87"
                                                        "ao"}}));
}

TEST(CountryNames, MendedWhereTheRecordRulesNeedIt) {
  // "Theodoria" begins with the letters of the article but is one word, and "The" has nothing
  // after it, so both must stay as they are. "Congo" would begin "Congo DR" with a space after it,
  // which the checker reports; the two longer forms avoid that.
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
    // Two steps: SummaryName finds the name for the code, then CountryNameFor puts it into list
    // form, here without any forms from a profile. "cc" is not in the map and still gets a name.
    EXPECT_EQ(CountryNameFor(SummaryName(c.code, summary)).name, c.name);
  }
  // The built-in name is a fallback: with "sk" in the summary, the loop above got the summary's
  // "Sint Eustatius". A code known to neither throws.
  EXPECT_EQ(SummaryName("sk", {}), "Sint Maarten");
  EXPECT_THROW(SummaryName("zz", summary), ToolError);
}

// The forms of a profile whose Government / Country name section gives `forms`, read the way
// the importer reads every profile.
NameForms FormsOf(const std::string& forms) {
  // The braces after `forms` close the section and its topic. The extra topic "T" means that even
  // with empty `forms` the profile still holds a text.
  return NameFormsOf(
      TopicsFromJson(R"({"Government": {"Country name": {)" + forms + R"(}}, "T": {"F": "x"}})"));
}

TEST(CountryNames, TheProfilesOwnShortFormWhereTheSummarysNameIsOutOfDate) {
  const struct {
    const char* why;
    std::string given;  // by the summary
    // Members of a JSON object. The raw strings use the delimiter j because some texts end with a
    // bracket and a quote, which would close a plain raw string early.
    std::string forms;  // of the profile
    std::string name;
  } cases[] = {
      {"a former name", "Swaziland",
       R"j("conventional long form": {"text": "Kingdom of Eswatini"},
          "conventional short form": {"text": "Eswatini"}, "former": {"text": "Swaziland"})j",
       "Eswatini"},
      {"one of a list of former names", "Zaire",
       R"j("conventional short form": {"text": "Kongo"}, "former": {"text": "Belgian Kongo, Zaire"})j",
       "Kongo"},
      {"the long form", "Czech Republic",
       R"j("conventional long form": {"text": "Czech Republic"},
          "conventional short form": {"text": "Czechia"}, "etymology": {"text": "Czech Republic"})j",
       "Czechia"},
      {"in no form", "Cape Verde",
       R"j("conventional long form": {"text": "Republic of Cabo Verde"},
          "conventional short form": {"text": "Cabo Verde"})j",
       "Cabo Verde"},
      {"only inside longer names", "Macedonia",
       R"j("conventional short form": {"text": "North Macedonia"},
          "former": {"text": "People's Republic of Macedonia"})j",
       "North Macedonia"},
      {"the new name takes the list form", "Zaire",
       R"j("conventional short form": {"text": "The Kongo"}, "former": {"text": "Zaire"})j",
       "Kongo, The"},
      {"a reorder keeps the list form", "The Bahamas",
       R"j("conventional long form": {"text": "Commonwealth of The Bahamas"},
          "conventional short form": {"text": "The Bahamas"})j",
       "Bahamas, The"},
      {"so does one in brackets", "Vatican City (Holy See)",
       R"j("conventional short form": {"text": "Holy See (Vatican City)"})j",
       "Vatican City (Holy See)"},
      {"a shortening is no newer name", "Dominican Republic",
       R"j("conventional long form": {"text": "Dominican Republic"},
          "conventional short form": {"text": "The Dominican"})j",
       "Dominican Republic"},
      {"nor is an abbreviation", "Congo DR",
       R"j("conventional long form": {"text": "Democratic Republic of the Congo"},
          "conventional short form": {"text": "DRC"})j",
       "Congo, Democratic Republic of the"},
      {"nor a list", "US Pacific Island Wildlife Refuges",
       R"j("conventional short form": {"text": "Baker Island, Howland Island"})j",
       "US Pacific Island Wildlife Refuges"},
      {"nor a name too long for the menus", "Far Isles",
       R"j("conventional short form": {"text": "The Republic of the Far Isles of the Outer Ocean Sea"})j",
       "Far Isles"},
      {"given by a local form", "Cote d'Ivoire",
       R"j("conventional short form": {"text": "C&ocirc;te d'Ivoire"},
          "local short form": {"text": "Cote d'Ivoire"})j",
       "Cote d'Ivoire"},
      {"given with more in brackets", "Svalbard",
       R"j("conventional short form": {"text": "Svalbard (sometimes called Spitsbergen)"})j",
       "Svalbard"},
      {"given in a list", "Gaza Strip",
       R"j("conventional short form": {"text": "Gaza, Gaza Strip"})j", "Gaza Strip"},
      {"no short form", "Micronesia",
       R"j("conventional long form": {"text": "Federated States of Micronesia"},
          "conventional short form": {"text": "none"})j",
       "Micronesia"},
      {"no names section", "World", "", "World"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The short form replaces the given name when that is a former name, the long form or in no
    // form at all. It does not when it is a mere shortening, an abbreviation, a list or too long:
    // the Far Isles one has 52 characters, and a menu fits 50.
    const CountryName name = CountryNameFor(c.given, FormsOf(c.forms));
    EXPECT_EQ(name.name, c.name);
    // `change` must be empty exactly when the name comes out as given. A mere reorder counts as a
    // change too: "The Bahamas" becomes "Bahamas, The" and has to say so.
    EXPECT_EQ(name.change.empty(), c.name == c.given) << name.change;
  }
}

TEST(CountryNames, AToKByTheFirstByteGoToTheFirstFile) {
  // Only a capital A to K as the first byte chooses the first file. Small letters, digits, bytes
  // above ASCII and the empty name go to the second, and Kyrgyzstan and Laos mark the border.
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
