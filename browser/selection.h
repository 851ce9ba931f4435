// The calls on the selection driver that the list and the menus all make.
#pragma once

#include <cstdint>

#include "cursor/cursor.h"

namespace gazette::browser {

// Sends one of the bounds to `selector`: the column coordinate is `x`, the row coordinate is `y`.
void SendBound(cursor::Selector& selector, std::int16_t code, std::int16_t y, std::int16_t x = 0);

// The rows a list or menu selects among: 0 to `last`. The column coordinate stays 0, unless
// `sideways`: then it may step to -1 and 1, so that Left and Right give a move.
void SendBounds(cursor::Selector& selector, std::int16_t last, bool sideways = false);

// Sends the bounds 0 to `last` again when it goes out of scope, so that a menu opened meanwhile,
// which sent its own, leaves these behind. An end of the program passing through (an exception
// in the tests) sends nothing.
class KeepBounds {
 public:
  KeepBounds(cursor::Selector& selector, std::int16_t last, bool sideways = false);
  ~KeepBounds();
  KeepBounds(const KeepBounds&) = delete;
  KeepBounds& operator=(const KeepBounds&) = delete;

 private:
  cursor::Selector& selector_;
  std::int16_t last_;
  bool sideways_;
  int exceptions_;
};

// A menu with nothing to choose: bounds that admit no move, and keys read until Esc.
void WaitForEsc(cursor::Selector& selector);

}  // namespace gazette::browser
