// Row texts and the highlight bar, written through the console at the cursor, each byte as its
// glyph: a row holds data text, whose control codes must not move the cursor.
#include "browser/row_text.h"

#include "platform/console.h"

namespace gazette::browser {

std::string RowText(std::string_view text, int width) {
  if (width < 0) width = 0;
  std::string row(" ");
  row += text.substr(0, static_cast<std::size_t>(width));
  row.resize(static_cast<std::size_t>(width) + 1, ' ');
  return row;
}

void WriteRow(std::int16_t screenRow, std::int16_t col, std::string_view row) {
  platform::SetCursor(screenRow, col);
  platform::WriteGlyphs(row);
}

void WriteHighlighted(const BrowserState& state, std::int16_t screenRow, std::int16_t col,
                      std::string_view row) {
  platform::SetCursor(screenRow, col);
  platform::SetColors(state.BackColor, state.ForeColor);
  platform::WriteGlyphs(row);
  platform::SetColors(state.ForeColor, state.BackColor);
}

}  // namespace gazette::browser
