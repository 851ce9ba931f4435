// What the program needs from a terminal, and nothing more. The terminal backend talks to a real
// terminal through its terminfo strings; the headless one serves the unit tests.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/keys.h"
#include "platform/screen.h"

namespace gazette::platform {

using TimePoint = std::chrono::system_clock::time_point;

struct CursorState {
  int row = 1;  // 1-based
  int col = 1;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the screen: sends the cells that changed since the last present.
  virtual void Present(const Screen& screen, CursorState cursor) = 0;
  // The next key, waiting until `until` at the latest (a time already past only polls);
  // nullopt when no key came. Blocks; never spins.
  virtual std::optional<KeyText> WaitKey(TimePoint until) = 0;
  // Waits until `until` without reading the keyboard: typed keys stay queued.
  virtual void Sleep(TimePoint until) = 0;
  virtual TimePoint Now() const = 0;
  // True when the display shows no colours (the monochrome scheme applies).
  virtual bool IsMonochrome() const = 0;
  // True while bytes of a key that has not been decided yet are held, such as a lone Esc that
  // may still become an arrow key; WaitKey settles them within the escape delay.
  virtual bool HoldsPartialKey() const { return false; }
  // Puts the terminal back as it was found; safe to call more than once.
  virtual void Restore() = 0;
};

// The backend the console services use. Null until one is installed.
void UseBackend(Backend* backend);
Backend* CurrentBackend();

}  // namespace gazette::platform
