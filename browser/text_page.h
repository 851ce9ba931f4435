// The text page: the chosen sub-heading's section in a centred, shadowed window.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "browser/state.h"
#include "datafile/text_match.h"

namespace gazette::browser {

// Scans the section and shows it until Enter or Esc; Up and Down scroll a page of more than 23
// lines by one line, "=" compares its section across the database (ShowComparison). Reads the
// keyboard itself and leaves the selection bounds untouched, but for a comparison's; returns
// with the console colours ForeColor on BackColor.
void ShowTextPage(BrowserState& state);

// The same for a section a search found in the record of index entry `entry`: opened with the line
// where `match` begins on screen (on the first row, unless it is among the page's first 23 or its
// last lines), the match in the highlight colours wherever it comes into view. A page the
// comparison opens is not `comparable`: "=" does nothing there.
void ShowFoundPage(BrowserState& state, int entry, std::string_view topic, std::string_view subHead,
                   std::span<const datafile::MatchSpan> match, bool comparable = true);

}  // namespace gazette::browser
