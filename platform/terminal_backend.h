// The backend of the real program: a terminal reached through ncursesw for output and read
// directly for keys, with resize, suspension and the signals that end the program handled.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace gazette::platform {

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal on standard input and output. On failure returns null and sets
  // `error` to a one-line reason (no terminal, TERM unset, unknown or unable to place the cursor).
  static std::unique_ptr<Backend> Open(std::string& error);
};

}  // namespace gazette::platform
