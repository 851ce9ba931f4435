// What each country's record holds, read off the lines as the data format defines it: where it
// starts and ends, its topics (consecutive equal topics joined), their sections, and the lines
// each section's page shows. The checker holds the browser's scans against this. One pass over a
// data file finds where every record lies and reads each record's model as it goes; of a record
// no more is held than the menus and the page can show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/data_set.h"
#include "tools/common/problems.h"

namespace gazette::tools {

// Topic runs and sections kept of a record; further ones are only counted. One more than the
// topic table and the sub-topic table hold, so that every limit the rules report is seen.
inline constexpr std::size_t kKeptTopicRuns = 32;
inline constexpr std::size_t kKeptSections = format::kMaxSubHeads + 1;

struct RecordBounds {
  int entry = 0;                      // 0-based index entry
  int file = 0;                       // 0 worlda-k.txt, 1 worldl-z.txt
  std::size_t start = 0;              // line the record position names
  std::size_t firstHeader = 0;        // the country's first header line
  std::size_t firstHeaderOffset = 0;  // of its first byte
  std::size_t end = 0;      // the header line that ends the record; the file's line count when none
  std::string endTopic;     // that line read from character n + 3 on, as a topic of the country
  bool lastInFile = false;  // no record of its file ends later
};

struct SectionModel {
  std::string name;        // the sub-heading's name
  std::size_t line = 0;    // index of its sub-heading line
  std::size_t offset = 0;  // of its first byte
  // what its page shows: the sub-heading line, then every non-blank body line up to the next
  // line that ends with ":", header lines passed over; each trimmed and cut to 76. Only counted,
  // and its first kMaxPageLines summed up; PageOf reads them again.
  std::size_t pageLines = 0;
  std::uint64_t pageDigest = 0;
};

struct TopicRun {
  std::string topic;
  std::size_t line = 0;                // index of the run's first header line
  std::vector<SectionModel> sections;  // the first kKeptSections
  std::size_t sectionCount = 0;
};

struct Record {
  RecordBounds bounds;
  std::vector<TopicRun> topics;  // the first kKeptTopicRuns
  std::size_t topicCount = 0;
  std::size_t sectionCount = 0;  // of every run
  std::string lastTopic;         // of the last run
  bool endTopicIsOwn = false;    // some run's topic is the end line's text (bounds.endTopic)
};

// Per data file: what the pass over it found beyond the records.
struct FileSurvey {
  std::size_t lineCount = 0;
  std::size_t lastColonLine = SIZE_MAX;  // the last line ending with ":"; SIZE_MAX: none
  std::int64_t firstUtf8Line = 0;        // 1-based, the first line that LooksLikeUtf8; 0: none
};

// A header line of a country outside the country's record, which no scan reads.
struct StrayHeader {
  int file = 0;
  std::size_t line = 0;
  int entry = 0;  // the country's
};

struct Survey {
  std::vector<RecordBounds> records;  // for the entries whose position leads to their own record
  std::vector<Record> models;         // the model of each of them, in the same order
  std::array<FileSurvey, 2> files;
  std::vector<StrayHeader> strays;  // in file and line order, the first kListedProblems
};

// Where the pass puts what it finds wrong: the problems of lines, of index entries and of header
// lines of no country in the index, and the count of those not kept (the stray header lines
// past the kept ones counted too).
struct SurveyProblems {
  std::vector<Problem>& lines;
  std::vector<Problem>& entries;
  std::vector<Problem>& unknown;
  std::uint64_t& unlisted;
};

// Told of each record as the pass finds its first header line, long before the record ends.
using RecordOpened = std::function<void(const RecordBounds&)>;

// One pass over each data file, a line at a time: every line's own rules (line_rules.h), the
// unknown countries, each country's header lines outside its record, the first line that looks
// like UTF-8, and the record of every index entry whose position is valid: not 0, in a present
// file, within it, at the start of a line, with the country's own header line as the first
// header line at or after it, read into its model as the pass goes. Entries that fail one of
// these are reported and left out.
Survey SurveyData(const DataSet& data, const SurveyProblems& problems,
                  const RecordOpened& opened = {});
// The same, for what it finds of the lines, the entries and the unknown countries.
Survey SurveyData(const DataSet& data, std::vector<Problem>& lineProblems,
                  std::vector<Problem>& entryProblems, std::vector<Problem>& unknownProblems,
                  std::uint64_t& unlisted);

// The model of one record, read from its first header line on.
Record ReadRecord(const DataSet& data, const RecordBounds& bounds);

// The digest of page lines, as ReadRecord sums them up.
class PageDigest {
 public:
  void Add(std::string_view line);
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 14695981039346656037u;
};

// The first kMaxPageLines lines of a section's page, read again from its sub-heading line.
std::vector<std::string> PageOf(const DataSet& data, int file, const SectionModel& section);

}  // namespace gazette::tools
