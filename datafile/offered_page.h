// A section's page only where the record has the section: the sub-heading must stand among the
// topic's sub-headings, as the sub-topic menu finds them. The page scan alone would go on past
// the record and take the next record's section of that name; this reads one record at most.
#pragma once

#include <cstdint>
#include <string_view>

#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"

namespace gazette::datafile {

// The page of `subHead` under `topic` in the record at `position` (made positive), as ScanPage
// reads it, when the topic's sub-headings (ScanSubHeads) hold it; false, with an empty table,
// when they do not. One pass, up to the section's end or the topic's.
bool ScanOfferedPage(LineReader& reader, std::string_view country, std::int32_t position,
                     std::string_view topic, std::string_view subHead, PageTable& out);

}  // namespace gazette::datafile
