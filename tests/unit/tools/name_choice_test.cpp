// An unknown name on gazette-print's command line: a short list is given whole, a long one only
// by the few names nearest what was typed, by beginning and by edit distance.
#include "tools/print/name_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gazette::tools {
namespace {

using Names = std::vector<std::string>;

TEST(NameChoice, DistanceToTheNameOrABeginningOfIt) {
  const struct {
    const char* typed;
    const char* name;
    std::size_t distance;
  } cases[] = {
      {"austr", "Austria", 0},             // a beginning, in any case
      {"Grmany", "Germany", 1},            // a letter left out
      {"Gemrany", "Germany", 1},           // two letters swapped
      {"Untied Sta", "United States", 1},  // swapped, in a beginning
      {"Germanyy", "Germany", 1},          // one too many
      {"C\x93te", "Cote d'Ivoire", 0},     // accents folded
      {"Kenya", "Germany", 3},             // three changed make "Germa"
      {"", "Germany", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " / " + c.name);
    EXPECT_EQ(NameDistance(c.typed, c.name), c.distance);
  }
}

TEST(NameChoice, AnUnknownNameListsTheNearestOfALongList) {
  const Names many = {"Algeria", "Australia", "Austria", "Georgia",        "Germany",
                      "Ghana",   "Guinea",    "Kenya",   "Niger",          "Nigeria",
                      "Oman",    "Romania",   "Rwanda",  "United Kingdom", "United States"};
  const struct {
    const char* typed;
    Names listed;
  } cases[] = {
      {"Grmany", {"Germany"}},
      {"Nigera", {"Niger", "Nigeria"}},   // each one off: in list order
      {"Nigeira", {"Nigeria", "Niger"}},  // nearest first: a swap, then two too many
      {"Untied States", {"United States"}},
      {"Xanadu", {}},  // nothing near: nothing listed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const NameChoice choice = ChooseName(c.typed, many);
    EXPECT_EQ(choice.outcome, NameChoice::Outcome::kUnknown);
    EXPECT_TRUE(choice.nearest);
    EXPECT_EQ(choice.others, c.listed);
  }
  // a short list, such as a country's topics, is given whole
  const Names topics = {"Geography", "People", "Economy"};
  const NameChoice choice = ChooseName("Goverment", topics);
  EXPECT_FALSE(choice.nearest);
  EXPECT_EQ(choice.others, topics);
}

}  // namespace
}  // namespace gazette::tools
