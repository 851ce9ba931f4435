// Running the topic, sub-topic and page scans of the browser and comparing their tables.
#include "tools/check/scan_run.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>

#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"
#include "datafile/scans.h"
#include "platform/files.h"
#include "tools/check/record_rules.h"

namespace gazette::tools {
namespace {

// Files 1 and 3 open for the time of the run.
class OpenDataFiles {
 public:
  explicit OpenDataFiles(const DataSet& data) {
    for (const DataFile& file : data.files) {
      platform::CloseFile(file.fileNo);
      if (file.present) platform::OpenBinary(file.path.string(), file.fileNo);
    }
    fileNos_ = {data.files[0].fileNo, data.files[1].fileNo};
  }
  ~OpenDataFiles() {
    for (const int fileNo : fileNos_) platform::CloseFile(fileNo);
  }
  OpenDataFiles(const OpenDataFiles&) = delete;
  OpenDataFiles& operator=(const OpenDataFiles&) = delete;

 private:
  std::array<int, 2> fileNos_{};
};

template <typename Table>
std::vector<std::string_view> Used(const Table& table, std::int16_t last) {
  std::vector<std::string_view> used;
  for (std::int16_t i = 0; i <= last && i < static_cast<std::int16_t>(table.size()); ++i) {
    used.emplace_back(table[static_cast<std::size_t>(i)]);
  }
  return used;
}

std::string List(const std::vector<std::string_view>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size() && i < 4; ++i)
    text += (i ? ", " : "") + Quote(items[i], 30);
  if (items.size() > 4) text += ", ... (" + std::to_string(items.size()) + ")";
  return text.empty() ? "nothing" : text;
}

// The first place where two lists differ, 1-based, for the report.
std::size_t FirstDifference(const std::vector<std::string_view>& a,
                            const std::vector<std::string_view>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i + 1;
}

class Run {
 public:
  Run(const DataSet& data, std::vector<Problem>& problems) : data_(data), problems_(problems) {}

  void Record(const struct Record& record) {
    const DataFile& file = data_.files[static_cast<std::size_t>(record.bounds.file)];
    const IndexEntry& entry = data_.index.entries[static_cast<std::size_t>(record.bounds.entry)];
    const std::string& name = entry.name;
    const std::int32_t position = format::RecordPosition(entry.position);
    reader_.SetFile(file.fileNo);

    datafile::TopicTable topics;
    datafile::ScanTopics(reader_, name, position, topics);
    std::vector<std::string_view> expected;
    for (const TopicRun& run : record.topics) expected.push_back(run.topic);
    if (expected.size() > static_cast<std::size_t>(format::kMaxTopics))
      expected.resize(format::kMaxTopics);
    const std::vector<std::string_view> listed = Used(topics.TopicName, topics.TopicLast);
    if (listed != expected) {
      Report(file, record.bounds.firstHeader,
             "the topic menu of " + Quote(name) + " lists " + List(listed) +
                 ", but its header lines give " + List(expected));
      return;
    }
    std::unordered_set<std::string_view> seenTopics;
    for (std::size_t t = 0; t < listed.size(); ++t) {
      const TopicRun& run = record.topics[t];
      if (!seenTopics.insert(run.topic).second) continue;  // a later run cannot be reached
      SubHeads(file, record.bounds.file, name, position, run);
    }
  }

 private:
  void SubHeads(const DataFile& file, int fileIndex, const std::string& name, std::int32_t position,
                const TopicRun& run) {
    datafile::SubHeadTable subHeads;
    datafile::ScanSubHeads(reader_, name, position, run.topic, subHeads);
    std::vector<std::string_view> expected;
    for (const SectionModel& section : run.sections) expected.push_back(section.name);
    if (expected.size() > static_cast<std::size_t>(format::kMaxSubHeads)) {
      expected.resize(format::kMaxSubHeads);
    }
    const std::vector<std::string_view> listed = Used(subHeads.SubHeadName, subHeads.SubHeadLast);
    if (listed != expected) {
      const std::size_t at = FirstDifference(listed, expected);
      Report(file, run.line,
             "the sub-topic menu of topic " + Quote(run.topic) + " of " + Quote(name) +
                 " differs from its " + "sections at entry " + std::to_string(at) + ": it lists " +
                 List(listed) + ", the topic holds " + List(expected));
      return;
    }
    std::unordered_set<std::string_view> seenNames;
    for (std::size_t s = 0; s < expected.size(); ++s) {
      const SectionModel& section = run.sections[s];
      if (!seenNames.insert(section.name).second) continue;  // opens the first of that name
      Page(file, fileIndex, name, position, run, section);
    }
  }

