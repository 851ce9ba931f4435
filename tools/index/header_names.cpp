// Splitting header lines into name and topic, and gathering the countries they name.
#include "tools/index/header_names.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "browser/datafile/line_kinds.h"

namespace gazette::tools {
namespace {

struct Split {
  std::string_view name;
  std::string_view topic;
};

// Every split of a header line's text (without its ":") into a name and a topic.
std::vector<Split> SplitsOf(std::string_view text) {
  std::vector<Split> splits;
  for (std::size_t space = text.find(' '); space != std::string_view::npos;
       space = text.find(' ', space + 1)) {
    const Split split{text.substr(0, space), text.substr(space + 1)};
    if (split.name.empty() || split.topic.empty() || split.topic.back() == ':') continue;
    splits.push_back(split);
  }
  return splits;
}

struct HeaderRef {
  int file;
  std::size_t line;
  std::string_view text;  // without its ":"
  std::string_view name;  // the name chosen; empty: no country
};

bool BeginsWithName(std::string_view text, std::string_view name) {
  return text.size() > name.size() && text.starts_with(name) && text[name.size()] == ' ';
}

}  // namespace

CountryFinding FindCountries(const DataSet& data) {
  CountryFinding finding;
  std::array<std::vector<HeaderRef>, 2> headers;
  std::unordered_map<std::string_view, std::unordered_set<std::string_view>> namesOfTopic;
  for (int f = 0; f < 2; ++f) {
    const DataFile& file = data.files[static_cast<std::size_t>(f)];
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
      const std::string_view text = file.lines[i].text;
      if (!browser::IsHeaderLine(text)) continue;
      headers[static_cast<std::size_t>(f)].push_back({f, i, text.substr(1), {}});
      for (const Split& split : SplitsOf(text.substr(1)))
        namesOfTopic[split.topic].insert(split.name);
    }
  }

  for (auto& list : headers) {
    for (std::size_t h = 0; h < list.size(); ++h) {
      // the nearest header lines before and after with other text
      std::vector<std::string_view> neighbours;
      for (std::size_t j = h; j-- > 0;) {
        if (list[j].text != list[h].text) {
          neighbours.push_back(list[j].text);
          break;
        }
      }
      for (std::size_t j = h + 1; j < list.size(); ++j) {
        if (list[j].text != list[h].text) {
          neighbours.push_back(list[j].text);
          break;
        }
      }
      std::tuple<std::size_t, int, std::size_t> best{0, 0, 0};
      for (const Split& split : SplitsOf(list[h].text)) {
        int shared = 0;
        for (const auto neighbour : neighbours)
          shared += BeginsWithName(neighbour, split.name) ? 1 : 0;
        const std::tuple<std::size_t, int, std::size_t> score{namesOfTopic[split.topic].size(),
                                                              shared, split.name.size()};
        if (score > best) {
          best = score;
          list[h].name = split.name;
        }
      }
    }
    // "Atlantis People and" beside "Atlantis" is Atlantis with the topic "People and ..."
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t h = 0; h + 1 < list.size(); ++h) {
        std::string_view& a = list[h].name;
        std::string_view& b = list[h + 1].name;
        if (a.empty() || b.empty() || a == b) continue;
        if (BeginsWithName(b, a)) {
          b = a;
          merged = true;
        } else if (BeginsWithName(a, b)) {
          a = b;
          merged = true;
        }
      }
    }
  }

  std::map<std::string, FoundCountry> countries;  // sorted by name, bytes compared unsigned
  std::unordered_set<std::string> inBoth;         // reported once each
  for (int f = 0; f < 2; ++f) {
    const DataFile& file = data.files[static_cast<std::size_t>(f)];
    for (const HeaderRef& header : headers[static_cast<std::size_t>(f)]) {
      if (header.name.empty()) continue;
      const auto [found, isNew] = countries.try_emplace(std::string(header.name));
      if (isNew) {
        const std::size_t offset = file.lines[header.line].offset;
        found->second = {std::string(header.name), f, header.line,
                         format::SignedPosition(static_cast<std::int32_t>(offset), f != 0)};
        if (offset == 0) {
          finding.problems.push_back(
              {file.name, static_cast<std::int64_t>(header.line + 1), 0,
               "the record of " + Quote(header.name) +
                   " starts at the file's first byte, and position 0 names no record: put an "
                   "empty line before it"});
        }
        if (offset > static_cast<std::size_t>(INT32_MAX)) {
          finding.problems.push_back({file.name, static_cast<std::int64_t>(header.line + 1), 0,
                                      "lies past the reach of 32-bit record positions"});
        }
      } else if (found->second.file != f && inBoth.insert(found->first).second) {
        finding.problems.push_back(
            {file.name, static_cast<std::int64_t>(header.line + 1), 0,
             Quote(header.name) + " is found in both files: it has header lines in " +
                 data.files[static_cast<std::size_t>(found->second.file)].name + " from line " +
                 std::to_string(found->second.line + 1) + " on"});
      }
    }
  }
  for (auto& [name, country] : countries) finding.countries.push_back(std::move(country));
  return finding;
}

}  // namespace gazette::tools
