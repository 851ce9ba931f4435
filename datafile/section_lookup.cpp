// Section names looked up through the topic and sub-topic scans, as the menus list them.
#include "datafile/section_lookup.h"

#include <set>

#include "datafile/format.h"
#include "datafile/levels.h"
#include "datafile/menu_tables.h"
#include "datafile/text_match.h"

namespace gazette::datafile {
namespace {

// Folding maps one byte to one byte, so names of unequal length can't match, and the size test
// also keeps `b[i]` in range.
bool FoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldForMatch(static_cast<std::uint8_t>(a[i])) !=
        FoldForMatch(static_cast<std::uint8_t>(b[i])))
      return false;
  }
  return true;
}

// The entry of `names` (0 to `last`) that is `name`, else the first one equal once folded.
template <std::size_t N>
std::optional<std::int16_t> Pick(const std::array<std::string, N>& names, std::int16_t last,
                                 std::string_view name) {
  // `last` is the index of the last entry, not a count: 3 gives an end of 4, and -1 gives 0, so
  // both passes are skipped. The cap at N keeps the index inside the array.
  const auto end = static_cast<std::int16_t>(std::min<int>(last + 1, static_cast<int>(N)));
  for (std::int16_t i = 0; i < end; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  // Folded names are tried only once the whole table has no exact one. With "AREA" at 0 and "Area"
  // at 1, asking for "Area" gives 1, while "area" gives 0.
  for (std::int16_t i = 0; i < end; ++i)
    if (FoldedEqual(names[static_cast<std::size_t>(i)], name)) return i;
  return std::nullopt;
}

// Calls `visit(entry)` for every index entry whose record lies in the files at hand, in index
// order.
template <typename Visit>
void EachRecord(const Database& database, SearchedFiles files, Visit visit) {
  const CountryIndex& index = database.Index();
  for (std::int16_t i = 0; i <= index.CountryLast && i < format::kMaxCountries; ++i) {
    if (files.Has(database.RecordOf(i).half)) visit(i);
  }
}

// Adds `name` to `names` unless it is there already.
void AddName(std::vector<std::string>& names, std::set<std::string, std::less<>>& seen,
             std::string_view name) {
  // The set tells whether the name is new; the vector keeps the order of first meeting. Names are
  // compared unfolded, so spellings that differ in case are both listed.
  if (seen.insert(std::string(name)).second) names.emplace_back(name);
}

}  // namespace

std::optional<SectionPlace> FindSection(const Database& database, int entry, std::string_view topic,
                                        std::string_view subHead) {
  TopicTable topics;
  ReadTopics(database, entry, topics);
  const std::optional<std::int16_t> t = Pick(topics.TopicName, topics.TopicLast, topic);
  if (!t) return std::nullopt;
  const std::string& topicName = topics.TopicName[static_cast<std::size_t>(*t)];
  SubHeadTable subHeads;
  // The sub-headings are read under the record's own spelling of the topic, which may differ from
  // the caller's `topic` in case or accents.
  ReadSubHeads(database, entry, topicName, subHeads);
  const std::optional<std::int16_t> s = Pick(subHeads.SubHeadName, subHeads.SubHeadLast, subHead);
  if (!s) return std::nullopt;
  // The names are copied into the result, as both tables end with this call.
  return SectionPlace{*t, *s, topicName, subHeads.SubHeadName[static_cast<std::size_t>(*s)]};
}

std::vector<std::string> TopicsInDatabase(const Database& database, SearchedFiles files) {
  std::vector<std::string> names;
  std::set<std::string, std::less<>> seen;
  // One table serves every record: its names are copied out before the next read reuses it.
  TopicTable topics;
  EachRecord(database, files, [&](int entry) {
    ReadTopics(database, entry, topics);
    for (std::int16_t i = 0; i <= topics.TopicLast; ++i)
      AddName(names, seen, topics.TopicName[static_cast<std::size_t>(i)]);
  });
  return names;
}

std::vector<std::string> SubHeadsInDatabase(const Database& database, SearchedFiles files,
                                            std::string_view topic) {
  std::vector<std::string> names;
  std::set<std::string, std::less<>> seen;
  SubHeadTable subHeads;
  EachRecord(database, files, [&](int entry) {
    // `topic` goes to the scan as the caller wrote it, without the folded choice that FindSection
    // makes first.
    ReadSubHeads(database, entry, topic, subHeads);
    for (std::int16_t i = 0; i <= subHeads.SubHeadLast; ++i)
      AddName(names, seen, subHeads.SubHeadName[static_cast<std::size_t>(i)]);
  });
  return names;
}

}  // namespace gazette::datafile
