// The fewest bytes an xterm-like terminal needs to turn one screen into the next: cursor
// addressing, colour changes and the characters of the cells that changed, and, where whole rows
// moved by one line, a scroll region with the scroll and the row that came into view.
#pragma once

#include <cstddef>

#include "tests/support/pty_session.h"

namespace gazette::bench {

using e2e::TermCell;
using e2e::TermScreen;

// Repainting only the changed cells, from a cursor at an unknown place and the terminal's default
// colours (what a screen update leaves behind); the cursor's own place afterwards is not counted,
// since the program keeps it hidden.
std::size_t RepaintFloor(const TermScreen& before, const TermScreen& after);

// The smaller of RepaintFloor and, for every band of rows that mostly moved up or down by one
// line, setting the scroll region (whole rows: xterm-256color has no left and right margins),
// scrolling it, resetting the region and repainting what then still differs.
std::size_t UpdateFloor(const TermScreen& before, const TermScreen& after);

}  // namespace gazette::bench
