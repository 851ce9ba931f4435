// Start-up and shutdown on the headless backend: the grown title window and banner, the pause,
// the data files noted by their length, and the title screen shown again at the end.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "browser/banner.h"
#include "browser/gazette.h"
#include "browser/state.h"
#include "platform/console.h"
#include "support/headless_backend.h"
#include "support/test_support.h"

namespace gazette::browser {
namespace {

using namespace std::chrono_literals;
using platform::HeadlessBackend;
using testing_support::CatchProgramEnd;
using testing_support::ProgramEnded;
using testing_support::TempDir;

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseBackend(&backend_);
    platform::ResetConsole();
    platform::TheScreen().Fill(platform::kBlankCell);
  }
  void TearDown() override { platform::UseBackend(nullptr); }

  // Runs the program to its end and returns its status.
  int Run() {
    CatchProgramEnd catcher;
    try {
      RunGazette(state_);
    } catch (const ProgramEnded& end) {
      return end.status;
    }
    return -1;
  }
  std::string Row(int row) {
    return platform::ScreenText(backend_.Presented(),
                                {.top = row, .left = 1, .bottom = row, .right = 80});
  }

  TempDir dir_;
  HeadlessBackend backend_;
  BrowserState state_;  // what the run leaves in it is looked at after its end
};

TEST_F(StartupTest, EscDuringThePauseEndsWithTheTitleScreenAndTheCursorOnTheLastRow) {
  backend_.Idle(1s);
  backend_.Type("\x1b");
  EXPECT_EQ(Run(), 0);
  std::string edge;
  for (int i = 0; i < 78; ++i) edge += "═";
  EXPECT_EQ(Row(1), "╔" + edge + "╗");
  EXPECT_EQ(Row(25).substr(0, 3), "╚");
  EXPECT_EQ(Row(12).substr(0, 3), "║");
  // every banner row stands from column 2 of its screen row
  const auto& table = BannerTable();
  for (int r = 0; r < kBannerRows; ++r) {
    const std::string text = BannerRowText(table[static_cast<std::size_t>(r)]);
    for (std::size_t i = 0; i < text.size(); ++i) {
      ASSERT_EQ(platform::CellChar(backend_.Presented().At(r + 2, 2 + static_cast<int>(i))),
                static_cast<std::uint8_t>(text[i]))
          << "banner row " << r + 1 << ", character " << i + 1;
    }
  }
  EXPECT_EQ(backend_.PresentedCursor().row, 25);
  EXPECT_EQ(backend_.PresentedCursor().col, 1);
  EXPECT_EQ(backend_.RestoreCount(), 1);
  EXPECT_EQ(platform::CellAttr(backend_.Presented().At(12, 40)), 0x07);
}

TEST_F(StartupTest, TheTitleWindowGrowsInThirteenTicksAndTypedKeysDoNotShortenThePause) {
  const auto start = backend_.Now();
  backend_.Type("\x1b");  // typed while the window grows: waits for the list
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(backend_.SleepCount(), 13);
  EXPECT_GE(backend_.Now() - start, 5s + 13 * 50ms);
}

TEST_F(StartupTest, TheDataFilesAreNotedByTheirLength) {
  const struct {
    int sizeA, sizeL;  // -1: missing
    std::int16_t disk1, disk2;
  } cases[] = {
      {100, 100, -1, -1}, {-1, 100, 0, -1}, {-1, -1, 0, 0}, {10, 9, -1, 0}, {9, 10, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sizeA << " / " << c.sizeL);
    TempDir dir;
    if (c.sizeA >= 0)
      dir.Write(format::kFirstDataFileName, std::string(static_cast<std::size_t>(c.sizeA), 'a'));
    if (c.sizeL >= 0)
      dir.Write(format::kSecondDataFileName, std::string(static_cast<std::size_t>(c.sizeL), 'l'));
    state_ = BrowserState{};
    backend_.Type("\x1b");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(state_.Disk1Present, c.disk1);
    EXPECT_EQ(state_.Disk2Present, c.disk2);
    // a missing file, index included, is left behind empty
    EXPECT_TRUE(dir.Exists(format::kFirstDataFileName));
    EXPECT_TRUE(dir.Exists(format::kSecondDataFileName));
    EXPECT_EQ(dir.Size("world92.ndx"), 0u);
    EXPECT_EQ(state_.Data.Index().CountryLast, -1);
  }
}

TEST_F(StartupTest, AMonochromeDisplayGetsTheMonochromeScheme) {
  backend_.SetMonochrome(true);
  backend_.Type("\x1b");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(state_.ForeColor, 7);
  EXPECT_EQ(state_.BackColor, 0);
  EXPECT_EQ(state_.AccentBack, 0);
}

TEST(Banner, RowsFitTheTitleWindowAndUnfoldToTheirText) {
  for (const BannerRow& row : BannerTable()) {
    EXPECT_LE(row[0].size(), static_cast<std::size_t>(kBannerMaxLength));
    for (const std::string& s : row) EXPECT_EQ(s.size(), row[0].size());
    EXPECT_EQ(BannerRowText(row).size(), 4 * row[0].size());
  }
  // the fold: position c of the text, counted from the right end, comes from every string
  const BannerRow row = {"ab", "cd", "ef", "gh"};
  EXPECT_EQ(BannerRowText(row), "bdfhaceg");
  EXPECT_EQ(BannerRowText({"ab", "c", "", "ghi"}), "bhacg");  // short strings give nothing
}

}  // namespace
TEST(Banner, TheKeyHelpRowsShareTheirColumns) {
  // each row's keys, and the second column's key, as they stand on the title screen
  const struct {
    std::string_view first, second;
  } rows[] = {{"Up, Down", "Enter"}, {"A to Z", "Esc"}, {"8, 2", "End"}};
  std::vector<std::size_t> firstColumns, secondColumns;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first);
    bool found = false;
    for (const BannerRow& banner : BannerTable()) {
      const std::string text = BannerRowText(banner);
      const std::size_t first = text.find(row.first);
      if (first == std::string::npos || first != text.find_first_not_of(' ')) continue;
      firstColumns.push_back(first);
      secondColumns.push_back(text.find(row.second, first + row.first.size()));
      found = true;
    }
    ASSERT_TRUE(found);
  }
  EXPECT_EQ(firstColumns, std::vector<std::size_t>(3, firstColumns[0]));
  EXPECT_EQ(secondColumns, std::vector<std::size_t>(3, secondColumns[0]));
}

}  // namespace gazette::browser
