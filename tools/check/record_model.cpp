// Finding the records in one pass over each data file, and reading each record's topic runs,
// sections and pages on its own.
#include "tools/check/record_model.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "datafile/line_kinds.h"
#include "tools/check/line_rules.h"
#include "tools/check/utf8_hint.h"

namespace gazette::tools {
namespace {

using datafile::BeginsWithCountry;
using datafile::EndsWithColon;
using datafile::IsBlankLine;
using datafile::IsHeaderLine;
using datafile::IsSubHeadingLine;

std::string_view PageText(std::string_view line) {
  return datafile::TrimSpaces(line).substr(0, format::kMaxPageWidth);
}

// A record position that may lead to a record: its entry, and the offset it names in its file.
struct Wanted {
  std::size_t offset;
  int entry;
};

// The entries whose position names a place inside a present file; the others reported.
std::array<std::vector<Wanted>, 2> WantedOffsets(const DataSet& data,
                                                 std::vector<Problem>& entryProblems) {
  std::array<std::vector<Wanted>, 2> wanted;
  std::unordered_set<std::string_view> seen;
  for (std::size_t entry = 0; entry < data.index.entries.size(); ++entry) {
    const datafile::IndexEntry& e = data.index.entries[entry];
    // a name given twice is reported with the index; its record is read once
    if (!seen.insert(e.name).second) continue;
    const auto problem = [&](std::string what) {
      entryProblems.push_back({format::kIndexFileName, 0, static_cast<std::int64_t>(entry + 1),
                               Quote(e.name) + ": " + std::move(what)});
    };
    const DataFile& file = data.FileOf(e.position);
    if (e.position == 0) {
      problem("position 0 names no record (to the line reader 0 means: go on)");
      continue;
    }
    if (e.position == INT32_MIN) {
      problem("position -2147483648 has no positive offset");
      continue;
    }
    if (!file.present) {
      problem("position " + std::to_string(e.position) + " points into " + file.name +
              ", which is missing");
      continue;
    }
    const auto offset = static_cast<std::size_t>(format::RecordPosition(e.position));
    if (offset >= file.size) {
      problem("position " + std::to_string(e.position) + " lies past the end of " + file.name +
              " (" + std::to_string(file.size) + " bytes)");
      continue;
    }
    wanted[format::InSecondDataFile(e.position) ? 1 : 0].push_back(
        {offset, static_cast<int>(entry)});
  }
  for (auto& list : wanted) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Wanted& a, const Wanted& b) { return a.offset < b.offset; });
  }
  return wanted;
}

// The problems of entries, which come in entry order whichever file and line they are found at.
class EntryProblems {
 public:
  explicit EntryProblems(const DataSet& data) : data_(data) {}
  void Add(int entry, std::string what) {
    const datafile::IndexEntry& e = data_.index.entries[static_cast<std::size_t>(entry)];
    found_.push_back({entry,
                      {format::kIndexFileName, 0, static_cast<std::int64_t>(entry + 1),
                       Quote(e.name) + ": " + std::move(what)}});
  }
  void MoveInto(std::vector<Problem>& entryProblems) {
    std::stable_sort(found_.begin(), found_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [entry, problem] : found_) entryProblems.push_back(std::move(problem));
  }

 private:
  const DataSet& data_;
  std::vector<std::pair<int, Problem>> found_;
};

// A record's model read a line at a time from its first header line on, while the pass that
// feeds it may not have found its end yet.
class ModelReader {
 public:
  ModelReader(const DataSet& data, const RecordBounds& bounds, std::size_t end)
      : data_(data),
        name_(data.index.entries[static_cast<std::size_t>(bounds.entry)].name),
        end_(end) {
    record_.bounds = bounds;
    record_.topics.reserve(kKeptTopicRuns);
  }

  // The record ends at this line, whose text read as a topic of the country is `endTopic`.
  void Close(std::size_t end, std::string endTopic) {
    end_ = end;
    record_.bounds.end = end;
    record_.bounds.endTopic = std::move(endTopic);
  }

