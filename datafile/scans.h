// The three scans of a country's record: its topics, the sub-headings of one topic, and the
// lines of one section. Each scan is a step that takes the record's lines one at a time, so
// that a single pass can run many of them side by side (record_walk.h); the functions below run
// one of them alone, starting the given line reader afresh at the record position and reading
// the file the reader is set to, up to the scan's closing line or the end of the data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "datafile/format.h"
#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"

namespace gazette::datafile {

// The topics of the country's header lines, consecutive equal topics joined; ends at the first
// header line of another country. Keeps the first 23 topics; TopicWidth is the longest topic or
// the country name, at most 50.
class TopicScan {
 public:
  // Empties `out`, which the scan fills. `country` must outlive the scan.
  TopicScan(std::string_view country, TopicTable& out);
  // Takes the record's next line; false when that line ends the scan.
  bool Take(std::string_view line);
  // Once the scan has ended, at its closing line or at the end of the data: the width takes in
  // the country name, the window's title.
  void Finish();

 private:
  std::string_view country_;
  TopicTable& out_;
  std::string lastListed_;  // starts empty: a first header line with an empty topic is not listed
};

// The sub-heading names after the first header line whose topic is `topic`, up to the next
// header line with another topic or of another country. Keeps the first 251 names;
// SubHeadWidth is the longest name, at most 77.
class SubHeadScan {
 public:
  // Empties `out`, which the scan fills. `country` and `topic` must outlive the scan.
  SubHeadScan(std::string_view country, std::string_view topic, SubHeadTable& out);
  bool Take(std::string_view line);

 private:
  std::string_view country_, topic_;
  SubHeadTable& out_;
  bool TopicFound = false;
};

// The section "subHead:" after the header line ":country topic": the sub-heading line and every
// non-blank body line up to the next line that ends with ":", header lines passed over; each
// line without leading and trailing spaces and cut to 76. Keeps the first 501 lines.
class PageScan {
 public:
  // Empties `out`, which the scan fills.
  PageScan(std::string_view country, std::string_view topic, std::string_view subHead,
           PageTable& out);
  bool Take(std::string_view line);

  // The line that opens the section, "subHead:". Once past the topic's header line and until the
  // section opens, no other line changes the scan: a pass with many scans waiting may hand each
  // only this line.
  const std::string& SectionLine() const { return S; }

 private:
  void Add(std::string_view line);

  std::string H;  // the topic's header line
  std::string S;  // the sub-heading's line
  PageTable& out_;
  bool TopicFound = false;
  bool InSection = false;
};

// The line that opens the section of the sub-heading `subHead`: the name and ":".
std::string SectionLineOf(std::string_view subHead);
// The page the text page shows for a section the page scan does not find (a sub-heading line
// with a second ":", for one): its sub-heading line alone.
void ShowSubHeadingAlone(std::string_view subHead, PageTable& out);

// `position` is the record position already made positive (RecordPosition); a position below 1
// names no record and gives an empty table.
void ScanTopics(LineReader& reader, std::string_view country, std::int32_t position,
                TopicTable& out);
void ScanSubHeads(LineReader& reader, std::string_view country, std::int32_t position,
                  std::string_view topic, SubHeadTable& out);
void ScanPage(LineReader& reader, std::string_view country, std::int32_t position,
              std::string_view topic, std::string_view subHead, PageTable& out);

}  // namespace gazette::datafile
