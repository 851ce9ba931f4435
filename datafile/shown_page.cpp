// A section's page as the text page shows it.
#include "datafile/shown_page.h"

#include <string>

#include "datafile/line_kinds.h"
#include "datafile/scans.h"

namespace gazette::datafile {

void ScanShownPage(LineReader& reader, std::string_view country, std::int32_t position,
                   std::string_view topic, std::string_view subHead, PageTable& out) {
  ScanPage(reader, country, position, topic, subHead, out);
  if (out.PageLast >= 0) return;
  const std::string line = std::string(subHead) + ":";
  out.PageLine[0] = TrimSpaces(line).substr(0, format::kMaxPageWidth);
  out.PageLast = 0;
  // The width is taken after the trim and cut: "Area" gives the line "Area:" and a width of 5.
  out.PageWidth = static_cast<std::int16_t>(out.PageLine[0].size());
}

}  // namespace gazette::datafile