  // Takes the record's next line; false once the model needs no more: past the record's end and
  // the page open there.
  bool Take(const datafile::SourceLine& line) {
    const std::string_view text = line.text;
    if (page_ != nullptr) {
      if (EndsWithColon(text)) {
        page_->pageDigest = digest_.Value();
        page_ = nullptr;
      } else if (!IsHeaderLine(text) && !IsBlankLine(text)) {
        if (page_->pageLines++ < static_cast<std::size_t>(format::kMaxPageLines))
          digest_.Add(PageText(text));
      }
    }
    if (line.index >= end_) return page_ != nullptr;
    if (IsHeaderLine(text)) {
      HeaderLine(line, datafile::HeaderTopic(text, name_.size()));
    } else if (IsSubHeadingLine(text) && run_ != nullptr) {
      SubHeadingLine(line);
    }
    return true;
  }

  // The model, once the reader has taken its last line or the data has ended.
  Record Finish() {
    if (page_ != nullptr) page_->pageDigest = digest_.Value();
    page_ = nullptr;
    record_.endTopicIsOwn = HasTopic(record_.bounds.endTopic);
    return std::move(record_);
  }

 private:
  // Distinct topics kept to tell whether the end line's text is one of them; a record with more
  // is read again for that (rare: a record of thousands of topics).
  static constexpr std::size_t kKeptTopics = 4096;

  void HeaderLine(const datafile::SourceLine& line, std::string_view topic) {
    if (run_ != nullptr && topic == record_.lastTopic) return;
    ++record_.topicCount;
    record_.lastTopic = std::string(topic);
    if (!manyTopics_ && !topics_.contains(record_.lastTopic)) {
      if (topics_.size() < kKeptTopics) {
        topics_.insert(record_.lastTopic);
      } else {
        manyTopics_ = true;
      }
    }
    if (record_.topics.size() < kKeptTopicRuns) {
      record_.topics.push_back({std::string(topic), line.index, {}, 0});
      run_ = &record_.topics.back();
    } else {
      spareRun_ = {std::string(topic), line.index, {}, 0};
      run_ = &spareRun_;
    }
  }

  void SubHeadingLine(const datafile::SourceLine& line) {
    ++record_.sectionCount;
    ++run_->sectionCount;
    SectionModel* section = &spareSection_;
    if (run_ != &spareRun_ && run_->sections.size() < kKeptSections) {
      run_->sections.push_back({});
      section = &run_->sections.back();
    }
    *section = {std::string(datafile::SubHeadingName(line.text)), line.index, line.offset, 1, 0};
    digest_ = PageDigest();
    digest_.Add(PageText(line.text));
    page_ = section;
  }

  bool HasTopic(const std::string& topic) const {
    if (topics_.contains(topic)) return true;
    if (!manyTopics_) return false;
    const RecordBounds& bounds = record_.bounds;
    datafile::LineSource source = LinesOf(data_.files[static_cast<std::size_t>(bounds.file)],
                                          bounds.firstHeaderOffset, bounds.firstHeader);
    datafile::SourceLine line;
    while (source.Next(line) && line.index < bounds.end) {
      if (IsHeaderLine(line.text) && datafile::HeaderTopic(line.text, name_.size()) == topic)
        return true;
    }
    return false;
  }

  const DataSet& data_;
  const std::string& name_;
  std::size_t end_;
  Record record_;
  SectionModel* page_ = nullptr;  // the section whose page is still open
  SectionModel spareSection_;     // stands for a section not kept
  TopicRun spareRun_;             // and a run not kept
  TopicRun* run_ = nullptr;
  PageDigest digest_;
  std::unordered_set<std::string> topics_;
  bool manyTopics_ = false;
};

