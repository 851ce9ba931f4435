// "=" in the sub-topic menu and on a text page: the comparison of a section across the
// database, its rows and bars, its labels and order, and the screens given back exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser/compare_rows.h"
#include "browser/country_list.h"
#include "screens_fixture.h"

namespace gazette::browser {
namespace {

using namespace screens_testing;

class CompareTest : public ScreensTest {
 protected:
  // Five entries with an Area of three labelled lines, one with "NA", and World; Lemuria alone in
  // worldl-z.txt.
  void WriteAtlas(bool withDiskB = true) {
    DataFileBuilder diskA, diskB;
    const auto area = [](const std::string& total, const std::string& land,
                         const std::string& water) {
      return std::vector<TopicText>{
          {"Geography",
           {{"Location", {"somewhere"}},
            {"Area", {"total: " + total, "land: " + land, "water: " + water}}}}};
    };
    std::vector<std::pair<std::string, std::int32_t>> index;
    const auto add = [&](const std::string& name, const std::vector<TopicText>& topics) {
      const bool second = name[0] > 'K';
      const std::int32_t offset = (second ? diskB : diskA).Add(Record(name, topics));
      index.emplace_back(name, second ? -offset : offset);
    };
    add("Atlantis", area("1,200 sq km", "1,000 sq km", "200 sq km"));
    add("Elbonia", area("NA", "NA", "NA"));
    add("Freedonia", area("3.5 million sq km", "3.4 million sq km", "100,000 sq km"));
    add("Lemuria", area("45 sq km", "40 sq km", "5 sq km"));
    add("World", area("510 million sq km", "149 million sq km", "361 million sq km"));
    dir_.Write(format::kFirstDataFileName, diskA.Text());
    if (withDiskB) dir_.Write(format::kSecondDataFileName, diskB.Text());
    SetIndex(index);
    OpenDataFiles();
  }

  std::size_t Press(const KeyText& key) {
    Keys({key});
    return ++script_;
  }
  const Screen& Shot(std::size_t n) const { return backend_.Shot(n); }

