// The display side of the real terminal: the 80 × 25 cells shown through its terminfo strings,
// and the terminal's modes taken over, handed back for a stop, and restored at the end.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace gazette::platform {

class TerminalDisplay {
 public:
  // Takes over the terminal on standard output, with the signal handlers installed. On failure
  // returns null and sets `error` to a one-line reason (TERM unset, unknown or unable to place
  // the cursor).
  static std::unique_ptr<TerminalDisplay> Open(std::string& error);
  virtual ~TerminalDisplay() = default;

  // Sends the cells that changed since the last present.
  virtual void Present(const Screen& screen, CursorState cursor) = 0;
  // True when the display shows no colours (the monochrome scheme applies).
  virtual bool IsMonochrome() const = 0;
  // Puts the terminal back as it was found, the cursor where the program left it; safe to call
  // more than once.
  virtual void Restore() = 0;
  // The program is ending on a signal: the cursor goes to the bottom row, so that the shell's
  // prompt comes below the screen and not inside it.
  virtual void ParkCursorBelow() = 0;
  // Gives the terminal back for a stop, and takes it again after one.
  virtual void Release() = 0;
  virtual void Resume() = 0;
  // The terminal's size may have changed: reads it and draws the whole screen again.
  virtual void Resize() = 0;
  // True while the terminal is too small for the screen and shows the notice that says so.
  virtual bool ShowsNotice() const = 0;
};

}  // namespace gazette::platform
