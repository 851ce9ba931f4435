// The record walk held against the levels each read alone, table for table and page for page,
// and the search against walking every record, hit for hit: what the walk and the search
// promise, checked over small records, the sample database and the editions.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "datafile/database.h"
#include "datafile/finder.h"
#include "datafile/levels.h"
#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"
#include "datafile/record_walk.h"
#include "datafile/text_match.h"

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

  // no walk reads a line past where the reach, told the record's lines, says it ends
  WalkReach reach(place.country);
  std::uint32_t reachLines = 0;
  std::int32_t readPos = place.position;
  if (place.position >= 1) {
    while (const auto line = reader.ReadDataLine(readPos)) {
      ++reachLines;
      if (!reach.Take(*line)) break;
    }
  }
  EXPECT_LE(walk.LinesRead(), reachLines);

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

// A hit as text: where it lies, its line and its spans.
inline std::string HitText(int entry, std::string_view topic, std::string_view subHead,
                           std::string_view line, const std::vector<datafile::MatchSpan>& match) {
  std::string text = std::to_string(entry) + " " + std::string(topic) + " / " +
                     std::string(subHead) + " \"" + std::string(line) + "\"";
  for (const datafile::MatchSpan& span : match) {
    text += " " + std::to_string(span.line) + ":" + std::to_string(span.column) + "+" +
            std::to_string(span.length);
  }
  return text;
}

// The search finds what walking every record of the index and holding each page against the
// find rule finds, hit for hit, for each query: a record it leaves unwalked has no hit.
inline void ExpectFindAgreesWithWalks(const datafile::Database& database,
                                      const std::vector<std::string>& queries) {
  using namespace datafile;
  std::vector<std::string> folded;
  for (const std::string& query : queries) folded.push_back(FoldQuery(query));
  // by walking: each record once, each page held against every query
  std::vector<std::vector<std::string>> walked(queries.size());
  LineReader reader;
  for (int entry = 0; entry <= database.Index().CountryLast && entry < format::kMaxCountries;
       ++entry) {
    const RecordPlace place = database.RecordOf(entry);
    std::vector<std::tuple<std::size_t, std::int16_t, std::int16_t, std::string>> found;
    RecordWalk walk(place.country, [&](const WalkedSection& s) {
      const std::span<const std::string> lines(s.page->PageLine.data(),
                                               static_cast<std::size_t>(s.page->PageLast + 1));
      for (std::size_t q = 0; q < folded.size(); ++q) {
        const std::vector<MatchSpan> match = FindInLines(lines, folded[q]);
        if (match.empty()) continue;
        found.emplace_back(q, s.topicEntry, s.subHeadEntry,
                           HitText(entry, s.topic, s.subHead,
                                   lines[static_cast<std::size_t>(match.front().line)], match));
      }
      return true;
    });
    reader.SetFile(database, place.half);
    EXPECT_TRUE(walk.Run(reader, place.position));
    std::sort(found.begin(), found.end());
    for (auto& [q, topic, subHead, text] : found) walked[q].push_back(std::move(text));
  }
  for (std::size_t q = 0; q < queries.size(); ++q) {
    SCOPED_TRACE("the query \"" + queries[q] + "\"");
    std::vector<std::string> searched;
    for (const Hit& hit : FindInDatabase(database, folded[q], {}, SIZE_MAX).hits) {
      searched.push_back(HitText(hit.entry, hit.topic, hit.subHead, hit.line, hit.match));
    }
    EXPECT_EQ(searched, walked[q]);
  }
}

// The words of `lines` as queries: one for each spelling once its digits are left out, so that
// "Year 1." to "Year 600." give "Year" and "1." only.
inline std::vector<std::string> WordsOf(const std::vector<std::string>& lines) {
  std::set<std::string> spellings;
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    std::size_t start = 0;
    while (start < line.size()) {
      const std::size_t end = std::min(line.find(' ', start), line.size());
      const std::string word = line.substr(start, end - start);
      std::string spelling = word;
      std::erase_if(spelling, [](char c) { return c >= '0' && c <= '9'; });
      if (!word.empty() && spellings.insert(spelling).second) words.push_back(word);
      start = end + 1;
    }
  }
  return words;
}

}  // namespace gazette::testing_support
