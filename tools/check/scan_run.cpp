// Running the topic, sub-topic and page scans of the browser in one walk over each record and
// comparing their tables with the record's model.
#include "tools/check/scan_run.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"
#include "datafile/record_walk.h"
#include "tools/check/record_rules.h"

namespace gazette::tools {

// What one walk gave, in brief: the menus, and of each page whether it was found, how many lines
// it shows and their digest. The lines themselves are read again only where a page differs.
struct WalkedRecord {
  struct Page {
    std::int16_t topicEntry = 0;
    std::int16_t subHeadEntry = 0;
    bool found = false;
    std::size_t lines = 0;
    std::uint64_t digest = 0;
  };
  std::vector<std::string> topics;  // the topic menu
  // the sub-topic menu of each topic the topic menu lists; none where the walk gives none
  std::vector<std::optional<std::vector<std::string>>> subHeads;
  std::vector<Page> pages;  // in the order the walk gave them
};

namespace {

// Records walked in threads beside the survey's: a database of a few records is walked in as
// few.
constexpr std::size_t kMaxWorkers = 8;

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

std::vector<std::string_view> Views(const std::vector<std::string>& texts) {
  return {texts.begin(), texts.end()};
}

std::uint64_t DigestOf(const std::vector<std::string_view>& lines) {
  PageDigest digest;
  for (const std::string_view line : lines) digest.Add(line);
  return digest.Value();
}

// One record's walk held against its model.
class Comparison {
 public:
  Comparison(const DataSet& data, const Record& record, std::vector<Problem>& problems)
      : data_(data),
        record_(record),
        file_(data.files[static_cast<std::size_t>(record.bounds.file)]),
        name_(data.index.entries[static_cast<std::size_t>(record.bounds.entry)].name),
        problems_(problems) {}

  // From the walk in brief; false, and nothing reported, where a page shows other lines than its
  // section may: the record is then walked again, with the lines at hand.
  bool FromBrief(const WalkedRecord& walked) {
    for (const WalkedRecord::Page& page : walked.pages) {
      const SectionModel* section = SectionAt(page.topicEntry, page.subHeadEntry);
      if (section == nullptr) continue;
      if (!page.found) {
        pages_.emplace_back(page.topicEntry, NotFound(page.topicEntry, *section));
        continue;
      }
      if (page.lines != ExpectedLines(*section) || page.digest != section->pageDigest) return false;
    }
    Menus(Views(walked.topics), [&](std::size_t t) -> std::optional<std::vector<std::string_view>> {
      if (!walked.subHeads[t]) return std::nullopt;
      return Views(*walked.subHeads[t]);
    });
    return true;
  }

  // From a walk of the record with every page's lines, each page held against the model as the
  // walk gives it.
  void FromWalk(const datafile::Database& database, datafile::LineReader& reader) {
    const datafile::IndexEntry& entry =
        data_.index.entries[static_cast<std::size_t>(record_.bounds.entry)];
    reader.SetFile(database, static_cast<format::Half>(record_.bounds.file));
    datafile::RecordWalk walk(name_, [&](const datafile::WalkedSection& section) {
      if (std::optional<Problem> problem = PageProblem(section)) {
        pages_.emplace_back(section.topicEntry, std::move(*problem));
      }
      return true;
    });
    walk.Run(reader, format::RecordPosition(entry.position));
    const datafile::TopicTable& topics = walk.Topics();
    const std::vector<std::string_view> listed = Used(topics.TopicName, topics.TopicLast);
    Menus(listed, [&](std::size_t t) -> std::optional<std::vector<std::string_view>> {
      const datafile::SubHeadTable* subHeads = walk.SubHeadsOf(listed[t]);
      if (subHeads == nullptr) return std::nullopt;
      return Used(subHeads->SubHeadName, subHeads->SubHeadLast);
    });
  }

