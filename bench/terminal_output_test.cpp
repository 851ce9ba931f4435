// What the real binary sends for a key, on the sample database: little more than the floor for
// the cells that changed, and nothing for a key that changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "bench/database_tour.h"
#include "bench/gazette_session.h"
#include "tests/support/temp_folder.h"

namespace gazette::bench {
namespace {

namespace fs = std::filesystem;

// The output without the colour and character-set resets that close every update.
std::string WithoutClosingResets(std::string bytes) {
  static const std::regex closing("(\x1b\\[[0-9;]*m|\x1b\\(B)+$");
  return std::regex_replace(bytes, closing, "");
}

// True when the bytes end in a cursor move (CUP, HPA, VPA, CUF, CUB, CR) that nothing follows.
bool EndsInCursorMove(const std::string& bytes) {
  static const std::regex move("(\x1b\\[[0-9;]*[HGdCD]|\r)$");
  return std::regex_search(bytes, move);
}

class TerminalOutput : public testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("gazette-output-test");
    dir_ = folder_->Dir();
    for (const char* name : {"world92.ndx", "worlda-k.txt", "worldl-z.txt"}) {
      fs::copy_file(fs::path(GAZETTE_SOURCE_DIR) / "data/sample" / name, dir_ / name);
    }
    tour_ = TourDatabase(dir_);
  }
  void TearDown() override { folder_.reset(); }

  std::optional<testing_support::TempFolder> folder_;
  fs::path dir_;
  DatabaseTour tour_;
};

TEST_F(TerminalOutput, AKeySendsLittleMoreThanTheChangedCellsNeed) {
  GazetteSession s(GAZETTE_BINARY, dir_);
  s.ToList(tour_);
  const struct {
    const char* name;
    VTermKey key;
  } cases[] = {{"highlight one row down", VTERM_KEY_DOWN},
               {"and back up", VTERM_KEY_UP},
               {"topic menu opens", VTERM_KEY_ENTER},
               {"topic menu closes", VTERM_KEY_ESCAPE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyCost cost = s.Measure(c.key);
    ASSERT_GT(cost.floor, 0u) << s.Pty().Dump();
    // within half again the floor: no unchanged row sent again
    EXPECT_LE(cost.bytes * 2, cost.floor * 3) << Printable(cost.trace);
    // the cursor is hidden: an update does not end by taking it somewhere
    EXPECT_FALSE(EndsInCursorMove(WithoutClosingResets(cost.trace))) << Printable(cost.trace);
  }
}

TEST_F(TerminalOutput, AKeyThatChangesNothingSendsNothing) {
  GazetteSession s(GAZETTE_BINARY, dir_);
  s.ToList(tour_);
  const KeyCost cost = s.Measure(VTERM_KEY_UP);  // already on the first entry
  EXPECT_EQ(cost.floor, 0u);
  EXPECT_EQ(cost.bytes, 0u) << Printable(cost.trace);
}

}  // namespace
}  // namespace gazette::bench
