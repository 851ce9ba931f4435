// A shelf of editions in the browser: gazette SHELF opens the newest edition.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/atlas.h"
#include "tests/e2e/test_folder.h"
#include "tests/support/pty_session.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

// An edition of the shelf in `shelf`: the database of `countries` in the folder `date`.
void WriteEdition(const TestFolder& shelf, const std::string& date,
                  const std::vector<CountryRecord>& countries) {
  std::filesystem::create_directory(shelf.Path(date));
  const Database db = MakeDatabase(countries);
  shelf.Write(date + "/" + std::string(kDiskAFile), db.diskA);
  shelf.Write(date + "/" + std::string(kDiskBFile), db.diskB);
  shelf.Write(date + "/" + std::string(kIndexFile), db.index);
}

TEST(Editions, AShelfOpensAtItsNewestEdition) {
  TestFolder shelf;
  WriteEdition(shelf, "2016-11-21", {SimpleCountry("Atlantis"), SimpleCountry("Lemuria")});
  WriteEdition(shelf, "2025-11-27", {SimpleCountry("Borduria"), SimpleCountry("Lemuria")});
  std::filesystem::create_directory(shelf.Path("2026-01-01"));  // no database in it yet
  TestFolder elsewhere;
  PtySession s({.dir = elsewhere.Dir(), .name = "gazette SHELF", .args = {shelf.Dir()}});
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  std::string why;
  const View view{};
  ASSERT_TRUE(AwaitPicture(s, Picture::TitleScreen(), view.charset, view.colours, 15s, why)) << why;
  s.Press(VTERM_KEY_HOME);  // ends the pause; the list takes it and stays as it is
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen().find("Borduria") != std::string::npos; }, 10s))
      << s.Dump();
  EXPECT_EQ(s.Screen().find("Atlantis"), std::string::npos);
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
  EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace gazette::e2e
