// A picture of a text screen as SVG: one rectangle per run of background colour in a row, the
// characters as monospace text in their foreground colours, all in the 16 PC colours.
#pragma once

#include <string>
#include <vector>

namespace gazette::screenshot {

struct ScreenCell {
  std::string glyph = " ";  // one character, UTF-8
  int fg = 7;               // PC colour numbers, 0..15
  int bg = 0;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// Rows of cells, all of the same length.
using ScreenCells = std::vector<std::vector<ScreenCell>>;

// The colour of a PC colour number as #rrggbb; numbers outside 0..15 wrap into it.
std::string PcColorHex(int color);

// The SVG document of the screen, the same bytes for the same cells. `title` becomes its
// <title>, for readers that cannot see the picture.
std::string ScreenSvg(const ScreenCells& cells, const std::string& title);

}  // namespace gazette::screenshot
