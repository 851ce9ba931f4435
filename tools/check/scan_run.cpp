// Running the topic, sub-topic and page scans of the browser and comparing their tables.
#include "tools/check/scan_run.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "browser/datafile/line_reader.h"
#include "browser/datafile/menu_tables.h"
#include "browser/datafile/scans.h"
#include "platform/files.h"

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
    const DataFile& file = data_.files[static_cast<std::size_t>(record.file)];
    const IndexEntry& entry = data_.index.entries[static_cast<std::size_t>(record.entry)];
    const std::string& name = entry.name;
    const std::int32_t position = format::RecordPosition(entry.position);
    reader_.SetFile(file.fileNo);

    browser::TopicTable topics;
    browser::ScanTopics(reader_, name, position, topics);
    std::vector<std::string_view> expected;
    for (const TopicRun& run : record.topics) expected.push_back(run.topic);
    if (expected.size() > static_cast<std::size_t>(format::kMaxTopics))
      expected.resize(format::kMaxTopics);
    const std::vector<std::string_view> listed = Used(topics.TopicName, topics.TopicLast);
    if (listed != expected) {
      Report(file, record.firstHeader,
             "the topic menu of " + Quote(name) + " lists " + List(listed) +
                 ", but its header lines give " + List(expected));
      return;
    }
    std::unordered_set<std::string_view> seenTopics;
    for (std::size_t t = 0; t < listed.size(); ++t) {
      const TopicRun& run = record.topics[t];
      if (!seenTopics.insert(run.topic).second) continue;  // a later run cannot be reached
      SubHeads(file, name, position, run);
    }
  }

 private:
  void SubHeads(const DataFile& file, const std::string& name, std::int32_t position,
                const TopicRun& run) {
    browser::SubHeadTable subHeads;
    browser::ScanSubHeads(reader_, name, position, run.topic, subHeads);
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
      Page(file, name, position, run, section);
    }
  }

  void Page(const DataFile& file, const std::string& name, std::int32_t position,
            const TopicRun& run, const SectionModel& section) {
    browser::PageTable page;
    browser::ScanPage(reader_, name, position, run.topic, section.name, page);
    const std::vector<std::string_view> shown = Used(page.PageLine, page.PageLast);
    std::vector<std::string_view> expected = section.page;
    if (expected.size() > static_cast<std::size_t>(format::kMaxPageLines)) {
      expected.resize(format::kMaxPageLines);
    }
    if (shown.empty()) {
      Report(file, section.line,
             "the page scan does not find the section " + Quote(section.name) + " of topic " +
                 Quote(run.topic) + " of " + Quote(name));
    } else if (shown != expected) {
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
  browser::LineReader reader_;
};

// Each page scan reads its record again from the start, so the run costs far more than one
// pass over the data; several threads share the records, each with a line reader of its own.
// A worker that cannot be started leaves its records to this thread; one that stops early
// (a read that fails) loses what it found, and the run says so.
void RunInWorkers(const DataSet& data, const RecordModel& model, std::size_t workers,
                  std::vector<Problem>& problems) {
  struct Worker {
    std::thread thread;
    std::vector<Problem> found;
    bool stopped = false;
  };
  std::vector<Worker> started(workers);
  std::vector<std::size_t> leftOver;
  for (std::size_t w = 0; w < workers; ++w) {
    Worker& worker = started[w];
    try {
      worker.thread = std::thread([&data, &model, &worker, w, workers] {
        try {
          Run run(data, worker.found);
          for (std::size_t r = w; r < model.records.size(); r += workers)
            run.Record(model.records[r]);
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
      problems.push_back({data.files[0].name, 0, 0, "the scan run stopped before its end"});
    } else {
      problems.insert(problems.end(), std::make_move_iterator(worker.found.begin()),
                      std::make_move_iterator(worker.found.end()));
    }
  }
  Run run(data, problems);
  for (const std::size_t w : leftOver) {
    for (std::size_t r = w; r < model.records.size(); r += workers) run.Record(model.records[r]);
  }
}

}  // namespace

bool RunScans(const DataSet& data, const RecordModel& model, std::vector<Problem>& problems) {
  for (const DataFile& file : data.files) {
    if (file.present && file.path.empty()) return false;
  }
  OpenDataFiles open(data);
  // a small database is quicker in one thread than the cost of starting others
  constexpr std::size_t kRecordsPerWorker = 16;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers =
      std::min({cores, std::size_t{8}, model.records.size() / kRecordsPerWorker});
  if (workers > 1) {
    RunInWorkers(data, model, workers, problems);
  } else {
    Run run(data, problems);
    for (const Record& record : model.records) run.Record(record);
  }
  return true;
}

}  // namespace gazette::tools
