// The disk prompt on the headless backend: the file chosen by the position's sign, the prompt
// asked again until the wanted file holds data, the single-drive flags, and the screen brought
// back before the topic menu opens.
#include "browser/disk_select.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "browser/country_list.h"
#include "screens_fixture.h"

namespace gazette::browser {
namespace {

using namespace screens_testing;
using namespace std::chrono_literals;

const std::vector<TopicText> kAtlantisTopics = {{"Geography", {{"Location", {"In the sea."}}}}};
const std::vector<TopicText> kLemuriaTopics = {{"People", {{"Population", {"Few."}}}},
                                               {"Economy", {{"Trade", {"Little."}}}}};

// The prompt window, rows 11 to 14 and columns 23 to 59, for the given disk.
std::string Prompt(char disk) {
  const std::string message = std::string("Place DISK #") + disk + " in the drive please";
  return Joined({"╔" + Repeated("═", 35) + "╗", "║ " + Padded(message, 34) + "║",
                 "║      <press a key when ready>     ║", "╚" + Repeated("═", 35) + "╝"});
}

class DiskSelectTest : public ScreensTest {
 protected:
  // Atlantis in worlda-k.txt, Lemuria in worldl-z.txt; the index gives Lemuria's position negated.
  void WriteDatabase(bool diskA, bool diskB) {
    DataFileBuilder a, l;
    atlantis_ = a.Add(Record("Atlantis", kAtlantisTopics));
    l.Add({"", "", ""});  // so that the two records lie at different offsets
    lemuria_ = l.Add(Record("Lemuria", kLemuriaTopics));
    diskA_ = a.Text();
    diskB_ = l.Text();
    if (diskA) dir_.Write(format::kFirstDataFileName, diskA_);
    if (diskB) dir_.Write(format::kSecondDataFileName, diskB_);
    SetIndex({{"Atlantis", atlantis_}, {"Lemuria", -lemuria_}});
  }
  static std::string PromptArea(const Screen& s) { return Text(s, 11, 23, 14, 59); }
  // The topic menu's rows: Lemuria's are 9 columns wide, Atlantis's 11.
  static std::string TopicRows(const Screen& s, int rows, int width) {
    return Text(s, 2, 28, rows + 1, 27 + width);
  }

