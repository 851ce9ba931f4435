// Checking the index entries against each other and against the browser's tables.
#include "tools/check/index_rules.h"

#include <unordered_map>

#include "datafile/country_index.h"
#include "datafile/scans.h"

namespace gazette::tools {

// Problems come out in the order the rules run, so those about the count precede those of single
// entries; CheckDataSet sorts them afterwards.
std::vector<Problem> CheckIndexEntries(const DataSet& data) {
  std::vector<Problem> problems;
  if (!data.indexPresent) {
    problems.push_back({format::kIndexFileName, 0, 0, "missing or unreadable"});
    return problems;
  }
  const std::vector<datafile::IndexEntry>& entries = data.index.entries;
  if (data.index.count == 0) problems.push_back({format::kIndexFileName, 0, 0, "holds no entries"});
  const auto report = [&](std::size_t i, std::string what) {
    problems.push_back(
        {format::kIndexFileName, 0, static_cast<std::int64_t>(i + 1), std::move(what)});
  };
  const std::size_t count = data.index.count;
  if (data.index.cutShort) {
    // The count can exceed the entries held; the last one held is named only when the two agree,
    // since otherwise it is not entry `count`.
    const std::string name =
        count == entries.size() ? Quote(entries.back().name) + ": " : std::string();
    report(count - 1, name + "cut short by the end of the file");
  }
  // Reported once, at the first entry the browser does not read, however many follow it.
  if (count > static_cast<std::size_t>(format::kMaxCountries)) {
    report(format::kMaxCountries, "the index holds " + std::to_string(count) +
                                      " entries; the browser reads the first " +
                                      std::to_string(format::kMaxCountries));
  }
  // The keys are views into the names in `entries`, which must stay unchanged while the map is
  // used. emplace keeps the earliest place of a repeated name.
  std::unordered_map<std::string_view, std::size_t> first;
  for (std::size_t i = 0; i < entries.size(); ++i) first.emplace(entries[i].name, i);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string& name = entries[i].name;
    if (name.size() > static_cast<std::size_t>(format::kMaxTopicWidth)) {
      report(i, Quote(name) + ": a name of " + std::to_string(name.size()) +
                    " characters; the topic menu fits " + std::to_string(format::kMaxTopicWidth));
    }
    if (i > 0) {
      const std::string& previous = entries[i - 1].name;
      // For Chad, Cuba, Chad the third entry is reported as the same as entry 1, and not also as
      // out of order after Cuba.
      if (const std::size_t at = first.at(name); at != i) {
        report(i, Quote(name) + ": the same name as entry " + std::to_string(at + 1));
      } else if (!(previous < name)) {
        report(i, Quote(name) + ": out of order after " + Quote(previous) +
                      "; names go in ascending byte order");
      }
    }
    // a header line of "Congo DR" begins with ":Congo " and reads as one of Congo's too
    for (std::size_t space = name.find(' '); space != std::string::npos;
         space = name.find(' ', space + 1)) {
      // "A B C" is looked up as "A", then as "A B". The piece is always shorter than the name, so
      // no entry matches itself.
      const auto shorter = first.find(std::string_view(name).substr(0, space));
      if (shorter != first.end()) {
        report(i, Quote(name) + ": begins with the name " + Quote(entries[shorter->second].name) +
                      " (entry " + std::to_string(shorter->second + 1) +
                      ") and a space: its header lines read as that country's too");
      }
    }
  }
  return problems;
}

}  // namespace gazette::tools
