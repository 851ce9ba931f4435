// Finding the records in one pass over each data file, and reading each record's topic runs,
// sections and pages on its own.
#include "tools/check/record_model.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <unordered_set>

#include "datafile/line_kinds.h"
#include "tools/check/line_rules.h"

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

void Keep(std::vector<Problem>& problems, Problem problem, std::uint64_t& unlisted) {
  if (problems.size() < kListedProblems) {
    problems.push_back(std::move(problem));
  } else {
    ++unlisted;
  }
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

// The pass over one data file, a line at a time: each line's own rules, the records that start
// at the wanted positions, open at their country's first header line and end at another
// country's, and the header lines of no country.
class FileSurveyor {
 public:
  struct Problems {
    std::vector<Problem>& lines;
    std::vector<Problem>& unknown;
    EntryProblems& entries;
    std::uint64_t& unlisted;
  };

  FileSurveyor(const DataSet& data, int f, const std::vector<Wanted>& positions, FileSurvey& survey,
               std::vector<RecordBounds>& records, Problems problems)
      : data_(data),
        f_(f),
        file_(data.files[static_cast<std::size_t>(f)]),
        positions_(positions),
        survey_(survey),
        records_(records),
        problems_(problems) {}

  void Run() {
    LineSource source(file_);
    SourceLine line;
    while (source.Next(line)) Line(line);
    if (source.Failed()) {
      problems_.lines.push_back({file_.name, static_cast<std::int64_t>(survey_.lineCount + 1), 0,
                                 "cannot be read on from here"});
    }
    for (const RecordBounds& r : waiting_) {
      problems_.entries.Add(r.entry, "no header line follows line " + std::to_string(r.start + 1) +
                                         " of " + file_.name + ", where the position points");
    }
    for (RecordBounds& r : open_) {
      r.end = survey_.lineCount;
      records_.push_back(std::move(r));
    }
  }

 private:
  void Line(const SourceLine& line) {
    const std::string_view text = line.text;
    const int owner = data_.OwnerOf(text);
    own_.clear();
    CheckLine(data_, file_, line, owner, afterHeader_, own_);
    for (Problem& problem : own_) Keep(problems_.lines, std::move(problem), problems_.unlisted);
    if (EndsWithColon(text)) survey_.lastColonLine = line.index;
    StartRecordsIn(line);
    if (IsHeaderLine(text)) {
      HeaderLine(line, owner);
    } else if (IsSubHeadingLine(text) && unknownHeader_ != SIZE_MAX) {
      Keep(problems_.unknown,
           {file_.name, static_cast<std::int64_t>(unknownHeader_ + 1), 0,
            "a header line of no country in the index, with sub-headings after it that no "
            "menu reaches"},
           problems_.unlisted);
      unknownHeader_ = SIZE_MAX;
    }
    survey_.lineCount = line.index + 1;
  }

  // A wanted position at the start of this line starts a record that waits for its country's
  // header line; one inside the line is reported.
  void StartRecordsIn(const SourceLine& line) {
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
      }
    }
  }

  // A header line ends the open records of other countries and opens the waiting records of its
  // own; one of no country is remembered until a sub-heading line follows it.
  void HeaderLine(const SourceLine& line, int owner) {
    const std::string_view text = line.text;
    for (RecordBounds& r : open_) {
      if (!BeginsWithCountry(text, NameOf(r))) {
        r.end = line.index;
        r.endTopic = std::string(datafile::HeaderTopic(text, NameOf(r).size()));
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
        continue;
      }
      r.firstHeader = line.index;
      r.firstHeaderOffset = line.offset;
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
  Problems problems_;
  std::size_t nextWanted_ = 0;
  std::vector<RecordBounds> waiting_;     // start found, first header line not yet
  std::vector<RecordBounds> open_;        // first header line found, end not yet
  std::size_t unknownHeader_ = SIZE_MAX;  // a header line of no country, no sub-heading yet
  bool afterHeader_ = false;
  std::vector<Problem> own_;  // of one line, its room kept from line to line
};

// In index order, as the browser's list gives them, the last record to end in each file marked.
void OrderRecords(std::vector<RecordBounds>& records) {
  std::sort(records.begin(), records.end(),
            [](const RecordBounds& a, const RecordBounds& b) { return a.entry < b.entry; });
  std::array<RecordBounds*, 2> last{nullptr, nullptr};
  for (RecordBounds& r : records) {
    RecordBounds*& l = last[static_cast<std::size_t>(r.file)];
    if (l == nullptr || r.end > l->end) l = &r;
  }
  for (RecordBounds* r : last) {
    if (r != nullptr) r->lastInFile = true;
  }
}

}  // namespace

