// The record walk: the scans of one record side by side, each fed the lines it would read alone.
//
// Why each scan may start where the walk starts it, rather than at the record position:
// - the sub-topic scan of a topic starts at the topic's first header line. Before it, the scan
//   alone would only pass over lines or end at a header line of another country; but such a
//   line also ends the topic scan, which would then not have reached the topic.
// - the page scan of a sub-heading starts at the first line equal to its section line after
//   the topic's first header line; before that line, the scan alone would only have passed its
//   topic's header line. That first line is the sub-heading's own line in the sub-topic menu, or
//   an earlier one of the same name, which the walk has given its page already; or, where the
//   menu's line is not the section line ("Name:x:" lists "Name"), a later line anywhere in the
//   data, which the walk waits for.
// A page ends at the next line that ends with ":", which may begin the next page: at most one
// page is open at a time, shared by every section whose page begins at its line.
#include "datafile/record_walk.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "datafile/line_kinds.h"

namespace gazette::datafile {
namespace {

// Lines between two calls of the walk's KeepGoing: a fraction of a millisecond of reading.
constexpr std::uint32_t kLinesPerCheck = 4096;

}  // namespace

struct RecordWalk::Topic {
  // The topic of a header line of `country`, that line its first: its tables as a new topic's.
  void Begin(std::string_view country, std::string_view topic, std::string_view headerLine) {
    name = topic;
    header = headerLine;
    scan.emplace(country, name, subHeads);
    entry = -1;
    given.clear();
  }
  std::string name;
  std::string header;  // its first header line
  SubHeadTable subHeads;
  std::optional<SubHeadScan> scan;
  std::int16_t entry = -1;                // its first place in the topic menu; -1: not listed (yet)
  std::unordered_set<std::string> given;  // the names whose sections have their page
};

struct RecordWalk::Page {
  PageTable table;
  std::optional<PageScan> scan;
  std::vector<Section> sections;
};

struct RecordWalk::Deferred {
  Section section;
  bool found = false;
  std::unique_ptr<PageTable> page;
};

RecordWalk::RecordWalk(std::string_view country, SectionVisit visit, KeepGoing keepGoing)
    : country_(country), visit_(std::move(visit)), keepGoing_(std::move(keepGoing)) {}

RecordWalk::RecordWalk(SectionVisit visit, KeepGoing keepGoing)
    : RecordWalk({}, std::move(visit), std::move(keepGoing)) {}

RecordWalk::~RecordWalk() = default;

const SubHeadTable* RecordWalk::SubHeadsOf(std::string_view topic) const {
  const auto it = byTopic_.find(topic);
  return it == byTopic_.end() || it->second->entry < 0 ? nullptr : &it->second->subHeads;
}

bool RecordWalk::Run(LineReader& reader, std::string_view country, std::int32_t position) {
  country_ = country;
  return Run(reader, position);
}

void RecordWalk::Reset() {
  for (auto& [name, topic] : byTopic_) spareTopics_.push_back(std::move(topic));
  byTopic_.clear();
  listing_.clear();
  waiting_.clear();
  for (std::unique_ptr<Page>& page : open_) spare_.push_back(std::move(page));
  open_.clear();
  beganHere_ = nullptr;
  deferred_.clear();
  stopped_ = false;
  linesRead_ = 0;
}

bool RecordWalk::Run(LineReader& reader, std::int32_t position) {
  Reset();
  topicScan_.emplace(country_, topics_);
  if (position < 1) {
    topicScan_.reset();  // no record: the tables stay empty, as the scans leave them
    return true;
  }
  std::int32_t readPos = position;
  std::uint32_t sinceCheck = 0;
  while (const auto line = reader.ReadDataLine(readPos)) {
    ++linesRead_;
    if (!Take(*line)) return !stopped_;
    const bool onlyAwaiting = !topicScan_ && listing_.empty() && open_.empty();
    if (onlyAwaiting && awaitPages_ && !awaitPages_(reader.NextLineOffset())) break;
    if (++sinceCheck == kLinesPerCheck) {
      sinceCheck = 0;
      if (keepGoing_ && !keepGoing_()) return false;
    }
  }
  Finish();
  return !stopped_;
}

bool RecordWalk::Take(std::string_view line) {
  beganHere_ = nullptr;
  // the open page takes the line first: a line that ends it may begin the next
  for (std::size_t i = 0; i < open_.size();) {
    if (open_[i]->scan->Take(line)) {
      ++i;
    } else {
      EndPage(i);
    }
  }
  if (topicScan_) TopicLine(line);
  for (std::size_t i = 0; i < listing_.size();) {
    Topic& topic = *listing_[i];
    const std::int16_t before = topic.subHeads.SubHeadLast;
    if (!topic.scan->Take(line)) {
      listing_.erase(listing_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (topic.subHeads.SubHeadLast != before) SubHeadListed(topic, line);
    ++i;
  }
  if (!waiting_.empty() && EndsWithColon(line)) {
    if (const auto it = waiting_.find(line); it != waiting_.end()) {
      std::vector<Section> sections = std::move(it->second);
      waiting_.erase(it);
      Page& page = PageBeginningAt(sections.front(), line);
      page.sections.insert(page.sections.end(), sections.begin(), sections.end());
    }
  }
  if (stopped_) return false;
  return topicScan_ || !listing_.empty() || !open_.empty() || !waiting_.empty();
}

void RecordWalk::TopicLine(std::string_view line) {
  const std::int16_t before = topics_.TopicLast;
  if (!topicScan_->Take(line)) {
    topicScan_->Finish();
    topicScan_.reset();
    deferred_.clear();  // their topic was never listed: no menu offers them
    return;
  }
  if (!IsHeaderLine(line) || !BeginsWithCountry(line, country_)) return;
  const std::string_view name = HeaderTopic(line, country_.size());
  auto it = byTopic_.find(name);
  if (it == byTopic_.end()) {
    std::unique_ptr<Topic> topic;
    if (spareTopics_.empty()) {
      topic = std::make_unique<Topic>();
    } else {
      topic = std::move(spareTopics_.back());
      spareTopics_.pop_back();
    }
    topic->Begin(country_, name, line);
    it = byTopic_.emplace(std::string(name), std::move(topic)).first;
    listing_.push_back(it->second.get());
  }
  Topic& topic = *it->second;
  if (topics_.TopicLast == before || topic.entry >= 0) return;
  // listed for the first time; a topic is listed where it first comes unless it is empty and
  // comes first, and then its pages may have ended before this line
  topic.entry = topics_.TopicLast;
  std::vector<Deferred> deferred = std::move(deferred_);
  deferred_.clear();
  for (Deferred& d : deferred) {
    if (d.section.topic == &topic) {
      Give(d.section, d.found, *d.page);
    } else {
      deferred_.push_back(std::move(d));
    }
  }
}

void RecordWalk::SubHeadListed(Topic& topic, std::string_view line) {
  const std::int16_t entry = topic.subHeads.SubHeadLast;
  const std::string& name = topic.subHeads.SubHeadName[static_cast<std::size_t>(entry)];
  if (!topic.given.insert(name).second) return;  // its menu entry opens the first of the name
  const Section section{&topic, entry};
  std::string sectionLine = SectionLineOf(name);
  if (line == sectionLine) {
    PageBeginningAt(section, line).sections.push_back(section);
  } else {
    waiting_[std::move(sectionLine)].push_back(section);
  }
}

RecordWalk::Page& RecordWalk::PageBeginningAt(const Section& first, std::string_view line) {
  if (beganHere_ != nullptr) return *beganHere_;
  std::unique_ptr<Page> page;
  if (spare_.empty()) {
    page = std::make_unique<Page>();
  } else {
    page = std::move(spare_.back());
    spare_.pop_back();
  }
  page->sections.clear();
  const Topic& topic = *first.topic;
  page->scan.emplace(country_, topic.name,
                     topic.subHeads.SubHeadName[static_cast<std::size_t>(first.subHeadEntry)],
                     page->table);
  page->scan->Take(topic.header);  // past the topic's header line, as the scan alone would be
  page->scan->Take(line);          // and in the section, from its line on
  beganHere_ = page.get();
  open_.push_back(std::move(page));
  return *beganHere_;
}

void RecordWalk::EndPage(std::size_t open) {
  std::unique_ptr<Page> page = std::move(open_[open]);
  open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(open));
  for (const Section& section : page->sections) Give(section, true, page->table);
  spare_.push_back(std::move(page));
}

void RecordWalk::Give(const Section& section, bool found, const PageTable& page) {
  if (stopped_) return;
  const Topic& topic = *section.topic;
  if (topic.entry < 0) {
    if (topicScan_) {
      deferred_.push_back({section, found, std::make_unique<PageTable>(page)});
    }
    return;
  }
  const WalkedSection walked{
      .topicEntry = topic.entry,
      .subHeadEntry = section.subHeadEntry,
      .topic = topic.name,
      .subHead = topic.subHeads.SubHeadName[static_cast<std::size_t>(section.subHeadEntry)],
      .found = found,
      .page = &page};
  if (!visit_(walked)) stopped_ = true;
}

void RecordWalk::Finish() {
  // the end of the data ends every scan: an open page as it stands, and a page never found
  // shows its sub-heading line alone
  while (!open_.empty() && !stopped_) EndPage(0);
  std::vector<Section> notFound;
  for (const auto& [line, sections] : waiting_) {
    notFound.insert(notFound.end(), sections.begin(), sections.end());
  }
  waiting_.clear();
  std::sort(notFound.begin(), notFound.end(), [](const Section& a, const Section& b) {
    return std::pair(a.topic->entry, a.subHeadEntry) < std::pair(b.topic->entry, b.subHeadEntry);
  });
  PageTable alone;
  for (const Section& section : notFound) {
    ShowSubHeadingAlone(
        section.topic->subHeads.SubHeadName[static_cast<std::size_t>(section.subHeadEntry)], alone);
    Give(section, false, alone);
  }
  if (topicScan_) {
    topicScan_->Finish();
    topicScan_.reset();
  }
  deferred_.clear();
  listing_.clear();
}

bool WalkReach::Take(std::string_view line) {
  if (pastRecord_) return mayWait_ || !EndsWithColon(line);
  if (IsHeaderLine(line)) {
    if (BeginsWithCountry(line, country_)) return true;
    pastRecord_ = true;
    return mayWait_ || !EndsWithColon(line);
  }
  // a sub-heading line whose section line is another line: its page begins where that comes
  if (EndsWithColon(line) && SubHeadingName(line).size() + 1 != line.size()) mayWait_ = true;
  return true;
}

}  // namespace gazette::datafile