  std::size_t script_ = 0;
};

constexpr const char* kHighlight = "71";  // BackColor on ForeColor
constexpr const char* kPlain = "17";

// A row of the comparison's window as the screen shows it, between the frame's edges: `text`
// (UTF-8, as the pictures are) padded to 77 glyphs.
std::string Row(std::string_view text) {
  const auto glyphs = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
  return "║ " + std::string(text) + std::string(77 - std::min<std::size_t>(glyphs, 77), ' ') + "║";
}
const std::string kBottom = "╚" + Repeated("═", 78) + "╝";
// The title in the window's top edge.
std::string TitleOf(const Screen& screen) {
  const std::string top =
      platform::ScreenText(screen, {.top = 1, .left = 1, .bottom = 1, .right = 80});
  const std::size_t open = top.find('['), close = top.rfind(']');
  return open < close && close != std::string::npos ? top.substr(open + 1, close - open - 1) : "";
}
const std::string kBar26 = Repeated("█", 26);

TEST_F(CompareTest, EqualsInTheSubTopicMenuRanksTheSectionAndEachEscGivesTheScreenBack) {
  WriteAtlas();
  Press(kEnter);  // Atlantis's topics
  Press(kEnter);  // Geography's sub-headings
  Press(kDown);   // to Area
  const std::size_t menu = Press(Ch('='));
  const std::size_t shown = Press(kRight);  // to land
  const std::size_t land = Press(Ch('l'));  // to Lemuria, then Left back to total with it
  const std::size_t letter = Press(kLeft);
  const std::size_t total = Press(Ch('='));  // smallest first, from the top
  const std::size_t turned = Press(kDown);
  const std::size_t open = Press(kEnter);  // Atlantis's page
  const std::size_t page = Press(kEsc);
  const std::size_t closePage = Press(kEsc);
  const std::size_t closeCompare = Press(kEsc);
  Press(kEsc);
  const std::size_t quit = Press(kEsc);
  RunCountryList(state_);
  ASSERT_EQ(backend_.KeysTaken(), quit);

  // World keeps its place unranked, Elbonia without a figure last with its line; the figures
  // span more than three orders of magnitude, so the bars grow with their logarithm
  const std::string rows =
      Row("    World                              510 million") + "\n" +
      Row("  1 Freedonia                          3.5 million " + kBar26) + "\n" +
      Row("  2 Atlantis                                 1,200 " + Repeated("█", 7) + "▌") + "\n" +
      Row("  3 Lemuria                                     45 ▌") + "\n" +
      Row("    Elbonia                      total: NA") + "\n" + kBottom;
  EXPECT_EQ(TitleOf(Shot(shown)), "Area, total: 3 ranked, log scale");
  EXPECT_EQ(Text(Shot(shown), 2, 1, 7, 80), rows);
  EXPECT_EQ(Attrs(Shot(shown), 2, 2, 2, 79), Repeated(kHighlight, 78));
  EXPECT_EQ(Attrs(Shot(shown), 3, 2, 3, 79), Repeated(kPlain, 78));

  // Right: the land lines, World still highlighted; a letter jumps to a name
  EXPECT_EQ(TitleOf(Shot(land)), "Area, land: 3 ranked, log scale");
  EXPECT_EQ(Text(Shot(land), 2, 1, 3, 80),
            Row("    World                              149 million") + "\n" +
                Row("  1 Freedonia                          3.4 million " + kBar26));
  EXPECT_EQ(Attrs(Shot(land), 2, 2, 2, 79), Repeated(kHighlight, 78));
  EXPECT_EQ(Attrs(Shot(letter), 5, 2, 5, 79), Repeated(kHighlight, 78));  // Lemuria
  // Left: total again, Lemuria still highlighted on its row
  EXPECT_EQ(Text(Shot(total), 2, 1, 7, 80), rows);
  EXPECT_EQ(Attrs(Shot(total), 5, 2, 5, 79), Repeated(kHighlight, 78));

  // "=": smallest first from the top, ranks kept, the entry without a figure still last
  EXPECT_EQ(TitleOf(Shot(turned)), "Area, total: 3 ranked, log scale, smallest first");
  EXPECT_EQ(
      Text(Shot(turned), 2, 1, 7, 80),
      Row("  3 Lemuria                                     45 ▌") + "\n" +
          Row("  2 Atlantis                                 1,200 " + Repeated("█", 7) + "▌") +
          "\n" + Row("  1 Freedonia                          3.5 million " + kBar26) + "\n" +
          Row("    World                              510 million") + "\n" +
          Row("    Elbonia                      total: NA") + "\n" + kBottom);
  EXPECT_EQ(Attrs(Shot(turned), 2, 2, 2, 79), Repeated(kHighlight, 78));

  // Enter: the page of the highlighted entry's section; each Esc gives back what lay below
  EXPECT_EQ(Text(Shot(page), 11, 31, 15, 50),
            " Area:              \n"
            " total: 1,200 sq km \n"
            " land: 1,000 sq km  \n"
            " water: 200 sq km   \n"
            "════════════════════");
  ExpectWholeScreen(Shot(closePage), Shot(open));
  ExpectWholeScreen(Shot(closeCompare), Shot(menu));
}

TEST_F(CompareTest, EqualsOnAPageComparesItsSectionAndLeavesThePageAsItWas) {
  WriteAtlas();
  Press(kEnter);
  Press(kEnter);
  Press(kDown);
  const std::size_t page = Press(kEnter);  // Atlantis's Area page
  const std::size_t compare = Press(Ch('='));
  Press(kEnter);                              // World's page, highlighted first
  const std::size_t nested = Press(Ch('='));  // nothing on a page the comparison opened
  const std::size_t back = Press(kEsc);       // back to the comparison
  const std::size_t onPage = Press(kEsc);     // and to the page
  Press(kEsc);
  Press(kEsc);
  Press(kEsc);
  const std::size_t quit = Press(kEsc);
  RunCountryList(state_);
  ASSERT_EQ(backend_.KeysTaken(), quit);
  EXPECT_EQ(TitleOf(Shot(compare + 1)), "Area, total: 3 ranked, log scale");
  EXPECT_EQ(Text(Shot(nested), 12, 28, 12, 53), " total: 510 million sq km ");
  ExpectWholeScreen(Shot(back), Shot(nested));
  ExpectWholeScreen(Shot(onPage), Shot(compare + 1));
  ExpectWholeScreen(Shot(onPage + 1), Shot(compare));  // the page, as when "=" was pressed
  ExpectWholeScreen(Shot(compare), Shot(page + 1));
  (void)page;
}

TEST_F(CompareTest, AMissingFileIsLeftOutAndASectionWithoutFiguresIsListedInIndexOrder) {
  WriteAtlas(/*withDiskB=*/false);
  Press(kEnter);
  Press(kEnter);
  const std::size_t area = Press(kDown);
  const std::size_t half = Press(Ch('='));
  Press(kEsc);
  Press(kUp);  // Location: text only
  const std::size_t text = Press(Ch('='));
  const std::size_t listed = Press(Ch('='));  // turns nothing over
  Press(kEsc);
  Press(kEsc);
  Press(kEsc);
  const std::size_t quit = Press(kEsc);
  RunCountryList(state_);
  ASSERT_EQ(backend_.KeysTaken(), quit);
  (void)area;
  (void)text;
  EXPECT_EQ(TitleOf(Shot(half + 1)), "Area, total: 2 ranked, log scale in A-K");
  EXPECT_EQ(Text(Shot(half + 1), 2, 1, 4, 80),
            Row("  1 Freedonia                          3.5 million " + kBar26) + "\n" +
                Row("  2 Atlantis                                 1,200 ▌") + "\n" +
                Row("    Elbonia                      total: NA"));
  EXPECT_EQ(TitleOf(Shot(listed)), "Location: 3 listed, no figures in A-K");
  const std::string rows = Row("    Atlantis                     somewhere") + "\n" +
                           Row("    Elbonia                      somewhere") + "\n" +
                           Row("    Freedonia                    somewhere") + "\n" + kBottom;
  EXPECT_EQ(Text(Shot(listed), 2, 1, 5, 80), rows);
  EXPECT_EQ(Text(Shot(listed + 1), 2, 1, 5, 80), rows);
}

TEST(CompareRows, BarsAreHalfCellsAgainstTheLargestRankedFigure) {
  datafile::ComparedEntry entry;
  const auto row = [&entry](double value, std::string written, int rank) {
    static std::vector<datafile::LabelFigure> figures;
    figures.reserve(16);
    figures.push_back({.label = 0, .value = value, .figureText = std::move(written), .line = ""});
    return datafile::ComparisonRow{.entry = &entry, .rank = rank, .figure = &figures.back()};
  };
  const std::vector<datafile::ComparisonRow> rows{
      row(100, "100", 1), row(50, "50", 2), row(1, "1", 3), row(-5, "-5", 4), row(900, "900", 0)};
  const BarScale scale = ScaleOf(rows);
  EXPECT_EQ(scale.largest, 100);  // the unranked 900 sets no scale
  EXPECT_FALSE(scale.logarithmic);
  const auto bar = [&](const datafile::ComparisonRow& r) {
    std::string text = CompareRowText(r, "X", scale).substr(51);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(bar(rows[0]), Repeated("\xDB", 26));
  EXPECT_EQ(bar(rows[1]), Repeated("\xDB", 13));
  EXPECT_EQ(bar(rows[2]), "\xDD");  // any figure above 0 shows
  EXPECT_EQ(bar(rows[3]), "");
  EXPECT_EQ(bar(rows[4]), "");
  // a figure written too long for its column is shown as a number
  const datafile::ComparisonRow wide = row(1.5e300, "1" + std::string(300, '0'), 1);
  EXPECT_EQ(CompareRowText(wide, "X", scale).substr(33, 17), "         1.5e+300");
  EXPECT_EQ(CompareRowText(wide, "X", scale).size(), 77u);
}

TEST(CompareRows, TheTitleCutsTheSectionToLeaveItsCount) {
  const struct {
    TitleParts parts;
    std::size_t width;
    std::string title;
  } cases[] = {
      {{.subHead = "Population", .ranked = 238}, 76, "Population: 238 ranked"},
      {{.subHead = "Area", .label = "land", .ranked = 5, .smallestFirst = true},
       76,
       "Area, land: 5 ranked, smallest first"},
      // a label that begins with the sub-heading stands for both
      {{.subHead = "Exports", .label = "Exports 2024", .ranked = 9, .half = "L-Z"},
       76,
       "Exports 2024: 9 ranked in L-Z"},
      {{.subHead = "Climate", .listed = 260, .hasFigures = false},
       76,
       "Climate: 260 listed, no figures"},
      {{.subHead = "Geography - note", .ranked = 7, .logarithmic = true},
       25,
       "Geog: 7 ranked, log scale"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(CompareTitle(c.parts, c.width), c.title);
  }
}

}  // namespace
}  // namespace gazette::browser
