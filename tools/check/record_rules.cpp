// Checking each record's shape and the lines around the records.
#include "tools/check/record_rules.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "datafile/line_kinds.h"
#include "datafile/menu_tables.h"
#include "datafile/scans.h"

namespace gazette::tools {
namespace {

struct Reporter {
  std::vector<Problem>& problems;
  void operator()(const DataFile& file, std::size_t line, std::string what) const {
    problems.push_back({file.name, static_cast<std::int64_t>(line + 1), 0, std::move(what)});
  }
};

std::string Of(std::string_view topic, std::string_view country) {
  return "topic " + Quote(topic) + " of " + Quote(country);
}

// Works from two kinds of figures: topicCount and sectionCount cover everything the record holds,
// while topics and sections keep only the first ones. Limits are tested on the counts; repeats and
// empty topics are found only among the kept entries.
void CheckShape(const DataFile& file, const Record& record, const std::string& name,
                const Reporter& report) {
  if (record.topicCount > static_cast<std::size_t>(format::kMaxTopics)) {
    // The problem is put at the first topic the menu leaves out. With a limit of 23 and 24 topics
    // that is topics[23], which is there because up to 32 runs are kept.
    report(file, record.topics[format::kMaxTopics].line,
           Quote(name) + " has " + std::to_string(record.topicCount) +
               " topics; the topic menu shows the first " + std::to_string(format::kMaxTopics));
  }
  // The keys are views into the record's own strings, so the record must stay unchanged while the
  // map is in use. emplace leaves an existing entry alone, so a third run of a topic still refers
  // to the first one's line.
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
    if (run.sectionCount == 0) report(file, run.line, Of(run.topic, name) + " has no sub-heading");
    if (run.sectionCount > static_cast<std::size_t>(format::kMaxSubHeads)) {
      // Sections are kept up to one past the limit, so this index is valid exactly when the count
      // exceeds it: with 252 sub-headings and a limit of 251, sections[251] is the last one kept.
      report(file, run.sections[format::kMaxSubHeads].line,
             Of(run.topic, name) + " has " + std::to_string(run.sectionCount) +
                 " sub-headings; the sub-topic menu holds " + std::to_string(format::kMaxSubHeads));
    }
    // Made anew for each run, so the same sub-heading name under two topics is no problem.
    std::unordered_map<std::string_view, std::size_t> firstSection;
    for (const SectionModel& section : run.sections) {
      const auto [same, isNew] = firstSection.emplace(section.name, section.line);
      if (!isNew) {
        report(file, section.line,
               "the sub-heading " + Quote(section.name) + " comes twice under " +
                   Of(run.topic, name) + " (first at line " + std::to_string(same->second + 1) +
                   "); its menu entry opens the first one");
      }
      // pageLines includes the sub-heading line: with a limit of 501, 500 body lines just fill the
      // page and 501 are reported.
      if (section.pageLines > static_cast<std::size_t>(format::kMaxPageLines)) {
        report(file, section.line,
               "the section " + Quote(section.name) + " has " + std::to_string(section.pageLines) +
                   " lines with its sub-heading line; a page holds " +
                   std::to_string(format::kMaxPageLines));
      }
    }
  }
}

// The sub-topic scan of the last topic stops only at a header line whose text from character
// n + 3 on is another topic; the next record's header line may read as the same one.
void CheckEnd(const DataFile& file, const Record& record, const std::string& name,
              const FileSurvey& survey, const Reporter& report) {
  const RecordBounds& bounds = record.bounds;
  // With no ending header line, end equals the line count and names no line, so the last line is
  // reported instead and the checks below, which need an end line, are skipped.
  if (bounds.end >= survey.lineCount) {
    report(file, survey.lineCount - 1,
           "the record of " + Quote(name) +
               " runs to the end of the file: no header line of another country or closing "
               "line (such as \":END:\") ends it");
    return;
  }
  const std::string_view text = bounds.endTopic;
  // For topics A then B, an end line reading as B is reported in any record, one reading as A only
  // in the file's last. The topicCount test keeps the empty lastTopic of a record without topics
  // from matching an empty end text.
  if (bounds.lastInFile ? record.endTopicIsOwn
                        : (record.topicCount > 0 && record.lastTopic == text)) {
    report(file, bounds.end,
           "this line ends the record of " + Quote(name) + ", but read from character " +
               std::to_string(name.size() + 3) + " on it is its " + Quote(text) +
               " again: that topic's sub-topic menu would run on past it");
  }
  // The closing line itself counts: end 900 with the last colon line at 900 passes. SIZE_MAX has
  // to be ruled out first, since as a number it would pass the comparison too.
  if (!bounds.lastInFile) return;
  // the page scan of the record's last section ends only at a line ending with ":"
  if (survey.lastColonLine != SIZE_MAX && survey.lastColonLine >= bounds.end) return;
  report(file, bounds.end,
         "no line ending with \":\" at or after this closing line: the page of the last section "
         "of " +
             Quote(name) + " would run on to the end of the file");
}

}  // namespace

void CheckRecord(const DataSet& data, const Record& record, const Survey& survey,
                 std::vector<Problem>& problems) {
  const Reporter report{problems};
  const RecordBounds& bounds = record.bounds;
  const DataFile& file = data.files[static_cast<std::size_t>(bounds.file)];
  const std::string& name = data.index.entries[static_cast<std::size_t>(bounds.entry)].name;
  CheckShape(file, record, name, report);
  CheckEnd(file, record, name, survey.files[static_cast<std::size_t>(bounds.file)], report);
}

// A country's header lines outside its record are never read: its record ends at the first
// header line of another country.
void ReportStrayHeaders(const DataSet& data, const Survey& survey, std::vector<Problem>& problems) {
  // Looked up by index entry; null stays for entries whose record the survey left out.
  std::vector<const RecordBounds*> recordOf(data.index.entries.size(), nullptr);
  for (const RecordBounds& r : survey.records) recordOf[static_cast<std::size_t>(r.entry)] = &r;
  for (const StrayHeader& stray : survey.strays) {
    const RecordBounds* record = recordOf[static_cast<std::size_t>(stray.entry)];
    if (record == nullptr) continue;  // the survey lists only lines of a record it found
    const DataFile& file = data.files[static_cast<std::size_t>(stray.file)];
    const std::string& name = data.index.entries[static_cast<std::size_t>(stray.entry)].name;
    const std::size_t i = stray.line;
    std::string what;
    // The file is compared first, because line indexes of different files say nothing about each
    // other.
    if (record->file != stray.file) {
      what = "a header line of " + Quote(name) + ", whose record is in " +
             data.files[static_cast<std::size_t>(record->file)].name + " (line " +
             std::to_string(record->firstHeader + 1) + ")";
    } else if (i < record->start) {
      what = "a header line of " + Quote(name) + " before its record position (line " +
             std::to_string(record->start + 1) + ")";
    } else if (i >= record->end) {
      // end is exclusive: for a record from index 100 to 200, a header line at 99 comes before it,
      // 100 to 199 lie inside and are passed over, and 200 or later comes after.
      what = "a header line of " + Quote(name) + " after the end of its record (line " +
             std::to_string(record->end + 1) + "), which no scan reaches";
    } else {
      continue;
    }
    problems.push_back({file.name, static_cast<std::int64_t>(i + 1), 0, std::move(what)});
  }
}

}  // namespace gazette::tools