// Where each index entry's record stands while the pass goes on, and the header lines of its
// country found outside it: a header line before the record's position, or in the other file,
// is outside it only if the record is found, which may be later in the pass.
class StrayHeaders {
 public:
  StrayHeaders(const std::array<std::vector<Wanted>, 2>& wanted, std::size_t entries)
      : of_(entries) {
    for (std::size_t f = 0; f < wanted.size(); ++f) {
      for (const Wanted& w : wanted[f]) {
        Entry& e = of_[static_cast<std::size_t>(w.entry)];
        e.file = static_cast<int>(f);
        e.offset = w.offset;
        e.state = State::Awaited;
      }
    }
  }

  void Found(int entry) { Resolve(entry, State::Open); }
  void Closed(int entry) { of_[static_cast<std::size_t>(entry)].state = State::Closed; }
  void NotFound(int entry) { Resolve(entry, State::None); }
  // What of `file` is still awaited is not found: its pass has ended.
  void FileEnded(int file) {
    for (std::size_t entry = 0; entry < of_.size(); ++entry) {
      if (of_[entry].file == file && of_[entry].state == State::Awaited)
        Resolve(static_cast<int>(entry), State::None);
    }
  }

  // A header line of the country of `entry`, after the pass has taken the line's record starts
  // and ends.
  void HeaderLine(int file, const datafile::SourceLine& line, int entry) {
    const Entry& e = of_[static_cast<std::size_t>(entry)];
    if (e.state == State::None) return;
    if (e.file != file || line.offset < e.offset) {
      Add({file, line.index, entry}, e.state != State::Awaited);
    } else if (e.state == State::Closed) {
      Add({file, line.index, entry}, true);
    }
  }

  // The stray header lines in the order of the pass, the first kListedProblems of them; the
  // rest counted into `unlisted`.
  std::vector<StrayHeader> Finish(std::uint64_t& unlisted) {
    std::vector<StrayHeader> kept;
    for (const Listed& listed : listed_) {
      if (!listed.known && !Exists(of_[static_cast<std::size_t>(listed.stray.entry)].state))
        continue;
      if (kept.size() < kListedProblems) {
        kept.push_back(listed.stray);
      } else {
        ++unlisted;
      }
    }
    unlisted += unlisted_;
    return kept;
  }

 private:
  enum class State : std::uint8_t { None, Awaited, Open, Closed };
  struct Entry {
    int file = -1;
    std::size_t offset = 0;
    State state = State::None;
    std::size_t pending = 0;   // lines listed while the record was awaited
    std::uint64_t unkept = 0;  // further ones, only counted
  };
  struct Listed {
    StrayHeader stray;
    bool known = false;  // the record was found when the line came
  };

  static bool Exists(State state) { return state == State::Open || state == State::Closed; }

  void Resolve(int entry, State state) {
    Entry& e = of_[static_cast<std::size_t>(entry)];
    e.state = state;
    if (Exists(state)) {
      confirmed_ += e.pending;
      unlisted_ += e.unkept;
    }
    e.pending = 0;
    e.unkept = 0;
  }

  // Of the lines awaiting one record, no more are listed than can be kept: were that record
  // found, all of them would come before the rest. Once that many are known, every later line
  // is only counted.
  void Add(const StrayHeader& stray, bool known) {
    Entry& e = of_[static_cast<std::size_t>(stray.entry)];
    if (known) {
      if (confirmed_ >= kListedProblems) {
        ++unlisted_;
        return;
      }
      ++confirmed_;
    } else {
      if (confirmed_ >= kListedProblems || e.pending >= kListedProblems) {
        ++e.unkept;
        return;
      }
      ++e.pending;
    }
    listed_.push_back({stray, known});
  }

  std::vector<Entry> of_;
  std::vector<Listed> listed_;
  std::size_t confirmed_ = 0;  // listed lines whose record is known to be found
  std::uint64_t unlisted_ = 0;
};