  std::int32_t atlantis_ = 0, lemuria_ = 0;
  std::string diskA_, diskB_;
};

TEST_F(DiskSelectTest, WithBothFilesAtHandNoPromptIsShownAndTheSignChoosesTheFile) {
  WriteDatabase(true, true);
  OpenDataFiles();
  Keys({kDown, kEnter, kEsc, kUp, kEnter, kEsc, kEsc});
  RunCountryList(state_);
  // Lemuria's topics come from worldl-z.txt at the position's absolute value
  EXPECT_EQ(TopicRows(backend_.Shot(3), 2, 9), " People  \n Economy ");
  EXPECT_EQ(TopicRows(backend_.Shot(6), 1, 11), " Geography ");
  for (std::size_t shot = 1; shot <= 7; ++shot) {
    EXPECT_EQ(Text(backend_.Shot(shot), 12, 25, 12, 57).find("DISK"), std::string::npos) << shot;
  }
  EXPECT_EQ(state_.Disk1Present, -1);
  EXPECT_EQ(state_.Disk2Present, -1);
}

TEST_F(DiskSelectTest, TheOtherDiskIsAskedForUntilItsFileHoldsData) {
  WriteDatabase(true, false);  // only worlda-k.txt: start-up leaves worldl-z.txt empty
  OpenDataFiles();
  ASSERT_EQ(state_.Disk2Present, 0);

  Keys({kDown, kEnter});  // 1-2: open Lemuria: the prompt for disk 2
  backend_.Idle(1s);
  Keys({Ch('x')});  // 3: the file is still missing
  backend_.Idle(1s);
  Keys({Ch('y')});  // 4: the file holds 10 bytes, not enough
  backend_.Idle(1s);
  Keys({Ch('z')});            // 5: the disk is in: the topic menu opens
  Keys({kEsc, kUp, kEnter});  // 6-8: back, and open Atlantis: the prompt for disk 1
  backend_.Idle(1s);
  Keys({kF1});         // 9: any key will do; both files are on the disk
  Keys({kEsc, kEsc});  // 10-11
  // a key spoils a cell of the prompt, so that its redraw shows
  backend_.AfterKey(3, [] { platform::TheScreen().Put(12, 30, platform::MakeCell('#', 0x07)); });
  backend_.AfterKey(4, [this] {
    platform::TheScreen().Put(12, 30, platform::MakeCell('#', 0x07));
    dir_.Write(format::kSecondDataFileName, "0123456789");
  });
  backend_.AfterKey(5, [this] { dir_.Write(format::kSecondDataFileName, diskB_); });
  RunCountryList(state_);

  const Screen& list = backend_.Shot(2);
  for (const std::size_t shot : {3, 4, 5}) {
    SCOPED_TRACE(testing::Message() << "picture at key " << shot);
    EXPECT_EQ(PromptArea(backend_.Shot(shot)), Prompt('2'));
    EXPECT_EQ(Attrs(backend_.Shot(shot), 11, 23, 14, 59), Block("47", 4, 37));
  }
  // the prompt is gone before the topic menu opens over the list
  const Screen& menu = backend_.Shot(6);
  EXPECT_EQ(TopicRows(menu, 2, 9), " People  \n Economy ");
  EXPECT_EQ(Text(menu, 1, 1, 25, 26), Text(list, 1, 1, 25, 26));
  EXPECT_EQ(Text(menu, 5, 40, 25, 80), Text(list, 5, 40, 25, 80));
  EXPECT_EQ(Attrs(menu, 5, 40, 25, 80), Attrs(list, 5, 40, 25, 80));
  // after one disk 2 prompt only disk 2 counts: Atlantis asks for disk 1
  EXPECT_EQ(PromptArea(backend_.Shot(9)), Prompt('1'));
  EXPECT_EQ(TopicRows(backend_.Shot(10), 1, 11), " Geography ");
  EXPECT_EQ(Text(backend_.Shot(10), 5, 40, 25, 80), Text(list, 5, 40, 25, 80));
  EXPECT_EQ(backend_.KeysTaken(), 11u);
  EXPECT_EQ(state_.Disk1Present, -1);
  EXPECT_EQ(state_.Disk2Present, 0);
  // both numbers were opened again on the disk in the drive, and the database reads them
  EXPECT_EQ(platform::FileLength(format::kSecondDataFileNo),
            static_cast<std::int32_t>(diskB_.size()));
  EXPECT_EQ(state_.Data.Length(format::Half::Second), static_cast<std::int64_t>(diskB_.size()));
}

TEST_F(DiskSelectTest, WithNeitherFileTheFirstCountryAsksForDiskOne) {
  WriteDatabase(false, false);
  OpenDataFiles();
  Keys({kEnter});
  backend_.Idle(1s);
  Keys({Ch(' ')});
  Keys({kEsc, kEsc});
  backend_.AfterKey(2, [this] { dir_.Write(format::kFirstDataFileName, diskA_); });
  RunCountryList(state_);
  EXPECT_EQ(PromptArea(backend_.Shot(2)), Prompt('1'));
  EXPECT_EQ(TopicRows(backend_.Shot(3), 1, 11), " Geography ");
  EXPECT_EQ(state_.Disk1Present, -1);
  EXPECT_EQ(state_.Disk2Present, 0);
}

TEST_F(DiskSelectTest, SelectDataDiskGivesTheAbsolutePositionAndLeavesTheScreenAsItWas) {
  WriteDatabase(true, true);
  OpenDataFiles();
  for (const std::int16_t choice : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "country " << choice);
    state_.CountryChoice = choice;
    const Screen before = Now();
    const std::int32_t position = SelectDataDisk(state_);
    EXPECT_EQ(position, choice == 0 ? atlantis_ : lemuria_);
    EXPECT_EQ(Text(Now(), 1, 1, 25, 80), Text(before, 1, 1, 25, 80));
  }
}

}  // namespace
}  // namespace gazette::browser
