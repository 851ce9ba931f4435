// Renders cells into SVG. A cell is 10 x 19 units; the font's advance is one cell and its
// glyphs are a little taller than the cell, so frame lines of one row meet those of the next.
#include "tests/screenshot/svg_screen.h"

#include <cstddef>
#include <string_view>

namespace gazette::screenshot {
namespace {

constexpr int kCellWidth = 10;
constexpr int kCellHeight = 19;
constexpr int kBaseline = 15;  // from the top of a cell
constexpr std::string_view kFont =
    "'DejaVu Sans Mono', 'Liberation Mono', Menlo, Consolas, monospace";
constexpr std::string_view kFontSize = "16.6";

// The colours of the PC text modes, with brown for 6.
constexpr const char* kPalette[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

bool IsBlank(const std::string& glyph) {
  return glyph.empty() || glyph == " " || glyph == "\xc2\xa0";  // space, no-break space
}

void AppendEscaped(std::string& out, const std::string& text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
}

void AppendRect(std::string& out, int row, int col, int cols, int bg) {
  out += "<rect x=\"" + std::to_string(col * kCellWidth) + "\" y=\"" +
         std::to_string(row * kCellHeight) + "\" width=\"" + std::to_string(cols * kCellWidth) +
         "\" height=\"" + std::to_string(kCellHeight) + "\" fill=\"" + PcColorHex(bg) + "\"/>\n";
}

// Cells [first, last) of a row, which share one foreground colour and begin and end with a
// visible glyph. The run is stretched to its exact width where the renderer can do it, so its
// glyphs keep to their columns whatever the font's advance.
void AppendText(std::string& out, const std::vector<ScreenCell>& cells, std::size_t first,
                std::size_t last, int row) {
  std::string text;
  for (std::size_t col = first; col < last; ++col) {
    if (IsBlank(cells[col].glyph)) {
      text += ' ';
    } else {
      AppendEscaped(text, cells[col].glyph);
    }
  }
  out += "<text x=\"" + std::to_string(static_cast<int>(first) * kCellWidth) + "\" y=\"" +
         std::to_string(row * kCellHeight + kBaseline) + "\" textLength=\"" +
         std::to_string(static_cast<int>(last - first) * kCellWidth) + "\" fill=\"" +
         PcColorHex(cells[first].fg) + "\">" + text + "</text>\n";
}

}  // namespace

std::string PcColorHex(int color) { return kPalette[static_cast<unsigned>(color) % 16]; }

std::string ScreenSvg(const ScreenCells& cells, const std::string& title) {
  const int rows = static_cast<int>(cells.size());
  const int cols = rows == 0 ? 0 : static_cast<int>(cells.front().size());
  const std::string width = std::to_string(cols * kCellWidth);
  const std::string height = std::to_string(rows * kCellHeight);
  std::string out;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  out += "<title>";
  AppendEscaped(out, title);
  out += "</title>\n";
  out += "<g shape-rendering=\"crispEdges\">\n";
  for (int row = 0; row < rows; ++row) {
    const auto& line = cells[static_cast<std::size_t>(row)];
    for (std::size_t first = 0; first < line.size();) {
      std::size_t last = first + 1;
      while (last < line.size() && line[last].bg == line[first].bg) ++last;
      AppendRect(out, row, static_cast<int>(first), static_cast<int>(last - first), line[first].bg);
      first = last;
    }
  }
  out += "</g>\n";
  out += "<g font-family=\"";
  out += kFont;
  out += "\" font-size=\"";
  out += kFontSize;
  out += "\" xml:space=\"preserve\">\n";
  for (int row = 0; row < rows; ++row) {
    const auto& line = cells[static_cast<std::size_t>(row)];
    // a run of one foreground colour; blanks inside it take its colour, blanks at its ends
    // are left out
    for (std::size_t first = 0; first < line.size();) {
      while (first < line.size() && IsBlank(line[first].glyph)) ++first;
      if (first == line.size()) break;
      std::size_t last = first + 1;
      std::size_t end = last;  // one past the run's last visible glyph
      while (last < line.size() && (IsBlank(line[last].glyph) || line[last].fg == line[first].fg)) {
        if (!IsBlank(line[last].glyph)) end = last + 1;
        ++last;
      }
      AppendText(out, line, first, end, row);
      first = last;
    }
  }
  out += "</g>\n";
  out += "</svg>\n";
  return out;
}

}  // namespace gazette::screenshot
