// The topic, sub-topic and page scans over small records.
#include "datafile/scans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/line_reader.h"
#include "datafile_fixture.h"

namespace gazette::datafile {
namespace {

using testing_support::DataDirTest;
using testing_support::DataText;
using testing_support::Lines;
using testing_support::SubHeads;
using testing_support::Topics;
using Texts = std::vector<std::string>;

// The empty line's CR LF fills bytes 0 and 1, which puts the colon of the first header line at
// byte 2.
constexpr std::int32_t kRecord = 2;  // each fixture starts with an empty line, then the record

// Each helper runs one scan from the given position into a new table, so no result carries over to
// the next call. UseRecord has to come first, since it supplies the file that reader_ reads.
class ScansTest : public DataDirTest {
 protected:
  // The file holds an empty line and then `lines`, each ended with CR LF.
  void UseRecord(const Texts& lines) { UseDataFile(DataText(Texts{""}) + DataText(lines)); }

  TopicTable TopicsOf(std::string_view country, std::int32_t position = kRecord) {
    TopicTable table;
    ScanTopics(reader_, country, position, table);
    return table;
  }
  SubHeadTable SubHeadsOf(std::string_view country, std::string_view topic,
                          std::int32_t position = kRecord) {
    SubHeadTable table;
    ScanSubHeads(reader_, country, position, topic, table);
    return table;
  }
  PageTable PageOf(std::string_view country, std::string_view topic, std::string_view subHead,
                   std::int32_t position = kRecord) {
    PageTable table;
    ScanPage(reader_, country, position, topic, subHead, table);
    return table;
  }
};

// Atlantis with two runs of Geography and one of People, then the next record, Lemuria.
const Texts kAtlantis = {
    ":Atlantis Geography",
    "Location:",
    "First line of text.",
    "",
    "  Second line of text, written with two leading spaces.",
    ":Atlantis Geography",
    "Climate:",
    "One line of text.",
    ":Atlantis People",
    "Population:",
    "One line of text.",
    ":Lemuria Geography",
    "Location:",
};

TEST_F(ScansTest, TheAtlantisRecord) {
  UseRecord(kAtlantis);
  const TopicTable topics = TopicsOf("Atlantis");
  EXPECT_EQ(Topics(topics), (Texts{"Geography", "People"}));
  // "Geography" has 9 letters, one more than "Atlantis". The width is that of the longer of the
  // country's name and its topics.
  EXPECT_EQ(topics.TopicWidth, 9);

  // The second header line repeats the topic of the first, so the run goes on: the topic is listed
  // once, and its sub-headings are gathered from both parts.
  const SubHeadTable geography = SubHeadsOf("Atlantis", "Geography");
  EXPECT_EQ(SubHeads(geography), (Texts{"Location", "Climate"}));
  // The length of "Location", its colon not counted.
  EXPECT_EQ(geography.SubHeadWidth, 8);
  EXPECT_EQ(SubHeads(SubHeadsOf("Atlantis", "People")), (Texts{"Population"}));

  const PageTable location = PageOf("Atlantis", "Geography", "Location");
  // The empty line between the two text lines is dropped, and the second loses its leading spaces.
  // Its 53 remaining characters give the page width below.
  EXPECT_EQ(Lines(location), (Texts{"Location:", "First line of text.",
                                    "Second line of text, written with two leading spaces."}));
  EXPECT_EQ(location.PageWidth, 53);
  EXPECT_EQ(Lines(PageOf("Atlantis", "Geography", "Climate")),
            (Texts{"Climate:", "One line of text."}));
  // the next record's header line is passed over; its sub-heading ends the page
  EXPECT_EQ(Lines(PageOf("Atlantis", "People", "Population")),
            (Texts{"Population:", "One line of text."}));
}

// The last check starts 20 bytes early. "One line of text." takes 19 with its CR LF, so the scan
// begins on the line feed before it, in the middle of a line break, and must still find the header
// line.
TEST_F(ScansTest, TheNextRecordIsScannedFromItsOwnPosition) {
  UseRecord(kAtlantis);
  std::int32_t lemuria = kRecord;
  // Eleven lines stand before Lemuria's header line, each two bytes longer in the file than here
  // because of its CR LF.
  for (std::size_t i = 0; i < 11; ++i)
    lemuria += static_cast<std::int32_t>(kAtlantis[i].size() + 2);
  EXPECT_EQ(Topics(TopicsOf("Lemuria", lemuria)), (Texts{"Geography"}));
  EXPECT_EQ(SubHeads(SubHeadsOf("Lemuria", "Geography", lemuria)), (Texts{"Location"}));
  // The data ends right after this sub-heading, which leaves a page of one line.
  EXPECT_EQ(Lines(PageOf("Lemuria", "Geography", "Location", lemuria)), (Texts{"Location:"}));
  // the lines before a country's first header line are passed over
  EXPECT_EQ(Topics(TopicsOf("Lemuria", lemuria - 20)), (Texts{"Geography"}));
}

TEST_F(ScansTest, AReturningTopicIsListedAgainAndOpensItsFirstRun) {
  UseRecord({":Atlantis Geography", "Location:", "Here.", ":Atlantis People",
             "Population:", "Many.", ":Atlantis Geography", "Climate:", "Mild.", ":END:"});
  // A topic is compared only with the one just before it, so People between the two runs makes
  // Geography appear twice.
  EXPECT_EQ(Topics(TopicsOf("Atlantis")), (Texts{"Geography", "People", "Geography"}));
  // The scan goes by the topic's name and stops when the first run ends, so both menu entries lead
  // to Location and neither to Climate.
  EXPECT_EQ(SubHeads(SubHeadsOf("Atlantis", "Geography")), (Texts{"Location"}));
}

TEST_F(ScansTest, TwoSubHeadingsOfOneNameAreBothListedAndOpenTheFirst) {
  UseRecord({":Atlantis Economy", "Industries:", "Fishing.", "Industries:", "Weaving.", ":END:"});
  EXPECT_EQ(SubHeads(SubHeadsOf("Atlantis", "Economy")), (Texts{"Industries", "Industries"}));
  // The name finds the first "Industries:", and the second one, being a sub-heading line, ends the
  // page before "Weaving."
  EXPECT_EQ(Lines(PageOf("Atlantis", "Economy", "Industries")), (Texts{"Industries:", "Fishing."}));
}

TEST_F(ScansTest, SpacesAndLeadingSpaces) {
  // Lines of spaces and an empty line are mixed in among the text: they must give neither a
  // sub-heading nor a page line.
  UseRecord({":Atlantis Economy", "     ", "  Indented name:", "   ", "   Leading and trailing   ",
             "\tA tab is not trimmed ", "", "Labor force:", "  Wide.", ":END:"});
  EXPECT_EQ(Topics(TopicsOf("Atlantis")), (Texts{"Economy"}));
  // leading spaces belong to a sub-heading's name; a line of spaces is no sub-heading
  const SubHeadTable subHeads = SubHeadsOf("Atlantis", "Economy");
  EXPECT_EQ(SubHeads(subHeads), (Texts{"  Indented name", "Labor force"}));
  // Two leading spaces and the 13 characters of "Indented name".
  EXPECT_EQ(subHeads.SubHeadWidth, 15);
  // the sub-heading line is compared with its spaces and shown without them
  EXPECT_EQ(Lines(PageOf("Atlantis", "Economy", "  Indented name")),
            (Texts{"Indented name:", "Leading and trailing", "\tA tab is not trimmed"}));
  // Without its two spaces the name matches no sub-heading line, and the page stays empty.
  EXPECT_EQ(Lines(PageOf("Atlantis", "Economy", "Indented name")), Texts{});
}

TEST_F(ScansTest, ANextRecordOfASameLengthNameWithTheSameTopicAddsNothing) {
  // Avalonia has as many letters as Atlantis, and its first topic is Atlantis's last
  UseRecord({":Atlantis Geography", "Location:", "West.", ":Atlantis Economy", "Trade:", "Tin.",
             ":Avalonia Economy", "Currency:", "Apples.", ":END:"});
  // The two header lines in a row have the same length and the same topic. A scan that looked only
  // at the topic would take Avalonia's line for more of Atlantis's Economy.
  EXPECT_EQ(Topics(TopicsOf("Atlantis")), (Texts{"Geography", "Economy"}));
  // Were the record to run on, Currency would be listed here too.
  EXPECT_EQ(SubHeads(SubHeadsOf("Atlantis", "Economy")), (Texts{"Trade"}));
  EXPECT_EQ(Lines(PageOf("Atlantis", "Economy", "Trade")), (Texts{"Trade:", "Tin."}));
  // a header line of another country before the topic's own ends the scan at once
  EXPECT_EQ(SubHeads(SubHeadsOf("Avalonia", "Economy")), Texts{});
}

// The space after the country's name has to be part of the comparison: ":Atlantis" alone also
// begins ":Atlantisia Geography".
TEST_F(ScansTest, ANextRecordWhoseNameBeginsWithThisNameEndsTheRecord) {
  UseRecord({":Atlantis Geography", "Location:", "West.", ":Atlantisia Geography",
             "Location:", "Further west.", ":END:"});
  EXPECT_EQ(Topics(TopicsOf("Atlantis")), (Texts{"Geography"}));
  EXPECT_EQ(SubHeads(SubHeadsOf("Atlantis", "Geography")), (Texts{"Location"}));
  EXPECT_EQ(Lines(PageOf("Atlantis", "Geography", "Location")), (Texts{"Location:", "West."}));
}

TEST_F(ScansTest, TopicsBeyondTheMenuRowsAreNotListed) {
  Texts lines;
  // The menu holds 23 topics, so three of these are left over, the long one being the first of
  // them.
  for (int i = 1; i <= 26; ++i) {
    // the 24th topic is long: it must not widen the menu either
    lines.push_back(":Atlantis Topic " + std::to_string(i) + (i == 24 ? std::string(30, 'x') : ""));
    lines.push_back("Field:");
  }
  lines.push_back(":END:");
  UseRecord(lines);
  const TopicTable topics = TopicsOf("Atlantis");
  ASSERT_EQ(topics.TopicLast, format::kMaxTopics - 1);
  EXPECT_EQ(topics.TopicName[22], "Topic 23");
  // "Topic 23" and "Atlantis" both have 8 characters. The 24th topic has 38 and would show in the
  // width if it were measured before being dropped.
  EXPECT_EQ(topics.TopicWidth, 8);
}

TEST_F(ScansTest, WidthsStopAtWhatTheWindowsHold) {
  const std::string longTopic(60, 't');
  const std::string longName(90, 'n');
  const std::string longLine(80, 'b');
  // Every text here is longer than its window allows. The widths are cut to the limits, while
  // topic and sub-heading names stay whole in their tables, because the next scan has to find
  // their lines by them.
  UseRecord({":Atlantis " + longTopic, longName + ":", "  " + longLine + "  ", ":END:"});
  const TopicTable topics = TopicsOf("Atlantis");
  EXPECT_EQ(Topics(topics), Texts{longTopic});  // kept whole: the other scans compare it
  EXPECT_EQ(topics.TopicWidth, format::kMaxTopicWidth);
  const SubHeadTable subHeads = SubHeadsOf("Atlantis", longTopic);
  EXPECT_EQ(SubHeads(subHeads), Texts{longName});
  EXPECT_EQ(subHeads.SubHeadWidth, format::kMaxSubHeadWidth);
  const PageTable page = PageOf("Atlantis", longTopic, longName);
  // The sub-heading line has 91 characters with its colon, so the cut at 76 takes the colon away.
  // The body line is trimmed first and then cut; otherwise its two leading spaces would use up
  // part of the 76.
  EXPECT_EQ(Lines(page), (Texts{longName.substr(0, 76), longLine.substr(0, 76)}));
  EXPECT_EQ(page.PageWidth, format::kMaxPageWidth);
}

// The width is the larger of the country's name and the longest topic, up to the limit.
// "Geography" decides for Mu with 9, the name itself decides for the second with 20, and the
// third, with 70, is held at the limit.
TEST_F(ScansTest, ALongCountryNameSetsTheTopicWidthUpToItsLimit) {
  const struct {
    std::string country;
    std::int16_t width;
  } cases[] = {
      {"Mu", 9}, {"Atlantis of the West", 20}, {std::string(70, 'C'), format::kMaxTopicWidth}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.country);
    // Each case replaces the data file, so the record always starts at kRecord.
    UseRecord({":" + c.country + " Geography", "Location:", ":END:"});
    const TopicTable topics = TopicsOf(c.country);
    EXPECT_EQ(Topics(topics), Texts{"Geography"});
    EXPECT_EQ(topics.TopicWidth, c.width);
  }
}

TEST_F(ScansTest, SubHeadingsBeyondTheTableAreNotListed) {
  Texts lines{":Atlantis Census"};
  // Numbering from 0 makes each district's number its index in the table, which the check of entry
  // 250 relies on.
  for (int i = 0; i < 260; ++i) lines.push_back("District " + std::to_string(i) + ":");
  lines.push_back(":END:");
  UseRecord(lines);
  const SubHeadTable subHeads = SubHeadsOf("Atlantis", "Census");
  // The test stops here if the table is shorter than expected, before an entry is read by its
  // index.
  ASSERT_EQ(subHeads.SubHeadLast, format::kMaxSubHeads - 1);
  EXPECT_EQ(subHeads.SubHeadName[250], "District 250");
}

TEST_F(ScansTest, PageLinesBeyondTheTableAreNotKept) {
  Texts lines{":Atlantis History", "Chronicle:"};
  // The sub-heading line takes index 0 of the page, so "Year 500." belongs at index 500. With it
  // the section has 601 lines, more than the table keeps.
  for (int i = 1; i <= 600; ++i) lines.push_back("Year " + std::to_string(i) + ".");
  lines.push_back(":END:");
  UseRecord(lines);
  const PageTable page = PageOf("Atlantis", "History", "Chronicle");
  ASSERT_EQ(page.PageLast, format::kMaxPageLines - 1);
  EXPECT_EQ(page.PageLine[500], "Year 500.");
}

// There is no ":END:" line here, so the last topic, sub-heading and page must all be closed by the
// end of the data itself.
TEST_F(ScansTest, ARecordWithoutClosingLinesEndsWithTheData) {
  UseRecord(
      {":Atlantis Geography", "Location:", "West.", ":Atlantis People", "Population:", "Few."});
  EXPECT_EQ(Topics(TopicsOf("Atlantis")), (Texts{"Geography", "People"}));
  EXPECT_EQ(SubHeads(SubHeadsOf("Atlantis", "People")), (Texts{"Population"}));
  EXPECT_EQ(Lines(PageOf("Atlantis", "People", "Population")), (Texts{"Population:", "Few."}));
  // A name that is not in the record gives an empty table, not the nearest section or the last one
  // read.
  EXPECT_EQ(Lines(PageOf("Atlantis", "People", "Missing")), Texts{});
  EXPECT_EQ(SubHeads(SubHeadsOf("Atlantis", "Missing")), Texts{});
}

TEST_F(ScansTest, WhatNamesNoRecordGivesEmptyTables) {
  UseRecord(kAtlantis);
  // The scans want the plain position: a negative one, as the index holds for the second file, has
  // to go through RecordPosition first. "Atlant" is a mere beginning of the record's name and must
  // not match it.
  const struct {
    const char* name;
    std::string country;
    std::int32_t position;
  } cases[] = {{"position 0", "Atlantis", 0},
               {"a negative position", "Atlantis", -2},
               {"a position past the end", "Atlantis", INT32_MAX},
               {"another country's record first", "Lemuria", kRecord},
               {"a name that is no country", "Atlant", kRecord}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Topics(TopicsOf(c.country, c.position)), Texts{});
    // Both records have a Geography topic, so an empty result can come only from the country or
    // the position.
    EXPECT_EQ(SubHeads(SubHeadsOf(c.country, "Geography", c.position)), Texts{});
    // The last two cases start on a real header line of another name. For them only the topic and
    // sub-heading scans are checked, and nothing is laid down about the page.
    if (c.position < 1 || c.position == INT32_MAX) {
      EXPECT_EQ(Lines(PageOf(c.country, "Geography", "Location", c.position)), Texts{});
    }
  }
}

TEST_F(ScansTest, AnEmptyFirstTopicIsNotListed) {
  UseRecord({":Atlantis ", "Preface:", ":Atlantis Geography", "Location:", ":Atlantis ",
             "Appendix:", ":END:"});
  // The result is that of comparing each topic with the one before it, with an empty name standing
  // before the first: the opening empty topic is no change, the one after Geography is.
  EXPECT_EQ(Topics(TopicsOf("Atlantis")), (Texts{"Geography", ""}));
}

TEST_F(ScansTest, AHeaderLineEndingInAColonEndsTheSection) {
  // The page scan passes over an ordinary header line, but the colon at the end makes this one
  // close the section as a sub-heading would.
  UseRecord({":Atlantis Geography", "Location:", "West.", ":Atlantis Geography:", "Not shown."});
  EXPECT_EQ(Lines(PageOf("Atlantis", "Geography", "Location")), (Texts{"Location:", "West."}));
}

}  // namespace
}  // namespace gazette::datafile
