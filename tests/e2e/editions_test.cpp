// A shelf of editions in the browser: gazette SHELF opens the newest edition, and on a text page
// Left and Right show the same section in the next older and newer editions, in place.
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

// An edition of the shelf in `shelf`: the database of `countries` in the folder `date`, and
// the profile code file when `codes` names each country's code.
void WriteEdition(const TestFolder& shelf, const std::string& date,
                  const std::vector<CountryRecord>& countries,
                  const std::vector<std::string>& codes = {}) {
  std::filesystem::create_directory(shelf.Path(date));
  const Database db = MakeDatabase(countries);
  shelf.Write(date + "/" + std::string(kDiskAFile), db.diskA);
  shelf.Write(date + "/" + std::string(kDiskBFile), db.diskB);
  shelf.Write(date + "/" + std::string(kIndexFile), db.index);
  std::string lines;
  for (std::size_t i = 0; i < codes.size(); ++i)
    lines += codes[i] + "\t" + countries[i].name + "\n";
  if (!codes.empty()) shelf.Write(date + "/world92.cod", lines);
}

CountryRecord Country(const std::string& name, const std::vector<std::string>& population) {
  using testing_support::Record;
  return {name, Record(name, {{"Geography", {{"Location", {"In the sea of " + name + "."}}}},
                              {"People", {{"Population", population}}}})};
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

// Three editions of Atlantis, named otherwise in the oldest but found by its code; the middle one
// has no Population section.
TEST(Editions, LeftAndRightStepThroughTheEditionsOfAPage) {
  TestFolder shelf;
  WriteEdition(shelf, "2016-11-21",
               {Country("Atlantis, Kingdom of", {"1,000 (2016 est.)", "growth: 1%"}),
                Country("Lemuria", {"7"})},
               {"at", "le"});
  WriteEdition(shelf, "2021-03-01",
               {{"Atlantis", testing_support::Record(
                                 "Atlantis", {{"Geography", {{"Location", {"In the sea."}}}},
                                              {"People", {{"Religions", {"many"}}}}})},
                Country("Lemuria", {"8"})},
               {"at", "le"});
  WriteEdition(
      shelf, "2025-11-27",
      {Country("Atlantis", {"1,500 (2025 est.)", "growth: 1%"}), Country("Lemuria", {"9"})},
      {"at", "le"});
  TestFolder elsewhere;
  PtySession s({.dir = elsewhere.Dir(), .name = "gazette SHELF", .args = {shelf.Dir()}});
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  std::string why;
  const View view{};
  ASSERT_TRUE(AwaitPicture(s, Picture::TitleScreen(), view.charset, view.colours, 15s, why)) << why;
  s.Press(VTERM_KEY_HOME);
  const auto shows = [&](const std::string& text) {
    return s.WaitFor([&] { return s.Screen().find(text) != std::string::npos; }, 5s);
  };
  ASSERT_TRUE(shows("Lemuria")) << s.Dump();
  s.Press(VTERM_KEY_ENTER);  // Atlantis
  ASSERT_TRUE(shows("People")) << s.Dump();
  s.Press(VTERM_KEY_DOWN);
  s.Press(VTERM_KEY_ENTER);
  ASSERT_TRUE(shows("Population")) << s.Dump();
  const std::string menus = s.Screen();
  s.Press(VTERM_KEY_ENTER);
  ASSERT_TRUE(shows("1,500 (2025 est.)")) << s.Dump();
  const std::string newest = s.Screen();
  EXPECT_EQ(newest.find("[2025-11-27]"), std::string::npos) << "no title before Left or Right";

  // a row of the page: where its text begins, and whether it is in the highlight colours
  const auto rowOf = [&](const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
      const std::size_t at = s.Row(row).find(text);
      if (at != std::string::npos) return Pos{.row = row, .col = 1 + static_cast<int>(at)};
    }
    return Pos{.row = 0, .col = 0};
  };
  const auto highlighted = [&](const std::string& text) {
    const Pos at = rowOf(text);
    return at.row > 0 && s.Style(at).bg == view.Colours().fore;
  };

  s.Press(VTERM_KEY_LEFT);  // 2021 has no Population
  ASSERT_TRUE(shows("not in the 2021-03-01 edition")) << s.Dump();
  EXPECT_NE(s.Screen().find("[2021-03-01]"), std::string::npos) << s.Dump();
  EXPECT_EQ(s.Screen().find("1,500"), std::string::npos) << "the newer page is gone";
  EXPECT_TRUE(highlighted("not in the 2021-03-01 edition"));
  EXPECT_FALSE(highlighted("Population:"));

  s.Press(VTERM_KEY_LEFT);  // the oldest, found by its code under its old name
  ASSERT_TRUE(shows("1,000 (2016 est.)")) << s.Dump();
  EXPECT_NE(s.Screen().find("[2016-11-21]"), std::string::npos) << s.Dump();
  EXPECT_TRUE(highlighted("1,000 (2016 est.)"));
  EXPECT_TRUE(highlighted("growth: 1%"));  // not on the page shown just before
  const std::string oldest = s.Screen();
  s.Press(VTERM_KEY_LEFT);    // the end of the shelf: nothing changes
  s.Press(VTERM_KEY_PAGEUP);  // a key the page has always ignored, as a mark of the end
  ASSERT_TRUE(s.WaitQuiet(300ms, 5s));
  EXPECT_EQ(s.Screen(), oldest);

  s.Press(VTERM_KEY_RIGHT);
  s.Press(VTERM_KEY_RIGHT);  // back in the edition opened: only the changed line is marked
  ASSERT_TRUE(shows("1,500 (2025 est.)")) << s.Dump();
  ASSERT_TRUE(shows("[2025-11-27]")) << s.Dump();
  EXPECT_TRUE(highlighted("1,500 (2025 est.)"));
  s.Press(VTERM_KEY_RIGHT);  // the newest: nothing changes
  s.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitFor([&] { return s.Screen() == menus; }, 5s))
      << "Esc puts the menus back exactly\n"
      << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  s.Press(VTERM_KEY_ESCAPE);
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

}  // namespace
}  // namespace gazette::e2e
