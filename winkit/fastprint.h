// Direct writes of a run of cells into the display memory.
#pragma once

#include <cstdint>
#include <string_view>

namespace gazette::winkit {

// Writes the characters of text from (row, col) on in attribute attr (its low byte); a run past
// the last column goes on in the next row, cells past the screen's end are dropped. Moves
// neither the cursor nor the console colours.
void FastPrint(std::string_view text, std::int16_t row, std::int16_t col, std::int16_t attr);

}  // namespace gazette::winkit
