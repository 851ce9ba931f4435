// The search: each country's record walked once, every page it offers held against the find
// rule as the walk gives it.
#include "datafile/finder.h"

#include <algorithm>
#include <span>
#include <tuple>

#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"

namespace gazette::datafile {

std::string HitPath(std::string_view country, const Hit& hit) {
  return std::string(country) + " / " + hit.topic + " / " + hit.subHead;
}

FindResult FindInDatabase(const Database& database, std::string_view foldedQuery,
                          SearchedFiles files, std::size_t limit, const KeepGoing& keepGoing) {
  const CountryIndex& index = database.Index();
  FindResult result;
  if (foldedQuery.empty() || limit == 0) return result;
  // every place the query matches holds its longest word within one line: a page without it
  // in any line is passed over at once
  const FoldedWord word(LongestWord(foldedQuery));
  LineReader reader;  // its own, so that the browser's reader stays where it was
  std::vector<Hit>& hits = result.hits;
  for (std::int16_t entry = 0; entry <= index.CountryLast && entry < format::kMaxCountries;
       ++entry) {
    const RecordPlace place = database.RecordOf(entry);
    if (!files.Has(place.half)) continue;
    reader.SetFile(database, place.half);
    const std::size_t first = hits.size();
    const auto visit = [&](const WalkedSection& section) {
      const std::span<const std::string> lines(
          section.page->PageLine.data(), static_cast<std::size_t>(section.page->PageLast + 1));
      const auto first = std::find_if(lines.begin(), lines.end(),
                                      [&word](const std::string& line) { return word.In(line); });
      if (first == lines.end()) return true;
      // a match holds the word within one of its lines, and each line before that one gives it
      // at least a character and a space: no match begins more lines before the word's first
      // line than the query is long
      const auto from = static_cast<std::size_t>(std::max<std::ptrdiff_t>(
          0, (first - lines.begin()) - static_cast<std::ptrdiff_t>(foldedQuery.size())));
      std::vector<MatchSpan> match = FindInLines(lines.subspan(from), foldedQuery);
      if (match.empty()) return true;
      for (MatchSpan& span : match) span.line += static_cast<int>(from);
      std::string line = lines[static_cast<std::size_t>(match.front().line)];
      hits.push_back({entry, section.topicEntry, section.subHeadEntry, std::string(section.topic),
                      std::string(section.subHead), std::move(match), std::move(line)});
      return true;
    };
    RecordWalk walk(place.country, visit, keepGoing);
    if (!walk.Run(reader, place.position)) {
      result.stopped = true;
      break;
    }
    // in the order of the menus; the walk gives a page where it ends
    std::sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(),
              [](const Hit& a, const Hit& b) {
                return std::tie(a.topicEntry, a.subHeadEntry) <
                       std::tie(b.topicEntry, b.subHeadEntry);
              });
    if (hits.size() > limit) break;  // one country too many read: it says that there are more
  }
  result.cut = hits.size() > limit;
  if (result.cut) hits.resize(limit);
  return result;
}

}  // namespace gazette::datafile
