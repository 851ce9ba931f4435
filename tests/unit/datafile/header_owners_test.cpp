// Whose header line a header line is: the longest name it begins with and a space.
#include "datafile/header_owners.h"

#include <gtest/gtest.h>

namespace gazette::datafile {
namespace {

TEST(HeaderOwners, TheLongestNameFollowedByASpaceOwnsTheLine) {
  HeaderOwners owners;
  for (const char* name : {"Congo", "Congo DR", "Guinea", "Congo", "Saint Helena Island"})
    owners.Add(name);
  const struct {
    const char* line;
    bool topicNeeded;
    int owner;
  } cases[] = {
      {":Congo DR Economy", false, 1},
      {":Congo Economy", false, 0},  // the first of a name given twice
      {":Congo DRC Economy", false, 0},
      {":Guinea-Bissau Economy", false, -1},
      {":Saint Helena Economy", false, -1},
      {":Congo DR ", false, 1},  // an empty topic
      {":Congo DR ", true, 0},
      {":Congo ", true, -1},
      {"Congo DR Economy", false, -1},  // not a header line
      {":CongoEconomy", false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(owners.OwnerOf(c.line, c.topicNeeded), c.owner);
  }
  EXPECT_EQ(HeaderOwners().OwnerOf(":Congo Economy"), -1);
}

}  // namespace
}  // namespace gazette::datafile