// The pass over one data file, a line at a time: each line's own rules, the records that start
// at the wanted positions, open at their country's first header line and end at another
// country's, their models, the header lines of no country and those outside their country's
// record, and the first line that looks like UTF-8.
class FileSurveyor {
 public:
  struct Problems {
    std::vector<Problem>& lines;
    std::vector<Problem>& unknown;
    EntryProblems& entries;
    std::uint64_t& unlisted;
  };

  FileSurveyor(const DataSet& data, int f, const std::vector<Wanted>& positions, FileSurvey& survey,
               std::vector<RecordBounds>& records, std::vector<Record>& models,
               StrayHeaders& strays, const RecordOpened& opened, Problems problems)
      : data_(data),
        f_(f),
        file_(data.files[static_cast<std::size_t>(f)]),
        positions_(positions),
        survey_(survey),
        records_(records),
        models_(models),
        strays_(strays),
        opened_(opened),
        problems_(problems),
        lines_(problems.lines, problems.unlisted),
        unknown_(problems.unknown, problems.unlisted) {}

  void Run() {
    datafile::LineSource source = LinesOf(file_);
    datafile::SourceLine line;
    while (source.Next(line)) Line(line);
    if (source.Failed()) {
      problems_.lines.push_back({file_.name, static_cast<std::int64_t>(survey_.lineCount + 1), 0,
                                 "cannot be read on from here"});
    }
    for (const RecordBounds& r : waiting_) {
      problems_.entries.Add(r.entry, "no header line follows line " + std::to_string(r.start + 1) +
                                         " of " + file_.name + ", where the position points");
      strays_.NotFound(r.entry);
    }
    for (RecordBounds& r : open_) {
      r.end = survey_.lineCount;
      for (auto& reader : readers_) {
        if (reader.first == r.entry) reader.second->Close(r.end, {});
      }
      strays_.Closed(r.entry);
      records_.push_back(std::move(r));
    }
    for (auto& reader : readers_) models_.push_back(reader.second->Finish());
    readers_.clear();
    strays_.FileEnded(f_);
  }

