// Reading records, topic runs and sections off the lines of the data files.
#include "tools/check/record_model.h"

#include <climits>
#include <string>
#include <unordered_set>

#include "browser/datafile/line_kinds.h"
#include "browser/datafile/scans.h"

namespace gazette::tools {
namespace {

using browser::BeginsWithCountry;
using browser::EndsWithColon;
using browser::IsBlankLine;
using browser::IsHeaderLine;
using browser::IsSubHeadingLine;

std::string_view PageText(std::string_view line) {
  return browser::TrimSpaces(line).substr(0, format::kMaxPageWidth);
}

std::vector<std::string_view> PageLines(const DataFile& file, std::size_t subHeading) {
  std::vector<std::string_view> page{PageText(file.lines[subHeading].text)};
  for (std::size_t i = subHeading + 1; i < file.lines.size(); ++i) {
    const std::string_view text = file.lines[i].text;
    if (EndsWithColon(text)) break;
    if (IsHeaderLine(text) || IsBlankLine(text)) continue;
    page.push_back(PageText(text));
  }
  return page;
}

// The line of `file` at which the record position starts, or an explanation why there is none.
bool FindStart(const DataSet& data, int entry, std::size_t& start, std::string& why) {
  const IndexEntry& e = data.index.entries[static_cast<std::size_t>(entry)];
  const DataFile& file = data.FileOf(e.position);
  if (e.position == 0) {
    why = "position 0 names no record (to the line reader 0 means: go on)";
    return false;
  }
  if (e.position == INT32_MIN) {
    why = "position -2147483648 has no positive offset";
    return false;
  }
  if (!file.present) {
    why = "position " + std::to_string(e.position) + " points into " + file.name +
          ", which is missing";
    return false;
  }
  const auto offset = static_cast<std::size_t>(format::RecordPosition(e.position));
  if (offset >= file.bytes.size()) {
    why = "position " + std::to_string(e.position) + " lies past the end of " + file.name + " (" +
          std::to_string(file.bytes.size()) + " bytes)";
    return false;
  }
  start = LineStartingAt(file.lines, offset);
  if (start == file.lines.size()) {
    why = "position " + std::to_string(e.position) + " is inside line " +
          std::to_string(LineHolding(file.lines, offset) + 1) + " of " + file.name +
          ", not at the start of a line";
    return false;
  }
  return true;
}

}  // namespace

RecordModel BuildRecords(const DataSet& data) {
  RecordModel model;
  std::unordered_set<std::string_view> seen;
  for (std::size_t entry = 0; entry < data.index.entries.size(); ++entry) {
    const IndexEntry& e = data.index.entries[entry];
    // a name given twice is reported with the index; its record is read once
    if (!seen.insert(e.name).second) continue;
    const auto problem = [&](std::string what) {
      model.problems.push_back({format::kIndexFileName, 0, static_cast<std::int64_t>(entry + 1),
                                Quote(e.name) + ": " + std::move(what)});
    };
    Record record;
    record.entry = static_cast<int>(entry);
    std::string why;
    if (!FindStart(data, record.entry, record.start, why)) {
      problem(why);
      continue;
    }
    record.file = format::InSecondDataFile(e.position) ? 1 : 0;
    const DataFile& file = data.files[static_cast<std::size_t>(record.file)];
    const std::size_t count = file.lines.size();
    std::size_t i = record.start;
    while (i < count && !IsHeaderLine(file.lines[i].text)) ++i;
    if (i == count) {
      problem(std::string("no header line follows line ") + std::to_string(record.start + 1) +
              " of " + file.name + ", where the position points");
      continue;
    }
    if (!BeginsWithCountry(file.lines[i].text, e.name)) {
      problem("the first header line at or after the position, line " + std::to_string(i + 1) +
              " of " + file.name + " " + Quote(file.lines[i].text) +
              ", is not one of this country's");
      continue;
    }
    record.firstHeader = i;
    record.end = count;
    for (; i < count; ++i) {
      const std::string_view text = file.lines[i].text;
      if (IsHeaderLine(text)) {
        if (!BeginsWithCountry(text, e.name)) {
          record.end = i;
          break;
        }
        const std::string_view topic = browser::HeaderTopic(text, e.name.size());
        if (record.topics.empty() || record.topics.back().topic != topic) {
          record.topics.push_back({topic, i, {}});
        }
      } else if (IsSubHeadingLine(text)) {
        record.topics.back().sections.push_back(
            {browser::SubHeadingName(text), i, PageLines(file, i)});
      }
    }
    model.records.push_back(std::move(record));
  }
  return model;
}

}  // namespace gazette::tools
