// Splitting header lines into name and topic, and gathering the countries they name. Of the data
// text only the header lines are held.
#include "tools/index/header_names.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "datafile/header_owners.h"
#include "datafile/line_kinds.h"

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
  std::size_t offset;     // of the line's first byte
  std::string_view full;  // the whole line
  std::string_view text;  // without its ":"
  std::string_view name;  // the name chosen; empty: no country
  // the names of the splits that are as good as the one chosen; more than one: not certain
  std::vector<std::string_view> alike;
};

bool BeginsWithName(std::string_view text, std::string_view name) {
  return text.size() > name.size() && text.starts_with(name) && text[name.size()] == ' ';
}

using Headers = std::array<std::vector<HeaderRef>, 2>;

using NamesOfTopic = std::unordered_map<std::string_view, std::unordered_set<std::string_view>>;

// For every topic that some split of a header line gives, the names that split gives with it:
// a topic that comes after many names is a topic, and the names before it countries.
NamesOfTopic NamesOfTopics(const Headers& headers) {
  NamesOfTopic namesOfTopic;
  for (const auto& list : headers) {
    for (const HeaderRef& header : list) {
      for (const Split& split : SplitsOf(header.text)) namesOfTopic[split.topic].insert(split.name);
    }
  }
  return namesOfTopic;
}

// The nearest header lines before and after line `h` with other text.
std::vector<std::string_view> NeighbourTexts(const std::vector<HeaderRef>& list, std::size_t h) {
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
  return neighbours;
}

// The split whose topic comes after the most names, then whose name the most neighbours begin
// with; the splits as good as it are kept alike.
void ChooseBestSplit(HeaderRef& header, const std::vector<std::string_view>& neighbours,
                     NamesOfTopic& namesOfTopic) {
  std::pair<std::size_t, int> best{0, 0};
  for (const Split& split : SplitsOf(header.text)) {
    int shared = 0;
    for (const auto neighbour : neighbours) shared += BeginsWithName(neighbour, split.name) ? 1 : 0;
    const std::pair<std::size_t, int> score{namesOfTopic[split.topic].size(), shared};
    if (score > best) {
      best = score;
      header.alike.clear();
    }
    // the splits come shortest name first, so the last one alike is the longest
    if (score == best) {
      header.alike.push_back(split.name);
      header.name = split.name;
    }
  }
  // Of names alike that a neighbour shares, each is a run of the words both lines begin with,
  // and the longest is the whole run: the lines of one record differ from the word after the
  // name on (":New Zealand Geography", ":New Zealand People and Society").
  if (best.second > 0 && header.alike.size() > 1) header.alike = {header.name};
}

// "Atlantis People and" beside "Atlantis" is Atlantis with the topic "People and ...": the line
// that takes its neighbour's name is as certain as that neighbour.
void TakeShorterNeighbourNames(std::vector<HeaderRef>& list) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t h = 0; h + 1 < list.size(); ++h) {
      HeaderRef& a = list[h];
      HeaderRef& b = list[h + 1];
      if (a.name.empty() || b.name.empty() || a.name == b.name) continue;
      HeaderRef* longer = BeginsWithName(b.name, a.name)   ? &b
                          : BeginsWithName(a.name, b.name) ? &a
                                                           : nullptr;
      if (longer == nullptr) continue;
      const HeaderRef& shorter = longer == &a ? b : a;
      longer->name = shorter.name;
      longer->alike = {shorter.name};
      merged = true;
    }
  }
}

// A record's header lines share its name: a line whose splits are alike takes the one its
// neighbour's certain name gives.
void TakeCertainNeighbourNames(std::vector<HeaderRef>& list) {
  for (bool taken = true; taken;) {
    taken = false;
    for (std::size_t h = 0; h < list.size(); ++h) {
      if (list[h].alike.size() < 2) continue;
      for (const std::size_t n : {h - 1, h + 1}) {
        if (n >= list.size() || list[n].alike.size() != 1) continue;
        const auto& alike = list[h].alike;
        if (std::find(alike.begin(), alike.end(), list[n].name) == alike.end()) continue;
        list[h].name = list[n].name;
        list[h].alike = {list[n].name};
        taken = true;
        break;
      }
    }
  }
}