 private:
  void Line(const datafile::SourceLine& line) {
    const std::string_view text = line.text;
    const int owner = data_.OwnerOf(text);
    const LineBytes bytes = BytesOf(text);
    CheckLine(data_, file_, line, bytes, owner, afterHeader_, lines_);
    if (EndsWithColon(text)) survey_.lastColonLine = line.index;
    if (survey_.firstUtf8Line == 0 && bytes.beyondAscii && LooksLikeUtf8(text))
      survey_.firstUtf8Line = static_cast<std::int64_t>(line.index + 1);
    StartRecordsIn(line);
    if (IsHeaderLine(text)) {
      HeaderLine(line, owner);
      if (owner >= 0) strays_.HeaderLine(f_, line, owner);
    } else if (IsSubHeadingLine(text) && unknownHeader_ != SIZE_MAX) {
      unknown_.Add(file_.name, unknownHeader_, [] {
        return std::string(
            "a header line of no country in the index, with sub-headings after it that no "
            "menu reaches");
      });
      unknownHeader_ = SIZE_MAX;
    }
    for (std::size_t i = 0; i < readers_.size();) {
      if (readers_[i].second->Take(line)) {
        ++i;
        continue;
      }
      models_.push_back(readers_[i].second->Finish());
      readers_.erase(readers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    survey_.lineCount = line.index + 1;
  }

  // A wanted position at the start of this line starts a record that waits for its country's
  // header line; one inside the line is reported.
  void StartRecordsIn(const datafile::SourceLine& line) {
    for (; nextWanted_ < positions_.size() && positions_[nextWanted_].offset < line.next;
         ++nextWanted_) {
      const Wanted& w = positions_[nextWanted_];
      if (w.offset == line.offset) {
        RecordBounds bounds;
        bounds.entry = w.entry;
        bounds.file = f_;
        bounds.start = line.index;
        waiting_.push_back(std::move(bounds));
      } else {
        problems_.entries.Add(
            w.entry,
            "position " +
                std::to_string(data_.index.entries[static_cast<std::size_t>(w.entry)].position) +
                " is inside line " + std::to_string(line.index + 1) + " of " + file_.name +
                ", not at the start of a line");
        strays_.NotFound(w.entry);
      }
    }
  }

  // A header line ends the open records of other countries and opens the waiting records of its
  // own; one of no country is remembered until a sub-heading line follows it.
  void HeaderLine(const datafile::SourceLine& line, int owner) {
    const std::string_view text = line.text;
    for (RecordBounds& r : open_) {
      if (!BeginsWithCountry(text, NameOf(r))) {
        r.end = line.index;
        r.endTopic = std::string(datafile::HeaderTopic(text, NameOf(r).size()));
        for (auto& reader : readers_) {
          if (reader.first == r.entry) reader.second->Close(r.end, r.endTopic);
        }
        strays_.Closed(r.entry);
        records_.push_back(std::move(r));
        r.entry = -1;
      }
    }
    std::erase_if(open_, [](const RecordBounds& r) { return r.entry < 0; });
    for (RecordBounds& r : waiting_) {
      if (!BeginsWithCountry(text, NameOf(r))) {
        problems_.entries.Add(r.entry, "the first header line at or after the position, line " +
                                           std::to_string(line.index + 1) + " of " + file_.name +
                                           " " + Quote(text) + ", is not one of this country's");
        strays_.NotFound(r.entry);
        continue;
      }
      r.firstHeader = line.index;
      r.firstHeaderOffset = line.offset;
      strays_.Found(r.entry);
      readers_.emplace_back(r.entry,
                            std::make_unique<ModelReader>(data_, r, std::size_t{SIZE_MAX}));
      if (opened_) opened_(r);
      open_.push_back(std::move(r));
    }
    waiting_.clear();
    // ":Xland Geography" with sections after it, where the index knows no Xland; without an
    // index every country is unknown, a fault reported with the index
    unknownHeader_ =
        owner < 0 && text.find(' ') != std::string_view::npos && !data_.index.entries.empty()
            ? line.index
            : SIZE_MAX;
  }

  const std::string& NameOf(const RecordBounds& r) const {
    return data_.index.entries[static_cast<std::size_t>(r.entry)].name;
  }

  const DataSet& data_;
  const int f_;
  const DataFile& file_;
  const std::vector<Wanted>& positions_;
  FileSurvey& survey_;
  std::vector<RecordBounds>& records_;
  std::vector<Record>& models_;
  StrayHeaders& strays_;
  const RecordOpened& opened_;
  Problems problems_;
  KeptProblems lines_;
  KeptProblems unknown_;
  std::size_t nextWanted_ = 0;
  std::vector<RecordBounds> waiting_;  // start found, first header line not yet
  std::vector<RecordBounds> open_;     // first header line found, end not yet
  // the models still read, by entry
  std::vector<std::pair<int, std::unique_ptr<ModelReader>>> readers_;
  std::size_t unknownHeader_ = SIZE_MAX;  // a header line of no country, no sub-heading yet
  bool afterHeader_ = false;
};

// In index order, as the browser's list gives them, the last record to end in each file marked;
// each model beside its record, with the record's bounds.
void OrderRecords(std::vector<RecordBounds>& records, std::vector<Record>& models) {
  std::sort(records.begin(), records.end(),
            [](const RecordBounds& a, const RecordBounds& b) { return a.entry < b.entry; });
  std::sort(models.begin(), models.end(),
            [](const Record& a, const Record& b) { return a.bounds.entry < b.bounds.entry; });
  std::array<RecordBounds*, 2> last{nullptr, nullptr};
  for (RecordBounds& r : records) {
    RecordBounds*& l = last[static_cast<std::size_t>(r.file)];
    if (l == nullptr || r.end > l->end) l = &r;
  }
  for (RecordBounds* r : last) {
    if (r != nullptr) r->lastInFile = true;
  }
  for (std::size_t i = 0; i < records.size(); ++i) models[i].bounds = records[i];
}

}  // namespace

Survey SurveyData(const DataSet& data, const SurveyProblems& problems, const RecordOpened& opened) {
  Survey survey;
  const auto wanted = WantedOffsets(data, problems.entries);
  EntryProblems entries(data);
  StrayHeaders strays(wanted, data.index.entries.size());
  for (int f = 0; f < 2; ++f) {
    const DataFile& file = data.files[static_cast<std::size_t>(f)];
    if (!file.present) {
      problems.lines.push_back({file.name, 0, 0, "missing or unreadable"});
      continue;
    }
    FileSurveyor(data, f, wanted[static_cast<std::size_t>(f)],
                 survey.files[static_cast<std::size_t>(f)], survey.records, survey.models, strays,
                 opened, {problems.lines, problems.unknown, entries, problems.unlisted})
        .Run();
  }
  entries.MoveInto(problems.entries);
  OrderRecords(survey.records, survey.models);
  survey.strays = strays.Finish(problems.unlisted);
  return survey;
}

Survey SurveyData(const DataSet& data, std::vector<Problem>& lineProblems,
                  std::vector<Problem>& entryProblems, std::vector<Problem>& unknownProblems,
                  std::uint64_t& unlisted) {
  return SurveyData(data, {lineProblems, entryProblems, unknownProblems, unlisted});
}

void PageDigest::Add(std::string_view line) {
  // a line's own hash, its words taken in two lanes that do not wait for each other, then folded
  // in by its place among the lines
  constexpr std::uint64_t kOdd1 = 0xFF51AFD7ED558CCDu, kOdd2 = 0xC4CEB9FE1A85EC53u;
  std::uint64_t one = 0x9E3779B97F4A7C15u ^ line.size(), two = 0xD6E8FEB86659FD93u;
  const auto mix = [](std::uint64_t lane, std::uint64_t word, std::uint64_t odd) {
    lane = (lane ^ word) * odd;
    return lane ^ (lane >> 32);
  };
  std::size_t at = 0;
  for (; at + 16 <= line.size(); at += 16) {
    std::uint64_t a, b;
    std::memcpy(&a, line.data() + at, 8);
    std::memcpy(&b, line.data() + at + 8, 8);
    one = mix(one, a, kOdd1);
    two = mix(two, b, kOdd2);
  }
  std::uint64_t a = 0, b = 0;
  const std::size_t left = line.size() - at;
  if (left > 0) std::memcpy(&a, line.data() + at, std::min<std::size_t>(left, 8));
  if (left > 8) std::memcpy(&b, line.data() + at + 8, left - 8);
  one = mix(one, a, kOdd1);
  two = mix(two, b, kOdd2);
  value_ ^= mix(one, two, kOdd2);
  value_ *= 1099511628211u;
}

Record ReadRecord(const DataSet& data, const RecordBounds& bounds) {
  ModelReader reader(data, bounds, bounds.end);
  datafile::LineSource source = LinesOf(data.files[static_cast<std::size_t>(bounds.file)],
                                        bounds.firstHeaderOffset, bounds.firstHeader);
  datafile::SourceLine line;
  while (source.Next(line) && reader.Take(line)) {
  }
  return reader.Finish();
}

std::vector<std::string> PageOf(const DataSet& data, int file, const SectionModel& section) {
  std::vector<std::string> page;
  datafile::LineSource source =
      LinesOf(data.files[static_cast<std::size_t>(file)], section.offset, section.line);
  datafile::SourceLine line;
  if (!source.Next(line)) return page;
  page.emplace_back(PageText(line.text));
  while (page.size() < static_cast<std::size_t>(format::kMaxPageLines) && source.Next(line)) {
    const std::string_view text = line.text;
    if (EndsWithColon(text)) break;
    if (IsHeaderLine(text) || IsBlankLine(text)) continue;
    page.emplace_back(PageText(text));
  }
  return page;
}

}  // namespace gazette::tools