 private:
  // The menus held against the model; the pages' problems are reported under the topics whose
  // menus agree. `subHeadsOf(t)` is the sub-topic menu of the topic menu's entry t.
  template <typename SubHeadsOf>
  void Menus(const std::vector<std::string_view>& listed, const SubHeadsOf& subHeadsOf) {
    std::vector<std::string_view> expected;
    for (const TopicRun& run : record_.topics) expected.push_back(run.topic);
    if (expected.size() > static_cast<std::size_t>(format::kMaxTopics))
      expected.resize(format::kMaxTopics);
    if (listed != expected) {
      Report(record_.bounds.firstHeader, "the topic menu of " + Quote(name_) + " lists " +
                                             List(listed) + ", but its header lines give " +
                                             List(expected));
      return;
    }
    std::unordered_set<std::string_view> seenTopics;
    for (std::size_t t = 0; t < listed.size(); ++t) {
      const TopicRun& run = record_.topics[t];
      if (!seenTopics.insert(run.topic).second) continue;  // a later run cannot be reached
      if (!SubHeadsAgree(run, subHeadsOf(t))) continue;
      for (auto& [topicEntry, problem] : pages_) {
        if (static_cast<std::size_t>(topicEntry) == t) problems_.push_back(std::move(problem));
      }
    }
  }

  bool SubHeadsAgree(const TopicRun& run,
                     const std::optional<std::vector<std::string_view>>& menu) {
    std::vector<std::string_view> expected;
    for (const SectionModel& section : run.sections) expected.push_back(section.name);
    if (expected.size() > static_cast<std::size_t>(format::kMaxSubHeads)) {
      expected.resize(format::kMaxSubHeads);
    }
    const std::vector<std::string_view> listed = menu ? *menu : std::vector<std::string_view>{};
    if (listed == expected) return true;
    const std::size_t at = FirstDifference(listed, expected);
    Report(run.line, "the sub-topic menu of topic " + Quote(run.topic) + " of " + Quote(name_) +
                         " differs from its " + "sections at entry " + std::to_string(at) +
                         ": it lists " + List(listed) + ", the topic holds " + List(expected));
    return false;
  }

  // The section at a page's menu places in the model; none where the model has no such section
  // (its menus differ, and say so).
  const SectionModel* SectionAt(std::int16_t topicEntry, std::int16_t subHeadEntry) const {
    const auto t = static_cast<std::size_t>(topicEntry);
    const auto s = static_cast<std::size_t>(subHeadEntry);
    if (t >= record_.topics.size() || s >= record_.topics[t].sections.size()) return nullptr;
    return &record_.topics[t].sections[s];
  }

  static std::size_t ExpectedLines(const SectionModel& section) {
    return std::min(section.pageLines, static_cast<std::size_t>(format::kMaxPageLines));
  }

  Problem ProblemAt(const SectionModel& section, std::string what) const {
    return {file_.name, static_cast<std::int64_t>(section.line + 1), 0, std::move(what)};
  }

  Problem NotFound(std::int16_t topicEntry, const SectionModel& section) const {
    const TopicRun& run = record_.topics[static_cast<std::size_t>(topicEntry)];
    return ProblemAt(section, "the page scan does not find the section " + Quote(section.name) +
                                  " of topic " + Quote(run.topic) + " of " + Quote(name_));
  }

  // What is wrong with the page the walk gives, held against the section at its menu places.
  std::optional<Problem> PageProblem(const datafile::WalkedSection& walked) const {
    const SectionModel* section = SectionAt(walked.topicEntry, walked.subHeadEntry);
    if (section == nullptr) return std::nullopt;
    if (!walked.found) return NotFound(walked.topicEntry, *section);
    const TopicRun& run = record_.topics[static_cast<std::size_t>(walked.topicEntry)];
    const std::vector<std::string_view> shown = Used(walked.page->PageLine, walked.page->PageLast);
    if (shown.size() == ExpectedLines(*section) && DigestOf(shown) == section->pageDigest)
      return std::nullopt;
    // the model keeps no page's lines; the section's are read again for the report
    const std::vector<std::string> lines = PageOf(data_, record_.bounds.file, *section);
    const std::vector<std::string_view> expected = Views(lines);
    if (shown == expected) return std::nullopt;
    const std::size_t at = FirstDifference(shown, expected);
    return ProblemAt(*section, "the page of " + Quote(section->name) + " (topic " +
                                   Quote(run.topic) + " of " + Quote(name_) +
                                   ") shows other lines than the section, from its line " +
                                   std::to_string(at) + ": " +
                                   (at <= shown.size() ? Quote(shown[at - 1]) : "nothing"));
  }

  void Report(std::size_t line, std::string what) {
    problems_.push_back({file_.name, static_cast<std::int64_t>(line + 1), 0, std::move(what)});
  }

