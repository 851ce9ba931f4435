// The search: each country's record walked once, every page it offers held against the find
// rule as the walk gives it.
#include "datafile/finder.h"

#include <algorithm>
#include <optional>
#include <span>
#include <tuple>

#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"

namespace gazette::datafile {
namespace {

// The words of a folded query, each found in raw text.
std::vector<FoldedWord> WordsOf(std::string_view foldedQuery) {
  std::vector<FoldedWord> words;
  std::size_t start = 0;
  while (start < foldedQuery.size()) {
    const std::size_t end = std::min(foldedQuery.find(' ', start), foldedQuery.size());
    words.emplace_back(foldedQuery.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The first line of a page where a match of the query may begin; nullopt when no match can lie on
// the page. Each word of the query lies whole within one line of a match, at or after the first
// line that holds it, and each line of a match before the line of a word gives the match at
// least a character and a space: no match begins more lines before the last of the words' first
// lines than the query is long.
std::optional<std::size_t> FirstLineOfMatch(std::span<const std::string> lines,
                                            const std::vector<FoldedWord>& words,
                                            std::size_t queryLength) {
  std::size_t latest = 0;
  for (const FoldedWord& word : words) {
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&word](const std::string& line) { return word.In(line); });
    if (at == lines.end()) return std::nullopt;
    latest = std::max(latest, static_cast<std::size_t>(at - lines.begin()));
  }
  return latest - std::min(latest, queryLength);
}

}  // namespace

std::string HitPath(std::string_view country, const Hit& hit) {
  return std::string(country) + " / " + hit.topic + " / " + hit.subHead;
}

FindResult FindInDatabase(const Database& database, std::string_view foldedQuery,
                          SearchedFiles files, std::size_t limit, const KeepGoing& keepGoing) {
  const CountryIndex& index = database.Index();
  FindResult result;
  if (foldedQuery.empty() || limit == 0) return result;
  const std::vector<FoldedWord> words = WordsOf(foldedQuery);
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
      const std::optional<std::size_t> from = FirstLineOfMatch(lines, words, foldedQuery.size());
      if (!from) return true;
      std::vector<MatchSpan> match = FindInLines(lines.subspan(*from), foldedQuery);
      if (match.empty()) return true;
      for (MatchSpan& span : match) span.line += static_cast<int>(*from);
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
