// The calls on the selection driver that the list and the menus all make.
#pragma once

#include <cstdint>

#include "cursor/cursor.h"

namespace gazette::browser {

// Sends one of the bounds: the column coordinate is always 0, the row coordinate is `y`.
void SendBound(std::int16_t code, std::int16_t y);

// A menu with nothing to choose: bounds that admit no move, and keys read until Esc.
void WaitForEsc();

}  // namespace gazette::browser