// Each header line's name guessed from the topics that recur and from its neighbours.
void GuessNames(Headers& headers) {
  NamesOfTopic namesOfTopic = NamesOfTopics(headers);
  for (auto& list : headers) {
    for (std::size_t h = 0; h < list.size(); ++h)
      ChooseBestSplit(list[h], NeighbourTexts(list, h), namesOfTopic);
    TakeShorterNeighbourNames(list);
    TakeCertainNeighbourNames(list);
  }
}

// Each header line's name as the longest listed one it begins with; problems for a header line
// that begins with none and for a listed name that begins no line.
void TakeListedNames(Headers& headers, const DataSet& data, const NameList& listed,
                     std::vector<Problem>& problems) {
  std::vector<bool> used(listed.names.size(), false);
  datafile::HeaderOwners owners;
  for (const NameList::Name& name : listed.names) owners.Add(name.name);
  for (auto& list : headers) {
    for (HeaderRef& header : list) {
      // the topic after the name is not empty, and a line ending with ":" has no topic
      const int chosen =
          datafile::EndsWithColon(header.full) ? -1 : owners.OwnerOf(header.full, true);
      if (chosen >= 0) {
        header.name = listed.names[static_cast<std::size_t>(chosen)].name;
        header.alike = {header.name};
        used[static_cast<std::size_t>(chosen)] = true;
      } else if (!SplitsOf(header.text).empty()) {
        problems.push_back({data.files[static_cast<std::size_t>(header.file)].name,
                            static_cast<std::int64_t>(header.line + 1), 0,
                            Quote(":" + std::string(header.text)) +
                                " begins with none of the names in " + listed.file});
      }
    }
  }
  for (std::size_t n = 0; n < listed.names.size(); ++n) {
    if (!used[n]) {
      problems.push_back({listed.file, listed.names[n].line, 0,
                          Quote(listed.names[n].name) + " is the name in no header line"});
    }
  }
}

}  // namespace

CountryFinding FindCountries(const DataSet& data, const NameList* listed) {
  CountryFinding finding;
  // only the header lines are held, read a line at a time
  std::deque<std::string> texts;
  Headers headers;
  for (int f = 0; f < 2; ++f) {
    const DataFile& file = data.files[static_cast<std::size_t>(f)];
    if (!file.present) continue;
    datafile::LineSource source = LinesOf(file);
    datafile::SourceLine line;
    while (source.Next(line)) {
      if (!datafile::IsHeaderLine(line.text)) continue;
      const std::string_view full = texts.emplace_back(line.text);
      headers[static_cast<std::size_t>(f)].push_back(
          {f, line.index, line.offset, full, full.substr(1), {}, {}});
    }
  }
  if (listed != nullptr) {
    TakeListedNames(headers, data, *listed, finding.problems);
  } else {
    GuessNames(headers);
  }

  std::map<std::string, FoundCountry> countries;   // sorted by name, bytes compared unsigned
  std::unordered_set<std::string> inBoth;          // reported once each
  std::unordered_set<std::string_view> uncertain;  // header texts reported
  for (int f = 0; f < 2; ++f) {
    const DataFile& file = data.files[static_cast<std::size_t>(f)];
    for (const HeaderRef& header : headers[static_cast<std::size_t>(f)]) {
      if (header.name.empty()) continue;
      if (header.alike.size() > 1) {
        if (!uncertain.insert(header.text).second) continue;  // its first line only
        std::string candidates;
        for (std::size_t k = 0; k < header.alike.size(); ++k) {
          candidates += (k == 0                         ? ""
                         : k + 1 == header.alike.size() ? " or "
                                                        : ", ") +
                        Quote(header.alike[k]);
        }
        finding.problems.push_back(
            {file.name, static_cast<std::int64_t>(header.line + 1), 0,
             "the country's name in " + Quote(":" + std::string(header.text)) +
                 " is not certain: " + candidates + "; give the names with --names FILE"});
        continue;
      }
      const auto [found, isNew] = countries.try_emplace(std::string(header.name));
      if (isNew) {
        const std::size_t offset = header.offset;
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
