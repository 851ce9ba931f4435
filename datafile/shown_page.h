// The lines the text page shows for a section: the page scan's table, or, when the scan finds
// no such section, the sub-heading line alone. The page and the search read a section only here.
#pragma once

#include <cstdint>
#include <string_view>

#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"

namespace gazette::datafile {

// ScanPage of the section; a section that is not where the sub-topic menu found its name (a
// sub-heading line with a second ":", for one) still gives a page: its sub-heading line alone.
void ScanShownPage(LineReader& reader, std::string_view country, std::int32_t position,
                   std::string_view topic, std::string_view subHead, PageTable& out);

}  // namespace gazette::datafile