  const DataSet& data_;
  const Record& record_;
  const DataFile& file_;
  const std::string& name_;
  std::vector<Problem>& problems_;
  std::vector<std::pair<std::int16_t, Problem>> pages_;  // by the topic entry they lie under
};

}  // namespace

RecordWalks::RecordWalks(const DataSet& data) : data_(data) {
  for (const DataFile& file : data.files) {
    if (file.present && file.path.empty()) scansRun_ = false;
  }
  if (scansRun_) database_ = OpenDataFiles(data);
  walked_.resize(data.index.entries.size());
  failed_.resize(data.index.entries.size(), 0);
}

RecordWalks::~RecordWalks() { Wait(); }

void RecordWalks::Start(const RecordBounds& record) {
  if (!scansRun_) return;
  std::unique_lock lock(mutex_);
  queue_.push_back(record.entry);
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  if (queue_.size() > idle_ && workers_.size() < std::min(cores, kMaxWorkers)) {
    // a worker that cannot be started leaves its records to the others, or to Check
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
    }
  }
  lock.unlock();
  more_.notify_one();
}

void RecordWalks::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    ++idle_;
    more_.wait(lock, [this] { return !queue_.empty() || closing_; });
    --idle_;
    if (queue_.empty()) return;
    const int entry = queue_.front();
    queue_.pop_front();
    lock.unlock();
    Walk(entry);
    lock.lock();
  }
}

// One walk in brief, with a line reader of its own; its result is for this entry alone, so it is
// stored without a lock.
void RecordWalks::Walk(int entry) {
  const auto e = static_cast<std::size_t>(entry);
  const datafile::IndexEntry& index = data_.index.entries[e];
  auto walked = std::make_unique<WalkedRecord>();
  try {
    datafile::LineReader reader;
    reader.SetFile(database_, format::HalfOf(index.position));
    datafile::RecordWalk walk(index.name, [&](const datafile::WalkedSection& section) {
      const std::vector<std::string_view> shown =
          Used(section.page->PageLine, section.page->PageLast);
      walked->pages.push_back(
          {section.topicEntry, section.subHeadEntry, section.found, shown.size(), DigestOf(shown)});
      return true;
    });
    walk.Run(reader, format::RecordPosition(index.position));
    const datafile::TopicTable& topics = walk.Topics();
    for (const std::string_view topic : Used(topics.TopicName, topics.TopicLast)) {
      walked->topics.emplace_back(topic);
      const datafile::SubHeadTable* subHeads = walk.SubHeadsOf(topic);
      auto& menu = walked->subHeads.emplace_back();
      if (subHeads == nullptr) continue;
      menu.emplace();
      for (const std::string_view name : Used(subHeads->SubHeadName, subHeads->SubHeadLast))
        menu->emplace_back(name);
    }
    walked_[e] = std::move(walked);
  } catch (...) {
    failed_[e] = 1;
  }
}

void RecordWalks::Wait() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  more_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  // what no worker took, as when none could be started
  for (; !queue_.empty(); queue_.pop_front()) Walk(queue_.front());
}

RecordOutcome RecordWalks::Check(const Survey& survey) {
  Wait();
  RecordOutcome out;
  out.scansRun = scansRun_;
  datafile::LineReader reader;  // for the records walked again
  bool stopped = false;
  for (std::size_t r = 0; r < survey.records.size(); ++r) {
    const Record& record = survey.models[r];
    out.topics += static_cast<int>(record.topicCount);
    out.subHeads += static_cast<int>(record.sectionCount);
    CheckRecord(data_, record, survey, out.shape);
    if (!scansRun_) continue;
    const auto e = static_cast<std::size_t>(record.bounds.entry);
    if (failed_[e] != 0 || walked_[e] == nullptr) {
      stopped = true;
      continue;
    }
    std::vector<Problem> found;
    if (!Comparison(data_, record, found).FromBrief(*walked_[e])) {
      found.clear();
      try {
        Comparison(data_, record, found).FromWalk(database_, reader);
      } catch (...) {
        stopped = true;
        continue;
      }
    }
    out.scans.insert(out.scans.end(), std::make_move_iterator(found.begin()),
                     std::make_move_iterator(found.end()));
  }
  if (stopped) {
    out.scans.insert(out.scans.begin(),
                     {data_.files[0].name, 0, 0, "the scan run stopped before its end"});
  }
  return out;
}

}  // namespace gazette::tools
