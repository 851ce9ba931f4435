// The topic menu opened from the country list: its place, title and width, its rows and
// highlight, the keys it ignores, and the screens brought back when a level closes.
#include "browser/topic_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/country_list.h"
#include "screens_fixture.h"

namespace gazette::browser {
namespace {

using namespace screens_testing;

std::vector<TopicText> TopicsNamed(const std::vector<std::string>& names) {
  std::vector<TopicText> topics;
  for (const auto& name : names) topics.push_back({name, {{"Overview", {"Some text."}}}});
  return topics;
}

std::string Edge(int width) { return Repeated("═", width); }

class TopicMenuTest : public ScreensTest {};

TEST_F(TopicMenuTest, TheWindowStandsBesideTheListTitledWithTheCountry) {
  const struct {
    std::string name;
    std::vector<std::string> topics;
    int right;                         // the frame's right edge
    std::vector<std::string> picture;  // rows 1 on, columns 27 to the right edge
  } cases[] = {
      {"Atlantis Federation",
       {"Geo", "People"},
       49,  // the name sets the width
       {"╔[Atlantis Federation]╗", "║" + Padded(" Geo", 21) + "║",
        "║" + Padded(" People", 21) + "║", "╚" + Edge(21) + "╝"}},
      {"Chad",
       {"Economy and Trade Overview"},
       56,  // the topic sets it
       {"╔" + Edge(11) + "[Chad]" + Edge(11) + "╗", "║ Economy and Trade Overview ║",
        "╚" + Edge(28) + "╝"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    FillTitlePattern();
    OneCountry(c.name, TopicsNamed(c.topics));
    Keys({kEnter, kEsc, kEsc});
    const std::size_t first = backend_.KeysTaken();
    RunCountryList(state_);
    const Screen& menu = backend_.Shot(first + 2);
    const int rows = static_cast<int>(c.picture.size());
    EXPECT_EQ(Text(menu, 1, 27, rows, c.right), Joined(c.picture));
    // the first topic is highlighted, the other rows and the frame are in the menu colours
    std::vector<std::string> attrs(static_cast<std::size_t>(rows), Repeated("17", c.right - 26));
    attrs[1] = "17" + Repeated("71", c.right - 28) + "17";
    EXPECT_EQ(Attrs(menu, 1, 27, rows, c.right), Joined(attrs));
    // the frame's left edge stands right beside the list's
    EXPECT_EQ(Text(menu, 1, 26, 1, 26), "╗");
  }
}

TEST_F(TopicMenuTest, TwentyThreeTopicsReachRowTwentyFourAndMoreAreNotOffered) {
  for (const int count : {23, 30}) {
    SCOPED_TRACE(testing::Message() << count << " topics");
    ResetState();
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back("Topic " + std::to_string(100 + i));
    OneCountry("Atlantis", TopicsNamed(names));
    Keys({kEnter});
    Repeat(kDown, 30);  // the highlight stops on the 23rd
    Keys({kEsc, kEsc});
    const std::size_t first = backend_.KeysTaken();
    RunCountryList(state_);
    const Screen& menu = backend_.Shot(first + 32);
    EXPECT_EQ(Text(menu, 24, 27, 25, 39), "║ Topic 123 ║\n╚" + Edge(11) + "╝");
    EXPECT_EQ(Attrs(menu, 24, 28, 24, 38), Repeated("71", 11));
    EXPECT_EQ(state_.Topics.TopicLast, 22);
  }
}

TEST_F(TopicMenuTest, NamesAndTopicsLongerThanFiftyAreCutAndTheWindowStaysOnScreen) {
  const std::string name(60, 'N');
  OneCountry(name, TopicsNamed({std::string(55, 't'), "Short"}));
  Keys({kEnter, kEsc, kEsc});
  RunCountryList(state_);
  const Screen& menu = backend_.Shot(2);
  // interior columns 28 to 79, frame on 27 and 80; the name does not fit the top edge
  EXPECT_EQ(Text(menu, 1, 27, 4, 80),
            Joined({"╔" + Edge(52) + "╗", "║ " + std::string(50, 't') + " ║",
                    "║ " + Padded("Short", 51) + "║", "╚" + Edge(52) + "╝"}));
}

TEST_F(TopicMenuTest, ARecordWithoutTopicsShowsOneRowThatOnlyEscLeaves) {
  // the index points at a header line of another country
  DataFileBuilder data;
  const std::int32_t other = data.Add(Record("Lemuria", TopicsNamed({"Geography"})));
  dir_.Write(format::kFirstDataFileName, data.Text());
  SetIndex({{"Nowhere", other}});
  OpenDataFiles();
  Keys({kEnter, kEnter, kDown, kEnd, Ch('A'), kEsc, kEsc});
  RunCountryList(state_);
  const Screen& menu = backend_.Shot(2);
  EXPECT_EQ(Text(menu, 1, 27, 3, 41),
            Joined({"╔══[Nowhere]══╗", "║ (no topics) ║", "╚" + Edge(13) + "╝"}));
  EXPECT_EQ(Attrs(menu, 2, 28, 2, 40), Repeated("17", 13));
  // Enter, Down, End and a letter change nothing; Esc leaves it
  for (std::size_t shot = 3; shot <= 6; ++shot) {
    SCOPED_TRACE(testing::Message() << "picture at key " << shot);
    ExpectWholeScreen(backend_.Shot(shot), menu);
  }
  EXPECT_EQ(Text(backend_.Shot(7), 1, 27, 3, 41), Text(backend_.Shot(1), 1, 27, 3, 41));
}

TEST_F(TopicMenuTest, EnterAndEndOpenTheCountryAndEscBringsTheListBackWithItsHighlight) {
  DataFileBuilder data;
  std::vector<std::pair<std::string, std::int32_t>> index;
  for (int i = 0; i < 30; ++i) {
    const std::string name = "Country " + std::to_string(100 + i);
    index.emplace_back(name, data.Add(Record(name, TopicsNamed({"Geography", "People"}))));
  }
  dir_.Write(format::kFirstDataFileName, data.Text());
  for (const KeyText& open : {kEnter, kEnd}) {
    SCOPED_TRACE(open == kEnter ? "Enter" : "End");
    ResetState();
    SetIndex(index);
    OpenDataFiles();
    Repeat(kDown, 25);  // keys 1-25: the list scrolled by three lines
    Keys({open, kDown, Ch('Q'), kHome, kPgUp, kPgDn, kEsc, kDown, kEsc});
    const std::size_t first = backend_.KeysTaken();
    RunCountryList(state_);
    const Screen& list = backend_.Shot(first + 26);
    const Screen& menu = backend_.Shot(first + 27);
    EXPECT_EQ(Text(menu, 1, 27, 1, 41), "╔[Country 125]╗");
    // Down moved the highlight to People; a letter, Home, PgUp and PgDn left it there
    for (std::size_t key = 28; key <= 32; ++key) {
      SCOPED_TRACE(testing::Message() << "picture at key " << key);
      EXPECT_EQ(Attrs(backend_.Shot(first + key), 2, 28, 3, 40),
                Repeated("17", 13) + "\n" + Repeated("71", 13));
    }
    // the list under the menu lost its highlight; after Esc it is back as before
    EXPECT_EQ(Attrs(menu, 2, 2, 24, 25), Block("17", 23, 24));
    EXPECT_EQ(Text(backend_.Shot(first + 33), 1, 1, 25, 80), Text(list, 1, 1, 25, 80));
    EXPECT_EQ(Attrs(backend_.Shot(first + 33), 1, 1, 25, 80), Attrs(list, 1, 1, 25, 80));
    // and its bounds are its own again: Down moves on to entry 26
    EXPECT_EQ(state_.CountryChoice, 26);
    EXPECT_EQ(state_.ListTop, 4);
  }
}

}  // namespace
}  // namespace gazette::browser
