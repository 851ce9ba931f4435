// The selection driver: turns one key press into a bounded move of a selection point (x, y) or
// into a command code. One set of bounds and modes, shared by every caller.
#pragma once

#include <cstdint>

namespace gazette::cursor {

// code on entry: -2 sets the lower bounds to (x, y), -3 the upper bounds, -4/-5 switch diagonal
// moves on/off, -6/-7 fast moves on/off; any other value reads keys until one moves the selection
// (result 0) or gives a command code (1 Enter/End, -1 Esc, 3 PgDn, 7 Home, 9 PgUp, 10 Ins,
// 11 Del, 65..90 a letter, 100 "0", 110 ".").
// Room tests such as "y <= MaxY - 10" are made in 32-bit arithmetic, so a bound within 10 of the
// ends of the 16-bit range never wraps: the test fails and the key is swallowed.
void SelectKey(std::int16_t& x, std::int16_t& y, std::int16_t& code);

struct SelectorState {
  std::int16_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  bool DiagonalMoves = false;
  bool FastMoves = false;
  std::int16_t IdleCount = 0;
};
// The shared state, read by tests; ResetSelector puts it back to its start values.
const SelectorState& Selector();
void ResetSelector();

}  // namespace gazette::cursor
