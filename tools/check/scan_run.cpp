// Running the topic, sub-topic and page scans of the browser in one walk over each record and
// comparing their tables.
#include "tools/check/scan_run.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>

#include "datafile/database.h"
#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"
#include "datafile/record_walk.h"
#include "tools/check/record_rules.h"

namespace gazette::tools {
namespace {

// The data files of the data set opened for the time of the run, those that are there.
datafile::Database OpenDataFiles(const DataSet& data) {
  const auto pathOf = [](const DataFile& file) {
    return file.present ? file.path : std::filesystem::path();
  };
  return datafile::Database::Open({}, pathOf(data.files[0]), pathOf(data.files[1]));
}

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
  Run(const DataSet& data, const datafile::Database& database, std::vector<Problem>& problems)
      : data_(data), database_(database), problems_(problems) {}

  // One walk over the record runs every scan; each page is held against the model as the walk
  // gives it, and reported once the menus that lead to it are known to agree with the model.
  void Record(const struct Record& record) {
    const DataFile& file = data_.files[static_cast<std::size_t>(record.bounds.file)];
    const datafile::IndexEntry& entry =
        data_.index.entries[static_cast<std::size_t>(record.bounds.entry)];
    const std::string& name = entry.name;
    const auto half = static_cast<format::Half>(record.bounds.file);
    reader_.SetFile(database_, half);
    std::vector<std::pair<std::int16_t, Problem>> pages;  // by the topic entry they lie under
    datafile::RecordWalk walk(name, [&](const datafile::WalkedSection& section) {
      if (std::optional<Problem> problem = PageProblem(record, name, section)) {
        pages.emplace_back(section.topicEntry, std::move(*problem));
      }
      return true;
    });
    walk.Run(reader_, format::RecordPosition(entry.position));

    const datafile::TopicTable& topics = walk.Topics();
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
      if (!SubHeadsAgree(file, name, run, walk.SubHeadsOf(run.topic))) continue;
      for (auto& [topicEntry, problem] : pages) {
        if (static_cast<std::size_t>(topicEntry) == t) problems_.push_back(std::move(problem));
      }
    }
  }

 private:
  bool SubHeadsAgree(const DataFile& file, const std::string& name, const TopicRun& run,
                     const datafile::SubHeadTable* subHeads) {
    std::vector<std::string_view> expected;
    for (const SectionModel& section : run.sections) expected.push_back(section.name);
    if (expected.size() > static_cast<std::size_t>(format::kMaxSubHeads)) {
      expected.resize(format::kMaxSubHeads);
    }
    const std::vector<std::string_view> listed =
        subHeads != nullptr ? Used(subHeads->SubHeadName, subHeads->SubHeadLast)
                            : std::vector<std::string_view>{};
    if (listed == expected) return true;
    const std::size_t at = FirstDifference(listed, expected);
    Report(file, run.line,
           "the sub-topic menu of topic " + Quote(run.topic) + " of " + Quote(name) +
               " differs from its " + "sections at entry " + std::to_string(at) + ": it lists " +
               List(listed) + ", the topic holds " + List(expected));
    return false;
  }

  // What is wrong with the page the walk gives, held against the section at its menu places in
  // the model; nothing where the model has no such section (its menus differ, and say so).
  std::optional<Problem> PageProblem(const struct Record& record, const std::string& name,
                                     const datafile::WalkedSection& walked) const {
    const auto t = static_cast<std::size_t>(walked.topicEntry);
    const auto s = static_cast<std::size_t>(walked.subHeadEntry);
    if (t >= record.topics.size() || s >= record.topics[t].sections.size()) return std::nullopt;
    const TopicRun& run = record.topics[t];
    const SectionModel& section = run.sections[s];
    const DataFile& file = data_.files[static_cast<std::size_t>(record.bounds.file)];
    const auto problem = [&](std::string what) {
      return Problem{file.name, static_cast<std::int64_t>(section.line + 1), 0, std::move(what)};
    };
    if (!walked.found) {
      return problem("the page scan does not find the section " + Quote(section.name) +
                     " of topic " + Quote(run.topic) + " of " + Quote(name));
    }
    const std::vector<std::string_view> shown = Used(walked.page->PageLine, walked.page->PageLast);
    const std::size_t expectedLines =
        std::min(section.pageLines, static_cast<std::size_t>(format::kMaxPageLines));
    PageDigest digest;
    for (const std::string_view line : shown) digest.Add(line);
    if (shown.size() == expectedLines && digest.Value() == section.pageDigest) return std::nullopt;
    // the model keeps no page's lines; the section's are read again for the report
    const std::vector<std::string> lines = PageOf(data_, record.bounds.file, section);
    const std::vector<std::string_view> expected(lines.begin(), lines.end());
    if (shown == expected) return std::nullopt;
    const std::size_t at = FirstDifference(shown, expected);
    return problem("the page of " + Quote(section.name) + " (topic " + Quote(run.topic) + " of " +
                   Quote(name) + ") shows other lines than the section, from its line " +
                   std::to_string(at) + ": " +
                   (at <= shown.size() ? Quote(shown[at - 1]) : std::string("nothing")));
  }

  void Report(const DataFile& file, std::size_t line, std::string what) {
    problems_.push_back({file.name, static_cast<std::int64_t>(line + 1), 0, std::move(what)});
  }

  const DataSet& data_;
  const datafile::Database& database_;
  std::vector<Problem>& problems_;
  datafile::LineReader reader_;  // the run's own: each thread runs one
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

void CheckSome(const DataSet& data, const datafile::Database& database, const Survey& survey,
               std::size_t first, std::size_t step, bool scan, RecordOutcome& out) {
  Run run(data, database, out.scans);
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

// Each record is read a few times over (its model, its walk); several threads share the
// records, each with a line reader of its own.
// A worker that cannot be started leaves its records to this thread; one that stops early
// (a read that fails) loses what it found, and the run says so.
void RunInWorkers(const DataSet& data, const datafile::Database& database, const Survey& survey,
                  std::size_t workers, bool scan, RecordOutcome& out) {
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
      worker.thread = std::thread([&data, &database, &survey, &worker, w, workers, scan] {
        try {
          CheckSome(data, database, survey, w, workers, scan, worker.found);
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
  for (const std::size_t w : leftOver) CheckSome(data, database, survey, w, workers, scan, out);
}

}  // namespace

RecordOutcome CheckEveryRecord(const DataSet& data, const Survey& survey) {
  RecordOutcome out;
  out.scansRun = true;
  for (const DataFile& file : data.files) {
    if (file.present && file.path.empty()) out.scansRun = false;
  }
  const datafile::Database database = out.scansRun ? OpenDataFiles(data) : datafile::Database();
  // a small database is quicker in one thread than the cost of starting others
  constexpr std::size_t kRecordsPerWorker = 16;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers =
      std::min({cores, std::size_t{8}, survey.records.size() / kRecordsPerWorker});
  if (workers > 1) {
    RunInWorkers(data, database, survey, workers, out.scansRun, out);
  } else {
    CheckSome(data, database, survey, 0, 1, out.scansRun, out);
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
