// The selection driver: turns one key press into a bounded move of a selection point (x, y) or
// into a command code. One set of bounds and modes, shared by every caller handed the driver.
#pragma once

#include <cstdint>

namespace gazette::cursor {

// What a caller puts in SelectKey's `code`: a request that sets the bounds or a mode, or any
// other value to read keys; and what it leaves there after a key: kMoved, a command code, or a
// letter's upper-case character code (65..90, which no other key gives).
enum SelectCode : std::int16_t {
  kSetLowerBounds = -2,  // the lower bounds become (x, y)
  kSetUpperBounds = -3,  // the upper bounds become (x, y)
  kDiagonalOn = -4,
  kDiagonalOff = -5,
  kFastOn = -6,
  kFastOff = -7,

  kMoved = 0,
  kEnterCode = 1,  // Enter, and End without diagonal moves
  kEscCode = -1,
  kPgDnCode = 3,
  kHomeCode = 7,
  kPgUpCode = 9,
  kInsCode = 10,
  kDelCode = 11,
  kFindCode = '/',     // the key "/"
  kCompareCode = '=',  // the key "="
  kZeroCode = 100,     // the key "0"
  kPointCode = 110,    // the key "."
};

inline bool IsLetterCode(std::int16_t code) { return code >= 'A' && code <= 'Z'; }

// The bounds and modes, and the count of empty polls that decides fast steps.
struct SelectorState {
  std::int16_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  bool DiagonalMoves = false;
  bool FastMoves = false;
  std::int16_t IdleCount = 0;
};

// One driver: made with the start values, and then the last bound or mode sent to it holds for
// every caller that reads keys through it.
class Selector {
 public:
  // A request in `code` is carried out at once; any other value reads keys until one moves the
  // selection or gives a command code.
  // Room tests such as "y <= MaxY - 10" are made in 32-bit arithmetic, so a bound within 10 of
  // the ends of the 16-bit range never wraps: the test fails and the key is swallowed.
  void SelectKey(std::int16_t& x, std::int16_t& y, std::int16_t& code);

  const SelectorState& State() const { return state_; }

 private:
  SelectorState state_;
};

}  // namespace gazette::cursor
