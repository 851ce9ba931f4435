// The rows of the list, the menus and the page: a space and a text padded or cut to a width, and
// the highlight bar written over one of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browser/state.h"

namespace gazette::browser {

// A space followed by `text` padded with spaces, or cut, to `width` characters.
std::string RowText(std::string_view text, int width);

// Writes `row` at (screenRow, col) in the console colours, every byte as its glyph.
void WriteRow(std::int16_t screenRow, std::int16_t col, std::string_view row);

// Writes `row` at (screenRow, col) in BackColor on ForeColor, every byte as its glyph, then
// sets the console colours back to ForeColor on BackColor.
void WriteHighlighted(const BrowserState& state, std::int16_t screenRow, std::int16_t col,
                      std::string_view row);

}  // namespace gazette::browser
