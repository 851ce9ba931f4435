// The search: each country's record walked once, every page it offers held against the find
// rule as the walk gives it. A record is walked only where the query's longest word lies in a
// line its walk may read: a pass over the raw bytes finds the word, and the lines that hold a
// ":" tell how far the walk may read.
#include "datafile/finder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <tuple>

#include "datafile/byte_lanes.h"
#include "datafile/line_reader.h"
#include "datafile/line_source.h"
#include "datafile/menu_tables.h"

namespace gazette::datafile {
namespace {

// Large enough that a pass makes few reads, small beside the browser's own memory.
constexpr std::size_t kPassBlock = 64 * 1024;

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

// Whether the ":" at `at` of `bytes` (whole lines from its first byte) begins or ends its line
// as the line reader gives it: after a line feed, or before one, a carriage return between.
bool BeginsOrEndsLine(std::string_view bytes, std::size_t at) {
  if (at == 0 || bytes[at - 1] == '\n') return true;
  return bytes[at + 1] == '\n' ||
         (bytes[at + 1] == '\r' && at + 2 < bytes.size() && bytes[at + 2] == '\n');
}

// The lines of `bytes` (whole lines from its first byte, each ended by a line feed) that are
// header lines or end with ":", in order, cut as the line reader cuts them, each with the offset
// of its line feed: those whose ":" at the start or the end lies before `upTo`. `take`
// returning false stops the pass. The places of such a ":" are found sixteen at a time.
template <typename Take>
void ShapingLines(std::string_view bytes, std::size_t upTo, Take take) {
  const char* b = bytes.data();
  const std::size_t size = bytes.size();
  const std::size_t end = std::min(upTo, size);
  std::size_t done = 0;  // the lines before it have been taken
  const auto line = [&](std::size_t colon) {
    if (colon < done) return true;  // the last ":" of a header line taken at its first
    std::size_t start = colon;      // a header line begins at its ":"; else the line is before
    if (colon > 0 && b[colon - 1] != '\n') {
      const auto* before = static_cast<const char*>(memrchr(b + done, '\n', colon - done));
      start = before == nullptr ? done : static_cast<std::size_t>(before + 1 - b);
    }
    const std::optional<CutLine> cut = CutLineAt(bytes.substr(start));  // the bytes end a line
    done = start + cut->next;
    return take(cut->text, done - 1);
  };
  std::size_t at = 0;
  if (end > 0 && b[0] == ':' && !line(0)) return;
  at = 1;
  // sixteen places at a time while the bytes after them, up to two, are there
  for (; at + 18 <= size && at < end; at += 16) {
    const Bytes16 colons = static_cast<Bytes16>(Load16(b + at) == ':');
    if (LaneBits(colons) == 0) continue;  // most places: no ":" at all
    const Bytes16 next = Load16(b + at + 1);
    const Bytes16 shaping =
        colons &
        (static_cast<Bytes16>(Load16(b + at - 1) == '\n') | static_cast<Bytes16>(next == '\n') |
         (static_cast<Bytes16>(next == '\r') & static_cast<Bytes16>(Load16(b + at + 2) == '\n')));
    std::uint32_t lanes = LaneBits(shaping);
    if (end - at < 16) lanes &= (1u << (end - at)) - 1;
    for (; lanes != 0; lanes &= lanes - 1) {
      if (!line(at + static_cast<std::size_t>(__builtin_ctz(lanes)))) return;
    }
  }
  for (; at < end; ++at) {
    if (b[at] == ':' && BeginsOrEndsLine(bytes, at) && !line(at)) return;
  }
}

// Which records may give a page that holds a word: those where the word lies in a line their
// walk may read (WalkReach). Each line of a page is a part of a line of the data, and a match
// holds each word of the query within one line, so a record without the longest word in those
// lines has no hit. Each data file's places of the word are found forward from record to
// record, each block read once while the records come in the file's order.
class RecordSieve {
 public:
  RecordSieve(const Database& database, std::string_view word, const KeepGoing& keepGoing)
      : database_(database), word_(word), keepGoing_(keepGoing) {
    for (Window* window : {&places_, &lines_}) {
      window->bytes.assign(std::max(kPassBlock, 2 * word.size()), '\0');
    }
  }

  // Whether the walk of the record at `place` may give a page that holds the word; false once
  // `keepGoing` has stopped the search (Stopped).
  bool MayHold(const RecordPlace& place) {
    if (place.position < 1) return false;  // no record: the walk gives nothing
    const std::int64_t at = NextPlace(place.half, place.position);
    return at < File(place.half).length && Reaches(place, at);
  }
  bool Stopped() const { return stopped_; }
  // Whether the word lies at or after `offset` of the data file: where it does not, no page that
  // begins there holds it.
  bool LiesAhead(format::Half half, std::int64_t offset) {
    return NextPlace(half, offset) < *File(half).length;
  }

 private:
  struct DataFile {
    std::optional<std::int64_t> length;  // read when the file is first searched
    // [from, next) holds no place of the word, and next is one; from -1: none known
    std::int64_t from = -1;
    std::int64_t next = 0;
    std::int64_t clearFrom = 0;  // no place of the word begins at or after it
  };

  DataFile& File(format::Half half) {
    DataFile& file = files_[static_cast<std::size_t>(half)];
    if (!file.length) {
      file.length = database_.Length(half);
      file.clearFrom = *file.length;
    }
    return file;
  }

