// Whole-screen copies between the display memory and a screen buffer.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace gazette::winkit {

// A screen buffer: 2001 cells, of which a copy uses the first 2000.
constexpr int kBufferCells = 2001;
using ScreenBuffer = std::array<platform::Cell, kBufferCells>;

// mode -1 asks for 4000 cells (an 80 x 50 screen), any other value for 2000; a copy never goes
// past the end of the buffer or of the screen. Neither moves the cursor or changes the colours.
void SaveScreen(ScreenBuffer& buffer, std::int16_t mode);
void RestoreScreen(const ScreenBuffer& buffer, std::int16_t mode);

}  // namespace gazette::winkit
