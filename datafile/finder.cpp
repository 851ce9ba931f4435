// The search: one pass over each data file picks the sections that may match; the browser's own
// scans then give each of those sections' pages exactly as shown, and the find rule decides.
#include "datafile/finder.h"

#include <algorithm>
#include <span>
#include <tuple>

#include "datafile/levels.h"
#include "datafile/line_kinds.h"
#include "datafile/menu_tables.h"

namespace gazette::datafile {
namespace {

// Large enough that a pass makes few reads, small beside the browser's own memory.
constexpr std::int32_t kPassBlock = 64 * 1024;

// A section one of whose lines holds the query's longest word.
struct Candidate {
  std::int16_t entry;
  std::string topic;
  std::string subHead;
  bool operator<(const Candidate& other) const {
    return std::tie(entry, topic, subHead) < std::tie(other.entry, other.topic, other.subHead);
  }
};

// The index entries whose records lie in one file, by record position, so that the country a
// header line belongs to is the entry with the greatest position at or before it.
struct RecordStarts {
  std::vector<std::pair<std::int32_t, std::int16_t>> starts;  // position, entry

  RecordStarts(const CountryIndex& index, format::Half half) {
    for (std::int16_t i = 0; i <= index.CountryLast && i < format::kMaxCountries; ++i) {
      const std::int32_t offset = index.CountryOffset[static_cast<std::size_t>(i)];
      if (format::HalfOf(offset) == half) {
        starts.emplace_back(format::RecordPosition(offset), i);
      }
    }
    std::sort(starts.begin(), starts.end());
  }

  // The entry of the record that holds the header line at `offset`: the nearest record start at
  // or before it whose country the line names. -1 when no record owns it.
  std::int16_t OwnerOf(std::int64_t offset, std::string_view header,
                       const CountryIndex& index) const {
    auto it = std::upper_bound(
        starts.begin(), starts.end(),
        std::make_pair(static_cast<std::int32_t>(std::min<std::int64_t>(offset, INT32_MAX)),
                       std::int16_t{INT16_MAX}));
    while (it != starts.begin()) {
      --it;
      const std::string& name = index.CountryName[static_cast<std::size_t>(it->second)];
      if (BeginsWithCountry(header, name)) return it->second;
    }
    return -1;
  }
};

// One pass over a data file, a line at a time as the line reader splits them: for every section
// with a line that holds `word`, the country, topic and sub-heading it stands under.
class SectionPass {
 public:
  SectionPass(const CountryIndex& index, const RecordStarts& records, const FoldedWord& word,
              std::vector<Candidate>& out)
      : index_(index), records_(records), word_(word), out_(out) {}

  void Run(const Database& database, format::Half half) {
    const std::int64_t length = std::min<std::int64_t>(database.Length(half), INT32_MAX);
    std::string block(kPassBlock, '\0');
    std::int64_t at = 0;
    while (at < length) {
      database.Read(half, at, block.data(), block.size());
      std::string_view bytes(
          block.data(), static_cast<std::size_t>(std::min<std::int64_t>(kPassBlock, length - at)));
      // the block's whole lines; the line its end cuts is read again at the start of the next
      // block. A line longer than a block, which no reader would return, is taken as it comes.
      const std::size_t lastFeed = bytes.rfind('\n');
      if (lastFeed != std::string_view::npos) {
        bytes = bytes.substr(0, lastFeed + 1);
      } else if (at + static_cast<std::int64_t>(bytes.size()) == length) {
        break;  // a last line without its line feed is no line the reader returns
      }
      if (word_.In(bytes)) {
        WalkLines(bytes, at);
      } else {
        PassOver(bytes, at);
      }
      at += static_cast<std::int64_t>(bytes.size());
    }
  }