Survey SurveyData(const DataSet& data, std::vector<Problem>& lineProblems,
                  std::vector<Problem>& entryProblems, std::vector<Problem>& unknownProblems,
                  std::uint64_t& unlisted) {
  Survey survey;
  const auto wanted = WantedOffsets(data, entryProblems);
  EntryProblems entries(data);
  for (int f = 0; f < 2; ++f) {
    const DataFile& file = data.files[static_cast<std::size_t>(f)];
    if (!file.present) {
      lineProblems.push_back({file.name, 0, 0, "missing or unreadable"});
      continue;
    }
    FileSurveyor(data, f, wanted[static_cast<std::size_t>(f)],
                 survey.files[static_cast<std::size_t>(f)], survey.records,
                 {lineProblems, unknownProblems, entries, unlisted})
        .Run();
  }
  entries.MoveInto(entryProblems);
  OrderRecords(survey.records);
  return survey;
}

void PageDigest::Add(std::string_view line) {
  // a line's own hash, taken a word at a time, then folded in by its place among the lines
  value_ ^= std::hash<std::string_view>{}(line);
  value_ *= 1099511628211u;
}

Record ReadRecord(const DataSet& data, const RecordBounds& bounds) {
  Record record;
  record.bounds = bounds;
  const DataFile& file = data.files[static_cast<std::size_t>(bounds.file)];
  const std::string& name = data.index.entries[static_cast<std::size_t>(bounds.entry)].name;
  record.topics.reserve(kKeptTopicRuns);
  LineSource source(file, bounds.firstHeaderOffset, bounds.firstHeader);
  SectionModel* page = nullptr;  // the section whose page is still open
  SectionModel spareSection;     // stands for a section not kept
  TopicRun spareRun;             // and a run not kept
  TopicRun* run = nullptr;
  PageDigest digest;
  SourceLine line;
  while ((line.index < bounds.end || page != nullptr) && source.Next(line)) {
    const std::string_view text = line.text;
    if (page != nullptr) {
      if (EndsWithColon(text)) {
        page->pageDigest = digest.Value();
        page = nullptr;
      } else if (!IsHeaderLine(text) && !IsBlankLine(text)) {
        if (page->pageLines++ < static_cast<std::size_t>(format::kMaxPageLines))
          digest.Add(PageText(text));
      }
    }
    if (line.index >= bounds.end) continue;
    if (IsHeaderLine(text)) {
      const std::string_view topic = datafile::HeaderTopic(text, name.size());
      if (run == nullptr || topic != record.lastTopic) {
        ++record.topicCount;
        record.lastTopic = std::string(topic);
        if (topic == bounds.endTopic) record.endTopicIsOwn = true;
        if (record.topics.size() < kKeptTopicRuns) {
          record.topics.push_back({std::string(topic), line.index, {}, 0});
          run = &record.topics.back();
        } else {
          spareRun = {std::string(topic), line.index, {}, 0};
          run = &spareRun;
        }
      }
    } else if (IsSubHeadingLine(text) && run != nullptr) {
      ++record.sectionCount;
      ++run->sectionCount;
      SectionModel* section = &spareSection;
      if (run != &spareRun && run->sections.size() < kKeptSections) {
        run->sections.push_back({});
        section = &run->sections.back();
      }
      *section = {std::string(datafile::SubHeadingName(text)), line.index, line.offset, 1, 0};
      digest = PageDigest();
      digest.Add(PageText(text));
      page = section;
    }
  }
  if (page != nullptr) page->pageDigest = digest.Value();
  return record;
}

std::vector<std::string> PageOf(const DataSet& data, int file, const SectionModel& section) {
  std::vector<std::string> page;
  LineSource source(data.files[static_cast<std::size_t>(file)], section.offset, section.line);
  SourceLine line;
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
