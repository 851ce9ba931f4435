// The record walk held against the levels each read alone, table for table and page for page: what
// the walk promises, checked over small records, the sample database and the editions.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "datafile/database.h"
#include "datafile/levels.h"
#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"
#include "datafile/record_walk.h"

namespace gazette::testing_support {

// A section and its page, as the walk gives it or as the scans alone give it.
struct SectionSeen {
  std::int16_t topicEntry = 0;
  std::int16_t subHeadEntry = 0;
  std::string topic;
  std::string subHead;
  bool found = false;
  std::vector<std::string> lines;
  std::int16_t width = 0;
  bool operator==(const SectionSeen&) const = default;
};

inline void PrintTo(const SectionSeen& s, std::ostream* out) {
  *out << s.topicEntry << "/" << s.subHeadEntry << " \"" << s.topic << "\" / \"" << s.subHead
       << "\"" << (s.found ? "" : " (not found)") << ", " << s.lines.size() << " lines";
  if (!s.lines.empty()) *out << " from \"" << s.lines.front() << "\"";
}

template <typename Table>
std::vector<std::string> UsedEntries(const Table& table, std::int16_t last) {
  return std::vector<std::string>(table.begin(), table.begin() + (last + 1));
}

// Walks the record at `place` and expects every table and page the levels, each read alone,
// give for it.
inline void ExpectWalkAgreesWithScans(const datafile::Database& database,
                                      const datafile::RecordPlace& place) {
  using namespace datafile;
  SCOPED_TRACE("the record of \"" + std::string(place.country) + "\" at " +
               std::to_string(place.position));
  std::vector<SectionSeen> walked;
  RecordWalk walk(place.country, [&](const WalkedSection& s) {
    walked.push_back({s.topicEntry, s.subHeadEntry, std::string(s.topic), std::string(s.subHead),
                      s.found, UsedEntries(s.page->PageLine, s.page->PageLast), s.page->PageWidth});
    return true;
  });
  LineReader reader;
  reader.SetFile(database, place.half);
  ASSERT_TRUE(walk.Run(reader, place.position));

  TopicTable topics;
  ReadTopics(database, place, topics);
  EXPECT_EQ(UsedEntries(walk.Topics().TopicName, walk.Topics().TopicLast),
            UsedEntries(topics.TopicName, topics.TopicLast));
  EXPECT_EQ(walk.Topics().TopicWidth, topics.TopicWidth);

  std::vector<SectionSeen> alone;
  std::unordered_set<std::string> seenTopics;
  for (std::int16_t t = 0; t <= topics.TopicLast; ++t) {
    const std::string& topic = topics.TopicName[static_cast<std::size_t>(t)];
    if (!seenTopics.insert(topic).second) continue;  // opens the first run
    SubHeadTable subHeads;
    ReadSubHeads(database, place, topic, subHeads);
    const SubHeadTable* walkedSubHeads = walk.SubHeadsOf(topic);
    ASSERT_NE(walkedSubHeads, nullptr) << "topic \"" << topic << "\"";
    EXPECT_EQ(UsedEntries(walkedSubHeads->SubHeadName, walkedSubHeads->SubHeadLast),
              UsedEntries(subHeads.SubHeadName, subHeads.SubHeadLast));
    EXPECT_EQ(walkedSubHeads->SubHeadWidth, subHeads.SubHeadWidth);
    std::unordered_set<std::string> seenNames;
    for (std::int16_t s = 0; s <= subHeads.SubHeadLast; ++s) {
      const std::string& name = subHeads.SubHeadName[static_cast<std::size_t>(s)];
      if (!seenNames.insert(name).second) continue;
      PageTable page;
      const bool found = ReadPage(database, place, topic, name, page);
      alone.push_back(
          {t, s, topic, name, found, UsedEntries(page.PageLine, page.PageLast), page.PageWidth});
    }
  }
  std::sort(walked.begin(), walked.end(), [](const SectionSeen& a, const SectionSeen& b) {
    return std::tie(a.topicEntry, a.subHeadEntry) < std::tie(b.topicEntry, b.subHeadEntry);
  });
  EXPECT_EQ(walked, alone);
}

// The same for every country of the database's index.
inline void ExpectWalksAgreeWithScans(const datafile::Database& database) {
  for (int i = 0; i <= database.Index().CountryLast; ++i) {
    ExpectWalkAgreesWithScans(database, database.RecordOf(i));
  }
}

}  // namespace gazette::testing_support