  void Page(const DataFile& file, int fileIndex, const std::string& name, std::int32_t position,
            const TopicRun& run, const SectionModel& section) {
    datafile::PageTable page;
    datafile::ScanPage(reader_, name, position, run.topic, section.name, page);
    const std::vector<std::string_view> shown = Used(page.PageLine, page.PageLast);
    const std::size_t expectedLines =
        std::min(section.pageLines, static_cast<std::size_t>(format::kMaxPageLines));
    PageDigest digest;
    for (const std::string_view line : shown) digest.Add(line);
    if (shown.empty()) {
      Report(file, section.line,
             "the page scan does not find the section " + Quote(section.name) + " of topic " +
                 Quote(run.topic) + " of " + Quote(name));
    } else if (shown.size() != expectedLines || digest.Value() != section.pageDigest) {
      // the model keeps no page's lines; the section's are read again for the report
      const std::vector<std::string> lines = PageOf(data_, fileIndex, section);
      const std::vector<std::string_view> expected(lines.begin(), lines.end());
      if (shown == expected) return;
      const std::size_t at = FirstDifference(shown, expected);
      Report(file, section.line,
             "the page of " + Quote(section.name) + " (topic " + Quote(run.topic) + " of " +
                 Quote(name) + ") shows other lines than the section, from its line " +
                 std::to_string(at) + ": " +
                 (at <= shown.size() ? Quote(shown[at - 1]) : std::string("nothing")));
    }
  }

  void Report(const DataFile& file, std::size_t line, std::string what) {
    problems_.push_back({file.name, static_cast<std::int64_t>(line + 1), 0, std::move(what)});
  }

  const DataSet& data_;
  std::vector<Problem>& problems_;
  datafile::LineReader reader_;
};

// What one record gives: its model's counts, the problems of its shape and end, and, with a
// scan run, of its scans. Each problem is tagged with its record until the outcomes are merged.
void CheckOne(const DataSet& data, const Survey& survey, std::size_t r, Run* scans,
              RecordOutcome& out) {
  const struct Record record = ReadRecord(data, survey.records[r]);
  out.topics += static_cast<int>(record.topicCount);
  out.subHeads += static_cast<int>(record.sectionCount);
  const auto tag = [r](std::vector<Problem>& problems, std::size_t from) {
    for (std::size_t i = from; i < problems.size(); ++i)
      problems[i].entry = -1 - static_cast<std::int64_t>(r);
  };
  std::size_t from = out.shape.size();
  CheckRecord(data, record, survey, out.shape);
  tag(out.shape, from);
  if (scans == nullptr) return;
  from = out.scans.size();
  scans->Record(record);
  tag(out.scans, from);
}

void CheckSome(const DataSet& data, const Survey& survey, std::size_t first, std::size_t step,
               bool scan, RecordOutcome& out) {
  Run run(data, out.scans);
  for (std::size_t r = first; r < survey.records.size(); r += step)
    CheckOne(data, survey, r, scan ? &run : nullptr, out);
}

void Merge(RecordOutcome& into, RecordOutcome& from) {
  into.topics += from.topics;
  into.subHeads += from.subHeads;
  for (auto [to, list] : {std::pair{&into.shape, &from.shape}, std::pair{&into.scans, &from.scans}})
    to->insert(to->end(), std::make_move_iterator(list->begin()),
               std::make_move_iterator(list->end()));
}

// Each page scan reads its record again from the start, so the run costs far more than one
// pass over the data; several threads share the records, each with a line reader of its own.
// A worker that cannot be started leaves its records to this thread; one that stops early
// (a read that fails) loses what it found, and the run says so.
void RunInWorkers(const DataSet& data, const Survey& survey, std::size_t workers, bool scan,
                  RecordOutcome& out) {
  struct Worker {
    std::thread thread;
    RecordOutcome found;
    bool stopped = false;
  };
  std::vector<Worker> started(workers);
  std::vector<std::size_t> leftOver;
  for (std::size_t w = 0; w < workers; ++w) {
    Worker& worker = started[w];
    try {
      worker.thread = std::thread([&data, &survey, &worker, w, workers, scan] {
        try {
          CheckSome(data, survey, w, workers, scan, worker.found);
        } catch (...) {
          worker.stopped = true;
        }
      });
    } catch (const std::system_error&) {
      leftOver.push_back(w);
    }
  }
  for (Worker& worker : started) {
    if (!worker.thread.joinable()) continue;
    worker.thread.join();
    if (worker.stopped) {
      out.scans.push_back({data.files[0].name, 0, 0, "the scan run stopped before its end"});
    } else {
      Merge(out, worker.found);
    }
  }
  for (const std::size_t w : leftOver) CheckSome(data, survey, w, workers, scan, out);
}

}  // namespace

RecordOutcome CheckEveryRecord(const DataSet& data, const Survey& survey) {
  RecordOutcome out;
  out.scansRun = true;
  for (const DataFile& file : data.files) {
    if (file.present && file.path.empty()) out.scansRun = false;
  }
  std::optional<OpenDataFiles> open;
  if (out.scansRun) open.emplace(data);
  // a small database is quicker in one thread than the cost of starting others
  constexpr std::size_t kRecordsPerWorker = 16;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers =
      std::min({cores, std::size_t{8}, survey.records.size() / kRecordsPerWorker});
  if (workers > 1) {
    RunInWorkers(data, survey, workers, out.scansRun, out);
  } else {
    CheckSome(data, survey, 0, 1, out.scansRun, out);
  }
  // in the order of the records, whichever thread read them; then no longer tagged
  for (auto* list : {&out.shape, &out.scans}) {
    std::stable_sort(list->begin(), list->end(), [](const Problem& a, const Problem& b) {
      return -1 - a.entry < -1 - b.entry;
    });
    for (Problem& problem : *list) problem.entry = 0;
  }
  return out;
}

}  // namespace gazette::tools
