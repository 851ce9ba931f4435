// The lines of a page marked as changed against the page shown before it.
#include "browser/page_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gazette::browser {
namespace {

using Lines = std::vector<std::string>;

// The common run keeps the order of the lines but may have gaps: with "land: 2" inserted, the
// lines on both sides of it still count as common and stay unmarked.
TEST(PageChanges, OnlyTheLinesOutsideTheLongestCommonRunAreMarked) {
  const struct {
    const char* name;
    Lines before, after;
    // One flag per line of `after`, so a line found only in `before` has no flag, and an empty
    // `after` expects an empty vector.
    std::vector<bool> changed;
  } cases[] = {
      {"the same page", {"Population:", "8,711,770"}, {"Population:", "8,711,770"}, {0, 0}},
      {"a figure changed",
       {"Population:", "8,711,770", "note"},
       {"Population:", "8,793,370", "note"},
       {0, 1, 0}},
      {"a line added in the middle",
       {"Area:", "total: 1", "water: 3"},
       {"Area:", "total: 1", "land: 2", "water: 3"},
       {0, 0, 1, 0}},
      {"lines gone leave nothing marked",
       {"Area:", "total: 1", "land: 2", "water: 3"},
       {"Area:", "water: 3"},
       {0, 0}},
      // a moved line is common to one order only: the longer run wins
      {"a line moved to the end", {"A:", "b", "c", "d"}, {"A:", "c", "d", "b"}, {0, 0, 0, 1}},
      {"nothing before", {}, {"Area:", "x"}, {1, 1}},
      {"nothing after", {"Area:"}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChangedLines(c.before, c.after), c.changed);
  }
}

TEST(PageChanges, APageOfTheLongestLengthOnBothSides) {
  Lines before, after;
  for (int i = 0; i < 501; ++i) {
    before.push_back("line " + std::to_string(i));
    after.push_back("line " + std::to_string(i % 2 == 0 ? i : -i));
  }
  const std::vector<bool> changed = ChangedLines(before, after);
  // Stops the test here on a wrong size, since the loop below indexes 501 flags unchecked.
  ASSERT_EQ(changed.size(), 501u);
  for (int i = 0; i < 501; ++i) EXPECT_EQ(changed[static_cast<std::size_t>(i)], i % 2 == 1) << i;
}

}  // namespace
}  // namespace gazette::browser
