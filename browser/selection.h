// The codes the list and the menus exchange with the selection driver, and the calls on it that
// they all make.
#pragma once

#include <cstdint>

namespace gazette::browser {

constexpr std::int16_t kMoved = 0;
constexpr std::int16_t kEnter = 1;  // End gives it too
constexpr std::int16_t kEsc = -1;
constexpr std::int16_t kSetLowerBounds = -2;
constexpr std::int16_t kSetUpperBounds = -3;

// Sends one of the bounds: the column coordinate is always 0, the row coordinate is `y`.
void SendBound(std::int16_t code, std::int16_t y);

// A menu with nothing to choose: bounds that admit no move, and keys read until Esc.
void WaitForEsc();

}  // namespace gazette::browser
