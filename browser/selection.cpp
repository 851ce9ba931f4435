// Bounds sent to the selection driver, and the key loop of a menu with nothing in it.
#include "browser/selection.h"

#include <exception>

#include "cursor/cursor.h"

namespace gazette::browser {

void SendBound(std::int16_t code, std::int16_t y) {
  std::int16_t x = 0;
  cursor::SelectKey(x, y, code);
}

void SendBounds(std::int16_t last) {
  SendBound(cursor::kSetLowerBounds, 0);
  SendBound(cursor::kSetUpperBounds, last);
}

KeepBounds::KeepBounds(std::int16_t last) : last_(last), exceptions_(std::uncaught_exceptions()) {}

KeepBounds::~KeepBounds() {
  if (std::uncaught_exceptions() == exceptions_) SendBounds(last_);
}

void WaitForEsc() {
  SendBounds(-1);
  std::int16_t code = 0;
  while (code != cursor::kEscCode) {
    std::int16_t x = 0, y = 0;
    code = 0;
    cursor::SelectKey(x, y, code);
  }
}

}  // namespace gazette::browser
