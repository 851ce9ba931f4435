// Checking each record's shape and the lines around the records.
#include "tools/check/record_rules.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "browser/datafile/line_kinds.h"
#include "browser/datafile/menu_tables.h"
#include "browser/datafile/scans.h"

namespace gazette::tools {
namespace {

using browser::EndsWithColon;
using browser::HeaderTopic;
using browser::IsHeaderLine;
using browser::IsSubHeadingLine;

struct Reporter {
  std::vector<Problem>& problems;
  void operator()(const DataFile& file, std::size_t line, std::string what) const {
    problems.push_back({file.name, static_cast<std::int64_t>(line + 1), 0, std::move(what)});
  }
};

std::string Of(std::string_view topic, std::string_view country) {
  return "topic " + Quote(topic) + " of " + Quote(country);
}

void CheckShape(const DataFile& file, const Record& record, const std::string& name,
                const Reporter& report) {
  if (record.topics.size() > static_cast<std::size_t>(format::kMaxTopics)) {
    report(file, record.topics[format::kMaxTopics].line,
           Quote(name) + " has " + std::to_string(record.topics.size()) +
               " topics; the topic menu shows the first " + std::to_string(format::kMaxTopics));
  }
  std::unordered_map<std::string_view, std::size_t> firstRun;
  for (const TopicRun& run : record.topics) {
    const auto [earlier, isFirst] = firstRun.emplace(run.topic, run.line);
    if (!isFirst) {
      // the sub-topic scan stops at the end of the topic's first run
      report(file, run.line,
             Of(run.topic, name) + " comes again after other topics (first at line " +
                 std::to_string(earlier->second + 1) +
                 "); its menu entry opens the first run, so these sub-headings cannot be reached");
    }
    if (run.sections.empty()) report(file, run.line, Of(run.topic, name) + " has no sub-heading");
    if (run.sections.size() > static_cast<std::size_t>(format::kMaxSubHeads)) {
      report(file, run.sections[format::kMaxSubHeads].line,
             Of(run.topic, name) + " has " + std::to_string(run.sections.size()) +
                 " sub-headings; the sub-topic menu holds " + std::to_string(format::kMaxSubHeads));
    }
    std::unordered_map<std::string_view, std::size_t> firstSection;
    for (const SectionModel& section : run.sections) {
      const auto [same, isNew] = firstSection.emplace(section.name, section.line);
      if (!isNew) {
        report(file, section.line,
               "the sub-heading " + Quote(section.name) + " comes twice under " +
                   Of(run.topic, name) + " (first at line " + std::to_string(same->second + 1) +
                   "); its menu entry opens the first one");
      }
      if (section.page.size() > static_cast<std::size_t>(format::kMaxPageLines)) {
        report(file, section.line,
               "the section " + Quote(section.name) + " has " +
                   std::to_string(section.page.size()) +
                   " lines with its sub-heading line; a page holds " +
                   std::to_string(format::kMaxPageLines));
      }
    }
  }
}

// The sub-topic scan of the last topic stops only at a header line whose text from character
// n + 3 on is another topic; the next record's header line may read as the same one.
void CheckEnd(const DataFile& file, const Record& record, const std::string& name, bool lastInFile,
              const Reporter& report) {
  if (record.end >= file.lines.size()) {
    report(file, file.lines.size() - 1,
           "the record of " + Quote(name) +
               " runs to the end of the file: no header line of another country or closing "
               "line ends it");
    return;
  }
  const std::string_view text = HeaderTopic(file.lines[record.end].text, name.size());
  const auto same = [&](const TopicRun& run) { return run.topic == text; };
  if (lastInFile ? std::any_of(record.topics.begin(), record.topics.end(), same)
                 : (!record.topics.empty() && same(record.topics.back()))) {
    report(file, record.end,
           "this line ends the record of " + Quote(name) + ", but read from character " +
               std::to_string(name.size() + 3) + " on it is its " + Quote(text) +
               " again: that topic's sub-topic menu would run on past it");
  }
  if (!lastInFile) return;
  // the page scan of the record's last section ends only at a line ending with ":"
  for (std::size_t i = record.end; i < file.lines.size(); ++i) {
    if (EndsWithColon(file.lines[i].text)) return;
  }
  report(file, record.end,
         "no line ending with \":\" at or after this closing line: the page of the last section "
         "of " +
             Quote(name) + " would run on to the end of the file");
}

// A country's header lines outside its record are never read: its record ends at the first
// header line of another country.
void CheckStrayHeaders(const DataSet& data, const std::vector<const Record*>& recordOf,
                       const Reporter& report) {
  for (std::size_t f = 0; f < data.files.size(); ++f) {
    const DataFile& file = data.files[f];
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
      const int owner = file.owner[i];
      if (owner < 0) continue;
      const Record* record = recordOf[static_cast<std::size_t>(owner)];
      if (record == nullptr) continue;  // its index entry is reported already
      const std::string& name = data.index.entries[static_cast<std::size_t>(owner)].name;
      if (static_cast<std::size_t>(record->file) != f) {
        report(file, i,
               "a header line of " + Quote(name) + ", whose record is in " +
                   data.files[static_cast<std::size_t>(record->file)].name + " (line " +
                   std::to_string(record->firstHeader + 1) + ")");
      } else if (i < record->start) {
        report(file, i,
               "a header line of " + Quote(name) + " before its record position (line " +
                   std::to_string(record->start + 1) + ")");
      } else if (i >= record->end) {
        report(file, i,
               "a header line of " + Quote(name) + " after the end of its record (line " +
                   std::to_string(record->end + 1) + "), which no scan reaches");
      }
    }
  }
}

// ":Xland Geography" with sections after it, where the index knows no Xland.
void CheckUnknownCountries(const DataFile& file, const Reporter& report) {
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const std::string_view text = file.lines[i].text;
    if (file.owner[i] >= 0 || !IsHeaderLine(text) || text.find(' ') == std::string_view::npos) {
      continue;
    }
    for (std::size_t j = i + 1; j < file.lines.size() && !IsHeaderLine(file.lines[j].text); ++j) {
      if (IsSubHeadingLine(file.lines[j].text)) {
        report(file, i,
               "a header line of no country in the index, with sub-headings after it that no "
               "menu reaches");
        break;
      }
    }
  }
}

}  // namespace

std::vector<Problem> CheckRecords(const DataSet& data, const RecordModel& model) {
  std::vector<Problem> problems;
  const Reporter report{problems};
  std::vector<const Record*> recordOf(data.index.entries.size(), nullptr);
  std::array<const Record*, 2> lastInFile{nullptr, nullptr};
  for (const Record& record : model.records) {
    recordOf[static_cast<std::size_t>(record.entry)] = &record;
    const Record*& last = lastInFile[static_cast<std::size_t>(record.file)];
    if (last == nullptr || record.end > last->end) last = &record;
  }
  for (const Record& record : model.records) {
    const DataFile& file = data.files[static_cast<std::size_t>(record.file)];
    const std::string& name = data.index.entries[static_cast<std::size_t>(record.entry)].name;
    CheckShape(file, record, name, report);
    CheckEnd(file, record, name, lastInFile[static_cast<std::size_t>(record.file)] == &record,
             report);
  }
  CheckStrayHeaders(data, recordOf, report);
  // without an index every country is unknown; that one fault is reported with the index
  if (!data.index.entries.empty()) {
    for (const DataFile& file : data.files) CheckUnknownCountries(file, report);
  }
  return problems;
}

}  // namespace gazette::tools