 private:
  // Each line of `bytes`, which begin at file offset `at`, in turn.
  void WalkLines(std::string_view bytes, std::int64_t at) {
    std::size_t start = 0;
    while (start < bytes.size()) {
      const std::size_t feed = std::min(bytes.find('\n', start), bytes.size());
      std::string_view line = bytes.substr(start, feed - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      Line(line, at + static_cast<std::int64_t>(start));
      start = feed + 1;
    }
  }

  // A block without the word: only the header and sub-heading lines it leaves current matter, the
  // last of each and the header line before that sub-heading line, found from its end backwards.
  void PassOver(std::string_view bytes, std::int64_t at) {
    std::string_view lastHeader, lastSubHead;
    std::size_t lastHeaderStart = 0, lastSubHeadStart = 0;
    std::string_view headerOfSubHead;  // the last header line before that sub-heading line
    std::size_t headerOfSubHeadStart = 0;
    std::size_t end = bytes.size();
    while (end > 0 && headerOfSubHeadStart == 0) {
      const std::size_t feed = end - 1;  // the line feed that ends this line
      const std::size_t before = feed == 0 ? std::string_view::npos : bytes.rfind('\n', feed - 1);
      const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
      std::string_view line = bytes.substr(start, feed - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (IsHeaderLine(line)) {
        if (lastHeaderStart == 0) {
          lastHeader = line;
          lastHeaderStart = start + 1;
        }
        if (lastSubHeadStart != 0) {
          headerOfSubHead = line;
          headerOfSubHeadStart = start + 1;
        }
      } else if (EndsWithColon(line) && lastSubHeadStart == 0) {
        lastSubHead = line;
        lastSubHeadStart = start + 1;
      }
      end = start;
    }
    if (lastSubHeadStart != 0) {
      // the sub-heading's topic: a header line before it in this block, else the one current
      // when the block began
      if (headerOfSubHeadStart != 0) {
        sectionHeader_.assign(headerOfSubHead);
        sectionHeaderOffset_ = at + static_cast<std::int64_t>(headerOfSubHeadStart - 1);
      } else {
        sectionHeader_ = header_;
        sectionHeaderOffset_ = headerOffset_;
      }
      subHeadLine_.assign(lastSubHead);
      taken_ = false;
    }
    if (lastHeaderStart != 0) {
      header_.assign(lastHeader);
      headerOffset_ = at + static_cast<std::int64_t>(lastHeaderStart - 1);
    }
  }

  void Line(std::string_view line, std::int64_t offset) {
    if (IsHeaderLine(line)) {
      header_.assign(line);
      headerOffset_ = offset;
      return;
    }
    if (EndsWithColon(line)) {
      // a sub-heading line opens a section under the topic of the header line before it
      sectionHeader_ = header_;
      sectionHeaderOffset_ = headerOffset_;
      subHeadLine_.assign(line);
      taken_ = false;
    }
    if (taken_ || subHeadLine_.empty() || !word_.In(line)) return;
    taken_ = true;
    const std::int16_t entry = records_.OwnerOf(sectionHeaderOffset_, sectionHeader_, index_);
    if (entry < 0) return;
    const std::size_t nameLength = index_.CountryName[static_cast<std::size_t>(entry)].size();
    out_.push_back({entry, std::string(HeaderTopic(sectionHeader_, nameLength)),
                    std::string(SubHeadingName(subHeadLine_))});
  }

  const CountryIndex& index_;
  const RecordStarts& records_;
  const FoldedWord& word_;
  std::vector<Candidate>& out_;
  std::string header_, sectionHeader_, subHeadLine_;
  std::int64_t headerOffset_ = 0, sectionHeaderOffset_ = 0;
  bool taken_ = false;  // the current section is a candidate already
};

template <std::size_t N>
std::int16_t FirstEntry(const std::array<std::string, N>& table, std::int16_t last,
                        std::string_view text) {
  for (std::int16_t i = 0; i <= last && i < static_cast<std::int16_t>(N); ++i) {
    if (table[static_cast<std::size_t>(i)] == text) return i;
  }
  return -1;
}

// The candidates of one country, checked against its menus and pages as the browser reads them;
// the hits go to `hits` in the order of the menus.
void CheckCountry(const Database& database, std::string_view foldedQuery,
                  std::span<const Candidate> candidates, std::vector<Hit>& hits) {
  const std::int16_t entry = candidates.front().entry;
  TopicTable topics;
  ReadTopics(database, entry, topics);
  SubHeadTable subHeads;
  PageTable page;
  const std::string* readTopic = nullptr;  // the topic whose sub-headings `subHeads` holds
  const std::size_t first = hits.size();
  for (const Candidate& c : candidates) {
    const std::int16_t topicEntry = FirstEntry(topics.TopicName, topics.TopicLast, c.topic);
    if (topicEntry < 0) continue;  // a topic the topic menu does not offer
    if (readTopic == nullptr || *readTopic != c.topic) {
      ReadSubHeads(database, entry, c.topic, subHeads);
      readTopic = &c.topic;
    }
    const std::int16_t subHeadEntry =
        FirstEntry(subHeads.SubHeadName, subHeads.SubHeadLast, c.subHead);
    if (subHeadEntry < 0) continue;  // a section its sub-topic menu does not offer
    ReadPage(database, entry, c.topic, c.subHead, page);
    const std::span<const std::string> lines(page.PageLine.data(),
                                             static_cast<std::size_t>(page.PageLast + 1));
    std::vector<MatchSpan> match = FindInLines(lines, foldedQuery);
    if (match.empty()) continue;
    hits.push_back({entry, topicEntry, subHeadEntry, c.topic, c.subHead, std::move(match)});
  }
  std::sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(),
            [](const Hit& a, const Hit& b) {
              return std::tie(a.topicEntry, a.subHeadEntry) <
                     std::tie(b.topicEntry, b.subHeadEntry);
            });
}

}  // namespace

std::string HitPath(std::string_view country, const Hit& hit) {
  return std::string(country) + " / " + hit.topic + " / " + hit.subHead;
}

FindResult FindInDatabase(const Database& database, std::string_view foldedQuery,
                          SearchedFiles files, std::size_t limit) {
  const CountryIndex& index = database.Index();
  FindResult result;
  if (foldedQuery.empty() || limit == 0) return result;
  const FoldedWord word(LongestWord(foldedQuery));
  std::vector<Candidate> candidates;
  for (const format::Half half : format::kHalves) {
    if (!files.Has(half)) continue;
    const RecordStarts records(index, half);
    SectionPass(index, records, word, candidates).Run(database, half);
  }
  // one candidate a section, in index order; a topic's candidates side by side
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(
      std::unique(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return !(a < b) && !(b < a); }),
      candidates.end());
  std::size_t i = 0;
  while (i < candidates.size() && result.hits.size() < limit) {
    std::size_t end = i;
    while (end < candidates.size() && candidates[end].entry == candidates[i].entry) ++end;
    CheckCountry(database, foldedQuery, std::span(candidates).subspan(i, end - i), result.hits);
    i = end;
  }
  // countries left unchecked may hold more
  result.cut = result.hits.size() > limit || (result.hits.size() == limit && i < candidates.size());
  if (result.hits.size() > limit) result.hits.resize(limit);
  return result;
}

}  // namespace gazette::datafile
