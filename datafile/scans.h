// The three scans of a country's record: its topics, the sub-headings of one topic, and the
// lines of one section. Each starts the given line reader afresh at the record position, reads
// the file the reader is set to, and ends at its closing line or at the end of the data.
#pragma once

#include <cstdint>
#include <string_view>

#include "datafile/format.h"
#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"

namespace gazette::datafile {

// `position` is the record position already made positive (RecordPosition); a position below 1
// names no record and gives an empty table.

// The topics of the country's header lines, consecutive equal topics joined; ends at the first
// header line of another country. Keeps the first 23 topics; TopicWidth is the longest topic or
// the country name, at most 50.
void ScanTopics(LineReader& reader, std::string_view country, std::int32_t position,
                TopicTable& out);

// The sub-heading names after the first header line whose topic is `topic`, up to the next
// header line with another topic or of another country. Keeps the first 251 names;
// SubHeadWidth is the longest name, at most 77.
void ScanSubHeads(LineReader& reader, std::string_view country, std::int32_t position,
                  std::string_view topic, SubHeadTable& out);

// The section "subHead:" after the header line ":country topic": the sub-heading line and every
// non-blank body line up to the next line that ends with ":", header lines passed over; each
// line without leading and trailing spaces and cut to 76. Keeps the first 501 lines.
void ScanPage(LineReader& reader, std::string_view country, std::int32_t position,
              std::string_view topic, std::string_view subHead, PageTable& out);

}  // namespace gazette::datafile