  bool Going() {
    if (!stopped_ && keepGoing_ && !keepGoing_()) stopped_ = true;
    return !stopped_;
  }

  // Bytes of a data file read a block at a time; a block still holding enough bytes from an
  // offset serves it again, as where a record begins inside the block of the record before.
  struct Window {
    std::string bytes;
    format::Half half = format::Half::First;
    std::int64_t start = -1;  // the file offset of bytes[0]; -1: nothing read
    std::size_t size = 0;     // the bytes read there
  };

  // The bytes of the file from `offset`: at least half a block, or up to its end.
  std::string_view Read(Window& window, format::Half half, std::int64_t offset) {
    const std::int64_t length = *File(half).length;
    const std::int64_t end = window.start + static_cast<std::int64_t>(window.size);
    const std::int64_t wanted =
        std::min<std::int64_t>(static_cast<std::int64_t>(window.bytes.size() / 2), length - offset);
    if (window.start < 0 || window.half != half || offset < window.start || end - offset < wanted) {
      window.half = half;
      window.start = offset;
      window.size = static_cast<std::size_t>(
          std::min<std::int64_t>(static_cast<std::int64_t>(window.bytes.size()), length - offset));
      database_.Read(half, offset, window.bytes.data(), window.size);
    }
    const auto from = static_cast<std::size_t>(offset - window.start);
    return {window.bytes.data() + from, window.size - from};
  }

  // The offset of the word's first place at or after `from`; the file's length where there is
  // none (or the search was stopped). What one look finds is kept: the records, and a walk
  // awaiting pages, ask again mostly a little further on.
  std::int64_t NextPlace(format::Half half, std::int64_t from) {
    DataFile& file = File(half);
    const std::int64_t length = *file.length;
    if (from >= file.clearFrom) return length;
    if (file.from >= 0 && from >= file.from && from <= file.next) return file.next;
    // a place across two blocks is found in the second, which begins that far back
    const std::size_t overlap = word_.Size() > 0 ? word_.Size() - 1 : 0;
    std::int64_t at = from;
    while (Going()) {
      const std::string_view bytes = Read(places_, half, at);
      if (const std::size_t found = word_.Find(bytes); found != std::string_view::npos) {
        file.from = from;
        file.next = at + static_cast<std::int64_t>(found);
        return file.next;
      }
      const bool last = at + static_cast<std::int64_t>(bytes.size()) >= length;
      at += static_cast<std::int64_t>(bytes.size() - std::min(overlap, bytes.size()));
      if (last || at >= file.clearFrom) {
        file.clearFrom = from;
        break;
      }
    }
    return length;
  }

  // Whether the walk of the record at `place` may read the line that holds offset `target`, at
  // or after the record position: the record's lines that hold a ":" up to that line, through
  // WalkReach.
  bool Reaches(const RecordPlace& place, std::int64_t target) {
    WalkReach reach(place.country);
    const std::int64_t length = *File(place.half).length;
    std::int64_t at = place.position;  // always the start of a line
    while (at < length && Going()) {
      std::string_view bytes = Read(lines_, place.half, at);
      const std::size_t finalFeed = bytes.rfind('\n');
      // a line longer than a block, or the data's last bytes: no line the reader gives ends
      // there, and the walk settles it
      if (finalFeed == std::string_view::npos) return true;
      bytes = bytes.substr(0, finalFeed + 1);
      // only the lines that begin at or before the target's place tell whether it is read
      const auto left = static_cast<std::size_t>(target - at);
      const std::size_t upTo = std::min(bytes.size(), left + 1);
      std::optional<std::size_t> readTo;  // the line feed of the last line the walk may read
      ShapingLines(bytes, upTo, [&](std::string_view line, std::size_t feed) {
        if (reach.Take(line)) return true;
        readTo = feed;
        return false;
      });
      if (readTo) return left <= *readTo;
      if (left < bytes.size()) return true;  // the walk reads on to the target
      at += static_cast<std::int64_t>(bytes.size());
    }
    return !stopped_;
  }

  const Database& database_;
  FoldedWord word_;
  const KeepGoing& keepGoing_;
  Window places_;  // where the word's places are looked for
  Window lines_;   // where the lines that hold a ":" are
  std::array<DataFile, 2> files_{};
  bool stopped_ = false;
};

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
  RecordSieve sieve(database, LongestWord(foldedQuery), keepGoing);
  LineReader reader;  // its own, so that the browser's reader stays where it was
  std::vector<Hit>& hits = result.hits;
  std::int16_t entry = 0;
  const auto visit = [&](const WalkedSection& section) {
    const std::span<const std::string> lines(section.page->PageLine.data(),
                                             static_cast<std::size_t>(section.page->PageLast + 1));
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
  RecordWalk walk(visit, keepGoing);  // its tables serve every record
  format::Half half = format::Half::First;
  // a page still to begin past the word's last place cannot hold it: the walk ends there
  walk.SetAwaitPages([&](std::int64_t nextLine) { return sieve.LiesAhead(half, nextLine); });
  for (; entry <= index.CountryLast && entry < format::kMaxCountries; ++entry) {
    const RecordPlace place = database.RecordOf(entry);
    if (!files.Has(place.half)) continue;
    if (!sieve.MayHold(place)) {
      if (!sieve.Stopped()) continue;
      result.stopped = true;
      break;
    }
    half = place.half;
    reader.SetFile(database, place.half);
    const std::size_t first = hits.size();
    if (!walk.Run(reader, place.country, place.position) || sieve.Stopped()) {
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
