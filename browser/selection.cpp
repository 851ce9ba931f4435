// Bounds sent to the selection driver, and the key loop of a menu with nothing in it.
#include "browser/selection.h"

#include <exception>

#include "cursor/cursor.h"

namespace gazette::browser {

// Bounds and key reads go through the same SelectKey call, told apart by the code passed in. With
// last 9 and sideways, SendBounds sends row 0, column -1, then row 9, column 1. KeepBounds repeats
// that pair when its scope ends.
void SendBound(cursor::Selector& selector, std::int16_t code, std::int16_t y, std::int16_t x) {
  selector.SelectKey(x, y, code);
}

void SendBounds(cursor::Selector& selector, std::int16_t last, bool sideways) {
  const std::int16_t reach = sideways ? 1 : 0;
  SendBound(selector, cursor::kSetLowerBounds, 0, static_cast<std::int16_t>(-reach));
  SendBound(selector, cursor::kSetUpperBounds, last, reach);
}

KeepBounds::KeepBounds(cursor::Selector& selector, std::int16_t last, bool sideways)
    : selector_(selector),
      last_(last),
      sideways_(sideways),
      exceptions_(std::uncaught_exceptions()) {}

KeepBounds::~KeepBounds() {
  if (std::uncaught_exceptions() == exceptions_) SendBounds(selector_, last_, sideways_);
}

void WaitForEsc(cursor::Selector& selector) {
  // The upper row -1 lies below the lower row 0, which leaves no row to move to.
  SendBounds(selector, -1);
  std::int16_t code = 0;
  while (code != cursor::kEscCode) {
    std::int16_t x = 0, y = 0;
    // Cleared on each pass, since SelectKey also reads its request from code.
    code = 0;
    selector.SelectKey(x, y, code);
  }
}

}  // namespace gazette::browser
